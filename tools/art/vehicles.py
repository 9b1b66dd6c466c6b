"""The enemy vehicles (facing +z, standing on y = 0) and their burnt-out wrecks."""
from artlib import (O, box, box_collider, capsule, capsule_collider, cone, cyl, gable, point, ramp, sphere,
                    sphere_collider, taper, torus)

LIVE = {'paint': None, 'dark': None, 'glass': True, 'burnt': False}


def wheel(name, pos, d, width, paint, tyre='tyre', hub='hub'):
    """A wheel turning about its local x axis; steering turns the object about y."""
    w = O(name, pos=list(pos))
    w.add(torus('Tyre', tyre, (0, 0, 0), d, width, axis='x'),
          cyl('Rim', hub if paint is None else paint, (0, 0, 0), d * 0.52, width * 0.8, axis='x'),
          cyl('HubCap', 'gun_dark', (0, 0, 0), d * 0.2, width * 0.95, axis='x', seg='hex'))
    return w


def humvee(name='HumveeModel', wreck=False):
    paint = 'burnt' if wreck else 'humvee_paint'
    dark = 'burnt_rust' if wreck else 'humvee_dark'
    tyre = 'soot' if wreck else 'tyre'
    v = O(name, tag='Metal')
    body = O('Body')
    body.add(
        box('Chassis', dark, (0, 0.66, 0), (1.9, 0.32, 4.3)),
        box('Hood', paint, (0, 1.0, 1.42), (2.16, 0.36, 1.5)),
        ramp('HoodNose', paint, (0, 1.06, 2.25), (2.16, 0.24, 0.2)),
        box('Grille', 'gun_dark', (0, 0.92, 2.21), (1.5, 0.3, 0.06)),
        box('Cabin', paint, (0, 1.4, -0.15), (2.16, 0.44, 2.1)),
        box('Roof', paint, (0, 1.86, -0.2), (2.06, 0.08, 1.9)),
        box('Cargo', paint, (0, 1.05, -1.72), (2.16, 0.5, 1.16)),
        box('Tailgate', dark, (0, 1.05, -2.31), (2.0, 0.45, 0.04)),
        box('Bumper', 'gun_dark', (0, 0.66, 2.3), (2.24, 0.22, 0.16)),
        box('RearBumper', 'gun_dark', (0, 0.66, -2.3), (2.2, 0.2, 0.12)),
        box('Fender_FL', paint, (-0.95, 1.15, 1.45), (0.3, 0.06, 1.1)),
        box('Fender_FR', paint, (0.95, 1.15, 1.45), (0.3, 0.06, 1.1)),
        box('Step_L', dark, (-1.08, 0.78, -0.15), (0.08, 0.06, 1.8)),
        box('Step_R', dark, (1.08, 0.78, -0.15), (0.08, 0.06, 1.8)))
    # Window frame: pillars round a glass house.
    for x in (-1.03, 1.03):
        for z in (0.85, -0.2, -1.1):
            body.add(box('Pillar_%s_%d' % ('L' if x < 0 else 'R', int(z * 10)), paint, (x, 1.74, z),
                         (0.08, 0.35, 0.08)))
    body.add(box('WindshieldBar', paint, (0, 1.74, 0.86), (0.08, 0.35, 0.06)))
    if not wreck:
        body.add(box('Windshield_L', 'vehicle_glass', (-0.5, 1.73, 0.87), (0.92, 0.3, 0.03), rot=[-8, 0, 0]),
                 box('Windshield_R', 'vehicle_glass', (0.5, 1.73, 0.87), (0.92, 0.3, 0.03), rot=[-8, 0, 0]),
                 box('SideGlass_L', 'vehicle_glass', (-1.04, 1.73, -0.15), (0.03, 0.3, 1.9)),
                 box('SideGlass_R', 'vehicle_glass', (1.04, 1.73, -0.15), (0.03, 0.3, 1.9)),
                 box('RearGlass', 'vehicle_glass', (0, 1.73, -1.12), (1.9, 0.3, 0.03)),
                 box('Headlight_L', 'headlight', (-0.82, 1.0, 2.18), (0.2, 0.14, 0.03)),
                 box('Headlight_R', 'headlight', (0.82, 1.0, 2.18), (0.2, 0.14, 0.03)),
                 box('Taillight_L', 'taillight', (-0.95, 1.12, -2.3), (0.12, 0.1, 0.03)),
                 box('Taillight_R', 'taillight', (0.95, 1.12, -2.3), (0.12, 0.1, 0.03)),
                 cyl('Antenna', 'gun_black', (-0.95, 2.6, -2.0), 0.015, 2.0),
                 box('Mirror_L', 'gun_dark', (-1.22, 1.6, 0.78), (0.12, 0.18, 0.04)),
                 box('Mirror_R', 'gun_dark', (1.22, 1.6, 0.78), (0.12, 0.18, 0.04)),
                 box('JerryCan_L', 'fuel_green', (-0.65, 1.45, -2.1), (0.16, 0.3, 0.26)),
                 box('JerryCan_R', 'fuel_green', (0.65, 1.45, -2.1), (0.16, 0.3, 0.26)))
    # Door lines and handles.
    for x in (-1.085, 1.085):
        s = 'L' if x < 0 else 'R'
        body.add(box('DoorLine_%s' % s, 'gun_dark', (x, 1.3, -0.2), (0.01, 0.5, 0.02)),
                 box('Handle_%s_F' % s, 'gun_dark', (x, 1.45, 0.3), (0.02, 0.04, 0.14)),
                 box('Handle_%s_R' % s, 'gun_dark', (x, 1.45, -0.7), (0.02, 0.04, 0.14)))
    v.add(body)
    spare = O('SpareTyre', pos=[0, 1.25, -2.42], rot=[90, 0, 0])
    spare.add(torus('Tyre', tyre, (0, 0, 0), 0.86, 0.3), cyl('Rim', paint, (0, 0, 0), 0.44, 0.24))
    v.add(spare)
    wheels = [('Wheel_FL', -0.86, 1.45), ('Wheel_FR', 0.86, 1.45), ('Wheel_RL', -0.86, -1.45),
              ('Wheel_RR', 0.86, -1.45)]
    for n, x, z in wheels:
        w = wheel(n, (x, 0.45 if not wreck else 0.36, z), 0.9, 0.36, paint, tyre)
        if wreck:
            w.rot = [0, 0, 6 if x < 0 else -6]
        v.add(w)
    # Roof gun on a turning ring; the barrel object tilts, the muzzle rides on it.
    turret = O('Turret', pos=[0, 1.9, -0.35], rot=[0, 25, 0] if wreck else None)
    turret.add(cyl('Ring', 'gun_dark', (0, 0.04, 0), 1.0, 0.08),
               box('Shield', paint, (0, 0.42, 0.42), (0.95, 0.55, 0.05), rot=[-6, 0, 0]),
               box('Shield_L', paint, (-0.55, 0.38, 0.25), (0.3, 0.45, 0.05), rot=[0, 55, 0]),
               box('Shield_R', paint, (0.55, 0.38, 0.25), (0.3, 0.45, 0.05), rot=[0, -55, 0]),
               box('Pintle', 'gun_black', (0, 0.28, 0.05), (0.08, 0.4, 0.08)))
    barrel = O('Barrel', pos=[0, 0.52, 0.08], rot=[12, 0, 0] if wreck else None)
    barrel.add(box('Receiver', 'gun_black', (0, 0.0, -0.05), (0.14, 0.16, 0.5)),
               box('AmmoCan', 'ammo_olive', (-0.15, -0.04, -0.02), (0.12, 0.14, 0.22)),
               cyl('Tube', 'gun_black', (0, 0.0, 0.6), 0.05, 0.8, axis='z'),
               cyl('Jacket', 'gun_dark', (0, 0.0, 0.35), 0.08, 0.3, axis='z'),
               cyl('Flash', 'gun_black', (0, 0.0, 1.03), 0.07, 0.08, axis='z'),
               box('Handles', 'gun_black', (0, 0.0, -0.34), (0.2, 0.04, 0.04)),
               point('Muzzle', (0, 0.0, 1.08)))
    turret.add(barrel)
    v.add(turret)
    v.comps.append(box_collider((0, 1.15, 0), (2.24, 1.5, 4.75)))
    if wreck:
        v.rot = [0, 0, 3]
    return v


