"""The enemy vehicles of the gameplay scene: the humvee, the tank and the helicopter templates that
the director spawns, with their health, movement, rotors, smoke and wrecks. Their guns come from
vehicle_guns.py.

Every vehicle has its collider on its root, on layer 0 where the player's shots land, beside its
health, so the weapon's hit dispatch finds the health on the object it hit. The tank and the humvee
carry heli_controller too: on the humvee it receives the arrival call, and on both it marks the
vehicle as a target for the crosshair's auto-fire.
"""
import copy

import radar
import vehicle_guns
from scenelib import comp, expand, obj, ref

HUMVEE_HIT_POINTS = 120
HELI_HIT_POINTS = 240  # above 200, so a helicopter smokes for a while before it falls
TANK_HIT_POINTS = 250

HUMVEE, HELI, TANK = 0, 2, 1  # EnemyVehicleHealth.VehicleType (the tank counts as the enemy car)
FOLLOW_ATTACK, DIRECT_ATTACK = 0, 1  # heli_controller.Ai_type

WRECK_SECONDS = 15  # wrecks burn this long, then clear the road for the next vehicle


# ---------------------------------------------------------------- effects

def _range(v):
    if isinstance(v, tuple):
        return {'mode': 1, 'constantMin': v[0], 'constantMax': v[1]}
    return {'constant': v}


def _emitter(name, color, speed, life, size, rate=0, burst=0, loop=True, shape=None, gravity=0.0,
             additive=False, pos=None, rot=(-90, 0, 0), active=None):
    """A world-space particle system: a steady stream (rate a second) or one burst when enabled."""
    emission = {'enabled': True, 'rateOverTime': {'constant': rate}}
    if burst:
        emission['bursts'] = [{'time': 0, 'count': {'constant': burst}}]
    ps = comp('ParticleSystem',
              main={'duration': 1 if loop else 2, 'loop': loop, 'playOnAwake': True,
                    'startLifetime': _range(life), 'startSpeed': _range(speed), 'startSize': _range(size),
                    'startColor': {'color': list(color)}, 'gravityModifier': gravity, 'simulationSpace': 1,
                    'maxParticles': 256},
              emission=emission,
              shape=shape or {'enabled': True, 'shapeType': 0, 'radius': 0.5},
              colorOverLifetime={'enabled': True, 'startColor': [1, 1, 1, 1], 'endColor': [1, 1, 1, 0]},
              renderer={'renderMode': 0, 'additive': additive})
    return obj(name, pos=pos, rot=rot, comps=[ps], active=active)


def _black_smoke(name, pos, rate=14, size=(1.2, 2.6), active=None):
    return _emitter(name, (0.12, 0.11, 0.1, 0.75), (1.5, 3), (2, 3.5), size, rate=rate, gravity=-0.05,
                    shape={'enabled': True, 'shapeType': 2, 'angle': 12, 'radius': 0.4}, pos=pos, active=active)


def _flames(name, pos, rate=24):
    return _emitter(name, (1, 0.55, 0.15, 1), (0.8, 2), (0.3, 0.7), (0.5, 1.1), rate=rate, additive=True,
                    shape={'enabled': True, 'shapeType': 2, 'angle': 18, 'radius': 0.6}, pos=pos)


def _blast(name, sound, radius, pos=None):
    """One fireball with smoke, debris and its sound, played when the object appears."""
    return obj(name, pos=pos, comps=[
        comp('AudioSource', clip='sounds/explosions/' + sound, playOnAwake=True, loop=False, volume=1,
             spatialBlend=0)], children=[
        _emitter('Fire', (1, 0.6, 0.2, 1), (3, 8), (0.4, 0.9), (1.2 * radius, 2.4 * radius), burst=40,
                 loop=False, additive=True, shape={'enabled': True, 'shapeType': 0, 'radius': radius}),
        _emitter('Smoke', (0.22, 0.21, 0.2, 0.85), (1, 3), (2, 3.5), (2 * radius, 3.5 * radius), burst=24,
                 loop=False, gravity=-0.1, shape={'enabled': True, 'shapeType': 0, 'radius': 1.4 * radius}),
        _emitter('Debris', (0.16, 0.15, 0.13, 1), (6, 13), (1, 1.8), (0.1, 0.25), burst=24, loop=False,
                 gravity=1.5, shape={'enabled': True, 'shapeType': 0, 'radius': 0.5 * radius})])


def _remove_after(seconds):
    return comp('ScatterParts', DestryAfterSeconds=seconds)


def _engine(clip, volume):
    return comp('AudioSource', clip='sounds/vehicles/' + clip, loop=True, playOnAwake=True, volume=volume,
                spatialBlend=1, minDistance=10, maxDistance=260)


# ---------------------------------------------------------------- wrecks

def _burning_wreck(model, name, fires, blast=None):
    children = [_flames('Flames_%d' % i, p) for i, p in enumerate(fires)]
    children += [_black_smoke('Smoke_%d' % i, (p[0], p[1] + 0.6, p[2])) for i, p in enumerate(fires)]
    if blast:
        children.append(_blast('Explosion', 'explosion_large.wav', blast))
    return expand(model, name, components=[_remove_after(WRECK_SECONDS)], children=children)


