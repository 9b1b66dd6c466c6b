"""The guns of the enemy vehicles: the humvee turret, the helicopter gun and the tank's weapon,
with the bullets and rockets they fire. vehicles.py puts them on the vehicle templates:
- humvee_turret_components() on the humvee's "Turret" child (the whole roof gun swings),
- helicopter_gun_children() under the helicopter (its heli_controller.weapon is the "Weapon" child,
  switched on when the helicopter arrives), helicopter_gun_components() on the helicopter itself,
- tank_gun_components() on the tank's "Turret" child (the weapon turns the object it sits on),
- templates() for the bullets, rockets and their impacts.

Every projectile flies on layer 2, where the player's and the turrets' rays don't see it, and is
tagged "EnemyShot", so that the projectile damage never acts on another enemy shot."""
from scenelib import comp, obj, ref

SHOT_LAYER = 2
SHOT_TAG = 'EnemyShot'
# Layers a turret bullet flies through: other shots, the player's own rig and weapons (8), soldiers
# (13) and water (18).
BULLET_IGNORES = (1 << SHOT_LAYER) | (1 << 8) | (1 << 13) | (1 << 18)

HUMVEE_DAMAGE = 16          # the ray's hit: 4 hit points in a level
HUMVEE_RATE = 1.2           # seconds between shots
HELI_RATE = 4.0            # the helicopter's gun fires rockets: one every few seconds
TURRET_BULLET_SPEED = 80    # the visual bullet, units a second
TURRET_BULLET_DAMAGE = 10
HELI_ROCKET_SPEED = 45
HELI_ROCKET_DAMAGE = 30
HELI_ROCKET_BLAST = 40      # explosion damage; a fifth reaches the player
TANK_RANGE = 130            # the tank waits at its spawn, about 100 m from the gunner's post
TANK_FIRE_RATE = 0.25
TANK_BULLET_DAMAGE = 6
TANK_ROCKET_BLAST = 60
ROCKET_RADIUS = 5

# Where the muzzles are, in the space of the object that carries the flash.
HUMVEE_MUZZLE = (0, 0.52, 1.16)      # Turret/Barrel (0, 0.52, 0.08) + Muzzle (0, 0, 1.08)
HELI_MUZZLE = (0, 0.9, 4.22)         # Gun (0, 0.95, 2.9) + Barrel (0, -0.05, 0.1) + Muzzle (0, 0, 1.22)


# ---------------------------------------------------------------- effects

def _rng(v):
    if isinstance(v, tuple):
        return {'mode': 1, 'constantMin': v[0], 'constantMax': v[1]}
    return {'constant': v}


def _burst(count, color, speed, life, size, *, additive=True, gravity=0.0, radius=0.1, angle=None,
           pos=(0, 0, 0), world=True, play=True, stretch=False):
    """One burst of particles each time the system plays."""
    shape = {'enabled': True, 'shapeType': 0, 'radius': radius, 'position': list(pos)}
    if angle is not None:
        shape.update(shapeType=2, angle=angle)
    renderer = {'renderMode': 1 if stretch else 0, 'additive': additive}
    if stretch:
        renderer.update(lengthScale=1, velocityScale=0.04)
    return comp('ParticleSystem',
                main={'duration': 0.5, 'loop': False, 'playOnAwake': play, 'startLifetime': _rng(life),
                      'startSpeed': _rng(speed), 'startSize': _rng(size), 'startColor': {'color': list(color)},
                      'gravityModifier': gravity, 'simulationSpace': 1 if world else 0, 'maxParticles': 128},
                emission={'enabled': True, 'rateOverTime': {'constant': 0},
                          'bursts': [{'time': 0, 'count': {'constant': count}}]},
                shape=shape,
                colorOverLifetime={'enabled': True, 'startColor': [1, 1, 1, 1], 'endColor': [1, 1, 1, 0]},
                renderer=renderer)


def _muzzle_flash(pos):
    """The flash a turret plays with each shot, at its muzzle."""
    return _burst(14, (1, 0.7, 0.3, 1), (2, 6), (0.05, 0.12), (0.25, 0.55), radius=0.05, angle=14, pos=pos,
                  world=False, play=False)


def _sound(clip, *, play_on_awake, volume=1.0, near=4, far=220):
    return comp('AudioSource', clip='sounds/' + clip, playOnAwake=play_on_awake, loop=False, volume=volume,
                spatialBlend=1, minDistance=near, maxDistance=far)


