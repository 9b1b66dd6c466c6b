"""The soldier's low poses, on the rig of tools/art/soldiers.py, in the curve format of
soldier_brain.py: crouched (still and stepping), prone, and a magazine change. Written to assets/anim/soldier/ by
write_clips()."""
import os

import soldier_brain as sb
from scenelib import ASSETS, write_json_file

# Knees bent so that the feet stay under the hips: thighs 50 degrees forward, shins back 107, the
# hips down to 0.61 m; the chest leans into the gun and the arms lift to keep the rifle's line.
CROUCH_Y = 0.61
CROUCH = dict(sb.CARRY)
CROUCH.update({(sb.THIGH['L'], 'x'): -62, (sb.THIGH['R'], 'x'): -38, (sb.SHIN['L'], 'x'): 100,
               (sb.SHIN['R'], 'x'): 118, (sb.SPINE, 'x'): 14, (sb.HEAD, 'x'): -10,
               (sb.ARM['R'], 'x'): -28, (sb.ARM['L'], 'x'): -36,
               # The knees bend past a right angle: their other axes are held too (see PRONE).
               (sb.SHIN['L'], 'y'): 0, (sb.SHIN['L'], 'z'): 0, (sb.SHIN['R'], 'y'): 0, (sb.SHIN['R'], 'z'): 0})
# Lying on the belly, head ahead: the hips turned 90 degrees forward and lowered to the ground,
# the legs straight back and a little apart, the rifle held out ahead of the head on both
# forearms, the head raised to look along it.
PRONE_Y = 0.16
PRONE = {(sb.HIPS, 'x'): 88, (sb.THIGH['L'], 'z'): -8, (sb.THIGH['R'], 'z'): 8,
         (sb.THIGH['L'], 'x'): 2, (sb.THIGH['R'], 'x'): 2, (sb.SHIN['L'], 'x'): 6, (sb.SHIN['R'], 'x'): 10,
         (sb.ARM['R'], 'x'): -150, (sb.ARM['R'], 'z'): -14, (sb.FOREARM['R'], 'x'): -32,
         (sb.ARM['L'], 'x'): -140, (sb.ARM['L'], 'z'): 24, (sb.FOREARM['L'], 'x'): -44,
         (sb.HEAD, 'x'): -62, (sb.SPINE, 'x'): -4,
         # The arms turn past the vertical: every axis of theirs is held, so that none is read back
         # from the turned arm (whose angles come back flipped, so it jumps every other frame).
         (sb.ARM['R'], 'y'): 0, (sb.ARM['L'], 'y'): 0}


# A magazine change at the low ready: the rifle tipped in towards the chest, the left hand down to
# the magazine well and back, the head looking down at it.
RELOAD = dict(sb.CARRY)
RELOAD.update({(sb.ARM['R'], 'x'): -22, (sb.ARM['R'], 'z'): -14, (sb.FOREARM['R'], 'x'): -58,
               (sb.HEAD, 'x'): 22, (sb.CHEST, 'y'): -8})


def _hips_at(y, length):
    return {'path': sb.HIPS, 'property': 'localPosition.y', 'keys': [[0, y], [length, y]]}


def _crouch_step(length):
    """Short steps on bent knees: each thigh swings 12 degrees about its crouched angle."""
    q = length / 4
    curves = []
    for side, phase in (('L', 1), ('R', -1)):
        base = CROUCH[(sb.THIGH[side], 'x')]
        curves.append(sb._angle(sb.THIGH[side], 'x', [(0, base - 12 * phase), (2 * q, base + 12 * phase),
                                                       (4 * q, base - 12 * phase)]))
    bob = [[0, CROUCH_Y - 0.02], [q, CROUCH_Y], [2 * q, CROUCH_Y - 0.02], [3 * q, CROUCH_Y], [4 * q, CROUCH_Y - 0.02]]
    curves.append({'path': sb.HIPS, 'property': 'localPosition.y', 'keys': bob})
    return curves


def clips():
    still = {k: v for k, v in CROUCH.items()}
    stepping = {k: v for k, v in CROUCH.items() if k not in ((sb.THIGH['L'], 'x'), (sb.THIGH['R'], 'x'))}
    return {
        'soldier_crouch': sb._clip(2, sb._hold(still, 2) + [_hips_at(CROUCH_Y, 2)]),
        'soldier_crouch_walk': sb._clip(1.2, sb._hold(stepping, 1.2) + _crouch_step(1.2)),
        'soldier_reload': sb._clip(1.2, sb._hold({k: v for k, v in RELOAD.items()
                                                   if k not in ((sb.ARM['L'], 'x'), (sb.FOREARM['L'], 'x'))}, 1.2) + [
            sb._angle(sb.ARM['L'], 'x', [(0, -22), (0.3, -8), (0.6, -12), (0.9, -30), (1.2, -22)]),
            sb._angle(sb.FOREARM['L'], 'x', [(0, -50), (0.3, -88), (0.6, -80), (0.9, -56), (1.2, -50)])]),
        'soldier_prone': sb._clip(2, sb._hold(PRONE, 2) + [_hips_at(PRONE_Y, 2)]),
    }


def write_clips():
    for name, clip in clips().items():
        write_json_file(os.path.join(ASSETS, sb.ANIM_DIR, name + '.json'), clip)
