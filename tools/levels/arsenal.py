"""The player's weapons, numbered 1 to 9 as the arsenal numbers them: three assault weapons, three
sniper rifles and the gunner post's three guns. Each is a weapon object under the rig's weapon
models (see rig.py) with its tuning, sounds and animations.

A weapon object carries the weapon component and its animator, the "Muzzle" the shots leave from
and "Model": the parts of the weapon's model, which the animations move (kick, reload, raise,
lower, sprint) and the weapon rolls and hides. Writing the weapons also writes their animation
clips and controllers to assets/anim/weapons/."""
import copy
import json
import os

import inventory
from scenelib import ASSETS, comp, obj, ref, write_json_file

WEAPONS = ['Pistol', 'Smg', 'AssaultRifle', 'SniperRifle', 'MarksmanRifle', 'HeavySniper', 'MachineGun', 'Minigun',
           'RocketLauncher']

from rigpaths import BODY, MODELS, WEAPONS as HOLDER  # noqa: E402
ANIM = 'anim/weapons/'
SND = 'sounds/weapons/'

# Shots hit the world, soldiers (13), breakables (1) and water (18), never the player's own rig
# (8, 11, 12) or layer 2.
BULLET_MASK = ~((1 << 2) | (1 << 8) | (1 << 11) | (1 << 12))


def _pool(name):
    """A pool entry published by the inventory's module; 0 (none) while it has not published it."""
    return getattr(inventory, name, 0)