def _flash(size, seconds):
    """A bright ball that shows for a moment where something struck or blew up."""
    return obj('Flash', scale=[size, size, size], comps=[
        comp('MeshRenderer', mesh='meshes/sphere.json', materials=['materials/effects/muzzle_flash.json']),
        comp('ScatterParts', DestryAfterSeconds=seconds)])


def _impact(name, sparks):
    return obj(name, comps=[_burst(sparks, (1, 0.75, 0.35, 1), (2, 6), (0.15, 0.35), (0.05, 0.12), gravity=1.2,
                                   stretch=True)],
               children=[obj('Dust', comps=[_burst(6, (0.55, 0.5, 0.42, 0.7), (0.4, 1.2), (0.5, 0.9), (0.4, 0.8),
                                                   additive=False, radius=0.2)]),
                         _flash(0.35, 0.06)])


def _explosion(name, size, clip):
    return obj(name, comps=[_sound(clip, play_on_awake=True, near=8, far=400)], children=[
        _flash(2.2 * size, 0.15),
        obj('Fire', comps=[_burst(30, (1, 0.58, 0.2, 1), (2, 7), (0.3, 0.7), (size, 2 * size), radius=0.4 * size)]),
        obj('Smoke', comps=[_burst(16, (0.2, 0.19, 0.18, 0.8), (0.8, 2.5), (1.5, 2.8), (1.5 * size, 2.5 * size),
                                   additive=False, gravity=-0.08, radius=0.6 * size)]),
        obj('Debris', comps=[_burst(16, (0.15, 0.14, 0.12, 1), (5, 11), (0.8, 1.4), (0.08, 0.2), additive=False,
                                    gravity=1.5, radius=0.3 * size)])])


# ---------------------------------------------------------------- projectiles

def _shot_body(radius):
    # A trigger on a kinematic body: it reports what it flies into without being pushed.
    return [comp('Rigidbody', isKinematic=True, useGravity=False),
            comp('SphereCollider', radius=radius, isTrigger=True)]


def _tracer(length, width=0.06):
    """The bullet's visual: a stretched glowing box trailing behind its head, with a soft glow."""
    return obj('Tracer', pos=[0, 0, -length / 2], scale=[width, width, length], layer=SHOT_LAYER, comps=[
        comp('MeshRenderer', mesh='meshes/box.json', materials=['materials/effects/enemy_tracer.json'])], children=[
        obj('Glow', scale=[4, 4, 1.1], layer=SHOT_LAYER, comps=[
            comp('MeshRenderer', mesh='meshes/box.json', materials=['materials/effects/enemy_tracer_glow.json'])])])


def _rocket_visual():
    """A dark rocket with a glowing exhaust behind it, seen from any side."""
    return obj('Rocket', layer=SHOT_LAYER, children=[
        obj('Body', rot=[90, 0, 0], scale=[1.8, 1.8, 1.8], layer=SHOT_LAYER, comps=[
            comp('MeshRenderer', mesh='meshes/effects/rocket.json', materials=['materials/effects/rocket_body.json'])]),
        obj('Exhaust', pos=[0, 0, -0.75], scale=[0.22, 0.22, 0.5], layer=SHOT_LAYER, comps=[
            comp('MeshRenderer', mesh='meshes/sphere.json', materials=['materials/effects/muzzle_flash.json'])]),
        obj('Trail', pos=[0, 0, -1.6], scale=[0.08, 0.08, 1.6], layer=SHOT_LAYER, comps=[
            comp('MeshRenderer', mesh='meshes/box.json', materials=['materials/effects/enemy_tracer_glow.json'])])])


def _turret_bullet(name, *, speed, damage, visual, shot_clip, impact_clip, impact, radius=0.15, extra=()):
    # The first child is what the impact hides; the shot's own sound plays each time it leaves a muzzle.
    return obj(name, tag=SHOT_TAG, layer=SHOT_LAYER, comps=[
        _sound(impact_clip, play_on_awake=False, volume=0.8, near=2, far=80)] + _shot_body(radius) + [
        comp('TurretBullet', ExplosionPrefab={'template': impact}, speed=speed, Damage=damage,
             IgnoreCollision=BULLET_IGNORES, PlayerLayer=1 << 11)] + list(extra),
        children=[visual, obj('ShotSound', layer=SHOT_LAYER, comps=[_sound(shot_clip, play_on_awake=True, volume=0.9,
                                                                            near=6, far=300)])])


