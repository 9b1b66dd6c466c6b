"""The player rig of the gameplay scene: the player object (the physics body with the player's
components), the camera rig with the main camera, and the weapons object with its pivot and the
weapons. Each area of the player adds its own components through its module here:
walker.py (movement and footsteps), health.py (health and death), aim.py (aiming and sway),
inventory.py (weapon inventory, effects and the object pool), arsenal.py (the weapons)."""
import aim
import bases
import frontend_audio
import arsenal
import health
import inventory
import player_body
import props
import walker
from scenelib import FULL, comp, image, label, obj, rect, ref, touch_button

from rigpaths import BODY, BODY_HEIGHT, CAMERA_RIG, MAIN_CAMERA, MODELS, PIVOT, PLAYER, WEAPONS  # noqa: F401

EYE = bases.EYE  # the camera above the player's feet

# The third-person probe sees the world, not the player's own rig (layers 8 and 11) or layer 2.
THIRD_PERSON_CLIP = ~((1 << 2) | (1 << 8) | (1 << 11))
CAMERA_ANIMATOR = 'anim/camera/camera.json'


def weapon_refs():
    """Slot table of the level start: element 0 unused, then weapons 1 to 9."""
    return [None] + [ref(MODELS + '/' + n) for n in arsenal.WEAPONS]


def player_rig(start_at):
    body = obj('FpsPlayer', tag='Player', layer=11, pos=[0, BODY_HEIGHT, 0],
               comps=walker.body_components() + health.player_components() + walker.player_components()
               + [comp('InputControl')] + aim.player_components(with_weapon_camera=True) + props.player_components(),
               children=health.player_children())
    weapons = obj('Weapons', layer=8, comps=inventory.weapons_components() + aim.weapons_components(), children=[
        obj('WeaponPivot', layer=8, pos=[0.2, -0.22, 0.4], comps=aim.pivot_components(), children=[
            obj('WeaponModels', layer=8, children=arsenal.weapon_objects())])])
    camera = obj('Main Camera', tag='MainCamera', layer=8, comps=[
        # The weapon camera draws the rig's layer over the world, so the main camera leaves it out.
        comp('Camera', fieldOfView=60, nearClipPlane=0.05, farClipPlane=900, clearFlags=1,
             cullingMask=~(1 << aim.RIG_LAYER)),
        comp('AudioListener'),
        comp('CameraControl', playerObj=ref(BODY), offset=[0.45, 0.55], clipMask=THIRD_PERSON_CLIP)]
        + inventory.camera_components() + frontend_audio.sound_bus(),
        children=[weapons] + aim.main_camera_children() + [health.die_camera()])
    # The camera follows the body from the first frame; until then the rig stands at eye height.
    rig = obj('CameraRig', layer=8, pos=[0, EYE, 0], comps=[
        comp('SmoothMouseLook', StarterScript=ref('LevelStarter')),
        comp('CamAndWeapAnims'),
        comp('Animator', runtimeAnimatorController=CAMERA_ANIMATOR),
        comp('MovePlayerAndCamera', PlayerCharacterObj=ref(player_body.PATH), **post_views())] + walker.camera_rig_components(),
        children=[camera])
    return obj(PLAYER, layer=11, pos=start_at.pos(), rot=[0, start_at.yaw, 0],
               children=[body, rig, player_body.body()])


def post_views():
    """The view stored for each sniper and gunner post, in the order of the level start's post
    tables: the heading the post itself faces."""
    snipers = [post.yaw for _, post, _ in bases.sniper_bases()]
    gunner_post = bases.gunner_base()[0]
    return dict(SniperPointView=snipers, GunnerPointView=[gunner_post.yaw])


def _left_button(name, action, corner_pos, size, color, text, pics, text_size=16):
    """A touch button held from the screen's bottom-left corner (the left thumb's side)."""
    return obj(name, comps=[
        rect((0, 0), (0, 0), corner_pos, (size, size), (0, 0)),
        image(color, pics['disc'], raycast=True),
        comp('TouchButton', action=action)],
        children=[label('Label', text, text_size, (1, 1, 1, 0.95))])


GREY = (0.2, 0.25, 0.3, 0.6)


def player_controls(pics, canvas_path):
    """The on-screen controls of the player on foot, each bound to the named action of the same
    meaning: the look pad, the move stick and the buttons. `canvas_path` is the path of the canvas
    object they are placed in."""
    stick = canvas_path + '/MoveStick'
    return [
        obj('LookPad', comps=[rect((0.4, 0), (1, 0.82)), image((1, 1, 1, 0), raycast=True), look_pad()]),
        obj('MoveStick', comps=[
            rect((0, 0), (0, 0), (30, 30), (320, 320), (0, 0)), image((1, 1, 1, 0), raycast=True),
            comp('TouchStick', xAxis='Joystick Move X', yAxis='Joystick Move Y', radius=85, dynamicOrigin=True,
                 stickBase=ref(stick + '/Base'), knob=ref(stick + '/Base/Knob'))], children=[
            obj('Base', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (200, 200)), image((1, 1, 1, 0.5), pics['ring'])],
                children=[obj('Knob', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (92, 92)),
                                             image((1, 1, 1, 0.55), pics['disc'])])])]),
        touch_button('FireButton', 'Fire', (-60, 60), 160, (0.86, 0.18, 0.12, 0.62), 'FIRE', pics, 30),
        touch_button('ReloadButton', 'Reload', (-250, 44), 96, GREY, 'RELOAD', pics, 17),
        touch_button('JumpButton', 'Jump', (-236, 178), 96, GREY, 'JUMP', pics, 18),
        touch_button('CrouchButton', 'Crouch', (-384, 36), 90, GREY, 'CROUCH', pics, 16),
        touch_button('ProneButton', 'Prone', (-494, 36), 76, GREY, 'PRONE', pics, 14),
        touch_button('MeleeButton', 'Melee Attack', (-250, 300), 80, GREY, 'KNIFE', pics, 15),
        touch_button('NextWeaponButton', 'Select Next Weapon', (-60, 400), 84, GREY, 'SWITCH', pics, 15),
        touch_button('ViewButton', 'Toggle Camera', (-160, 420), 64, GREY, 'VIEW', pics, 13),
        _left_button('SprintButton', 'Sprint', (370, 40), 84, GREY, 'SPRINT', pics, 15),
        _left_button('LeanLeftButton', 'Lean Left', (40, 370), 70, GREY, 'LEAN L', pics, 13),
        _left_button('LeanRightButton', 'Lean Right', (124, 370), 70, GREY, 'LEAN R', pics, 13),
    ]


def post_controls(pics):
    """Controls shown at the posts too: the aiming zoom."""
    return [touch_button('ZoomButton', 'Zoom', (-78, 246), 112, (0.2, 0.42, 0.62, 0.62), 'ZOOM', pics, 22)]


def post_look_pad():
    """The look pad of the sniper and gunner posts: the whole screen."""
    return dict(comps=[rect(*FULL), image((1, 1, 1, 0), raycast=True), look_pad()])


def look_pad():
    """A drag turns the view by its length, like the mouse: the look stick's axes are shaped for a
    stick held over many frames (squared, then a dead zone), which would swallow a slow, fine drag."""
    return comp('TouchPad', xAxis='Mouse X', yAxis='Mouse Y', sensitivity=0.06)


def scene_objects():
    """Objects of the scene outside the rig that the player's components need (the pool and the like)."""
    return inventory.scene_objects()


def hud_items(pics):
    """HUD pieces of the player's areas, added to the level's gameplay canvas."""
    return health.hud_items(pics) + inventory.hud_items(pics)
