"""The soldier models: a jointed body a ragdoll and the animations can use, dressed per side."""
from artlib import (O, box, capsule, capsule_collider, box_collider, cyl, dome, point, ref, set_layer,
                    sphere, sphere_collider, torus)

NPC_LAYER = 13

# Joint heights of a 1.8 m soldier standing on y = 0, facing +z.
HIPS_Y = 0.93
SPINE = 0.10
CHEST = 0.20
NECK = 0.28
HEAD = 0.07
SHOULDER = (0.25, 0.22)
UPPER_ARM, LOWER_ARM = 0.30, 0.27
HIP = (0.10, -0.07)
THIGH, SHIN = 0.41, 0.375

ENEMY = {
    'uniform': 'enemy_uniform', 'dark': 'enemy_uniform_dark', 'vest': 'enemy_vest', 'helmet': 'enemy_helmet',
    'pack': 'enemy_pack', 'band': 'enemy_band', 'skin': 'skin_tan', 'mask': 'enemy_mask', 'side': 'enemy',
}
ALLY = {
    'uniform': 'ally_uniform', 'dark': 'ally_uniform_dark', 'vest': 'ally_vest', 'helmet': 'ally_helmet',
    'pack': 'ally_pack', 'band': 'ally_band', 'skin': 'skin_light', 'mask': None, 'side': 'ally',
}

# Masses of a 78 kg body, for the ragdoll.
MASS = {'Hips': 13, 'Spine': 10, 'Chest': 14, 'Head': 5, 'UpperArm': 2.5, 'LowerArm': 2, 'UpperLeg': 8,
        'LowerLeg': 5}


def body_part(name, pos, tag='Flesh'):
    return O(name, pos=list(pos), tag=tag)


def ragdoll(part, kind, collider, root, parent_path=None, twist=(-20, 20), swing=(30, 30), axis=(1, 0, 0),
            swing_axis=(0, 0, 1)):
    """A body part's collider, kinematic body (the death code lets it fall) and its joint to the parent part."""
    part.comps.append(collider)
    part.comps.append({'type': 'Rigidbody', 'mass': MASS[kind], 'isKinematic': True, 'angularDrag': 0.5})
    if parent_path:
        part.comps.append({'type': 'CharacterJoint', 'connectedBody': ref(root + '/' + parent_path),
                           'axis': list(axis), 'swingAxis': list(swing_axis),
                           'lowTwistLimit': {'limit': twist[0]}, 'highTwistLimit': {'limit': twist[1]},
                           'swing1Limit': {'limit': swing[0]}, 'swing2Limit': {'limit': swing[1]}})


def arm(side, p, root, chest_path):
    s = -1 if side == 'L' else 1
    upper = body_part('UpperArm_' + side, (s * SHOULDER[0], SHOULDER[1], 0))
    upper.add(
        capsule('Sleeve', p['uniform'], (0, -0.14, 0), 0.115, 0.32),
        sphere('ShoulderPad', p['vest'], (s * 0.01, -0.025, 0), (0.125, 0.085, 0.13)),
        box('Patch', p['band'], (s * 0.058, -0.07, 0), (0.01, 0.055, 0.05)) if side == 'L' else None,
    )
    if side == 'L':
        upper.add(cyl('Armband', p['band'], (0, -0.16, 0), 0.122, 0.045))
    ragdoll(upper, 'UpperArm', capsule_collider((0, -0.15, 0), 0.06, 0.32), root, chest_path,
            twist=(-70, 70), swing=(80, 40), axis=(0, 1, 0), swing_axis=(1, 0, 0))

    lower = body_part('LowerArm_' + side, (0, -UPPER_ARM, 0))
    if p['side'] == 'ally':
        # Rolled sleeves: bare forearms with a cuff.
        lower.add(capsule('Forearm', p['skin'], (0, -0.14, 0), 0.085, 0.27),
                  cyl('Cuff', p['uniform'], (0, -0.02, 0), 0.11, 0.07))
        if side == 'L':
            lower.add(box('Watch', 'gloves', (0, -0.22, 0.0), (0.095, 0.03, 0.095)))
    else:
        lower.add(capsule('Forearm', p['uniform'], (0, -0.135, 0), 0.1, 0.28))
    lower.add(sphere('Elbow', p['dark'], (0, -0.005, -0.02), (0.1, 0.08, 0.09), lo=True))
    ragdoll(lower, 'LowerArm', capsule_collider((0, -0.17, 0), 0.05, 0.36), root,
            chest_path + '/UpperArm_' + side, twist=(-140, 5), swing=(20, 10))

    hand = O('Hand_' + side, pos=[0, -LOWER_ARM, 0], tag='Flesh')
    hand.add(box('Glove', 'gloves', (0, -0.055, 0.005), (0.07, 0.1, 0.045)),
             box('Fingers', 'gloves', (0, -0.11, 0.012), (0.065, 0.04, 0.035), rot=[15, 0, 0]),
             box('Thumb', 'gloves', (-s * 0.035, -0.045, 0.025), (0.025, 0.055, 0.025), rot=[0, 0, s * 20]))
    if side == 'R':
        # Turned so that the rifle lies along the forearm: level when the forearm points ahead.
        hand.add(point('GunHold', (0, -0.075, 0.02), rot=[90, 0, 0]))
    lower.add(hand)
    upper.add(lower)
    return upper


