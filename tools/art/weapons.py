"""The weapon models, sized for the first-person view: grip at the origin, barrel along +z, a
"Muzzle" point at the barrel's end on every firearm."""
from artlib import O, box, capsule, cone, cyl, point, ramp, sphere, torus


def weapon(name):
    return O('Weapon_%sModel' % name)


def grip(m, pos=(0, -0.045, -0.02), size=(0.032, 0.1, 0.045), rake=-16):
    return box('Grip', m, pos, size, rot=[rake, 0, 0])


def trigger_guard(m, z=0.02, y=-0.012):
    g = O('TriggerGuard', pos=[0, y, z])
    g.add(box('Bow', m, (0, -0.022, 0.0), (0.01, 0.006, 0.055)),
          box('Front', m, (0, -0.011, 0.026), (0.01, 0.024, 0.006)),
          box('Trigger', 'gun_steel', (0, -0.008, 0.002), (0.006, 0.022, 0.008), rot=[-15, 0, 0]))
    return g


def red_dot_sight(y, z, base='gun_black'):
    s = O('Sight', pos=[0, y, z])
    s.add(box('Mount', base, (0, 0.0, 0), (0.03, 0.016, 0.07)),
          cyl('Tube', base, (0, 0.03, 0), 0.042, 0.075, axis='z'),
          cyl('Lens', 'lens', (0, 0.03, 0.035), 0.034, 0.006, axis='z'),
          sphere('Dot', 'red_dot', (0, 0.03, -0.03), 0.004, lo=True))
    return s


def scope(y, z, length=0.3, d=0.036, bell=0.05, base='gun_black'):
    s = O('Scope', pos=[0, y, z])
    s.add(cyl('Tube', base, (0, 0, 0), d, length, axis='z'),
          cyl('Objective', base, (0, 0, length / 2 + 0.03), bell, 0.07, axis='z'),
          cyl('Eyepiece', base, (0, 0, -length / 2 - 0.02), d * 1.25, 0.06, axis='z'),
          cyl('FrontLens', 'lens', (0, 0, length / 2 + 0.066), bell * 0.85, 0.004, axis='z'),
          cyl('RearLens', 'lens', (0, 0, -length / 2 - 0.051), d * 1.05, 0.004, axis='z'),
          cyl('TurretTop', base, (0, d * 0.65, 0.0), 0.024, 0.025),
          cyl('TurretSide', base, (d * 0.65, 0, 0.0), 0.024, 0.025, axis='x'),
          box('RingFront', base, (0, -d * 0.55, length * 0.3), (0.02, 0.03, 0.02)),
          box('RingRear', base, (0, -d * 0.55, -length * 0.3), (0.02, 0.03, 0.02)))
    return s


def pistol():
    w = weapon('Pistol')
    w.add(O('Receiver', children=[
        box('Slide', 'gun_black', (0, 0.043, 0.05), (0.029, 0.034, 0.185)),
        box('SlideSerrations', 'gun_dark', (0, 0.043, -0.02), (0.031, 0.026, 0.03)),
        box('Frame', 'gun_polymer', (0, 0.017, 0.045), (0.027, 0.022, 0.15)),
        box('Rail', 'gun_polymer', (0, 0.008, 0.1), (0.022, 0.01, 0.04)),
        box('Hammer', 'gun_black', (0, 0.052, -0.048), (0.01, 0.018, 0.012), rot=[-25, 0, 0])]),
        cyl('Barrel', 'gun_steel', (0, 0.046, 0.144), 0.013, 0.008, axis='z'),
        grip('gun_polymer', (0, -0.043, -0.018), (0.03, 0.105, 0.047)),
        trigger_guard('gun_polymer', 0.02, 0.0),
        box('Magazine', 'gun_black', (0, -0.098, -0.032), (0.026, 0.015, 0.048), rot=[-16, 0, 0]),
        O('Sight', children=[box('Front', 'gun_black', (0, 0.063, 0.135), (0.006, 0.008, 0.008)),
                             box('Rear', 'gun_black', (0, 0.063, -0.032), (0.022, 0.008, 0.008))]),
        point('Muzzle', (0, 0.046, 0.15)))
    return w


