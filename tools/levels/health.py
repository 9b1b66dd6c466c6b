"""The player's health, damage and death on the player object of the rig (see rig.py), and its HUD:
the health label and bars, the ammunition label, the pain flash, the damage-direction indicator,
the low-health overlay, the hit marker, the level-load fade and the radar holder."""
from scenelib import comp, image, label, obj, rect, ref

import hud_scope

from rigpaths import BODY, MAIN_CAMERA  # noqa: E402

CANVAS = 'GamePlayCanvas'
HEALTH = CANVAS + '/PlayerHealth'
AMMO = CANVAS + '/PlayerAmmo'

# The use ray and the crosshair ray see the world, not the player's own rig (layers 8, 11 and 12)
# or layer 2.
RAY_MASK = ~((1 << 2) | (1 << 8) | (1 << 11) | (1 << 12))

VOICE = 'sounds/voice/'
ANNOUNCER = 'sounds/announcer/'


def _sound(path):
    return {'asset': path}


def player_components():
    return [
        # Pain, death and bullet-time sounds, and the hit-marker click: heard in the head.
        comp('AudioSource', playOnAwake=False, spatialBlend=0),
        comp('AudioSource', playOnAwake=False, spatialBlend=0, volume=0.6),
        comp('FPSPlayer',
             StarterScript=ref('LevelStarter'), InGameGuiScript=ref('GameManager'),
             GameManagerScript=ref('GameManager'),
             HealthProgressBar=ref(HEALTH + '/Trail'),
             HealthBar=ref(HEALTH + '/Bar'), DamageIndicator=ref(CANVAS + '/DamageIndicator'),
             StartingPointforDeathCam=ref(BODY + '/DeathCamStart'), DieCam=ref(MAIN_CAMERA + '/DieCam'),
             MyDeathReplyCam=ref(BODY + '/DeathReplayCam'),
             CameraControlComponent=ref(MAIN_CAMERA), MouseLookComponent=ref('Player/CameraRig'),
             weaponObj=ref(MAIN_CAMERA + '/Weapons'),
             painFadeObj=ref(CANVAS + '/PainFade'), painFadeComponent=ref(CANVAS + '/PainFade'),
             painFadeImage=ref(CANVAS + '/PainFade'),
             levelLoadFadeObj=ref(CANVAS + '/LevelLoadFade'), levelLoadFadeRef=ref(CANVAS + '/LevelLoadFade'),
             healthUiObj=ref(HEALTH), healthUiObjShadow=ref(HEALTH + '/LabelShadow'),
             ammoUiObj=ref(AMMO + '/Label'), ammoUiObjShadow=ref(AMMO + '/LabelShadow'),
             crosshairUiObj=ref(CANVAS + '/CrossHairs'),
             crosshairUiImage=ref(CANVAS + '/CrossHairs/AssaultCrossHair'),
             crosshairUiRect=ref(CANVAS + '/CrossHairs'),
             hitmarkerUiObj=ref(CANVAS + '/HitMarker'), hitmarkerUiRect=ref(CANVAS + '/HitMarker'),
             HealthText=ref(HEALTH + '/Label'), HealthText2=ref(HEALTH + '/LabelShadow'),
             healthUiText=ref(HEALTH + '/Label'),
             # The level's own HUD shows no help, hunger, thirst, wave or warm-up texts.
             showHelpText=False, usePlayerHunger=False, usePlayerThirst=False,
             # The HUD's pause panel is the level's one pause; the player's own would stop the game
             # with no panel to resume from.
             pauseHidesCursor=False,
             allowBulletTime=True, bulletTimeSpeed=0.35, sloMoMoveSpeed=2,
             PainColor=[0.75, 0.04, 0.02, 0.42], painScreenKickAmt=0.016,
             rayMask=RAY_MASK, reachDistance=2.1,
             painLittle=_sound(VOICE + 'pain_1.wav'), painBig=_sound(VOICE + 'pain_3.wav'),
             die=_sound(VOICE + 'death_1.wav'), dieDrown=_sound(VOICE + 'death_2.wav'),
             gasp=_sound(VOICE + 'pain_2.wav'), catchBreath=_sound(VOICE + 'breath_loop.wav'),
             hitMarker=_sound('sounds/ui/tap.wav'))]


def player_children():
    return [obj('DeathCamStart', pos=[0, 0.5, -0.7]),
            obj('DeathReplayCam', active=False, comps=[
                comp('Camera', fieldOfView=55, nearClipPlane=0.1, farClipPlane=900, depth=2)])]


def die_camera():
    """The view at death, a child of the main camera (so it falls with the player): the main camera
    then draws only its nearest 10 m, and this one draws the whole world over it (and over the
    gun), under the replay camera that may fly off to the killer."""
    return obj('DieCam', active=False, comps=[
        comp('Camera', fieldOfView=60, nearClipPlane=0.05, farClipPlane=900, depth=1.5, clearFlags=1,
             cullingMask=~(1 << 8))])


def lean_components():
    """On the walker's lean collider object: hits on it reach the player."""
    return [comp('LeanColliderDamage')]


