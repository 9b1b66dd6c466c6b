"""Props of the gameplay scene: explosive barrels at the environments' barrel points, small
minefields, breakable crates and glass, the grenade template, and the crosshair targeting on the
player."""
import json
import os

import inventory
from scenelib import ASSETS, comp, expand, obj, ref

PROP_LAYER = 0
BREAKABLE_LAYER = 1
IGNORE_RAYCAST_LAYER = 2
RIG_LAYER = 8

# Blasts look for everything a ray can see but the player's own rig objects.
BLAST_MASK = ~((1 << IGNORE_RAYCAST_LAYER) | (1 << RIG_LAYER))
GROUND_MASK = 1 << PROP_LAYER  # terrain and props a mine settles on

CROSSHAIRS = 'GamePlayCanvas/CrossHairs'

# Chance that a placed mine is there at all in a given level.
MINE_PRESENCE = 0.7

# Live mines near the art minefield markers of each environment (the markers stay as they are).
MINEFIELDS = {
    'Env_Desert': [(42.5, 0.3, 79), (46, 0.45, 78.5), (43.5, 0.35, 83), (39, 0.35, 81), (48.5, 0.5, 85)],
    'Env_Forest': [(97, 0.05, -16.5), (93, 0.05, -21.5), (98.5, 0.1, -24.5), (101.5, 0.1, -19)],
}

# Breakable crates beside each barrel point, as offsets from it (a barrel's blast takes them with
# it), and a glass pane in each village.
CRATES = [(1.4, 0, 0.3), (-1.2, 0, 0.9)]
GLASS = {'Env_Desert': [(-8, 0, 14)], 'Env_Forest': [(-11, 0, 12)]}


def _audio(clip, loud=False):
    return comp('AudioSource', clip=clip, playOnAwake=False, spatialBlend=1, minDistance=6 if loud else 3,
                maxDistance=400 if loud else 150)


def _burst(name, color, count):
    """The pieces a breakable throws when it gives way."""
    return inventory._particles(name, color, count, (2, 5), (0.6, 1.1), (0.05, 0.14), gravity=1.2,
                                shape={'enabled': True, 'shapeType': 1, 'radius': 0.4}, pos=[0, 0.5, 0],
                                rot=[-90, 0, 0])


# How high the barrel's and the crate's middles stand above their bases.
BARREL_MIDDLE = 0.45
CRATE_MIDDLE = 0.5


def _centred(t, middle):
    """The template with its origin at its middle, not at its base: a blast measures from there and
    looks for its victims there, so its rays run clear of the ground."""
    for c in t.get('components', []):
        if c['type'] == 'BoxCollider':
            c['center'] = [0, 0, 0]
    for child in t['children']:
        x, y, z = child.get('position', [0, 0, 0])
        child['position'] = [x, y - middle, z]
    return t


def barrel():
    # The drum is the first child: the blast hides it.
    return _centred(expand('BarrelExplosiveModel', 'ExplosiveBarrel', components=[
        _audio('sounds/explosions/explosion_large.wav', loud=True),
        comp('ExplosiveObject', hitPoints=60, explosionDamage=200, radius=7, blastForce=15, damageDelay=0.2,
             blastMask=BLAST_MASK)]), BARREL_MIDDLE)


def mine():
    t = expand('MineModel', 'LandMine', components=[
        _audio('sounds/explosions/explosion_small.wav', loud=True),
        comp('MineExplosion', explosionDamage=200, damageDelay=0.6, blastForce=15,
             explosionFX='sounds/explosions/explosion_small.wav', beepFx='sounds/ui/mine_beep.wav',
             blastMask=BLAST_MASK, initPosMask=GROUND_MASK, randomSpawnChance=MINE_PRESENCE)],
        patches={'TriggerRadius': {'components': [
            # Feet without a body of their own (the player's capsule) still set it off.
            comp('Rigidbody', isKinematic=True, useGravity=False),
            comp('MineExplosion', isRadiusCollider=True)]}})
    # Bullets and the crosshair pass through the trigger sphere.
    next(c for c in t['children'] if c['name'] == 'TriggerRadius')['layer'] = IGNORE_RAYCAST_LAYER
    return t


def crate():
    # On the prop layer, so that blasts break it as well as shots.
    return _centred(expand('CrateModel', 'BreakableCrate', components=[
        _audio('sounds/impacts/wood_2.wav'), comp('BreakableObject', hitPoints=120)],
        children=[_burst('Splinters', (0.55, 0.4, 0.22, 1), 14)]), CRATE_MIDDLE)


def glass():
    return expand('GlassPanelModel', 'BreakableGlass', components=[
        _audio('sounds/impacts/glass_2.wav'), comp('BreakableObject', hitPoints=20)],
        children=[_burst('Shards', (0.75, 0.9, 1, 0.9), 18)])


def grenade():
    """A thrown grenade: fuse, explosive (pool entry inventory.POOL_GRENADE) and its model."""
    return obj('Grenade', comps=[
        comp('Rigidbody', mass=0.5),
        comp('SphereCollider', radius=0.06),
        _audio('sounds/explosions/explosion_small.wav', loud=True),
        comp('ExplosiveObject', explosionDamage=200, radius=7, damageDelay=0.2, blastMask=BLAST_MASK,
             objectPoolIndex=inventory.POOL_GRENADE),
        comp('GrenadeObject')], children=[
        obj('Model', comps=[comp('MeshRenderer', mesh='meshes/effects/grenade.json',
                                 materials=['materials/metal.json'])])])


def templates():
    return {t['name']: t for t in (barrel(), mine(), crate(), glass(), grenade())}


def _points(env, group):
    """The environment template's own points of a group."""
    with open(os.path.join(ASSETS, 'prefabs', env + '.json'), encoding='utf-8') as f:
        points = next(c for c in json.load(f)['children'] if c['name'] == 'Points')
    return [p for g in points['children'] if g['name'] == group for p in g['children']]


def environment_children(env):
    """Extra objects placed inside an environment (shown with it)."""
    live = []
    for i, p in enumerate(_points(env, 'ExplosionBarrelPoints'), 1):
        x, y, z = p.get('position', [0, 0, 0])
        live.append(obj('ExplosiveBarrel_%d' % i, template='ExplosiveBarrel', pos=[x, y + BARREL_MIDDLE, z]))
        for j, (dx, dy, dz) in enumerate(CRATES, 1):
            live.append(obj('BreakableCrate_%d_%d' % (i, j), template='BreakableCrate',
                            pos=[x + dx, y + dy + CRATE_MIDDLE, z + dz], rot=[0, 20 * j, 0]))
    for i, (x, y, z) in enumerate(GLASS.get(env, []), 1):
        live.append(obj('BreakableGlass_%d' % i, template='BreakableGlass', pos=[x, y, z]))
    for i, (x, y, z) in enumerate(MINEFIELDS.get(env, []), 1):
        # Placed above the ground: the mine settles onto it when the level starts.
        live.append(obj('LandMine_%d' % i, template='LandMine', pos=[x, y + 1, z]))
    return [obj('LiveProps', children=live)]


def scene_objects():
    return []


def player_components():
    """Components on the player object (FpsPlayer)."""
    ch = CROSSHAIRS + '/'
    return [comp('MakeCrossHairRed', SatrterScript=ref('LevelStarter'),
                 CrossHairs=[ref(ch + 'AssaultCrossHair'), ref(ch + 'SniperCrossHair'), ref(ch + 'GunnerCrossHair')],
                 _CrossHairImage=ref(CROSSHAIRS))]

