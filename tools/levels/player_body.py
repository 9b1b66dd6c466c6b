"""The player's third-person body: the companion's model without its ragdoll (no colliders, bodies or
joints, so shots, the view's probe and the walker never meet it) and without the soldier tag, a
rifle in the hand, the soldier's animations and the component that places and drives it. It is a
child of the player rig's root; it draws only in the third-person view. Its animator
(anim/soldier/player_body.json) is written by body()."""
import os

import soldier_brain as sb
import soldier_poses
import soldier_reactions
from scenelib import ASSETS, comp, expand, obj, ref, write_json_file

from rigpaths import BODY, PLAYER

NAME = 'PlayerCharacter'
PATH = PLAYER + '/' + NAME
LAYER = 11  # the player's own layer: drawn by the main camera, left out of the view's probe
CONTROLLER = sb.ANIM_DIR + '/player_body.json'
GUN_HOLD = 'Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R/GunHold'

# ThirdPersonBody's "AnimState" values and their clips.
STATES = [('Idle', 0, 'soldier_idle'), ('Walk', 1, 'soldier_walk'), ('Run', 2, 'soldier_run'),
          ('Aim', 3, 'soldier_aim'), ('Crouch', 4, 'soldier_crouch'), ('CrouchWalk', 5, 'soldier_crouch_walk'),
          ('Prone', 6, 'soldier_prone'), ('Reload', 7, 'soldier_reload')]


def controller():
    states = []
    for name, _, clip in STATES:
        moves = [{'to': other, 'conditions': [{'parameter': 'AnimState', 'mode': 'Equals', 'threshold': value}],
                  'duration': 0.25} for other, value, _ in STATES if other != name]
        states.append({'name': name, 'clip': sb.ANIM_DIR + '/' + clip + '.json', 'transitions': moves})
    # A shot kicks the rifle, then the body goes back to what the walker does.
    back = [{'to': other, 'conditions': [{'parameter': 'AnimState', 'mode': 'Equals', 'threshold': value}],
             'exitTime': 1, 'duration': 0.08} for other, value, _ in STATES]
    states.append({'name': 'Fire', 'clip': sb.ANIM_DIR + '/soldier_fire.json', 'transitions': back})
    # A thrown weapon's release ("Throw", from the weapon) lobs with the left hand; not lying prone
    # (ThirdPersonBody lets the trigger go there).
    states.append({'name': 'Throw', 'clip': sb.ANIM_DIR + '/soldier_throw.json',
                   'transitions': [dict(t, duration=0.15) for t in back]})
    return soldier_reactions.with_hit_layer({
        'parameters': [{'name': 'AnimState', 'type': 'Int', 'default': 0}, {'name': 'Attack', 'type': 'Trigger'},
                       {'name': 'Throw', 'type': 'Trigger'}],
        'defaultState': 'Idle', 'states': states,
        'anyState': [{'to': 'Fire', 'conditions': [{'parameter': 'Attack', 'mode': 'If'}], 'duration': 0.05},
                     {'to': 'Throw', 'conditions': [{'parameter': 'Throw', 'mode': 'If'},
                                                    {'parameter': 'AnimState', 'mode': 'NotEqual',
                                                     'threshold': next(v for n, v, _ in STATES if n == 'Prone')}],
                      'duration': 0.1}]})


def _strip(node):
    """The model's visible parts only, on the player's layer and untagged."""
    node['components'] = [c for c in node.get('components', [])
                          if c.get('type') not in ('BoxCollider', 'CapsuleCollider', 'SphereCollider',
                                                   'MeshCollider', 'Rigidbody', 'CharacterJoint')]
    if not node['components']:
        del node['components']
    node['layer'] = LAYER
    node.pop('tag', None)
    for child in node.get('children', []):
        _strip(child)
    return node


def body():
    soldier_poses.write_clips()
    soldier_reactions.write_clips()
    write_json_file(os.path.join(ASSETS, CONTROLLER), controller())
    model = expand('CompanionModel', NAME, components=[
        comp('Animator', runtimeAnimatorController=CONTROLLER),
        comp('ThirdPersonBody', playerObj=ref(BODY)), comp('HitFlinch')],
        patches={GUN_HOLD: {'children': [obj('Gun', template='Weapon_AssaultRifleModel')]}})
    return _strip(model)