def smg():
    w = weapon('Smg')
    w.add(O('Receiver', children=[
        box('Body', 'gun_black', (0, 0.035, 0.05), (0.05, 0.075, 0.3)),
        box('Top', 'gun_dark', (0, 0.078, 0.05), (0.03, 0.012, 0.26)),
        box('Lower', 'gun_polymer', (0, -0.005, 0.02), (0.045, 0.03, 0.12)),
        cyl('ChargingHandle', 'gun_steel', (-0.03, 0.05, 0.15), 0.012, 0.03, axis='x')]),
        O('Barrel', children=[
            cyl('Shroud', 'gun_black', (0, 0.045, 0.25), 0.036, 0.12, axis='z'),
            cyl('Tube', 'gun_steel', (0, 0.045, 0.33), 0.02, 0.07, axis='z')]),
        grip('gun_polymer', (0, -0.05, -0.035), (0.034, 0.1, 0.045)),
        trigger_guard('gun_polymer', 0.015, -0.02),
        box('Magazine', 'gun_black', (0, -0.085, 0.085), (0.028, 0.15, 0.035), rot=[8, 0, 0]),
        O('Stock', children=[
            box('Rod_L', 'gun_steel', (-0.018, 0.035, -0.2), (0.008, 0.008, 0.2)),
            box('Rod_R', 'gun_steel', (0.018, 0.035, -0.2), (0.008, 0.008, 0.2)),
            box('Butt', 'gun_rubber', (0, 0.015, -0.305), (0.045, 0.085, 0.018))]),
        O('Sight', children=[box('Front', 'gun_black', (0, 0.098, 0.18), (0.006, 0.028, 0.01)),
                             box('Rear', 'gun_black', (0, 0.095, -0.06), (0.026, 0.022, 0.012))]),
        point('Muzzle', (0, 0.045, 0.37)))
    return w


def assault_rifle():
    w = weapon('AssaultRifle')
    w.add(O('Receiver', children=[
        box('Upper', 'gun_black', (0, 0.05, 0.02), (0.052, 0.055, 0.34)),
        box('Lower', 'gun_black', (0, 0.008, 0.0), (0.048, 0.035, 0.2)),
        box('Rail', 'gun_dark', (0, 0.083, 0.05), (0.026, 0.012, 0.3)),
        box('EjectionPort', 'gun_dark', (0.027, 0.055, 0.04), (0.004, 0.02, 0.06)),
        box('ChargingHandle', 'gun_dark', (0, 0.07, -0.16), (0.04, 0.012, 0.02))]),
        box('Handguard', 'gun_dark', (0, 0.05, 0.31), (0.062, 0.066, 0.24)),
        O('Barrel', children=[
            cyl('Tube', 'gun_steel', (0, 0.052, 0.53), 0.022, 0.2, axis='z'),
            box('GasBlock', 'gun_black', (0, 0.07, 0.46), (0.026, 0.05, 0.025)),
            cyl('FlashHider', 'gun_black', (0, 0.052, 0.655), 0.03, 0.05, axis='z')]),
        grip('gun_polymer', (0, -0.048, -0.03), (0.032, 0.1, 0.046)),
        trigger_guard('gun_black', 0.015, -0.01),
        O('Magazine', pos=[0, -0.02, 0.085], children=[
            box('Upper', 'gun_black', (0, -0.05, 0), (0.026, 0.1, 0.06), rot=[-10, 0, 0]),
            box('Lower', 'gun_black', (0, -0.138, 0.027), (0.026, 0.09, 0.058), rot=[-24, 0, 0])]),
        O('Stock', children=[
            box('Tube', 'gun_black', (0, 0.05, -0.22), (0.03, 0.03, 0.14)),
            box('Body', 'gun_polymer', (0, 0.03, -0.34), (0.042, 0.1, 0.16)),
            box('Pad', 'gun_rubber', (0, 0.025, -0.425), (0.044, 0.12, 0.02))]),
        red_dot_sight(0.097, 0.02),
        O('FrontSight', children=[box('Post', 'gun_black', (0, 0.1, 0.45), (0.006, 0.03, 0.008))]),
        point('Muzzle', (0, 0.052, 0.68)))
    return w


