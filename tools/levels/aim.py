"""Aiming, weapon sway and the weapon pivot on the player rig (see rig.py), and the weapon camera
that draws the gun with its own, narrower field of view."""
from scenelib import comp, obj, ref

from rigpaths import BODY, CAMERA_RIG, MAIN_CAMERA, PIVOT, WEAPONS  # noqa: F401
WEAPON_CAMERA_NAME = 'WeaponCamera'
WEAPON_CAMERA = MAIN_CAMERA + '/' + WEAPON_CAMERA_NAME
WAVE_SYSTEM = 'WaveSystem'
RIG_LAYER = 8


def player_components(with_weapon_camera=False):
    """Ironsights on the player object. The weapon camera is linked once the rig carries it
    (`main_camera_children()`)."""
    fields = dict(playerObj=ref(BODY), weaponObj=ref(WEAPONS), CameraObj=ref(CAMERA_RIG), pivot=ref(PIVOT),
                  WaveSystem=ref(WAVE_SYSTEM), sightsUpSnd='sounds/weapons/weapon_ready.wav',
                  sightsDownSnd='sounds/ui/equip.wav')
    if with_weapon_camera:
        fields['WeapCameraObj'] = ref(WEAPON_CAMERA)
    return [comp('Ironsights', **fields)]


def weapons_components():
    return [comp('GunSway')]


def pivot_components():
    return [comp('Animator', runtimeAnimatorController='anim/pivot/weapon_pivot.json'),
            comp('WeaponPivot', pivot=ref(PIVOT))]


def main_camera_children():
    """The weapon camera, a child of the main camera: it draws only the player rig's layer over the
    world, after the main camera and on a cleared depth, so the gun never sinks into walls. With it
    in the rig the main camera leaves that layer out (cullingMask ~(1 << RIG_LAYER)), or the gun
    shows twice."""
    return [obj(WEAPON_CAMERA_NAME, layer=RIG_LAYER, comps=[
        comp('Camera', fieldOfView=55, nearClipPlane=0.01, farClipPlane=10, depth=1, clearFlags=3,
             cullingMask=1 << RIG_LAYER)])]
