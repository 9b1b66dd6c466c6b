"""The player's movement and footsteps on the player object of the rig (see rig.py)."""
import bases
from scenelib import comp, ref

from rigpaths import BODY_HEIGHT, CAMERA_RIG, PLAYER, WEAPONS  # noqa: E402

STAND_HEIGHT = 1.8       # capsule heights: standing, crouched; prone is the crouched one / 1.15
CROUCH_HEIGHT = 1.15
RADIUS = 0.35
CROUCH_EYE = 1.05        # eye above the feet while crouched
PRONE_EYE = 0.4          # and lying prone

# The probes and casts see the world, not the player's own rig (layers 8 and 11) or layer 2.
CLIP_MASK = ~((1 << 2) | (1 << 8) | (1 << 11))

# Texture layers of the two environments' terrains: 0 sand or grass, 1 gravel or forest floor,
# 2 rock or dirt, 3 rock. One set of indices serves both.
TERRAIN_STEPS = {'dirt': (1, 2, -1), 'stone': (3, -1, -1), 'grass': (0, -1, -1),
                 'gravel': (-1, -1, -1), 'sand': (-1, -1, -1)}


def _body_rest_drop(height):
    """How far the player object sits lower when the capsule is `height` tall (it shrinks about its centre)."""
    return (STAND_HEIGHT - height) / 2


def body_components():
    """The physics body of the player object: its rigid body and capsule, the feet at the rig's root."""
    return [comp('Rigidbody', mass=80, useGravity=True, isKinematic=False, freezeRotation=True),
            comp('CapsuleCollider', center=[0, STAND_HEIGHT / 2 - BODY_HEIGHT, 0], radius=RADIUS,
                 height=STAND_HEIGHT, direction=1)]


def _clips(name, count):
    return [{'asset': 'sounds/footsteps/%s_%d.wav' % (name, i)} for i in range(1, count + 1)]


def _footsteps():
    fields = dict(
        dirtStepVol=0.7, dirtSteps=_clips('dirt', 4),
        stoneStepVol=0.7, stoneSteps=_clips('stone', 4),
        grassStepVol=0.6, grassSteps=_clips('grass', 4),
        gravelStepVol=0.7, gravelSteps=_clips('gravel', 4),
        sandStepVol=0.6, sandSteps=_clips('sand', 4),
        defaultStepVol=0.7, defaultSteps=_clips('dirt', 4),
        woodStepVol=0.8, woodSteps=_clips('wood', 4),
        metalStepVol=0.8, metalSteps=_clips('metal', 4),
        waterSoundVol=0.8, waterSounds=_clips('water', 4),
        climbSoundVol=0.8, climbSounds=_clips('climb', 2),
        proneStepVol=0.6, proneSteps=_clips('prone', 2),
        foliageRustleVol=0.6, foliageRustles=_clips('foliage_rustle', 2))
    for surface in ('dirt', 'stone', 'wood', 'metal', 'water'):
        fields[surface + 'Land'] = {'asset': 'sounds/footsteps/land_%s.wav' % surface}
    for material, indices in TERRAIN_STEPS.items():
        for i, index in enumerate(indices, 1):
            fields['%sTerrainIndex%d' % (material, i)] = index
    return comp('Footsteps', **fields)


def player_components():
    stand_eye = bases.EYE - BODY_HEIGHT
    crouch_eye = CROUCH_EYE - (BODY_HEIGHT - _body_rest_drop(CROUCH_HEIGHT))
    prone_eye = PRONE_EYE - (BODY_HEIGHT - _body_rest_drop(CROUCH_HEIGHT / 1.15))
    walker = comp('FPSRigidBodyWalker',
                  mainObj=ref(PLAYER), weaponObj=ref(WEAPONS), CameraObj=ref(CAMERA_RIG),
                  walkSpeed=4, sprintSpeed=7.5, swimSpeed=3,
                  jumpSpeed=2,  # about 0.8 m of jump height with this capsule
                  standingCapsuleheight=STAND_HEIGHT, crouchingCapsuleHeight=CROUCH_HEIGHT,
                  standingCamHeight=stand_eye, crouchingCamHeight=crouch_eye, proneCamHeight=prone_eye,
                  fallDamageThreshold=5.5, fallDamageMultiplier=2,
                  clipMask=CLIP_MASK)
    return [walker]


def camera_rig_components():
    """The footsteps sit on the camera rig, whose walking and running clips call their step events."""
    return [_footsteps()]