def bolt_rifle(name, body, length=0.62):
    w = weapon(name)
    w.add(O('Receiver', children=[
        cyl('Action', 'gun_steel', (0, 0.045, 0.04), 0.042, 0.24, axis='z'),
        box('Bolt', 'gun_steel', (0.04, 0.05, -0.035), (0.05, 0.01, 0.01)),
        sphere('BoltKnob', 'gun_black', (0.068, 0.047, -0.035), 0.02, lo=True)]),
        O('Stock', children=[
            box('Forend', body, (0, 0.015, 0.3), (0.056, 0.05, 0.42)),
            box('Wrist', body, (0, -0.005, -0.05), (0.05, 0.06, 0.16)),
            ramp('Butt', body, (0, -0.015, -0.28), (0.05, 0.14, 0.3), rot=[0, 0, 180]),
            box('CheekRest', body, (0, 0.04, -0.25), (0.048, 0.03, 0.2)),
            box('Pad', 'gun_rubber', (0, -0.015, -0.435), (0.052, 0.145, 0.02))]),
        grip(body, (0, -0.05, -0.04), (0.034, 0.09, 0.045), -22),
        trigger_guard('gun_black', 0.02, -0.015),
        box('Magazine', 'gun_black', (0, -0.025, 0.07), (0.03, 0.04, 0.07)),
        O('Barrel', children=[
            cyl('Tube', 'gun_black', (0, 0.045, 0.16 + length / 2), 0.024, length, axis='z'),
            cyl('Brake', 'gun_black', (0, 0.045, 0.19 + length), 0.034, 0.06, axis='z')]),
        scope(0.115, 0.05),
        O('Bipod', children=[
            cyl('Leg_L', 'gun_black', (-0.015, 0.0, 0.36), 0.012, 0.2, axis='z'),
            cyl('Leg_R', 'gun_black', (0.015, 0.0, 0.36), 0.012, 0.2, axis='z')]),
        point('Muzzle', (0, 0.045, 0.225 + length)))
    return w


def sniper_rifle():
    return bolt_rifle('SniperRifle', 'gun_wood', 0.6)


def marksman_rifle():
    w = weapon('MarksmanRifle')
    w.add(O('Receiver', children=[
        box('Upper', 'gun_tan', (0, 0.05, 0.02), (0.055, 0.058, 0.36)),
        box('Lower', 'gun_tan', (0, 0.005, 0.0), (0.05, 0.04, 0.22)),
        box('Rail', 'gun_black', (0, 0.085, 0.08), (0.026, 0.012, 0.42))]),
        box('Handguard', 'gun_tan', (0, 0.05, 0.36), (0.064, 0.068, 0.34)),
        O('Barrel', children=[
            cyl('Tube', 'gun_black', (0, 0.052, 0.67), 0.024, 0.3, axis='z'),
            cyl('Brake', 'gun_black', (0, 0.052, 0.84), 0.034, 0.06, axis='z')]),
        grip('gun_polymer', (0, -0.05, -0.03), (0.032, 0.1, 0.046)),
        trigger_guard('gun_black', 0.015, -0.012),
        box('Magazine', 'gun_black', (0, -0.07, 0.09), (0.03, 0.11, 0.075), rot=[6, 0, 0]),
        O('Stock', children=[
            box('Body', 'gun_tan', (0, 0.035, -0.28), (0.045, 0.11, 0.26)),
            box('CheekRest', 'gun_black', (0, 0.095, -0.27), (0.04, 0.02, 0.14)),
            box('Pad', 'gun_rubber', (0, 0.03, -0.42), (0.047, 0.125, 0.02))]),
        scope(0.125, 0.05, 0.26, 0.034, 0.046),
        point('Muzzle', (0, 0.052, 0.875)))
    return w


