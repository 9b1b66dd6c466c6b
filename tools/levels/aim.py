"""Aiming, weapon sway and the weapon pivot on the player rig (see rig.py)."""
from scenelib import comp, obj, ref

PLAYER = 'Player'
BODY = PLAYER + '/FpsPlayer'
CAMERA_RIG = PLAYER + '/CameraRig'
MAIN_CAMERA = CAMERA_RIG + '/Main Camera'
WEAPONS = MAIN_CAMERA + '/Weapons'
PIVOT = WEAPONS + '/WeaponPivot'
WAVE_SYSTEM = 'WaveSystem'


def player_components():
    return [comp('Ironsights', playerObj=ref(BODY), weaponObj=ref(WEAPONS), CameraObj=ref(CAMERA_RIG),
                 pivot=ref(PIVOT), WaveSystem=ref(WAVE_SYSTEM))]


def weapons_components():
    return [comp('GunSway')]


def pivot_components():
    return [comp('WeaponPivot', pivot=ref(PIVOT))]
