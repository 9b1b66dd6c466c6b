"""The brain's share of a soldier template (see soldiers.py): the brain with its values per kind of
soldier, its navigation agent, the animator with the soldier's animations (written to
assets/anim/soldier/ on the first call), footstep sounds, and the point the death-replay camera
flies to."""
import os

from scenelib import ASSETS, comp, obj, ref, write_json_file

ANIM_DIR = 'anim/soldier'
CONTROLLER = ANIM_DIR + '/soldier.json'
FOOTSTEPS = ['sounds/footsteps/dirt_%d.wav' % i for i in range(1, 5)]

# Brain values per template; everything else keeps the brain's defaults.
COMMON = dict(runSpeed=4.5, walkSpeed=1.4, walkStepTime=0.5, runStepTime=0.33, footStepVol=0.5,
              eyeHeight=1.6, shootRange=20, attackRange=40, listenRange=30, shotDuration=0.4,
              pickNextDestDist=2.5)
KINDS = {
    'EnemySoldier': {},
    'EnemySoldierSmg': dict(shootRange=14, shotDuration=0.25),
    'EnemySniper': dict(shootRange=80, attackRange=100, listenRange=40, shotDuration=1.6, runSpeed=3.5),
    'EnemyGunner': dict(shootRange=10, attackRange=30, shotDuration=0.7),
    'EnemySoldierTdm': {},
    'Companion': dict(followOnUse=True),
}

_written = False


def brain(name, faction, kind, sniper):
    """Components for the template's root and its extra children."""
    global _written
    if not _written:
        write_animations()
        _written = True
    # The replay camera looks from in front of and above the soldier who killed the player.
    target = obj('DeathCamTarget', pos=[0.8, 2.6, 3.4], rot=[22, 195, 0])
    values = dict(COMMON)
    values.update(KINDS.get(name, {}))
    ai = comp('AI', factionNum=faction, MyType=kind, IsSniper=sniper,
              PlayerDeathCamTargetPoint=ref(name + '/DeathCamTarget'),
              footSteps=[{'asset': f} for f in FOOTSTEPS], **values)
    agent = comp('NavMeshAgent', speed=values['runSpeed'], angularSpeed=240, acceleration=10, stoppingDistance=1,
                 radius=0.35, height=1.8)
    animator = comp('Animator', runtimeAnimatorController=CONTROLLER)
    return [ai, agent, animator, comp('HitFlinch')], [target]


# ---- animations ----
# Paths below the soldier's root (see tools/art/soldiers.py); the model stands facing +z, arms and
# legs hanging along -y, so a negative x angle swings a limb forward and a positive one bends a knee.
HIPS = 'Hips'
CHEST = 'Hips/Spine/Chest'
SPINE = 'Hips/Spine'
HEAD = CHEST + '/Neck/Head'
ARM = {s: CHEST + '/UpperArm_' + s for s in 'LR'}
FOREARM = {s: ARM[s] + '/LowerArm_' + s for s in 'LR'}
THIGH = {s: 'Hips/UpperLeg_' + s for s in 'LR'}
SHIN = {s: THIGH[s] + '/LowerLeg_' + s for s in 'LR'}
HIPS_Y = 0.93

# The rifle lies along the right forearm (the hand's GunHold turns it so): the right arm's two x
# angles add up to the rifle's pitch, -90 level. Carried at the low ready (idle and moving: the
# muzzle some 25 degrees down), raised to the shoulder and level when aiming, the left hand under
# the fore-end both ways.
CARRY = {(ARM['R'], 'x'): -15, (ARM['R'], 'z'): -6, (FOREARM['R'], 'x'): -47,
         (ARM['L'], 'x'): -22, (ARM['L'], 'z'): 30, (FOREARM['L'], 'x'): -50}
AIM = {(ARM['R'], 'x'): -28, (ARM['R'], 'z'): -8, (FOREARM['R'], 'x'): -62,
       (ARM['L'], 'x'): -42, (ARM['L'], 'z'): 34, (FOREARM['L'], 'x'): -48,
       (CHEST, 'y'): -12, (HEAD, 'y'): 12, (HEAD, 'x'): 8, (THIGH['L'], 'x'): -8, (THIGH['R'], 'x'): 6,
       (SHIN['L'], 'x'): 8}


def _angle(path, axis, keys):
    return {'path': path, 'property': 'localEulerAngles.' + axis, 'keys': [list(k) for k in keys]}


def _hold(pose, length):
    return [_angle(p, a, [(0, v), (length, v)]) for (p, a), v in sorted(pose.items())]


