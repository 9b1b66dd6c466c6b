"""The menu's level strip: the 30 level buttons of a chapter on one horizontal strip that the player
drags, that glides to the next level to play when the panel opens and that is kept within its two
ends (make_menu.py builds the buttons; this module places them and adds the scrolling)."""
from scenelib import comp, obj, rect, ref

GAP = 210            # between level button centres, canvas units
SIZE = (180, 170)    # a level button
STRIP_Y = -10        # the strip's height on the panel
LEVELS = 30


def slot_pos(j):
    """Level j of the chapter: level 1 at the strip's origin, the rest to its right."""
    return ((j - 1) * GAP, 0)


def strip_rect():
    # A point at the panel's centre: the buttons hang off it, and moving it moves them all.
    return rect((0.5, 0.5), (0.5, 0.5), (0, STRIP_Y), (0, 0))


def strip_ends():
    """Two bare buttons at the first and last slot: the ends the keeper holds the strip within."""
    def end(name, j):
        return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), slot_pos(j), (0, 0)),
                                comp('Button', interactable=False, transition=0)])
    return [end('FirstEnd', 1), end('LastEnd', LEVELS)]


def centre_marker():
    """Where the glide brings the next level: the middle of the screen."""
    return obj('CentreMarker', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, STRIP_Y), (0, 0))])


def panel_comps(panel_path):
    levels = panel_path + '/Levels'
    ends = [ref(levels + '/FirstEnd'), ref(levels + '/LastEnd')]

    def calls(*pairs):
        return {'calls': [{'target': ref(panel_path), 'component': c, 'method': m} for c, m in pairs]}
    return [
        comp('ScrollRect', content=ref(levels), viewport=ref(panel_path), horizontal=True, vertical=False,
             movementType=0, inertia=True, decelerationRate=0.135),
        comp('LevelSelectionScroll', Scroll_Type=0, frames=20, Com1=ref(panel_path + '/CentreMarker'),
             panel=ref(levels)),
        comp('ScrollRectSnap_CS', panel=ref(levels), bttn=ends),
        comp('EventTrigger', triggers=[
            {'eventID': 13, 'callback': calls(('LevelSelectionScroll', 'StartDrag'), ('ScrollRectSnap_CS', 'StartDrag'))},
            {'eventID': 14, 'callback': calls(('ScrollRectSnap_CS', 'EndDrag'))}]),
    ]
