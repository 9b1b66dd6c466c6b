"""The soldier's reactions, on the rig of tools/art/soldiers.py in the curve format of
soldier_brain.py: the flinch of a hit (a layer over whatever the body plays, its weight raised and
dropped by the HitFlinch component) and the overarm lob of a thrown weapon. Written to
assets/anim/soldier/ by write_clips()."""
import os

import soldier_brain as sb
from scenelib import ASSETS, write_json_file

# The flinch: the torso and the head jerk back and a little aside. Only these joints are animated,
# so the arms (and the rifle in them) keep what the body below plays, riding on the chest.
HIT = {(sb.SPINE, 'x'): -9, (sb.CHEST, 'x'): -13, (sb.CHEST, 'z'): 5, (sb.HEAD, 'x'): -20, (sb.HEAD, 'z'): -8}
HIT_LAYER = 'Hit'
HIT_LENGTH = 0.5

# The lob, thrown with the left hand while the right keeps the rifle at the low ready: the left arm
# swings up and back behind the head as the chest winds away, whips over and forward as the chest
# turns into the throw, follows through low, and comes back to the rifle's fore-end.
THROW_LENGTH = 0.9
THROW_KEYS = {
    # joint, axis: (carry, wind-up, release, follow-through)
    (sb.ARM['L'], 'x'): (-22, -165, -115, -45),
    (sb.ARM['L'], 'z'): (30, -8, 4, 22),
    (sb.FOREARM['L'], 'x'): (-50, -75, -12, -28),
    # Held at nought so that the arm's turn past the vertical is never read back as another turn.
    (sb.ARM['L'], 'y'): (0, 0, 0, 0),
    (sb.FOREARM['L'], 'y'): (0, 0, 0, 0),
    (sb.FOREARM['L'], 'z'): (0, 0, 0, 0),
    (sb.CHEST, 'y'): (0, -24, 14, 20),
    (sb.HEAD, 'y'): (0, 20, -10, -16),
    (sb.SPINE, 'x'): (0, -8, 6, 16),
}
THROW_TIMES = (0, 0.3, 0.45, 0.62)


def _throw():
    keep = {k: v for k, v in sb.CARRY.items() if k not in THROW_KEYS}
    curves = sb._hold(keep, THROW_LENGTH)
    for (path, axis), values in sorted(THROW_KEYS.items()):
        keys = list(zip(THROW_TIMES, values)) + [(THROW_LENGTH, values[0])]
        curves.append(sb._angle(path, axis, keys))
    return sb._clip(THROW_LENGTH, curves, 'Once')


def clips():
    return {'soldier_hit': sb._clip(HIT_LENGTH, sb._hold(HIT, HIT_LENGTH)), 'soldier_throw': _throw()}


def hit_layer():
    """The flinch's layer: one state holding the flinch, at no weight until a hit raises it."""
    return {'name': HIT_LAYER, 'weight': 0, 'states': [{'name': 'Flinch', 'clip': sb.ANIM_DIR + '/soldier_hit.json'}]}


def with_hit_layer(controller):
    """The controller's single layer as its base layer, with the flinch's layer over it."""
    base = {'name': 'Base Layer'}
    for key in ('defaultState', 'states', 'anyState'):
        if key in controller:
            base[key] = controller.pop(key)
    controller['layers'] = [base, hit_layer()]
    return controller


def write_clips():
    for name, clip in clips().items():
        write_json_file(os.path.join(ASSETS, sb.ANIM_DIR, name + '.json'), clip)