def heavy_sniper():
    w = weapon('HeavySniper')
    w.add(O('Receiver', children=[
        box('Upper', 'gun_olive', (0, 0.05, 0.04), (0.07, 0.07, 0.42)),
        box('Lower', 'gun_olive', (0, -0.002, 0.02), (0.065, 0.04, 0.3)),
        box('Rail', 'gun_black', (0, 0.092, 0.06), (0.03, 0.014, 0.34))]),
        O('Barrel', children=[
            cyl('Tube', 'gun_black', (0, 0.05, 0.58), 0.034, 0.6, axis='z'),
            cyl('Jacket', 'gun_olive', (0, 0.05, 0.33), 0.05, 0.14, axis='z'),
            box('Brake', 'gun_black', (0, 0.05, 0.92), (0.08, 0.048, 0.1)),
            box('BrakePort_L', 'gun_dark', (-0.041, 0.05, 0.92), (0.004, 0.03, 0.06)),
            box('BrakePort_R', 'gun_dark', (0.041, 0.05, 0.92), (0.004, 0.03, 0.06))]),
        grip('gun_polymer', (0, -0.05, -0.04), (0.036, 0.1, 0.05)),
        trigger_guard('gun_olive', 0.015, -0.02),
        box('Magazine', 'gun_black', (0, -0.07, 0.12), (0.045, 0.1, 0.1)),
        O('Stock', children=[
            box('Body', 'gun_olive', (0, 0.035, -0.3), (0.055, 0.12, 0.3)),
            box('Pad', 'gun_rubber', (0, 0.03, -0.46), (0.058, 0.14, 0.025)),
            cyl('Monopod', 'gun_black', (0, -0.06, -0.36), 0.016, 0.12)]),
        scope(0.14, 0.06, 0.34, 0.04, 0.056),
        O('Bipod', pos=[0, 0.01, 0.5], children=[
            cyl('Leg_L', 'gun_black', (-0.05, -0.09, 0.02), 0.014, 0.22, rot=[0, 0, -20]),
            cyl('Leg_R', 'gun_black', (0.05, -0.09, 0.02), 0.014, 0.22, rot=[0, 0, 20]),
            box('Clamp', 'gun_black', (0, 0.02, 0), (0.06, 0.03, 0.04))]),
        point('Muzzle', (0, 0.05, 0.975)))
    return w


def machine_gun():
    w = weapon('MachineGun')
    w.add(O('Receiver', children=[
        box('Body', 'gun_black', (0, 0.05, 0.05), (0.075, 0.1, 0.4)),
        box('FeedCover', 'gun_dark', (0, 0.108, 0.05), (0.07, 0.02, 0.18)),
        box('Handle', 'gun_black', (0, 0.14, 0.3), (0.015, 0.015, 0.16)),
        box('HandlePost', 'gun_black', (0, 0.115, 0.3), (0.015, 0.04, 0.015))]),
        O('Barrel', children=[
            cyl('Tube', 'gun_steel', (0, 0.055, 0.6), 0.03, 0.55, axis='z'),
            cyl('HeatShield', 'gun_dark', (0, 0.055, 0.42), 0.05, 0.3, axis='z'),
            cyl('FlashHider', 'gun_black', (0, 0.055, 0.895), 0.04, 0.06, axis='z')]),
        O('AmmoBox', children=[
            box('Can', 'ammo_olive', (-0.085, -0.02, 0.06), (0.09, 0.12, 0.15)),
            box('Belt', 'gun_brass', (-0.045, 0.06, 0.06), (0.03, 0.03, 0.05), rot=[0, 0, 30])]),
        grip('gun_polymer', (0, -0.045, -0.05), (0.034, 0.1, 0.046)),
        trigger_guard('gun_black', 0.0, -0.005),
        O('Stock', children=[
            box('Body', 'gun_polymer', (0, 0.03, -0.3), (0.05, 0.11, 0.22)),
            box('Pad', 'gun_rubber', (0, 0.03, -0.415), (0.052, 0.12, 0.02))]),
        O('Sight', children=[box('Rear', 'gun_black', (0, 0.125, -0.08), (0.03, 0.03, 0.012)),
                             box('Front', 'gun_black', (0, 0.1, 0.84), (0.008, 0.05, 0.01))]),
        O('Bipod', pos=[0, 0.03, 0.75], children=[
            cyl('Leg_L', 'gun_black', (-0.04, -0.11, 0.0), 0.014, 0.24, rot=[0, 0, -18]),
            cyl('Leg_R', 'gun_black', (0.04, -0.11, 0.0), 0.014, 0.24, rot=[0, 0, 18])]),
        point('Muzzle', (0, 0.055, 0.93)))
    return w


