"""The bunker's machine gun is the one the player fires at the gunner post: while the player
holds a post the bunker's own tripod gun is hidden (the player's machine gun takes its place in
the view) and the player's machine gun stands on the same tripod."""
import world
from scenelib import comp, obj, ref

RIG_LAYER = 8
LEG = 'meshes/art/cylinder_lo.json'
BLACK = 'materials/art/gun_black.json'
MACHINE_GUN_MODEL = 'Player/CameraRig/Main Camera/Weapons/WeaponPivot/WeaponModels/MachineGun/Model'


def bunker_guns():
    """The tripod gun of each map's bunker: hidden at the posts, shown again on foot."""
    return [ref('Environments/%s/Posts/GunnerBunker/Gun' % e) for e in world.ENVIRONMENTS]


def _leg(name, pos, rot):
    return obj(name, layer=RIG_LAYER, pos=list(pos), rot=list(rot), scale=[0.035, 0.5, 0.035],
               comps=[comp('MeshRenderer', mesh=LEG, materials=[BLACK])])


def mount(player):
    """Stands the player's machine gun (a node of the player rig dict) on the tripod."""
    node = player
    for part in MACHINE_GUN_MODEL.split('/')[1:]:
        node = next(c for c in node['children'] if c.get('name') == part)
    node['children'] = node.get('children', []) + [obj('Tripod', layer=RIG_LAYER, pos=[0, -0.08, 0.12], children=[
        obj('Head', layer=RIG_LAYER, scale=[0.07, 0.05, 0.07], comps=[comp('MeshRenderer', mesh=LEG, materials=[BLACK])]),
        _leg('Leg_F', (0, -0.42, 0.22), (28, 0, 0)),
        _leg('Leg_L', (-0.2, -0.42, -0.14), (-22, 0, -24)),
        _leg('Leg_R', (0.2, -0.42, -0.14), (-22, 0, 24))])]
    return player
