"""Where each piece of the level's HUD sits on the GamePlayCanvas, for every phone screen from 4:3 to
19.5:9 (the canvas is 1280 x 720 units at 16:9; it is about 1108 x 831 at 4:3 and 1413 x 652 at
19.5:9, so a corner group keeps its size while the space between the corners changes).

The areas of the player's HUD build their pieces where their code lives; this table then puts them
in one layout that leaves no piece on another:

- top left: the radar, the health box to its right, and under the health the pause, auto-fire,
  air-strike and med-kit buttons in a row (the team match's load-out label at its end);
- top centre: the objective line, or the team score in team deathmatch;
- top right: the ammunition box, and under it the weapon-switch button whose row of weapons opens
  to its left;
- between the top groups and the crosshair: the hint banner;
- under the crosshair: the air-strike warning, and under that the head-shot badge;
- the thumbs' controls stay in the bottom corners (their places come from rig.py and the areas).
"""

TOP_LEFT = (0, 1)
TOP = (0.5, 1)
TOP_RIGHT = (1, 1)
CENTRE = (0.5, 0.5)

ROW_Y = -88  # the top of the button row under the health box

# path under the canvas -> (anchor or (anchorMin, anchorMax), anchoredPosition, sizeDelta, pivot)
PLACES = {
    'HudNavigationCanvas': (TOP_LEFT, (16, -16), (140, 140), (0, 1)),
    'PlayerHealth': (TOP_LEFT, (168, -16), (230, 60), (0, 1)),
    'PauseButton': (TOP_LEFT, (168, ROW_Y), (56, 56), (0, 1)),
    'AutoShootButton': (TOP_LEFT, (234, ROW_Y), (56, 56), (0, 1)),
    'AirStrikeButton': (TOP_LEFT, (302, ROW_Y), (64, 64), (0, 1)),
    'MedKitButton': (TOP_LEFT, (376, ROW_Y), (64, 64), (0, 1)),
    'AirStrikeButton/Count': (TOP_RIGHT, (8, 8), (26, 26), (1, 1)),
    'MedKitButton/Count': (TOP_RIGHT, (8, 8), (26, 26), (1, 1)),
    'LoadOutWeapons': (TOP_LEFT, (452, ROW_Y - 10), (120, 36), (0, 1)),
    'MissionObjective': (TOP, (0, -20), (420, 34), (0.5, 1)),
    'TeamScore': (TOP, (0, -10), (300, 70), (0.5, 1)),
    'PlayerAmmo': (TOP_RIGHT, (-16, -16), (250, 48), (1, 1)),
    'WeaponPanel': (TOP_RIGHT, (-16, -74), (540, 84), (1, 1)),
    'WeaponPanel/SwitchButton': ((1, 0.5), (0, 0), (84, 84), (1, 0.5)),
    'WeaponPanel/Buttons': ((1, 0.5), (-96, 0), (400, 64), (1, 0.5)),
    'WeaponPanel/Timer': ((1, 0.5), (-92, 0), (40, 30), (1, 0.5)),
    'AirStrikeImpact': (CENTRE, (0, -104), (420, 44), (0.5, 1)),
    'HeadShotBadge': (CENTRE, (0, -166), (260, 52), (0.5, 1)),
    'FlameSwitchButton': ((1, 0), (-250, 400), (84, 84), (1, 0)),
    'LoadOutPanel/Title': (((0, 1), (1, 1)), (0, -22), (0, 46), (0.5, 1)),
}
for _i in range(3):
    PLACES['LoadOutPanel/LoadOut%d' % _i] = (CENTRE, ((_i - 1) * 190, 30), (170, 108), (0.5, 0.5))
    PLACES['LoadOutPanel/LoadOutInfo%d' % _i] = (((0, 0), (1, 0)), (0, 98), (0, 36), (0.5, 0))

# Texts set smaller to fit their new places.
FONT_SIZES = {
    'AirStrikeButton/Label': 13, 'MedKitButton/Label': 13,
    'AirStrikeButton/Count/Text': 16, 'MedKitButton/Count/Text': 16,
    'MissionObjective': 20, 'AirStrikeImpact/Text': 20,
    'TeamScore/KillsLabel': 14, 'TeamScore/DeathsLabel': 14,
}

# The hint banners: a line or two of text between the top groups and the crosshair.
HINT = (TOP, (0, -176), (640, 58), (0.5, 1))
HINT_TEXT_SIZE = 20
HINTS = ('FirstPlayHint', 'SniperHint', 'GunnerHint')

# The health box shows one read-out: the bar and "Health : N" (the percentage beside it said the
# same thing a second time).
DROPPED = ('PlayerHealth/Percent',)


def _child(node, name):
    return next((c for c in node.get('children', []) if c.get('name') == name), None)


def _find(root, path):
    node = root
    for part in path.split('/'):
        node = _child(node, part) if node else None
    return node


def _place(node, anchor, pos, size, pivot):
    amin, amax = anchor if isinstance(anchor[0], tuple) else (anchor, anchor)
    for c in node.get('components', []):
        if c.get('type') == 'RectTransform':
            c.update(anchorMin=list(amin), anchorMax=list(amax), anchoredPosition=list(pos),
                     sizeDelta=list(size), pivot=list(pivot))
            return
    raise KeyError('%s has no RectTransform' % node.get('name'))


# Drawn first, under everything else: the scope's black surround must not hide the controls.
UNDERNEATH = ('SniperScope',)


def arrange(canvas):
    """Puts the pieces of the GamePlayCanvas object (a scene-object dict) where the table says."""
    first = [c for c in canvas['children'] if c.get('name') in UNDERNEATH]
    canvas['children'] = first + [c for c in canvas['children'] if c.get('name') not in UNDERNEATH]
    places = dict(PLACES)
    places.update({h: HINT for h in HINTS})
    for path, (anchor, pos, size, pivot) in places.items():
        node = _find(canvas, path)
        if node is None:
            raise KeyError('the HUD has no %s' % path)
        _place(node, anchor, pos, size, pivot)
    sizes = dict(FONT_SIZES)
    sizes.update({h + '/Text': HINT_TEXT_SIZE for h in HINTS})
    for path, size in sizes.items():
        for c in _find(canvas, path).get('components', []):
            if c.get('type') == 'Text':
                c['fontSize'] = size
    for path in DROPPED:
        parent_path, _, name = path.rpartition('/')
        parent = _find(canvas, parent_path)
        parent['children'] = [c for c in parent.get('children', []) if c.get('name') != name]
    return canvas
