"""The enemy car: its template on the car-physics kit (a pickup with a roof gun, built from
primitives, that leaves the car wreck behind), its route behind the bunker and
the brake zones at the route's corners."""
import math

import bases
import vehicle_guns
import world
from rigpaths import BODY
from scenelib import comp, obj, ref

NAME = 'EnemyCar'
ART = 'materials/art/'
BOX = 'meshes/art/box.json'
CYLINDER = 'meshes/art/cylinder.json'
TORUS = 'meshes/art/torus.obj'

# The route: a loop on the open ground south-west of the bunker, behind the machine-gun post, so
# the car never crosses the gun's field of fire towards the road; open ground in both maps.
# Driven in this order.
ROUTE = [(18.0, -18.0), (42.0, -18.0), (42.0, -34.0), (18.0, -34.0)]
CORNER_SPEED = 18   # km/h through the corners
TOP_SPEED = 45      # km/h on the straights
WHEEL_RADIUS = 0.4
WHEELS = {'FL': (-0.86, 1.45), 'FR': (0.86, 1.45), 'RL': (-0.86, -1.35), 'RR': (0.86, -1.35)}


def _part(name, mesh, material, pos, scale, rot=None):
    return obj(name, pos=pos, rot=rot, scale=scale,
               comps=[comp('MeshRenderer', mesh=mesh, materials=[ART + material + '.json'])])


def _wheel(key):
    x, z = WHEELS[key]
    return obj('Wheel_' + key, pos=[x, WHEEL_RADIUS, z], children=[
        _part('Tyre', TORUS, 'tyre', None, [0.8, 1.1, 0.8], [0, 0, 90]),
        _part('Rim', CYLINDER, 'hub', None, [0.42, 0.26, 0.42], [0, 0, 90])])


def _body():
    paint, dark = 'fuel_white', 'humvee_dark'
    return [
        _part('Chassis', BOX, dark, [0, 0.72, 0], [1.86, 0.36, 4.5]),
        _part('Hood', BOX, paint, [0, 1.02, 1.5], [1.8, 0.34, 1.4]),
        _part('Grille', BOX, 'gun_dark', [0, 0.95, 2.21], [1.5, 0.3, 0.06]),
        _part('Bumper', BOX, 'gun_black', [0, 0.68, 2.27], [1.9, 0.2, 0.14]),
        _part('Cab', BOX, paint, [0, 1.45, 0.25], [1.8, 0.9, 1.6]),
        _part('Windshield', BOX, 'vehicle_glass', [0, 1.6, 1.06], [1.6, 0.5, 0.05], [-12, 0, 0]),
        _part('SideGlass_L', BOX, 'vehicle_glass', [-0.91, 1.62, 0.3], [0.03, 0.4, 1.2]),
        _part('SideGlass_R', BOX, 'vehicle_glass', [0.91, 1.62, 0.3], [0.03, 0.4, 1.2]),
        _part('BedFloor', BOX, dark, [0, 0.95, -1.35], [1.8, 0.1, 1.9]),
        _part('BedSide_L', BOX, paint, [-0.87, 1.15, -1.35], [0.06, 0.4, 1.9]),
        _part('BedSide_R', BOX, paint, [0.87, 1.15, -1.35], [0.06, 0.4, 1.9]),
        _part('Tailgate', BOX, paint, [0, 1.15, -2.28], [1.8, 0.4, 0.06]),
        _part('Fender_FL', BOX, dark, [-0.9, 0.95, 1.45], [0.12, 0.12, 1.0]),
        _part('Fender_FR', BOX, dark, [0.9, 0.95, 1.45], [0.12, 0.12, 1.0]),
        _part('Headlight_L', BOX, 'headlight', [-0.66, 1.02, 2.22], [0.3, 0.14, 0.04]),
        _part('Headlight_R', BOX, 'headlight', [0.66, 1.02, 2.22], [0.3, 0.14, 0.04]),
        _part('Taillight_L', BOX, 'taillight', [-0.8, 1.2, -2.32], [0.16, 0.2, 0.03]),
        _part('Taillight_R', BOX, 'taillight', [0.8, 1.2, -2.32], [0.16, 0.2, 0.03]),
    ]


def _turret():
    """The roof gun on the bed, laid out as the humvee's so the vehicle guns fit it."""
    gun = 'gun_black'
    return obj('Turret', pos=[0, 1.4, -1.2], children=[
        _part('Post', CYLINDER, 'gun_dark', [0, -0.2, 0], [0.22, 0.4, 0.22]),
        _part('Ring', CYLINDER, 'gun_dark', [0, 0.04, 0], [0.8, 0.08, 0.8]),
        _part('Pintle', BOX, gun, [0, 0.26, 0], [0.08, 0.45, 0.08]),
        _part('Shield', BOX, 'humvee_dark', [0, 0.56, 0.4], [0.8, 0.45, 0.05], [-6, 0, 0]),
        obj('Barrel', pos=[0, 0.52, 0.08], children=[
            _part('Receiver', BOX, gun, [0, 0, -0.05], [0.14, 0.16, 0.5]),
            _part('Tube', CYLINDER, gun, [0, 0, 0.6], [0.05, 0.8, 0.05], [90, 0, 0]),
            _part('Jacket', CYLINDER, 'gun_dark', [0, 0, 0.35], [0.08, 0.3, 0.08], [90, 0, 0]),
            obj('Muzzle', pos=[0, 0, 1.05])])])