def minigun():
    w = weapon('Minigun')
    barrels = O('Barrels', pos=[0, 0.06, 0.0])
    for i in range(6):
        import math
        a = 2 * math.pi * i / 6
        barrels.add(cyl('Barrel_%d' % (i + 1), 'gun_steel', (0.034 * math.cos(a), 0.034 * math.sin(a), 0.42),
                        0.018, 0.6, axis='z', seg='lo'))
    barrels.add(cyl('ClampFront', 'gun_black', (0, 0, 0.66), 0.1, 0.02, axis='z'),
                cyl('ClampMid', 'gun_black', (0, 0, 0.38), 0.1, 0.02, axis='z'),
                cyl('Spindle', 'gun_dark', (0, 0, 0.3), 0.03, 0.6, axis='z', seg='lo'))
    w.add(O('Receiver', children=[
        cyl('Housing', 'gun_black', (0, 0.06, 0.06), 0.13, 0.2, axis='z'),
        box('Motor', 'gun_dark', (0, 0.06, -0.12), (0.1, 0.11, 0.16)),
        box('Feed', 'ammo_olive', (-0.09, 0.02, -0.04), (0.05, 0.05, 0.2)),
        box('Chute', 'gun_dark', (-0.09, -0.03, 0.08), (0.04, 0.04, 0.12), rot=[30, 0, 0])]),
        barrels,
        O('Handles', children=[
            box('Top', 'gun_rubber', (0, 0.2, -0.05), (0.16, 0.02, 0.02)),
            box('Post_L', 'gun_black', (-0.07, 0.15, -0.05), (0.015, 0.09, 0.015)),
            box('Post_R', 'gun_black', (0.07, 0.15, -0.05), (0.015, 0.09, 0.015))]),
        grip('gun_rubber', (0, -0.05, -0.1), (0.034, 0.1, 0.045)),
        O('Sight', children=[box('Ring', 'gun_black', (0, 0.145, 0.1), (0.04, 0.04, 0.006))]),
        point('Muzzle', (0, 0.06, 0.72)))
    return w


def rocket_launcher():
    w = weapon('RocketLauncher')
    w.add(O('Tube', children=[
        cyl('Body', 'gun_olive', (0, 0.06, 0.05), 0.085, 0.9, axis='z'),
        cyl('FrontRing', 'gun_black', (0, 0.06, 0.47), 0.095, 0.04, axis='z'),
        cone('Venturi', 'gun_black', (0, 0.06, -0.46), 0.13, 0.12, axis='z'),
        cyl('Band', 'gun_black', (0, 0.06, -0.1), 0.092, 0.05, axis='z'),
        cyl('HeatGuard', 'gun_wood', (0, 0.06, 0.02), 0.095, 0.22, axis='z')]),
        O('Rocket', children=[
            cyl('Neck', 'warhead', (0, 0.06, 0.53), 0.045, 0.08, axis='z'),
            cyl('Body', 'warhead', (0, 0.06, 0.62), 0.1, 0.1, axis='z'),
            cone('Nose', 'warhead', (0, 0.06, 0.74), 0.1, 0.14, axis='z')]),
        grip('gun_black', (0, -0.05, 0.0), (0.034, 0.1, 0.045), -8),
        grip('gun_black', (0, -0.05, 0.2), (0.034, 0.09, 0.04), -8),
        trigger_guard('gun_black', 0.045, -0.0),
        O('Sight', children=[
            box('Body', 'gun_black', (-0.075, 0.1, 0.08), (0.04, 0.05, 0.1)),
            cyl('Lens', 'lens', (-0.075, 0.1, 0.131), 0.03, 0.004, axis='z')]),
        point('Muzzle', (0, 0.06, 0.52)),
        point('RocketSpawnPos', (0, 0.06, 0.6)))
    return w


