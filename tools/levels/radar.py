"""The HUD radar and the objective line: the radar's display on the HudNavigationCanvas (it turns
with the view, straight ahead up, with the north mark on its rim), the markers soldiers and
vehicles carry (a soldier's death switches its marker off), and the count of enemies left."""
from rigpaths import MAIN_CAMERA
from scenelib import comp, obj, ref

CANVAS = 'GamePlayCanvas'
RANGE = 90  # metres at the rim: a base and the ground round it
SOLDIER = dict(color=[1, 0.25, 0.18, 1], size=12)
VEHICLE = dict(color=[1, 0.62, 0.12, 1], size=18)


def marker(kind):
    """The child a soldier or vehicle template carries so the radar shows it."""
    return obj('RadarMarker', comps=[comp('RadarMarker', **(VEHICLE if kind == 'vehicle' else SOLDIER))])


def equip(canvas, pics):
    """Adds the display to the radar and the count to the objective line of the GamePlayCanvas object."""
    for child in canvas['children']:
        if child.get('name') == 'HudNavigationCanvas':
            child['components'].append(comp('RadarDisplay', viewer=ref(MAIN_CAMERA), range=RANGE, rim=0.86,
                                            north=ref(CANVAS + '/HudNavigationCanvas/North'),
                                            blipSprite=pics['disc']))
        elif child.get('name') == 'MissionObjective':
            child['components'].append(comp('ObjectiveText', WaveSystem=ref('WaveSystem')))
    return canvas