def _stride(length, swing, knee, bob, lean):
    """Two steps per loop: legs swing in opposite phase, knees bend as a leg passes under the body,
    the hips bob once a step and the chest leans into the pace."""
    q = length / 4
    curves = []
    for side, phase in (('L', 1), ('R', -1)):
        curves.append(_angle(THIGH[side], 'x', [(0, -swing * phase), (2 * q, swing * phase), (4 * q, -swing * phase)]))
        bend = [(0, 4), (q, knee), (2 * q, 4), (3 * q, 8), (4 * q, 4)] if phase > 0 else \
               [(0, 4), (q, 8), (2 * q, 4), (3 * q, knee), (4 * q, 4)]
        curves.append(_angle(SHIN[side], 'x', bend))
    curves.append({'path': HIPS, 'property': 'localPosition.y',
                   'keys': [[0, HIPS_Y - bob], [q, HIPS_Y], [2 * q, HIPS_Y - bob], [3 * q, HIPS_Y], [4 * q, HIPS_Y - bob]]})
    curves.append(_angle(SPINE, 'x', [(0, lean), (length, lean)]))
    curves.append(_angle(CHEST, 'y', [(0, 4), (2 * q, -4), (4 * q, 4)]))
    return curves


def _clip(length, curves, wrap='Loop'):
    return {'length': length, 'frameRate': 30, 'wrapMode': wrap, 'curves': curves}


def clips():
    idle = _hold(CARRY, 3) + [
        _angle(CHEST, 'x', [(0, 0), (1.5, 2.5), (3, 0)]),
        _angle(HEAD, 'y', [(0, 0), (1.2, 8), (2.4, -6), (3, 0)]),
        {'path': HIPS, 'property': 'localPosition.y', 'keys': [[0, HIPS_Y], [1.5, HIPS_Y - 0.01], [3, HIPS_Y]]},
    ]
    walk = _hold(CARRY, 1) + _stride(1.0, 24, 38, 0.025, 4)
    run = _hold(CARRY, 0.66) + _stride(0.66, 40, 75, 0.05, 14)
    aim = _hold(AIM, 1) + [_angle(SPINE, 'x', [(0, 2), (0.5, 3), (1, 2)])]
    # The shot kicks the muzzle up and the shoulder back, and the rifle settles again.
    fire = _hold({k: v for k, v in AIM.items() if k[0] not in (ARM['R'], CHEST)}, 0.25) + [
        _angle(ARM['R'], 'x', [(0, -28), (0.05, -34), (0.25, -28)]),
        _angle(ARM['R'], 'z', [(0, -8), (0.25, -8)]),
        _angle(FOREARM['R'], 'x', [(0, -62), (0.25, -62)]),
        _angle(CHEST, 'y', [(0, -12), (0.25, -12)]),
        _angle(CHEST, 'x', [(0, 0), (0.05, -4), (0.25, 0)]),
    ]
    return {'soldier_idle': _clip(3, idle), 'soldier_walk': _clip(1.0, walk), 'soldier_run': _clip(0.66, run),
            'soldier_aim': _clip(1, aim), 'soldier_fire': _clip(0.25, fire, 'Once')}


# The brain's "AnimState": 0 idle, 1 walk, 2 run, 3 attack; the trigger "Attack" plays one shot.
STATES = [('Idle', 0, 'soldier_idle'), ('Walk', 1, 'soldier_walk'), ('Run', 2, 'soldier_run'), ('Aim', 3, 'soldier_aim')]


def controller():
    states = []
    for name, _, clip in STATES:
        moves = [{'to': other, 'conditions': [{'parameter': 'AnimState', 'mode': 'Equals', 'threshold': value}],
                  'duration': 0.2} for other, value, _ in STATES if other != name]
        states.append({'name': name, 'clip': ANIM_DIR + '/' + clip + '.json', 'transitions': moves})
    states.append({'name': 'Fire', 'clip': ANIM_DIR + '/soldier_fire.json',
                   'transitions': [{'to': 'Aim', 'exitTime': 1, 'duration': 0.05}]})
    return {'parameters': [{'name': 'AnimState', 'type': 'Int', 'default': 0}, {'name': 'Attack', 'type': 'Trigger'}],
            'defaultState': 'Idle', 'states': states,
            'anyState': [{'to': 'Fire', 'conditions': [{'parameter': 'Attack', 'mode': 'If'}], 'duration': 0.05}]}


def write_animations():
    import soldier_reactions
    for name, clip in clips().items():
        write_json_file(os.path.join(ASSETS, ANIM_DIR, name + '.json'), clip)
    soldier_reactions.write_clips()
    write_json_file(os.path.join(ASSETS, CONTROLLER), soldier_reactions.with_hit_layer(controller()))