def _car():
    wheels = [_wheel(k) for k in WHEELS]
    driver = comp(
        'VehicleController', externalController=True, wheelRadius=WHEEL_RADIUS, maxSpeed=70, maxSteerAngle=34,
        engineTorque=340, frontLeftWheelTransform=ref(NAME + '/Wheel_FL'), frontRightWheelTransform=ref(NAME + '/Wheel_FR'),
        rearLeftWheelTransform=ref(NAME + '/Wheel_RL'), rearRightWheelTransform=ref(NAME + '/Wheel_RR'))
    # Held braked until the scene gives it a route and lets it go.
    brain = comp('Vorn_AICarController', _AIType=0, StartMoving=False, StartAttact=True, limitSpeed=True,
                 maximumSpeed=TOP_SPEED, nextWaypointPassRadius=9, wideRayLength=14, tightRayLength=16,
                 sideRayLength=3)
    return obj(NAME, children=_body() + wheels + [_turret()], comps=[
        comp('BoxCollider', center=[0, 1.15, 0], size=[1.9, 1.1, 4.6]),
        comp('Rigidbody', mass=1400, angularDrag=0.5),
        driver,
        brain,
        comp('hi_EnemyVehicleHealth', hitPoints=320, destroyedObj={'template': NAME + 'Wreck'}),
        comp('AudioSource', clip='sounds/vehicles/humvee_loop.wav', loop=True, playOnAwake=True, volume=0.7,
             spatialBlend=1, minDistance=6, maxDistance=90, rolloffMode=1),
    ])


def _wreck():
    return obj(NAME + 'Wreck', template='CarWreckModel', comps=[
        comp('AudioSource', clip='sounds/explosions/explosion_large.wav', playOnAwake=True, spatialBlend=1,
             minDistance=15, maxDistance=400)])


def templates():
    car = _car()
    turret = next(c for c in car['children'] if c['name'] == 'Turret')
    gun = vehicle_guns.humvee_turret_components(NAME)
    # The car keeps its gun on the player all level long, so it fires slower and lighter than a
    # humvee's that only comes for the bunker.
    for c in gun:
        if c['type'] == 'qm_Turret':
            c.update(RateFire=1.8, damage=6)
    turret['components'] = gun
    return {NAME: car, NAME + 'Wreck': _wreck()}


def _heading(a, b):
    return round(math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])), 1)


def _check_route():
    for i, a in enumerate(ROUTE):
        b = ROUTE[(i + 1) % len(ROUTE)]
        steps = int(math.hypot(b[0] - a[0], b[1] - a[1]) / 1.5) + 1
        for k in range(steps + 1):
            x, z = a[0] + (b[0] - a[0]) * k / steps, a[1] + (b[1] - a[1]) * k / steps
            if not bases.open_ground(x, z, 3.0):
                raise SystemExit('the enemy car route is blocked near (%.1f, %.1f)' % (x, z))


def scene_objects():
    _check_route()
    waypoints = [obj('Waypoint_%d' % (i + 1), pos=[x, round(world.ground_y(x, z), 3), z])
                 for i, (x, z) in enumerate(ROUTE)]
    route = obj('EnemyCarRoute', children=waypoints, comps=[
        comp('WaypointContainer', waypoints=[ref('EnemyCarRoute/Waypoint_%d' % (i + 1)) for i in range(len(ROUTE))])])
    # Slow through every corner; on the Ignore Raycast layer, so shots and sight pass through.
    zones = [obj('BrakeZone_%d' % (i + 1), layer=2, pos=[x, round(world.ground_y(x, z) + 1.5, 3), z], comps=[
        comp('BoxCollider', isTrigger=True, size=[12, 4, 12]), comp('BrakeZone', targetSpeed=CORNER_SPEED)])
        for i, (x, z) in enumerate(ROUTE)]
    start = ROUTE[0]
    x, z = start[0] + 4, start[1]
    car = obj(NAME, template=NAME, pos=[x, round(world.ground_y(x, z) + 0.15, 3), z],
              rot=[0, _heading(ROUTE[0], ROUTE[1]), 0],
              comps=[comp('Vorn_AICarController', StartMoving=True, waypointsContainer=ref('EnemyCarRoute'),
                          targetChase=ref(BODY))])
    return [route, obj('EnemyCarBrakeZones', children=zones), car]
