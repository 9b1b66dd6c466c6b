"""Moving dressing of the gameplay scene "1": a radar mast beside the sniper tower whose dish turns
(make_level.py appends scene_objects() to the scene's roots)."""
import world
from scenelib import comp, obj

RADAR_AT = (-4.0, -44.0)   # open ground west of the sniper tower, clear in both maps
MAST = 5.0                 # metres
METAL = 'materials/metal.json'


def _part(name, mesh, pos, scale, rot=None, comps=(), children=()):
    return obj(name, pos=pos, rot=rot, scale=list(scale),
               comps=[comp('MeshRenderer', mesh='meshes/%s.json' % mesh, materials=[METAL])] + list(comps),
               children=list(children))


def radar():
    x, z = RADAR_AT
    y = world.ground_y(x, z) - 0.1
    dish = obj('Dish', pos=(0, 0.35, 0.3), rot=(-55, 0, 0), children=[
        _part('Reflector', 'cylinder', (0, 0, 0), (1.8, 0.06, 1.8)),
        _part('Feed', 'cylinder', (0, 0.45, 0), (0.08, 0.45, 0.08))])
    head = obj('Head', pos=(0, MAST, 0), comps=[comp('rotate', rotate_along='y', speed=0.75)], children=[
        _part('Turntable', 'box', (0, 0.15, 0), (0.6, 0.3, 0.6)), dish])
    return obj('RadarMast', pos=(x, y, z), comps=[comp('BoxCollider', center=[0, MAST / 2, 0], size=[0.5, MAST, 0.5])],
               children=[_part('Pole', 'cylinder', (0, MAST / 2, 0), (0.3, MAST / 2, 0.3)),
                         _part('Base', 'box', (0, 0.15, 0), (1.2, 0.3, 1.2)), head])


def scene_objects():
    return [radar()]
