"""The player's health, damage and death on the player object of the rig (see rig.py), and its HUD."""
from scenelib import comp, obj, ref

BODY = 'Player/FpsPlayer'


def player_components():
    return [comp('FPSPlayer', StartingPointforDeathCam=ref(BODY + '/DeathCamStart'),
                 MyDeathReplyCam=ref(BODY + '/DeathReplayCam'),
                 CameraControlComponent=ref('Player/CameraRig/Main Camera'), MouseLookComponent=ref('Player/CameraRig'),
                 crosshairUiObj=ref('GamePlayCanvas/CrossHairs'))]


def player_children():
    return [obj('DeathCamStart', pos=[0, 0.5, -0.7]),
            obj('DeathReplayCam', active=False, comps=[
                comp('Camera', fieldOfView=55, nearClipPlane=0.1, farClipPlane=900, depth=2)])]


def hud_items(pics):
    return []