def leg(side, p, root):
    s = -1 if side == 'L' else 1
    upper = body_part('UpperLeg_' + side, (s * HIP[0], HIP[1], 0))
    upper.add(capsule('Trouser', p['uniform'], (0, -0.2, 0), 0.16, 0.47),
              box('CargoPocket', p['dark'], (s * 0.078, -0.24, 0.0), (0.03, 0.13, 0.11)))
    if side == 'R':
        upper.add(box('Holster', 'gloves', (s * 0.085, -0.1, -0.01), (0.04, 0.15, 0.08)),
                  box('HolsterStrap', 'gloves', (0, -0.2, 0), (0.165, 0.025, 0.165)))
    ragdoll(upper, 'UpperLeg', capsule_collider((0, -0.2, 0), 0.085, 0.47), root, 'Hips',
            twist=(-30, 100), swing=(40, 20))

    lower = body_part('LowerLeg_' + side, (0, -THIGH, 0))
    lower.add(capsule('Shin', p['uniform'], (0, -0.17, 0), 0.13, 0.36),
              box('KneePad', p['vest'], (0, -0.01, 0.06), (0.11, 0.1, 0.05)),
              cyl('BootTop', 'boots', (0, -0.31, 0), 0.125, 0.14))
    ragdoll(lower, 'LowerLeg', capsule_collider((0, -0.21, 0.02), 0.065, 0.46), root,
            'Hips/UpperLeg_' + side, twist=(-5, 130), swing=(10, 5))

    foot = O('Foot_' + side, pos=[0, -SHIN, 0], tag='Flesh')
    foot.add(box('Boot', 'boots', (0, -0.025, 0.045), (0.11, 0.1, 0.26)),
             box('Toe', 'boots', (0, -0.045, 0.16), (0.105, 0.06, 0.06)),
             box('Sole', 'gun_rubber', (0, -0.0625, 0.05), (0.118, 0.025, 0.285)))
    lower.add(foot)
    upper.add(lower)
    return upper


def head(p):
    h = body_part('Head', (0, HEAD, 0))
    h.add(sphere('Skull', p['skin'], (0, 0.11, 0), (0.19, 0.23, 0.21)),
          box('Nose', p['skin'], (0, 0.095, 0.105), (0.03, 0.05, 0.03)),
          sphere('Ear_L', p['skin'], (-0.095, 0.1, -0.005), (0.03, 0.06, 0.045), lo=True),
          sphere('Ear_R', p['skin'], (0.095, 0.1, -0.005), (0.03, 0.06, 0.045), lo=True),
          sphere('Hair', 'hair', (0, 0.13, -0.015), (0.195, 0.17, 0.2)))
    # Helmet: a shell with a rim and a band round it.
    helmet = O('Helmet', pos=[0, 0.135, -0.012], rot=[-8, 0, 0])
    helmet.add(dome('Shell', p['helmet'], (0, -0.005, 0), (0.262, 0.2, 0.29)),
               cyl('Rim', p['helmet'], (0, 0.004, 0), (0.272, 0.3), 0.018),
               cyl('Band', p['dark'], (0, 0.03, 0), (0.25, 0.278), 0.022))
    h.add(helmet)
    if p['side'] == 'enemy':
        # Face wrapped in a dark scarf, goggles over the eyes.
        h.add(sphere('FaceWrap', p['mask'], (0, 0.05, 0.012), (0.2, 0.14, 0.21)),
              box('Goggles', 'goggle_lens', (0, 0.125, 0.094), (0.15, 0.045, 0.03)),
              box('GoggleStrap', 'gloves', (0, 0.125, 0.0), (0.195, 0.025, 0.18)))
    else:
        h.add(sphere('Eye_L', 'eye', (-0.04, 0.125, 0.095), 0.022, lo=True),
              sphere('Eye_R', 'eye', (0.04, 0.125, 0.095), 0.022, lo=True),
              box('Brows', p['dark'], (0, 0.148, 0.098), (0.1, 0.012, 0.012)),
              box('Mouth', 'skin_dark', (0, 0.055, 0.098), (0.05, 0.01, 0.01)),
              box('Goggles', 'goggle_lens', (0, 0.235, 0.085), (0.14, 0.04, 0.03), rot=[-35, 0, 0]),
              box('Headset', 'radio', (0.105, 0.1, 0), (0.03, 0.07, 0.07)),
              cyl('Mic', 'radio', (0.08, 0.06, 0.06), 0.012, 0.1, axis='z', rot=[0, -35, 0]))
    return h