def wreck_templates():
    return {
        # The humvee and the tank blow up where they stand: their wreck brings the explosion.
        'HumveeWreck': _burning_wreck('HumveeWreckModel', 'HumveeWreck', [(0, 1.5, 1.2), (0, 1.4, -1.5)], 1.6),
        'TankWreck': _burning_wreck('TankWreckModel', 'TankWreck', [(0, 2.2, -0.3), (0, 1.8, -2.4)], 2.2),
        # The helicopter's wreck lies where the falling one landed; the landing brings the blast.
        'HelicopterWreck': _burning_wreck('HelicopterWreckModel', 'HelicopterWreck', [(0, 2, -0.5), (0, 1.8, -4)]),
        'VehicleExplosion': obj('VehicleExplosion', comps=[_remove_after(5)],
                                children=[_blast('Blast', 'explosion_large.wav', 2)]),
        # Shot down in the air: a smaller blast, then it falls trailing smoke until it touches
        # something (destroy_after); a wreck that finds nothing to land on goes after 20 s.
        'HelicopterFallingWreck': expand(
            'HelicopterWreckModel', 'HelicopterFallingWreck',
            components=[comp('Rigidbody', mass=3000, drag=0.05, angularDrag=0.5, useGravity=True),
                        comp('heli_blast', destroyedObj={'template': 'HelicopterWreck'},
                             Exp={'template': 'VehicleExplosion'}),
                        comp('destroy_after'), _remove_after(20),
                        # A wreck that comes down on the player hurts him.
                        comp('qm_Attaker')],
            children=[_blast('AirBlast', 'explosion_small.wav', 1.2, pos=(0, 2, 0)),
                      _black_smoke('SmokeTrail', (0, 2.4, -1.5), rate=30, size=(1.5, 3)),
                      _flames('Fire', (0, 2.2, -1.2))]),
    }


# ---------------------------------------------------------------- vehicles

def _rotor_about_forward(node):
    """The tail rotor turns about its side axis: an outer object faces that way and spins about
    its own forward axis, the blades inside it are turned back to where the model has them."""
    blades = obj('Blades', rot=[0, -90, 0], children=node.get('children', []))
    return {'name': node['name'], **{k: v for k, v in node.items() if k in ('position',)},
            'rotation': [0, 90, 0], 'components': node.get('components', []) + [comp('PropellerRotateAlt')],
            'children': [blades]}


def humvee():
    return expand('HumveeModel', 'EnemyHumvee', components=[
        comp('EnemyVehicleHealth', Type=HUMVEE, hitPoints=HUMVEE_HIT_POINTS, destroyedObj={'template': 'HumveeWreck'}),
        comp('HeliController', speed=7),
        comp('heli_controller', _AI=DIRECT_ATTACK),  # arrival only: the turret aims by itself
        _engine('humvee_loop.wav', 0.7)], children=[radar.marker('vehicle')],
        patches={'Turret': {'components': vehicle_guns.humvee_turret_components('EnemyHumvee')}})


def helicopter():
    name = 'EnemyHelicopter'
    wash = _emitter('RotorWash', (0.6, 0.55, 0.45, 0.5), (3, 6), (0.8, 1.4), (1.5, 3), rate=30, pos=(0, -2, 0),
                    rot=(90, 0, 0), shape={'enabled': True, 'shapeType': 0, 'radius': 3}, active=False)
    t = expand('HelicopterModel', name, components=[
        comp('EnemyVehicleHealth', Type=HELI, hitPoints=HELI_HIT_POINTS,
             destroyedObj={'template': 'HelicopterFallingWreck'}, smoke_part=ref(name + '/Smoke')),
        comp('HeliController', speed=12),
        # A gunship: it holds its heading at the attack point and its gun fires rockets.
        comp('heli_controller', _AI=DIRECT_ATTACK, weapon=ref(name + '/Weapon'),
             MyParticals=[ref(name + '/RotorWash')]),
        _engine('helicopter_loop.wav', 0.9)] + vehicle_guns.helicopter_gun_components(name),
        children=vehicle_guns.helicopter_gun_children(name) + [wash, radar.marker('vehicle')],
        patches={'MainRotor': {'components': [comp('PropellerRotate')]},
                 'Smoke': {'children': [_black_smoke('Plume', (0, 0, 0), rate=20),
                                        _flames('Flames', (0, -0.2, 0.3), rate=16)]}})
    t['children'] = [_rotor_about_forward(c) if c['name'] == 'TailRotor' else c for c in t['children']]
    return t


def tank():
    return expand('TankModel', 'EnemyTank', components=[
        comp('EnemyVehicleHealth', Type=TANK, hitPoints=TANK_HIT_POINTS, destroyedObj={'template': 'TankWreck'}),
        comp('heli_controller', _AI=DIRECT_ATTACK),  # a target for the crosshair's auto-fire
        _engine('tank_loop.wav', 0.8)], children=[radar.marker('vehicle')],
        patches={'Turret': {'components': vehicle_guns.tank_gun_components('EnemyTank')}})


def templates():
    out = {'EnemyHumvee': humvee(), 'EnemyHelicopter': helicopter(), 'EnemyTank': tank()}
    out.update(wreck_templates())
    out.update(copy.deepcopy(vehicle_guns.templates()))
    return out
