"""The player rig of the gameplay scene: the player object (the physics body with the player's
components), the camera rig with the main camera, and the weapons object with its pivot and the
weapons. Each area of the player adds its own components through its module here:
walker.py (movement and footsteps), health.py (health and death), aim.py (aiming and sway),
inventory.py (weapon inventory, effects and the object pool), arsenal.py (the weapons)."""
import aim
import bases
import arsenal
import health
import inventory
import walker
from scenelib import comp, obj, ref

PLAYER = 'Player'
BODY = PLAYER + '/FpsPlayer'
CAMERA_RIG = PLAYER + '/CameraRig'
MAIN_CAMERA = CAMERA_RIG + '/Main Camera'
WEAPONS = MAIN_CAMERA + '/Weapons'
PIVOT = WEAPONS + '/WeaponPivot'
MODELS = PIVOT + '/WeaponModels'

EYE = bases.EYE  # the camera above the player's feet
BODY_HEIGHT = 1.355  # where the level start puts the player object above the rig's root


def weapon_refs():
    """Slot table of the level start: element 0 unused, then weapons 1 to 9."""
    return [None] + [ref(MODELS + '/' + n) for n in arsenal.WEAPONS]


def player_rig(start_at):
    body = obj('FpsPlayer', tag='Player', layer=11, pos=[0, BODY_HEIGHT, 0],
               comps=walker.body_components() + health.player_components() + walker.player_components()
               + [comp('InputControl')] + aim.player_components(),
               children=health.player_children())
    weapons = obj('Weapons', layer=8, comps=inventory.weapons_components() + aim.weapons_components(), children=[
        obj('WeaponPivot', layer=8, pos=[0.2, -0.22, 0.4], comps=aim.pivot_components(), children=[
            obj('WeaponModels', layer=8, children=arsenal.weapon_objects())])])
    camera = obj('Main Camera', tag='MainCamera', layer=8, comps=[
        comp('Camera', fieldOfView=60, nearClipPlane=0.05, farClipPlane=900, clearFlags=1),
        comp('AudioListener'), comp('CameraControl', playerObj=ref(BODY))] + inventory.camera_components(),
        children=[weapons])
    # Until the camera follows the body by itself, the rig rides at eye height above the root.
    rig = obj('CameraRig', layer=8, pos=[0, EYE, 0], comps=[comp('SmoothMouseLook'), comp('MovePlayerAndCamera')],
              children=[camera])
    return obj(PLAYER, layer=11, pos=start_at.pos(), rot=[0, start_at.yaw, 0], children=[body, rig])


def scene_objects():
    """Objects of the scene outside the rig that the player's components need (the pool and the like)."""
    return inventory.scene_objects()


def hud_items(pics):
    """HUD pieces of the player's areas, added to the level's gameplay canvas."""
    return health.hud_items(pics) + inventory.hud_items(pics)