# The tuning of each weapon. Damage is per hit in hit points (soldiers have 100); spread is the
# spray half-width one unit ahead; kick is degrees per shot (up, side, roll); climb pushes the look.
# reload: 'mag' loads the whole magazine at once, 'shell' one round per step.
TUNING = {
    'Pistol': dict(
        number=1, kind='assault', semi=True, rate=0.2, damage=34, range=90, spread=0.012,
        kick=(4.5, 1.5, 6), climb=(0.6, 0.3), recoilGrowth=False, pellets=1,
        clip=12, ammo=96, reload='mag', reloadTime=1.35, zoomFOV=50, zoomSens=0.45,
        fire='pistol_shot.wav', fireVol=0.85, reloadSnd='reload_mag_in.wav', shell='POOL_SHELL_PISTOL',
        kickBack=0.035, kickPitch=8, pistol=True, force=120, readyTime=0.45),
    'Smg': dict(
        number=2, kind='assault', semi=False, rate=0.07, damage=17, range=80, spread=0.034,
        kick=(2.2, 2.2, 5), climb=(0.5, 0.55), recoilGrowth=True, pellets=1,
        clip=36, ammo=216, reload='mag', reloadTime=1.6, zoomFOV=48, zoomSens=0.45,
        fire='smg_shot.wav', fireVol=0.75, reloadSnd='reload_mag_out.wav', shell='POOL_SHELL_PISTOL',
        kickBack=0.02, kickPitch=3, pistol=False, force=120, readyTime=0.5),
    'AssaultRifle': dict(
        number=3, kind='assault', semi=False, rate=0.1, damage=26, range=140, spread=0.02,
        kick=(3.6, 1.4, 8), climb=(0.9, 0.4), recoilGrowth=True, pellets=1,
        clip=30, ammo=180, reload='mag', reloadTime=2.0, zoomFOV=40, zoomSens=0.4,
        fire='rifle_shot.wav', fireVol=0.9, reloadSnd='reload_mag_in.wav', shell='POOL_SHELL_RIFLE',
        kickBack=0.03, kickPitch=4, pistol=False, force=200, readyTime=0.6),
    'SniperRifle': dict(
        number=4, kind='sniper', semi=True, rate=1.1, damage=130, range=400, spread=0.004,
        kick=(9, 2, 12), climb=(2.2, 0.5), recoilGrowth=False, pellets=1,
        clip=5, ammo=35, reload='shell', reloadTime=0.5, zoomFOV=18, zoomSens=0.25,
        fire='sniper_shot.wav', fireVol=1.0, reloadSnd='reload_shell_insert.wav', reloadLast='reload_bolt.wav',
        shell='POOL_SHELL_HEAVY', kickBack=0.07, kickPitch=9, pistol=False, force=350, readyTime=0.7),
    'MarksmanRifle': dict(
        number=5, kind='sniper', semi=True, rate=0.32, damage=75, range=320, spread=0.007,
        kick=(6, 1.6, 10), climb=(1.4, 0.4), recoilGrowth=False, pellets=1,
        clip=10, ammo=70, reload='mag', reloadTime=2.2, zoomFOV=26, zoomSens=0.3,
        fire='marksman_shot.wav', fireVol=0.95, reloadSnd='reload_mag_in.wav', shell='POOL_SHELL_RIFLE',
        kickBack=0.05, kickPitch=6, pistol=False, force=260, readyTime=0.65),
    'HeavySniper': dict(
        number=6, kind='sniper', semi=True, rate=1.7, damage=240, range=500, spread=0.002,
        kick=(15, 3, 18), climb=(3.5, 0.8), recoilGrowth=False, pellets=1,
        clip=4, ammo=24, reload='mag', reloadTime=3.1, zoomFOV=13, zoomSens=0.2,
        fire='heavy_sniper_shot.wav', fireVol=1.0, reloadSnd='reload_bolt.wav', shell='POOL_SHELL_HEAVY',
        kickBack=0.1, kickPitch=12, pistol=False, force=600, readyTime=0.85),
    'MachineGun': dict(
        number=7, kind='gunner', semi=False, rate=0.09, damage=30, range=260, spread=0.028,
        kick=(2.6, 1.2, 4), climb=(0.45, 0.35), recoilGrowth=True, pellets=1,
        clip=100, ammo=500, reload='mag', reloadTime=3.2, zoomFOV=42, zoomSens=0.4,
        fire='machinegun_shot.wav', fireVol=0.95, reloadSnd='reload_mag_out.wav', shell='POOL_SHELL_HEAVY',
        kickBack=0.025, kickPitch=2.5, pistol=False, force=260, readyTime=0.7),
    'Minigun': dict(
        number=8, kind='gunner', semi=False, rate=0.045, damage=19, range=220, spread=0.045,
        kick=(1.2, 1.4, 3), climb=(0.2, 0.3), recoilGrowth=False, pellets=1,
        clip=300, ammo=1200, reload='mag', reloadTime=4.0, zoomFOV=46, zoomSens=0.45,
        fire='minigun_shot.wav', fireVol=0.8, reloadSnd='reload_mag_out.wav', shell='POOL_SHELL_RIFLE',
        kickBack=0.012, kickPitch=1.2, pistol=False, force=200, readyTime=0.9),
    'RocketLauncher': dict(
        number=9, kind='gunner', semi=True, rate=1.6, damage=220, range=300, spread=0.006,
        kick=(12, 2.5, 8), climb=(2.5, 0.6), recoilGrowth=False, pellets=1,
        clip=1, ammo=14, reload='mag', reloadTime=2.5, zoomFOV=38, zoomSens=0.35,
        fire='rocket_launch.wav', fireVol=1.0, reloadSnd='reload_shell_insert.wav', shell=None,
        kickBack=0.09, kickPitch=7, pistol=False, force=500, readyTime=0.8, rocket=True),
}

# The model part that moves on a reload (falls out and comes back).
RELOAD_PART = {'Pistol': 'Magazine', 'Smg': 'Magazine', 'AssaultRifle': 'Magazine', 'SniperRifle': None,
               'MarksmanRifle': 'Magazine', 'HeavySniper': 'Magazine', 'MachineGun': 'AmmoBox',
               'Minigun': None, 'RocketLauncher': 'Rocket'}


# The part of a rotary gun that spins while it fires.
SPINNING_PART = {'Minigun': 'Barrels'}


def _sound(name):
    return {'asset': SND + name}


# ---------------------------------------------------------------- animation


def _curve(prop, keys, path='Model'):
    return {'path': path, 'property': prop, 'keys': keys}


