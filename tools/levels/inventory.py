"""The weapon inventory, the weapon effects and the object pool of the gameplay scene (see rig.py)."""
from scenelib import FULL, comp, image, label, obj, rect, ref  # noqa: F401


def weapons_components():
    return [comp('PlayerWeapons'), comp('WeaponEffects')]


def camera_components():
    return [comp('Kesh_CameraShake', enabled=False)]


def scene_objects():
    return []


def hud_items(pics):
    return [obj('LoadOutPanel', active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (620, 330)),
                                                     image((0.05, 0.07, 0.09, 0.88), raycast=True)], children=[
        label('Title', 'CHOOSE YOUR LOAD-OUT', 32, (1, 0.9, 0.6, 1), 1, (0, 1), (1, 1), (0, -24), (0, 50), (0.5, 1)),
        label('Body', 'Your weapons for this round are ready.', 22, (0.9, 0.95, 1, 1), 4, (0, 0.35), (1, 0.75)),
        obj('Ready', comps=[
            rect((0.5, 0), (0.5, 0), (0, 28), (240, 64), (0.5, 0)), image((0.2, 0.55, 0.3, 0.95), raycast=True),
            comp('Button', onClick={'calls': [{'target': ref('GamePlayCanvas/LoadOutPanel'),
                                               'component': 'GameObject', 'method': 'SetActive',
                                               'argument': 4, 'boolValue': False}]})],
            children=[label('Label', 'READY', 26)])])]