def _rocket_damage(blast, effect=True):
    """The blast of a rocket; `effect` when nothing else on the rocket shows its explosion."""
    d = comp('Damage', Damage=blast, Explosive=True, ExplosionRadius=ROCKET_RADIUS, ExplosionForce=900,
             HitedActive=True, is_rocket=True)
    if effect:
        d['Effect'] = {'template': 'EnemyRocketExplosion'}
    return d


def templates():
    """Bullets, rockets and impacts the vehicle guns create."""
    return {
        'EnemyBulletImpact': _impact('EnemyBulletImpact', 10),
        'EnemyRocketExplosion': _explosion('EnemyRocketExplosion', 1.2, 'explosions/explosion_small.wav'),
        # The humvee's and the helicopter's bullet: it flies along its nose.
        'TurretBullet': _turret_bullet('TurretBullet', speed=TURRET_BULLET_SPEED, damage=TURRET_BULLET_DAMAGE,
                                       visual=_tracer(1.6), shot_clip='weapons/machinegun_shot.wav',
                                       impact_clip='impacts/dirt_1.wav', impact='EnemyBulletImpact'),
        # The helicopter's rocket: a hit and then a blast, which removes it from its gun's pool.
        'HeliRocket': _turret_bullet('HeliRocket', speed=HELI_ROCKET_SPEED, damage=HELI_ROCKET_DAMAGE,
                                     visual=_rocket_visual(), shot_clip='weapons/rocket_launch.wav',
                                     impact_clip='explosions/explosion_small.wav', impact='EnemyRocketExplosion',
                                     radius=0.3, extra=[_rocket_damage(HELI_ROCKET_BLAST, effect=False)]),
        # The tank's shots: flown to their point by the weapon's mover, the bullet's hit by the
        # turret bullet's contact rule (it has no speed of its own), the rocket's by its blast.
        'TankBullet': _turret_bullet('TankBullet', speed=0, damage=TANK_BULLET_DAMAGE, visual=_tracer(1.8, 0.07),
                                     shot_clip='weapons/machinegun_shot.wav', impact_clip='impacts/dirt_2.wav',
                                     impact='EnemyBulletImpact', extra=[comp('enemy_bullet_mover')]),
        'TankRocket': obj('TankRocket', tag=SHOT_TAG, layer=SHOT_LAYER, comps=_shot_body(0.5) + [
            comp('enemy_bullet_mover', is_rocket=True), _rocket_damage(TANK_ROCKET_BLAST)],
            children=[_rocket_visual(), obj('ShotSound', layer=SHOT_LAYER, comps=[
                _sound('weapons/rocket_launch.wav', play_on_awake=True, near=8, far=300)])]),
    }


# ---------------------------------------------------------------- guns on the vehicles

def humvee_turret_components(root='EnemyHumvee'):
    turret = f'{root}/Turret'
    return [comp('qm_Turret', Canom=ref(turret), FirePosition=ref(f'{turret}/Barrel/Muzzle'), spawnBullet=True,
                 BulletPrefab={'template': 'TurretBullet'}, turretFireParticle=ref(turret), RateFire=HUMVEE_RATE,
                 root=ref(root), damage=HUMVEE_DAMAGE),
            _muzzle_flash(HUMVEE_MUZZLE)]


def helicopter_gun_components(root='EnemyHelicopter'):
    return []


def helicopter_gun_children(root='EnemyHelicopter'):
    """The gun's control object: off until the helicopter arrives. The gun turns to the player;
    the flash shows where its muzzle rests, close enough at the distances it fires from."""
    weapon = f'{root}/Weapon'
    return [obj('Weapon', active=False, comps=[
        comp('hi_qm_Turret', Canom=ref(f'{root}/Gun'), FirePosition=ref(f'{root}/Gun/Barrel/Muzzle'),
             spawnBullet=True, BulletPrefab={'template': 'TurretBullet'}, RocketPrefab={'template': 'HeliRocket'},
             turretFireParticle=ref(weapon), RateFire=HELI_RATE, root=ref(root)),
        _muzzle_flash(HELI_MUZZLE)])]


def tank_gun_components(root='EnemyTank'):
    return [comp('enemy_weapon_controller', bullet_pos=[ref(f'{root}/Turret/Barrel/Muzzle')], min_distance=TANK_RANGE,
                 fire_rate=TANK_FIRE_RATE, has_rocket=True, bullet_prefab={'template': 'TankBullet'},
                 rocket_prefab={'template': 'TankRocket'})]