def _clip(length, curves, wrap='Once'):
    return {'length': length, 'frameRate': 60, 'wrapMode': wrap, 'curves': curves}


def _shared_clips():
    """Poses every weapon shares, moving the whole model."""
    return {
        'weapon_raise': _clip(0.35, [_curve('localPosition.y', [[0, -0.28], [0.35, 0]]),
                                     _curve('localEulerAngles.x', [[0, 35], [0.35, 0]])]),
        'weapon_lower': _clip(0.25, [_curve('localPosition.y', [[0, 0], [0.25, -0.28]]),
                                     _curve('localEulerAngles.x', [[0, 0], [0.25, 35]])], 'ClampForever'),
        'weapon_sprint': _clip(0.3, [_curve('localPosition.x', [[0, 0], [0.3, 0.04]]),
                                     _curve('localPosition.y', [[0, 0], [0.3, -0.05]]),
                                     _curve('localEulerAngles.x', [[0, 0], [0.3, 12]]),
                                     _curve('localEulerAngles.y', [[0, 0], [0.3, -38]])], 'ClampForever'),
        'weapon_sprint_reverse': _clip(0.3, [_curve('localPosition.x', [[0, 0.04], [0.3, 0]]),
                                             _curve('localPosition.y', [[0, -0.05], [0.3, 0]]),
                                             _curve('localEulerAngles.x', [[0, 12], [0.3, 0]]),
                                             _curve('localEulerAngles.y', [[0, -38], [0.3, 0]])]),
        'weapon_pull': _clip(0.4, [_curve('localPosition.z', [[0, 0], [0.4, -0.06]])], 'ClampForever'),
        'weapon_melee': _clip(0.3, [_curve('localPosition.z', [[0, 0], [0.1, 0.12], [0.3, 0]]),
                                    _curve('localEulerAngles.y', [[0, 0], [0.1, 25], [0.3, 0]])]),
    }


def _fire_clip(name, t):
    # The model jumps back and up at the shot and settles before the next one.
    length = max(0.06, min(t['rate'] * 0.9, 0.35))
    peak = min(0.03, length / 3)
    return _clip(length, [_curve('localPosition.z', [[0, 0], [peak, -t['kickBack']], [length, 0]]),
                          _curve('localEulerAngles.x', [[0, 0], [peak, -t['kickPitch']], [length, 0]])])


def _reload_clip(name, t):
    length = t['reloadTime']
    if t['reload'] == 'shell':
        # One round in: a short dip and roll toward the loading port.
        return _clip(length, [_curve('localEulerAngles.z', [[0, 0], [length * 0.4, 18], [length, 0]]),
                              _curve('localPosition.y', [[0, 0], [length * 0.4, -0.03], [length, 0]])])
    curves = [_curve('localEulerAngles.z', [[0, 0], [length * 0.2, 28], [length * 0.8, 28], [length, 0]]),
              _curve('localEulerAngles.x', [[0, 0], [length * 0.2, -12], [length * 0.8, -12], [length, 0]]),
              _curve('localPosition.y', [[0, 0], [length * 0.2, -0.05], [length * 0.8, -0.05], [length, 0]])]
    part = RELOAD_PART.get(name)
    if part:
        # The magazine (belt box, rocket) drops out and a fresh one goes in.
        path = 'Model/' + part
        if part == 'Rocket':
            curves.append(_curve('localPosition.z', [[0, 0], [length * 0.3, -0.5], [length * 0.45, -0.5],
                                                     [length * 0.75, 0], [length, 0]], path))
        else:
            curves.append(_curve('localPosition.y', [[0, 0], [length * 0.3, -0.18], [length * 0.45, -0.18],
                                                     [length * 0.7, 0], [length, 0]], path))
    return _clip(length, curves)