def shotgun():
    w = weapon('Shotgun')
    w.add(O('Receiver', children=[
        box('Body', 'gun_black', (0, 0.035, 0.03), (0.048, 0.07, 0.22)),
        box('Port', 'gun_dark', (0.025, 0.04, 0.04), (0.004, 0.03, 0.07))]),
        O('Barrel', children=[
            cyl('Tube', 'gun_steel', (0, 0.055, 0.42), 0.026, 0.56, axis='z'),
            cyl('MagTube', 'gun_black', (0, 0.02, 0.36), 0.026, 0.44, axis='z'),
            box('Bead', 'gun_brass', (0, 0.071, 0.69), (0.006, 0.006, 0.006))]),
        O('Pump', children=[cyl('Forend', 'gun_wood', (0, 0.02, 0.3), 0.045, 0.18, axis='z', seg='oct')]),
        O('Stock', children=[
            box('Wrist', 'gun_wood', (0, 0.035, -0.15), (0.042, 0.05, 0.16)),
            ramp('Butt', 'gun_wood', (0, 0.0, -0.33), (0.046, 0.13, 0.22), rot=[0, 0, 180]),
            box('Pad', 'gun_rubber', (0, 0.0, -0.45), (0.048, 0.135, 0.02))]),
        trigger_guard('gun_black', 0.0, -0.002),
        point('Muzzle', (0, 0.055, 0.7)))
    return w


def knife():
    w = weapon('Knife')
    w.add(O('Handle', children=[
        cyl('Grip', 'gun_rubber', (0, 0, -0.04), (0.028, 0.034), 0.11, axis='z', seg='oct'),
        cyl('Pommel', 'gun_steel', (0, 0, -0.1), 0.034, 0.015, axis='z'),
        box('Guard', 'gun_steel', (0, 0, 0.02), (0.016, 0.065, 0.01))]),
        O('Blade', children=[
            box('Body', 'blade', (0, 0.004, 0.1), (0.004, 0.03, 0.15)),
            ramp('Tip', 'blade', (0, 0.004, 0.195), (0.004, 0.03, 0.04), rot=[0, 0, 0]),
            box('Spine', 'gun_dark', (0, 0.019, 0.09), (0.005, 0.004, 0.12))]))
    return w


def grenade():
    w = weapon('Grenade')
    w.add(sphere('Body', 'warhead', (0, 0, 0), (0.058, 0.075, 0.058)),
          cyl('Fuse', 'gun_steel', (0, 0.043, 0), 0.022, 0.02),
          box('Spoon', 'gun_steel', (0.02, 0.02, 0), (0.006, 0.06, 0.014), rot=[0, 0, 10]),
          torus('Pin', 'gun_steel', (-0.016, 0.05, 0), 0.022, 0.004, axis='x'))
    return w


def flamethrower():
    w = weapon('Flamethrower')
    w.add(O('Lance', children=[
        cyl('Body', 'gun_black', (0, 0.04, 0.15), 0.05, 0.5, axis='z'),
        cyl('Shroud', 'gun_steel', (0, 0.04, 0.46), 0.07, 0.14, axis='z'),
        cyl('Nozzle', 'gun_dark', (0, 0.04, 0.56), 0.035, 0.08, axis='z'),
        sphere('PilotLight', 'pilot_flame', (0, 0.01, 0.6), 0.018, lo=True)]),
        O('Tank', children=[
            capsule('Fuel', 'fuel_green', (0, -0.05, 0.18), 0.09, 0.3, axis='z'),
            cyl('Valve', 'gun_brass', (0, 0.0, 0.05), 0.03, 0.03)]),
        grip('gun_rubber', (0, -0.045, 0.0), (0.034, 0.1, 0.045)),
        grip('gun_rubber', (0, -0.04, 0.3), (0.03, 0.08, 0.04), 10),
        trigger_guard('gun_black', 0.02, -0.002),
        box('Stock', 'gun_black', (0, 0.02, -0.2), (0.04, 0.08, 0.18)),
        point('Muzzle', (0, 0.04, 0.61)))
    return w


# Weapon numbers 1-9 (three per module: assault, sniper, gunner), then the other kinds the game uses.
NUMBERED = [pistol, smg, assault_rifle, sniper_rifle, marksman_rifle, heavy_sniper, machine_gun, minigun,
            rocket_launcher]
OTHERS = [shotgun, knife, grenade, flamethrower]


def models():
    out = [f() for f in NUMBERED + OTHERS]
    return out