def tank(name='TankModel', wreck=False):
    paint = 'burnt' if wreck else 'tank_paint'
    olive = 'burnt_rust' if wreck else 'tank_olive'
    track = 'soot' if wreck else 'track'
    v = O(name, tag='Metal')
    hull = O('Hull')
    hull.add(box('Lower', olive, (0, 0.82, 0), (2.3, 0.55, 6.1)),
             box('Upper', paint, (0, 1.36, -0.25), (3.5, 0.5, 5.3)),
             ramp('Glacis', paint, (0, 1.36, 2.85), (3.5, 0.5, 0.9)),
             ramp('LowerGlacis', olive, (0, 0.7, 3.25), (2.3, 0.45, 0.5), rot=[0, 0, 180]),
             box('Rear', olive, (0, 1.2, -2.95), (3.3, 0.6, 0.15)),
             box('EngineDeck', 'gun_dark', (0, 1.62, -2.0), (2.6, 0.04, 1.7)))
    for i in range(6):
        hull.add(box('Grille_%d' % i, 'exhaust', (0, 1.645, -1.35 - i * 0.26), (2.3, 0.02, 0.08)))
    hull.add(cyl('FuelDrum_L', olive, (-0.8, 1.75, -3.2), 0.55, 0.9, axis='x'),
             cyl('FuelDrum_R', olive, (0.8, 1.75, -3.2), 0.55, 0.9, axis='x'),
             box('Toolbox_L', olive, (-1.6, 1.72, -0.9), (0.3, 0.22, 1.4)),
             box('Toolbox_R', olive, (1.6, 1.72, -0.9), (0.3, 0.22, 1.4)),
             box('DriverHatch', olive, (0.6, 1.63, 2.2), (0.6, 0.06, 0.55)),
             box('Tow_L', 'gun_dark', (-0.9, 0.95, 3.35), (0.1, 0.16, 0.14)),
             box('Tow_R', 'gun_dark', (0.9, 0.95, 3.35), (0.1, 0.16, 0.14)))
    if not wreck:
        hull.add(box('Headlight_L', 'headlight', (-1.4, 1.45, 3.02), (0.16, 0.1, 0.03)),
                 box('Headlight_R', 'headlight', (1.4, 1.45, 3.02), (0.16, 0.1, 0.03)))
    v.add(hull)
    for side, x in (('L', -1.43), ('R', 1.43)):
        t = O('Track_' + side, pos=[x, 0, 0])
        t.add(box('Belt', track, (0, 0.45, 0), (0.64, 0.7, 5.5)),
              cyl('Front', track, (0, 0.52, 2.75), 0.82, 0.64, axis='x'),
              cyl('Back', track, (0, 0.52, -2.75), 0.82, 0.64, axis='x'),
              box('Skirt', olive, (0, 0.93, 0), (0.7, 0.08, 6.4)))
        for i in range(6):
            z = -2.1 + i * 0.84
            t.add(cyl('RoadWheel_%d' % (i + 1), olive, (0, 0.4, z), 0.66, 0.68, axis='x'),
                  cyl('Hub_%d' % (i + 1), 'gun_dark', (0, 0.4, z), 0.22, 0.72, axis='x', seg='hex'))
        t.add(cyl('Sprocket', 'gun_dark', (0, 0.52, -2.75), 0.5, 0.7, axis='x', seg='oct'),
              cyl('Idler', 'gun_dark', (0, 0.52, 2.75), 0.5, 0.7, axis='x', seg='oct'))
        v.add(t)
    turret = O('Turret', pos=[0, 1.61, -0.35], rot=[0, -35, 0] if wreck else None)
    turret.add(cyl('Ring', olive, (0, 0.06, 0), 2.3, 0.12),
               box('Body', paint, (0, 0.36, 0.05), (2.3, 0.5, 2.6)),
               ramp('CheekFront', paint, (0, 0.36, 1.6), (2.3, 0.5, 0.5)),
               box('Bustle', paint, (0, 0.38, -1.6), (2.0, 0.44, 0.8)),
               box('Basket', 'gun_dark', (0, 0.38, -2.1), (1.9, 0.3, 0.25)),
               cyl('Cupola', olive, (0.55, 0.72, -0.45), 0.7, 0.22),
               cyl('CupolaHatch', paint, (0.55, 0.85, -0.45), 0.62, 0.05),
               cyl('LoaderHatch', olive, (-0.55, 0.63, -0.3), 0.6, 0.04),
               box('Periscope', 'lens', (0.55, 0.78, -0.1), (0.2, 0.08, 0.06)),
               box('Sight', olive, (-0.7, 0.7, 0.9), (0.3, 0.25, 0.4)),
               box('SightLens', 'lens', (-0.7, 0.7, 1.11), (0.22, 0.14, 0.02)))
    for i, x in enumerate((-1.05, 1.05)):
        for j in range(3):
            turret.add(cyl('Smoke_%d_%d' % (i, j), 'gun_dark', (x, 0.5 + j * 0.1, 1.25), 0.09, 0.2, axis='z',
                           rot=[-20, 25 if x > 0 else -25, 0], seg='lo'))
    if not wreck:
        turret.add(cyl('Antenna_L', 'gun_black', (-0.85, 1.6, -1.6), 0.02, 2.4),
                   cyl('Antenna_R', 'gun_black', (0.85, 1.4, -1.7), 0.02, 2.0),
                   box('RoofGun', 'gun_black', (0.55, 0.95, -0.35), (0.1, 0.12, 0.4)),
                   cyl('RoofGunBarrel', 'gun_black', (0.55, 0.97, 0.2), 0.04, 0.8, axis='z'))
    barrel = O('Barrel', pos=[0, 0.36, 1.75], rot=[-6, 0, 0] if wreck else None)
    barrel.add(box('Mantlet', olive, (0, 0, 0.05), (0.9, 0.46, 0.4)),
               cyl('Tube', 'tank_olive' if not wreck else 'burnt', (0, 0, 2.2), 0.17, 4.0, axis='z'),
               cyl('Evacuator', olive, (0, 0, 2.0), 0.26, 0.5, axis='z'),
               cyl('MuzzleRing', 'gun_dark', (0, 0, 4.15), 0.22, 0.2, axis='z'),
               point('Muzzle', (0, 0, 4.3)))
    turret.add(barrel)
    v.add(turret)
    v.comps.append(box_collider((0, 0.85, 0), (3.5, 1.7, 6.8)))
    v.comps.append(capsule_collider((0, 2.0, -0.4), 1.2, 3.6, 2))
    return v