def _controller(name):
    """States the weapon plays by name and the triggers that start them."""
    def back(duration=0.08):
        return [{'to': 'IdleForward', 'exitTime': 1, 'duration': duration}]

    states = [
        {'name': 'IdleForward', 'clip': None},
        {'name': 'Fire', 'clip': ANIM + name + '_fire.json', 'transitions': back(0.04)},
        {'name': 'Reload', 'clip': ANIM + name + '_reload.json', 'transitions': back()},
        {'name': 'Ready', 'clip': ANIM + 'weapon_raise.json', 'transitions': back(0.05)},
        {'name': 'Switch', 'clip': ANIM + 'weapon_lower.json'},
        {'name': 'Sprinting', 'clip': ANIM + 'weapon_sprint.json'},
        {'name': 'SprintingReverse', 'clip': ANIM + 'weapon_sprint_reverse.json', 'transitions': back(0.05)},
        {'name': 'Pull', 'clip': ANIM + 'weapon_pull.json'},
        {'name': 'Melee', 'clip': ANIM + 'weapon_melee.json', 'transitions': back()},
    ]
    params = ['Fire', 'Reload', 'Neutral', 'Ready', 'Switch', 'SwitchReverse', 'SprintBack', 'Sprinting',
              'SprintingReverse', 'Pull', 'Melee', 'MeleeSwingLeft', 'MeleeSwingRight', 'IdleForward']
    # Trigger -> state, blend, and where the state starts (the sprint-back pose is the end of the sprint).
    moves = [('Fire', 'Fire', 0.02, 0, True), ('Reload', 'Reload', 0.1, 0, True),
             ('Neutral', 'IdleForward', 0.1, 0, False), ('IdleForward', 'IdleForward', 0, 0, False),
             ('Ready', 'Ready', 0.05, 0, True), ('SwitchReverse', 'Ready', 0.05, 0, True),
             ('Switch', 'Switch', 0.05, 0, False), ('SprintBack', 'Sprinting', 0.1, 0.99, False),
             ('Sprinting', 'Sprinting', 0.1, 0, False), ('SprintingReverse', 'SprintingReverse', 0.1, 0, False),
             ('Pull', 'Pull', 0.1, 0, False), ('Melee', 'Melee', 0.05, 0, True),
             ('MeleeSwingLeft', 'Melee', 0.05, 0, True), ('MeleeSwingRight', 'Melee', 0.05, 0, True)]
    any_state = []
    for trigger, state, duration, offset, again in moves:
        t = {'to': state, 'conditions': [{'parameter': trigger, 'mode': 'If'}], 'duration': duration,
             'canTransitionToSelf': again}
        if offset:
            t['offset'] = offset
        any_state.append(t)
    return {'parameters': [{'name': p, 'type': 'Trigger'} for p in params], 'defaultState': 'IdleForward',
            'states': states, 'anyState': any_state}


def write_animations():
    folder = os.path.join(ASSETS, 'anim', 'weapons')
    for clip, data in _shared_clips().items():
        write_json_file(os.path.join(folder, clip + '.json'), data)
    for name in WEAPONS:
        t = TUNING[name]
        write_json_file(os.path.join(folder, name + '_fire.json'), _fire_clip(name, t))
        write_json_file(os.path.join(folder, name + '_reload.json'), _reload_clip(name, t))
        write_json_file(os.path.join(folder, name + '.json'), _controller(name))


# ---------------------------------------------------------------- the weapon objects