def soldier(name, p):
    root = O(name)
    hips = body_part('Hips', (0, HIPS_Y, 0))
    hips.add(box('Pelvis', p['uniform'], (0, -0.02, 0), (0.32, 0.17, 0.2)),
             box('Belt', 'gloves', (0, 0.055, 0), (0.335, 0.05, 0.215)),
             box('Buckle', 'gun_steel', (0, 0.055, 0.108), (0.05, 0.035, 0.008)),
             box('Pouch_L', p['vest'], (-0.13, 0.02, -0.1), (0.07, 0.09, 0.06)),
             box('Pouch_R', p['vest'], (0.13, 0.02, -0.1), (0.07, 0.09, 0.06)),
             cyl('Canteen', p['dark'], (-0.17, 0.0, -0.03), (0.07, 0.05), 0.12, seg='lo'))
    ragdoll(hips, 'Hips', box_collider((0, 0, 0), (0.33, 0.2, 0.22)), name)

    spine = body_part('Spine', (0, SPINE, 0))
    spine.add(box('Belly', p['uniform'], (0, 0.09, 0), (0.3, 0.2, 0.19)))
    ragdoll(spine, 'Spine', box_collider((0, 0.1, 0), (0.3, 0.2, 0.2)), name, 'Hips',
            twist=(-15, 15), swing=(20, 15))

    chest = body_part('Chest', (0, CHEST, 0))
    chest.add(box('Torso', p['uniform'], (0, 0.14, 0), (0.36, 0.28, 0.21)),
              box('Vest', p['vest'], (0, 0.12, 0.006), (0.375, 0.25, 0.245)),
              box('Collar', p['uniform'], (0, 0.27, 0), (0.2, 0.04, 0.15)),
              box('MagPouch_L', p['vest'], (-0.08, 0.05, 0.135), (0.07, 0.1, 0.04)),
              box('MagPouch_M', p['vest'], (0.0, 0.05, 0.135), (0.07, 0.1, 0.04)),
              box('MagPouch_R', p['vest'], (0.08, 0.05, 0.135), (0.07, 0.1, 0.04)),
              box('Strap_L', p['dark'], (-0.11, 0.2, 0), (0.05, 0.03, 0.25)),
              box('Strap_R', p['dark'], (0.11, 0.2, 0), (0.05, 0.03, 0.25)),
              # Pack on the back with a bedroll across the top.
              box('Backpack', p['pack'], (0, 0.12, -0.2), (0.3, 0.36, 0.15)),
              box('PackPocket', p['dark'], (0, 0.03, -0.285), (0.22, 0.14, 0.04)),
              cyl('Bedroll', p['dark'], (0, 0.33, -0.2), 0.11, 0.34, axis='x'))
    if p['side'] == 'ally':
        chest.add(box('Radio', 'radio', (0.1, 0.2, -0.29), (0.08, 0.12, 0.05)),
                  cyl('Antenna', 'gun_black', (0.12, 0.44, -0.29), 0.008, 0.42))
    else:
        chest.add(box('Grenade_L', 'warhead', (-0.15, 0.04, 0.13), (0.04, 0.06, 0.04)),
                  box('Grenade_R', 'warhead', (0.15, 0.04, 0.13), (0.04, 0.06, 0.04)))
    ragdoll(chest, 'Chest', box_collider((0, 0.14, -0.02), (0.38, 0.3, 0.27)), name, 'Hips/Spine',
            twist=(-15, 15), swing=(20, 15))

    neck = O('Neck', pos=[0, NECK, 0], tag='Flesh')
    neck.add(cyl('Throat', p['skin'], (0, 0.03, 0), 0.1, 0.1, seg='lo'))
    if p['side'] == 'enemy':
        neck.add(torus('Scarf', p['band'], (0, 0.0, 0.005), 0.19, 0.07))
    hd = head(p)
    ragdoll(hd, 'Head', sphere_collider((0, 0.12, 0), 0.135), name, 'Hips/Spine/Chest',
            twist=(-40, 40), swing=(30, 20), axis=(0, 1, 0), swing_axis=(1, 0, 0))
    neck.add(hd)
    chest.add(neck)
    chest_path = 'Hips/Spine/Chest'
    chest.add(arm('L', p, name, chest_path), arm('R', p, name, chest_path))
    spine.add(chest)
    hips.add(spine, leg('L', p, name), leg('R', p, name))
    root.add(hips)
    set_layer(root, NPC_LAYER)
    return root


def models():
    return [soldier('SoldierModel', ENEMY), soldier('CompanionModel', ALLY)]