def helicopter(name='HelicopterModel', wreck=False):
    paint = 'burnt' if wreck else 'heli_paint'
    dark = 'burnt_rust' if wreck else 'heli_dark'
    v = O(name, tag='Metal')
    body = O('Fuselage')
    body.add(capsule('Cabin', paint, (0, 1.75, 0.1), (1.55, 1.75), 6.2, axis='z'),
             sphere('Nose', paint, (0, 1.55, 3.0), (1.1, 1.05, 1.6)),
             box('Belly', dark, (0, 1.05, 0.2), (1.1, 0.3, 3.6)),
             taper('TailBoom', paint, (0, 2.05, -5.4), (0.8, 0.7), 5.6, axis='z', rot=[180, 0, 0]),
             box('Fin', paint, (0, 2.85, -8.05), (0.12, 1.5, 0.9), rot=[-18, 0, 0]),
             box('FinTop', paint, (0, 3.55, -8.4), (0.12, 0.3, 0.7), rot=[-18, 0, 0]),
             box('Stabilizer', paint, (0, 2.1, -7.4), (2.4, 0.07, 0.55)),
             box('Wing', dark, (0, 1.55, -0.35), (3.8, 0.1, 0.85)),
             capsule('Engine_L', dark, (-0.58, 2.6, -1.0), 0.62, 2.3, axis='z'),
             capsule('Engine_R', dark, (0.58, 2.6, -1.0), 0.62, 2.3, axis='z'),
             cyl('Exhaust_L', 'exhaust', (-0.62, 2.6, -2.2), 0.4, 0.25, axis='z'),
             cyl('Exhaust_R', 'exhaust', (0.62, 2.6, -2.2), 0.4, 0.25, axis='z'),
             box('Doghouse', paint, (0, 2.7, -0.2), (0.9, 0.4, 1.8)),
             cyl('Mast', 'gun_dark', (0, 3.1, -0.3), 0.26, 0.6))
    if not wreck:
        body.add(sphere('Canopy', 'canopy_glass', (0, 2.25, 1.9), (1.0, 0.95, 2.4)),
                 box('CanopyFrame', paint, (0, 2.3, 1.75), (0.06, 0.95, 1.9)),
                 sphere('NavLight_L', 'nav_red', (-1.9, 1.55, -0.35), 0.1, lo=True),
                 sphere('NavLight_R', 'nav_green', (1.9, 1.55, -0.35), 0.1, lo=True),
                 sphere('TailLight', 'headlight', (0, 3.7, -8.5), 0.08, lo=True))
    else:
        body.add(box('CanopyFrame', 'soot', (0, 2.3, 1.75), (0.06, 0.95, 1.9)))
    # Rocket pods under the wings, each with a launch point.
    for s, x in (('L', -1.55), ('R', 1.55)):
        pod = O('RocketPod_' + s, pos=[x, 1.3, -0.25])
        pod.add(cyl('Body', dark, (0, 0, 0), 0.42, 1.3, axis='z'),
                cyl('Face', 'exhaust', (0, 0, 0.655), 0.36, 0.02, axis='z'),
                cone('Nose', dark, (0, 0, 0.75), 0.42, 0.2, axis='z'),
                box('Pylon', dark, (0, 0.18, 0), (0.1, 0.2, 0.6)),
                point('Muzzle', (0, 0, 0.9)))
        body.add(pod)
    # Skids.
    for s, x in (('L', -0.95), ('R', 0.95)):
        body.add(cyl('Skid_' + s, 'gun_dark', (x, 0.06, 0.2), 0.1, 3.6, axis='z'),
                 cyl('StrutF_' + s, 'gun_dark', (x * 0.8, 0.5, 1.1), 0.08, 0.95, rot=[0, 0, 20 if x < 0 else -20]),
                 cyl('StrutR_' + s, 'gun_dark', (x * 0.8, 0.5, -0.7), 0.08, 0.95, rot=[0, 0, 20 if x < 0 else -20]))
    v.add(body)

    rotor = O('MainRotor', pos=[0, 3.45, -0.3], rot=[0, 20, 0] if wreck else None)
    rotor.add(cyl('Hub', 'gun_dark', (0, 0, 0), 0.55, 0.22),
              cone('Cap', 'gun_dark', (0, 0.2, 0), 0.4, 0.2))
    blade_len = 3.4 if wreck else 5.6
    for i in range(4):
        a = i * 90
        arm = O('Blade_%d' % (i + 1), rot=[0, a, 0])
        arm.add(box('Blade', 'rotor', (0, -0.02 if not wreck else -0.25, blade_len / 2 + 0.2),
                    (0.36, 0.05, blade_len), rot=[6 if wreck else 0, 0, 0]))
        rotor.add(arm)
    v.add(rotor)

    tail = O('TailRotor', pos=[0.16, 3.1, -8.45])
    tail.add(cyl('Hub', 'gun_dark', (0, 0, 0), 0.2, 0.14, axis='x'))
    for i in range(2):
        tail.add(box('Blade_%d' % (i + 1), 'rotor', (0.04, 0, 0), (0.03, 1.6, 0.16), rot=[i * 90, 0, 0]))
    v.add(tail)

    gun = O('Gun', pos=[0, 0.95, 2.9], active=None)
    gun.add(sphere('Ball', dark, (0, 0, 0), 0.5))
    barrel = O('Barrel', pos=[0, -0.05, 0.1], rot=[25, 0, 0] if wreck else None)
    barrel.add(box('Breech', 'gun_black', (0, 0, 0.2), (0.2, 0.18, 0.35)),
               cyl('Tube', 'gun_black', (0, 0, 0.75), 0.07, 0.9, axis='z'),
               cyl('Shroud', 'gun_dark', (0, 0, 0.45), 0.12, 0.3, axis='z'),
               point('Muzzle', (0, 0, 1.22)))
    gun.add(barrel)
    v.add(gun)
    if not wreck:
        v.add(point('Smoke', (0, 2.7, -2.3), active=False))
    v.comps.append(capsule_collider((0, 1.8, -1.2), 1.15, 11.0, 2))
    if wreck:
        v.rot = [0, 0, 14]
        v.pos = None
    return v


def models():
    return [humvee(), tank(), helicopter(),
            humvee('HumveeWreckModel', True), tank('TankWreckModel', True), helicopter('HelicopterWreckModel', True)]