def _fields(name):
    t = TUNING[name]
    path = MODELS + '/' + name
    mesh = path + '/Model'
    kick_up, kick_side, kick_roll = t['kick']
    climb_up, climb_side = t['climb']
    f = dict(
        # Every weapon of the arsenal is carried in a level; the arsenal decides which one is equipped.
        haveWeapon=True,
        weaponNumber=t['number'], damage=t['damage'], force=t['force'], range=t['range'], fireRate=t['rate'],
        projectileCount=t['pellets'], projectilePoolIndex=0, bulletMask=BULLET_MASK,
        shotSpread=t['spread'], kickUp=kick_up, kickSide=kick_side, kickRoll=kick_roll,
        useViewClimb=True, viewClimbUp=climb_up, viewClimbSide=climb_side, viewClimbRight=climb_side * 0.75,
        useRecoilIncrease=t['recoilGrowth'], shotsBeforeRecoil=4,
        fireSnd=_sound(t['fire']), fireVol=t['fireVol'], noammoSnd=_sound('dry_fire.wav'),
        meleeSnd=_sound('knife_swing_1.wav'), readySnd=_sound('weapon_ready.wav'),
        reloadSnd=_sound(t['reloadSnd']),
        semiAuto=t['semi'], fireModeSelectable=False,
        bulletsPerClip=t['clip'], bulletsLeft=t['clip'], ammo=t['ammo'], maxAmmo=t['ammo'] * 3,
        bulletsToReload=1 if t['reload'] == 'shell' else t['clip'], reloadTime=t['reloadTime'],
        doReload=True, canZoom=True, zoomFOV=t['zoomFOV'], zoomFOVDz=t['zoomFOV'] + 2,
        zoomSensitivity=t['zoomSens'], showZoomedCrosshair=t['kind'] == 'gunner',
        readyTime=t['readyTime'], PistolSprintAnim=t['pistol'],
        weaponMesh=ref(mesh), shotOrigin=ref(path + '/Muzzle'), muzzleFlash=ref(path + '/Muzzle/Flash'),
        useTracers=True, tracerOffset=[0.08, -0.08, 0.3], tracerDist=2.5, tracerSwimDist=0.4, tracerDistTp=3,
    )
    # The knife: B or the KNIFE button swings it with any weapon carried on foot (not the mounted guns).
    f['offhandMeleeAttack'] = t['kind'] != 'gunner'
    if t['reload'] == 'shell':
        f['reloadLastSnd'] = _sound(t['reloadLast'])
        f['reloadLastTime'] = 0.8
    shell = _pool(t['shell']) if t['shell'] else 0
    f['spawnShell'] = bool(shell)
    if shell:
        f.update(shellRBPoolIndex=shell, shellEjectPosition=ref(path + '/ShellEject'),
                 shellEjectPositionZoom=ref(path + '/ShellEject'), shellEjectDelay=0.05 if t['semi'] else 0)
    if t['kind'] == 'sniper':
        # The scope: while zoomed the overlay shows and the look slows (a weapon with scopes sets it).
        f.update(MyScopes=[ref(mesh + '/Scope')], MyUnScopedParent=ref(mesh),
                 MyScopeImageObj=ref('GamePlayCanvas/SniperScope'), MyScopeThings=[ref('GamePlayCanvas/ZoomSlider')])
    if name in SPINNING_PART:
        f['MyRotateScripts'] = [ref(mesh + '/' + SPINNING_PART[name])]
    if t.get('rocket'):
        f.update(RocketRpg=True, RocketSpawnPos=ref(mesh + '/RocketSpawnPos'))
        f['Rocket'] = {'template': rocket_template()}
    return f


def _on_rig_layer(nodes):
    for n in nodes:
        n['layer'] = 8
        _on_rig_layer(n.get('children', []))


def _model_parts(name):
    with open(os.path.join(ASSETS, 'prefabs', 'Weapon_%sModel.json' % name), encoding='utf-8') as f:
        model = json.load(f)
    parts = copy.deepcopy(model.get('children', []))
    spinning = SPINNING_PART.get(name)
    for p in parts:
        if p.get('name') == spinning:
            # Off until the weapon fires (the weapon switches its barrel spinners).
            p['components'] = p.get('components', []) + [
                comp('BarrelSpinner', enabled=False, axis=[0, 0, 1], degreesPerSecond=1440, spinUpTime=0.3)]
    # Every part on the rig's layer, which only the weapon camera draws: a part left on the world's
    # layer showed through the sniper scope's lens.
    _on_rig_layer(parts)
    # The shots leave from the muzzle, which stays put while the model kicks.
    muzzle = [p for p in parts if p.get('name') == 'Muzzle']
    return [p for p in parts if p.get('name') != 'Muzzle'], muzzle


ROCKET = 'PlayerRocket'