def _hit_marker():
    """Four short ticks round the crosshair, at the corners."""
    ticks = [obj('Tick%d' % i, rot=[0, 0, 45 + 90 * i], comps=[
        rect((0.5, 0.5), (0.5, 0.5), (x * 13, y * 13), (4, 14)), image((1, 1, 1, 0.95))])
        for i, (x, y) in enumerate([(-1, 1), (-1, -1), (1, -1), (1, 1)])]
    return obj('HitMarker', active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (48, 48))], children=ticks)


def _health():
    dark = (0.04, 0.06, 0.08, 0.62)
    return obj('PlayerHealth', comps=[rect((0, 1), (0, 1), (186, -22), (300, 64), (0, 1)), image(dark)], children=[
        obj('Back', comps=[rect((0, 0), (1, 0), (0, 10), (-20, 16), (0.5, 0)), image((0.25, 0.05, 0.04, 0.9))]),
        # The eased bar trails behind the true one, so a hit shows how much it took.
        obj('Trail', comps=[rect((0, 0), (1, 0), (0, 10), (-20, 16), (0.5, 0)),
                            image((1, 0.82, 0.45, 0.9), fields={'type': 3}, fillMethod=0, fillOrigin=0),
                            comp('ProgressBar', fillSpeed=0.35)]),
        obj('Bar', comps=[rect((0, 0), (1, 0), (0, 10), (-20, 16), (0.5, 0)),
                          image((0.3, 0.85, 0.35, 0.95), fields={'type': 3}, fillMethod=0, fillOrigin=0)]),
        obj('LabelShadow', comps=[rect((0, 1), (0.7, 1), (12, -6), (0, 30), (0, 1)),
                                  comp('Text', text='Health : 400', fontSize=20, color=[0, 0, 0, 0.75],
                                       alignment=3, raycastTarget=False),
                                  comp('HealthText')]),
        obj('Label', comps=[rect((0, 1), (0.7, 1), (10, -4), (0, 30), (0, 1)),
                            comp('Text', text='Health : 400', fontSize=20, color=[0.92, 0.97, 0.92, 1],
                                 alignment=3, raycastTarget=False),
                            comp('HealthText')]),
        label('Percent', '100', 20, (0.92, 0.97, 0.92, 1), 5, (0.7, 1), (1, 1), (-10, -4), (0, 30), (1, 1))])


def _ammo():
    return obj('PlayerAmmo', comps=[rect((1, 1), (1, 1), (-24, -22), (260, 48), (1, 1)),
                                    image((0.04, 0.06, 0.08, 0.62))], children=[
        obj('LabelShadow', comps=[rect((0, 0), (1, 1), (2, -2), (-20, 0)),
                                  comp('Text', text='Ammo : 0 / 0', fontSize=24, color=[0, 0, 0, 0.75],
                                       alignment=5, raycastTarget=False),
                                  comp('AmmoText')]),
        obj('Label', comps=[rect((0, 0), (1, 1), (0, 0), (-20, 0)),
                            comp('Text', text='Ammo : 0 / 0', fontSize=24, color=[1, 0.95, 0.8, 1],
                                 alignment=5, raycastTarget=False),
                            comp('AmmoText')])])


def _indicator():
    markers = ['Arrow%d' % i for i in range(4)]
    return obj('DamageIndicator', comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10)),
        comp('DamageDirectionIndicator', markers=[ref(CANVAS + '/DamageIndicator/' + m) for m in markers],
             viewer=ref(MAIN_CAMERA), radius=150, showTime=1.2, fadeTime=0.6)],
        children=[obj(m, active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 150), (96, 14)),
                                              image((0.95, 0.12, 0.08, 0.9))]) for m in markers])


def hud_items(pics):
    full = ((0, 0), (1, 1))
    return [
        _health(),
        _ammo(),
        _indicator(),
        _hit_marker(),
        obj('PainFade', active=False, comps=[rect(*full), image((0.75, 0.04, 0.02, 0)), comp('PainFade')]),
        obj('LowHealth', comps=[
            rect(*full), image((0.18, 0, 0, 0.45), enabled=False),
            comp('AudioSource', playOnAwake=False, spatialBlend=0),
            comp('envDark', healthBar=ref(HEALTH + '/Bar'),
                 Percent_75=_sound(ANNOUNCER + 'health_75.ogg'), Percent_50=_sound(ANNOUNCER + 'health_50.ogg'),
                 Percent_25=_sound(ANNOUNCER + 'health_25.ogg'), Percent_15=_sound(ANNOUNCER + 'health_15.ogg'))]),
        # The sniper rifles' scope view.
        hud_scope.scope(pics),
        # The radar the HUD controller switches on.
        obj('RadarHolder', tag='HudCanvas', comps=[rect((0, 1), (0, 1), (0, 0), (0, 0)),
                                                  comp('RadarHandler', Radar=ref(CANVAS + '/HudNavigationCanvas'))]),
        # Last, so that it covers the whole HUD until the level has faded in.
        obj('LevelLoadFade', comps=[rect(*full), image((0, 0, 0, 1)), comp('LevelLoadFade')]),
    ]