def rocket_template():
    """The rocket launcher's visible rocket (assets/prefabs/): it flies to the point the shot hit and
    blows up there when that is a soldier or the ground."""
    # The body lies along the flight (the cylinder stands on its own y axis); hiding the first child
    # hides body and flame at once.
    rocket = obj(ROCKET, layer=8, comps=[comp('RocketMovementController'), comp('ExplosiveObject', IsRocket=True)], children=[
        obj('Body', layer=8, rot=[90, 0, 0], comps=[
            comp('MeshRenderer', mesh='meshes/effects/rocket.json', materials=['materials/metal.json'])], children=[
            obj('Flame', layer=8, pos=[0, -0.35, 0], scale=[0.22, 0.22, 0.22], comps=[
                comp('MeshRenderer', mesh='meshes/quad.json', materials=['materials/effects/muzzle_flash.json'])])])])
    write_json_file(os.path.join(ASSETS, 'prefabs', ROCKET + '.json'), rocket)
    return ROCKET


def _flash():
    """The muzzle flash: a glowing quad at the muzzle, hidden until a shot shows it for a moment."""
    return obj('Flash', layer=8, pos=[0, 0, 0.04], scale=[0.16, 0.16, 0.16], comps=[
        comp('MeshRenderer', mesh='meshes/quad.json', materials=['materials/effects/muzzle_flash.json'],
             enabled=False)])


def _weapon(name):
    parts, muzzle = _model_parts(name)
    for m in muzzle:
        m['children'] = m.get('children', []) + [_flash()]
    return obj(name, layer=8, active=False, comps=[
        comp('Animator', runtimeAnimatorController={'asset': ANIM + name + '.json'}),
        comp('WeaponBehavior', **_fields(name))],
        children=[obj('Model', layer=8, children=parts)] + muzzle +
        [obj('ShellEject', pos=[0.05, 0.05, 0.02], rot=[0, 90, 0])])


def empty_hands():
    """Slot 0: the player's empty hands, shown when the player holsters or has lost the gun; it has
    nothing to fire."""
    return obj('EmptyHands', layer=8, active=False, comps=[comp(
        'WeaponBehavior', haveWeapon=True, weaponNumber=0, doReload=False, ammo=0, bulletsPerClip=0, bulletsLeft=0,
        canZoom=False, cycleSelect=False, droppable=False, addsToTotalWeaps=False, useTracers=False,
        bulletMask=BULLET_MASK)])


FLAME_SWITCH = 'GamePlayCanvas/FlameSwitchButton'


def flamethrower():
    """Slot 10: the flamethrower, carried once a crate gives it; a short, wide, silent-to-marks jet that
    burns what it touches. Its HUD button switches between it and the gun held before."""
    parts, muzzle = _model_parts('Flamethrower')
    path = MODELS + '/Flamethrower'
    fields = dict(
        haveWeapon=False, isFlameThrougher=True, weaponNumber=10, damage=7, force=10, range=9, fireRate=0.08,
        projectileCount=2, projectilePoolIndex=0, bulletMask=BULLET_MASK, shotSpread=0.08,
        kickUp=0.2, kickSide=0.3, kickRoll=1, fireSnd=_sound('flamethrower_loop.wav'), fireVol=0.75,
        noammoSnd=_sound('dry_fire.wav'), reloadSnd=_sound('reload_mag_in.wav'), readySnd=_sound('weapon_ready.wav'),
        semiAuto=False, bulletsPerClip=120, bulletsLeft=120, ammo=240, maxAmmo=480, bulletsToReload=120,
        reloadTime=2.2, doReload=True, canZoom=False, droppable=False, useTracers=False,
        weaponMesh=ref(path + '/Model'), shotOrigin=ref(path + '/Muzzle'))
    return obj('Flamethrower', layer=8, active=False, comps=[
        comp('WeaponBehavior', **fields),
        comp('FlameThrougher', SwitchBtn=ref(FLAME_SWITCH), Player=ref(BODY), PlayerWeaponComponent=ref(HOLDER))],
        children=[obj('Model', layer=8, children=parts)] + muzzle)


def weapon_objects():
    """Every slot's object: empty hands, the nine weapons, the flamethrower."""
    write_animations()
    return [empty_hands()] + [_weapon(n) for n in WEAPONS] + [flamethrower()]
