"""The two environments: a desert village with a road through the hills, and a forest camp by a pond.
Each is a template: sky, fog, sun, terrain, buildings, cover, plants, and the named points the level
code uses."""
import math
import random

from artlib import (O, box, box_collider, cyl, mat, nav_static, point, ref, solid, sphere, write_json)
from terrain import Ground
from structures import wall

WATER_LAYER = 18

# The posts stand at the same spots in both environments, so that one set of sniper and gunner bases
# in the gameplay scene serves either map: the tower looks north over the road and the ground beyond,
# the bunker looks east down the road the vehicles come along.
SNIPER_TOWER = (5, -50, 0)
GUNNER_BUNKER = (48, -12, 90)
# The road east from the bunker, through the hills (both maps have it).
EAST_ROAD = [(45, -26), (90, -20), (150, -4)]


def settings(root_name, sky, ambient, fog_color, density):
    return O('RenderSettings', comps=[{
        'type': 'RenderSettingsComponent', 'skybox': mat(sky), 'ambientLight': list(ambient), 'fog': True,
        'fogMode': 3, 'fogDensity': density, 'fogColor': list(fog_color), 'sun': ref(root_name + '/Sun')}])


def sun(rot, color, intensity):
    return O('Sun', pos=[0, 60, 0], rot=list(rot),
             comps=[{'type': 'Light', 'fields': {'type': 1}, 'color': list(color), 'intensity': intensity}])


def terrain_object(ground, terrain_file, layers, tag='Dirt'):
    t = O('Terrain', pos=[-ground.size / 2, -ground.level, -ground.size / 2], tag=tag)
    t.comps.append({'type': 'Terrain', 'terrainData': terrain_file,
                    'layers': [{'texture': 'textures/art/%s.json' % tx, 'color': list(c), 'tileSize': s}
                               for tx, c, s in layers]})
    t.comps.append({'type': 'TerrainCollider', 'terrainData': terrain_file})
    return t


def terrain_file(ground, rules, layers):
    png = ground.write_png()
    rel = 'terrains/%s.json' % ground.name
    write_json(rel, {'size': [ground.size, ground.height, ground.size], 'seed': ground.seed, 'heightmap': png,
                     'alphamap': {'resolution': 128, 'layers': layers, 'rules': rules}})
    return rel


class Placer:
    """Puts template copies on the ground, each with a name of its own."""

    def __init__(self, ground):
        self.g = ground
        self.count = {}

    def name(self, base):
        self.count[base] = self.count.get(base, 0) + 1
        return '%s_%d' % (base, self.count[base])

    def put(self, template, x, z, rot_y=0.0, name=None, y=None, scale=None, sink=0.0):
        # A given name is used as it is; otherwise the template's name with a number.
        yy = self.g.y(x, z) if y is None else y
        return O(name or self.name(template.replace('Model', '')), template=template,
                 pos=[x, yy - sink, z], rot=[0, rot_y, 0] if rot_y else None,
                 scale=[scale, scale, scale] if isinstance(scale, (int, float)) else scale)


def road_strip(name, pts, width, m, y=0.03, dash=None):
    """A road as flat boxes along a polyline, with optional centre dashes."""
    r = O(name, tag='Stone')
    for i in range(len(pts) - 1):
        (ax, az), (bx, bz) = pts[i], pts[i + 1]
        length = math.hypot(bx - ax, bz - az)
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        cx, cz = (ax + bx) / 2, (az + bz) / 2
        r.add(box('Segment_%d' % i, m, (cx, y, cz), (width, 0.06, length + width * 0.5), rot=[0, yaw, 0]))
        if dash:
            n = int(length / 6)
            for k in range(n):
                t = (k + 0.5) / n
                r.add(box('Dash_%d_%d' % (i, k), dash, (ax + (bx - ax) * t, y + 0.035, az + (bz - az) * t),
                          (0.15, 0.01, 2.5), rot=[0, yaw, 0]))
    return r


def scatter(rnd, count, area, ok, min_gap, existing=None, tries=40):
    pts = list(existing or [])
    out = []
    for _ in range(count):
        for _ in range(tries):
            x = rnd.uniform(-area, area)
            z = rnd.uniform(-area, area)
            if not ok(x, z):
                continue
            if any((x - px) ** 2 + (z - pz) ** 2 < min_gap * min_gap for px, pz in pts):
                continue
            pts.append((x, z))
            out.append((x, z))
            break
    return out


def points_group(spec):
    g = O('Points')
    for group_name, pts in spec:
        sub = O(group_name)
        for i, p in enumerate(pts):
            x, y, z = p[0], p[1], p[2]
            rot = [0, p[3], 0] if len(p) > 3 else None
            sub.add(point('Point_%d' % (i + 1), (x, y, z), rot))
        g.add(sub)
    return g


def cover_cluster(pl, rnd, x, z, yaw, kind):
    """A few pieces of cover set together, turned as one."""
    items = {
        'sandbags': [('SandbagsModel', 0, 0, 0), ('SandbagsModel', 2.3, 0.6, 25), ('CrateModel', -1.8, -0.5, 10)],
        'barriers': [('ConcreteBarrierModel', 0, 0, 0), ('ConcreteBarrierModel', 3.1, 0.4, 8),
                     ('BarrelBlueModel', -2.0, 0.2, 0)],
        'crates': [('CrateModel', 0, 0, 5), ('CrateModel', 1.05, 0.1, -8), ('CrateSmallModel', 0.4, 0.9, 30),
                   ('AmmoBoxModel', -0.9, 0.6, 70)],
        'barrels': [('BarrelExplosiveModel', 0, 0, 0), ('BarrelExplosiveModel', 0.65, 0.2, 0),
                    ('BarrelBlueModel', 0.3, -0.6, 0), ('PalletStackModel', -1.5, 0, 10)],
        'depot': [('TyreStackModel', 0, 0, 0), ('JerryCansModel', 1.2, 0.3, 20), ('CrateSmallModel', -1.0, 0.4, 15),
                  ('BarrelExplosiveModel', 0.4, 1.3, 0)],
    }[kind]
    out = []
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    for template, dx, dz, r in items:
        wx, wz = x + dx * c + dz * s, z - dx * s + dz * c
        out.append(pl.put(template, wx, wz, yaw + r + rnd.uniform(-4, 4)))
    return out


def power_line(pl, x, z0, z1, step=25.0):
    g = O('PowerLine')
    n = int((z1 - z0) / step)
    tops = []
    for i in range(n + 1):
        z = z0 + i * step
        y = pl.g.y(x, z)
        pole = O('Pole_%d' % (i + 1), pos=[x, y, z])
        pole.add(cyl('Post', 'timber', (0, 4.0, 0), 0.26, 8.0, seg='oct'),
                 box('Arm', 'timber', (0, 7.6, 0), (1.8, 0.14, 0.14)),
                 cyl('Insulator_L', 'fuel_white', (-0.8, 7.75, 0), 0.08, 0.16, seg='lo'),
                 cyl('Insulator_R', 'fuel_white', (0.8, 7.75, 0), 0.08, 0.16, seg='lo'))
        g.add(pole)
        tops.append((z, y + 7.8))
    for i in range(len(tops) - 1):
        (za, ya), (zb, yb) = tops[i], tops[i + 1]
        length = math.hypot(zb - za, yb - ya)
        pitch = -math.degrees(math.atan2(yb - ya, zb - za))
        for k, dx in enumerate((-0.8, 0.8)):
            g.add(box('Wire_%d_%d' % (i, k), 'gun_dark', (x + dx, (ya + yb) / 2 - 0.25, (za + zb) / 2),
                      (0.025, 0.025, length), rot=[pitch, 0, 0]))
    return g


def market_stall(name, x, y, z, yaw, cloth):
    s = O(name, pos=[x, y, z], rot=[0, yaw, 0])
    for px in (-1.2, 1.2):
        for pz in (-0.8, 0.8):
            s.add(cyl('Post_%d_%d' % (int(px), int(pz)), 'timber', (px, 1.2, pz), 0.08, 2.4, seg='lo'))
    s.add(box('Awning', cloth, (0, 2.45, 0), (2.7, 0.04, 1.9), rot=[-8, 0, 0]),
          solid(box('Table', 'planks', (0, 0.8, 0.3), (2.3, 0.08, 0.9), tag='Wood')),
          box('TableLeg_L', 'timber', (-1.0, 0.4, 0.3), (0.08, 0.8, 0.7)),
          box('TableLeg_R', 'timber', (1.0, 0.4, 0.3), (0.08, 0.8, 0.7)),
          sphere('Goods_1', 'leaves_dry', (-0.6, 0.95, 0.3), (0.5, 0.25, 0.5), lo=True),
          sphere('Goods_2', 'medkit_red', (0.1, 0.93, 0.35), (0.45, 0.2, 0.45), lo=True),
          box('Goods_3', 'crate_wood', (0.7, 0.98, 0.25), (0.45, 0.3, 0.4)))
    return s


def well(x, y, z):
    w = O('Well', pos=[x, y, z], tag='Stone')
    w.add(solid(cyl('Ring', 'mudbrick', (0, 0.45, 0), 1.8, 0.9, seg='oct'), box_collider((0, 0, 0), (1.6, 1, 1.6))),
          cyl('Water', 'water', (0, 0.75, 0), 1.5, 0.02),
          cyl('Post_L', 'timber', (-0.8, 1.3, 0), 0.12, 1.9, seg='lo'),
          cyl('Post_R', 'timber', (0.8, 1.3, 0), 0.12, 1.9, seg='lo'),
          cyl('Beam', 'timber', (0, 2.2, 0), 0.12, 1.8, axis='x', seg='lo'),
          cyl('Bucket', 'gun_steel', (0.2, 1.5, 0), 0.25, 0.28, seg='lo'))
    return w


def water(name, x, y, z, size):
    return O(name, pos=[x, y, z], tag='Water', layer=WATER_LAYER, comps=[
        {'type': 'MeshRenderer', 'mesh': 'meshes/art/box.json', 'materials': [mat('water')]},
        box_collider()], scale=[size[0], 0.05, size[1]])


# ---------------------------------------------------------------- desert


def desert():
    name = 'Env_Desert'
    rnd = random.Random(2024)
    g = Ground('env_desert', seed=17, hill_amp=30.0, hill_scale=45.0, ripple=0.8, rise=45.0)
    main_road = [(28, -150), (28, -60), (30, 0), (28, 60), (34, 150)]
    side_road = [(-90, -5), (-40, -6), (0, -5), (29, -5)]
    east_road = [(29, -26)] + EAST_ROAD
    g.road(main_road)
    g.road(side_road, 3.5, 8)
    g.road(east_road, 3.2, 10)
    houses = [('HouseDesertModel', -30, 24, 180), ('HouseDesertLargeModel', -13, 27, 180),
              ('HouseDesertModel', 3, 25, 180), ('HouseDesertModel', -36, 4, 90),
              ('HouseDesertLargeModel', -20, -19, 0), ('HouseDesertModel', -1, -18, 0),
              ('HouseDesertModel', 10, 9, -90), ('HouseDesertModel', -52, -24, 45)]
    for _, x, z, _ in houses:
        g.pad(x, z, 8, 6)
    g.pad(-15, 6, 14, 6)        # the square
    g.pad(SNIPER_TOWER[0], SNIPER_TOWER[1], 6, 6)
    g.pad(GUNNER_BUNKER[0], GUNNER_BUNKER[1], 9, 6)
    g.pad(62, -50, 16, 8)       # camp
    g.pond(-58, 46, 11, 2.2)
    g.build()
    pl = Placer(g)

    root = O(name, tag='Untagged')
    root.comps.append(nav_static(True))
    root.add(settings(name, 'sky_desert', (0.5, 0.48, 0.45), (0.86, 0.8, 0.68), 0.004),
             sun((48, -35, 0), (1.0, 0.94, 0.83), 1.0))
    tf = terrain_file(g, [
        {'layer': 1, 'noise': {'scale': 22, 'threshold': 0.6, 'blend': 0.08}},
        {'layer': 2, 'minSlope': 20, 'maxSlope': 90, 'slopeBlend': 6},
        {'layer': 3, 'minHeight': 0.45, 'maxHeight': 1.0, 'blend': 0.08}], 4)
    root.add(terrain_object(g, tf, [('sand', (1.28, 1.12, 0.86), 6), ('gravel', (1.5, 1.32, 1.1), 8),
                                    ('rock', (1.3, 1.1, 0.9), 10), ('rock', (1.18, 1.04, 0.9), 14)]))

    roads = O('Roads', comps=[nav_static(True)])
    roads.add(road_strip('MainRoad', main_road, 7.0, 'asphalt', dash='road_line'),
              road_strip('SideRoad', side_road, 5.0, 'dirt_road', y=0.02),
              road_strip('EastRoad', east_road, 5.0, 'dirt_road', y=0.02))
    root.add(roads)

    town = O('Village')
    for t, x, z, r in houses:
        town.add(pl.put(t, x, z, r, y=0))
    # Mud-brick walls closing the gaps between the houses.
    town.add(wall('Wall_North', 10, 2.2, 0.4, 'mudbrick', [(0, 1.4, 0, 2.0)], (-22, 0, 33), tag='Stone'),
             wall('Wall_West', 14, 2.2, 0.4, 'mudbrick', [], (-42, 0, 14), 90, tag='Stone'),
             wall('Wall_SouthWest', 12, 2.2, 0.4, 'mudbrick', [(2, 1.6, 0, 2.0)], (-36, 0, -14), 0, tag='Stone'),
             wall('Wall_East', 10, 2.2, 0.4, 'mudbrick', [(0, 1.6, 0.0, 2.0)], (14, 0, 20), 90, tag='Stone'))
    town.add(market_stall('Stall_1', -20, 0, 12, 180, 'awning_red'),
             market_stall('Stall_2', -10, 0, 13, 180, 'awning_blue'),
             market_stall('Stall_3', -26, 0, 4, 90, 'canvas_tan'),
             well(-14, 0, 4))
    for t, x, z, r in (('CrateModel', -5, 10, 10), ('CrateSmallModel', -4.5, 11.2, 35), ('PalletStackModel', -7, 2, 0),
                       ('JerryCansModel', -24, 15, 20), ('BarrelBlueModel', -31, 16, 0), ('BarrelBlueModel', -30.3, 16.4, 0),
                       ('CarWreckModel', -8, -6, 80), ('BottleModel', -19.5, 11.6, 0), ('BottleModel', -19.8, 11.75, 0),
                       ('FenceSectionModel', 8, -26, 0), ('FenceSectionModel', 10, -26, 0), ('FenceSectionModel', 12, -26.3, -8),
                       ('GlassPanelModel', -3, 14, 0)):
        town.add(pl.put(t, x, z, r, y=0.84 if t == 'BottleModel' else None))
    town.comps.append(nav_static(False))
    root.add(town)

    posts = O('Posts')
    posts.add(pl.put('WatchtowerModel', *SNIPER_TOWER, name='SniperTower', y=0),
              pl.put('BunkerModel', *GUNNER_BUNKER, name='GunnerBunker', y=0),
              pl.put('SandbagNestModel', -2, -45, 0, name='Nest_South'))
    root.add(posts)

    # Checkpoint on the main road north of the village, the camp to the south-east.
    cover = O('Cover', comps=[nav_static(False)])
    for i, (dx, dz, r) in enumerate(((-2.5, 48, 0), (2.5, 52, 0), (-2.5, 56, 0), (5.5, 44, 90))):
        cover.add(pl.put('ConcreteBarrierModel', 29 + dx, dz, r))
    cover.add(pl.put('SandbagsModel', 22, 47, 90), pl.put('SandbagsModel', 36, 50, 90))
    for t, x, z, r in (('TentTanModel', 56, -42, 90), ('TentTanModel', 56, -50, 90), ('TentTanModel', 56, -58, 90),
                       ('TentModel', 68, -42, -90), ('FuelTankModel', 72, -60, 0), ('FuelTankModel', 72, -66, 0),
                       ('AmmoBoxModel', 62, -46, 15), ('AmmoBoxModel', 62.4, -45.5, 40), ('MedKitModel', 62.2, -53, 0),
                       ('MineModel', 44, 76, 0), ('MineModel', 47, 82, 0), ('MineModel', 41, 86, 0)):
        cover.add(pl.put(t, x, z, r))
    for x, z, yaw, kind in ((-45, -40, 20, 'sandbags'), (12, -40, -15, 'crates'), (40, 10, 90, 'barrels'),
                            (-60, 10, 60, 'barriers'), (20, 30, 0, 'depot'), (-30, 50, 150, 'sandbags'),
                            (50, -5, 10, 'crates'), (-10, 45, 0, 'barriers'), (66, -34, 90, 'crates'),
                            (-70, -45, 30, 'barrels'), (6, -70, 0, 'sandbags'), (75, 20, 45, 'depot')):
        cover.add(cover_cluster(pl, rnd, x, z, yaw, kind))
    cover.add(pl.put('HumveeWreckModel', 38, 22, 200), pl.put('TankWreckModel', 72, 40, 120),
              pl.put('HelicopterWreckModel', -62, -62, 35), pl.put('CarWreckModel', 23, -42, 30),
              pl.put('CarWreckModel', 36, 98, 165))
    root.add(cover)
    root.add(power_line(pl, 38, -120, 130))

    nature = O('Nature', comps=[nav_static(False)])
    for i in range(7):
        a = i * 2 * math.pi / 7 + 0.3
        nature.add(pl.put('PalmTreeModel', -58 + 12.5 * math.cos(a), 46 + 12.5 * math.sin(a), rnd.uniform(0, 360),
                          scale=rnd.uniform(0.85, 1.2), sink=0.2))
    nature.add(water('Oasis', -58, -0.7, 46, (21, 21)))
    for x, z in ((-38, 38), (16, 36), (-46, -8), (-24, -40), (-30, -32)):
        nature.add(pl.put('PalmTreeModel', x, z, rnd.uniform(0, 360), scale=rnd.uniform(0.8, 1.1), sink=0.2))

    def open_ground(x, z):
        if any(math.hypot(x - hx, z - hz) < 11 for _, hx, hz, _ in houses):
            return False
        if math.hypot(x + 15, z - 6) < 18 or math.hypot(x + 58, z - 46) < 14:
            return False
        if abs(x - 29) < 9 or (abs(z + 5) < 6 and x < 30):
            return False
        if math.hypot(x - 62, z + 50) < 18 or _near_post(x, z):
            return False
        return _road_dist(x, z, east_road) > 8

    for i, (x, z) in enumerate(scatter(rnd, 40, 98, open_ground, 9)):
        t = rnd.choice(['RockDesertModel', 'RockDesertModel', 'BushDryModel', 'BushDryModel', 'DeadTreeModel'])
        nature.add(pl.put(t, x, z, rnd.uniform(0, 360), scale=rnd.uniform(0.7, 1.3), sink=0.1))
    hills = scatter(rnd, 45, 148, lambda x, z: max(abs(x), abs(z)) > 108 and g.slope(x, z) < 30 and
                    abs(x - 30) > 12 and _road_dist(x, z, east_road) > 12, 14)
    for x, z in hills:
        t = rnd.choice(['BoulderDesertModel', 'RockDesertModel', 'BushDryModel'])
        nature.add(pl.put(t, x, z, rnd.uniform(0, 360), scale=rnd.uniform(0.8, 1.8), sink=0.3))
    root.add(nature)

    def pt(x, z, yaw=0, up=0.0):
        return (x, g.y(x, z) + up, z, yaw)

    root.add(points_group([
        ('SpawningPoints', [pt(-70, 30), pt(-75, -20), pt(-40, -60), pt(10, -80), pt(60, -60), pt(80, 0),
                            pt(70, 60), pt(-20, 70), pt(-80, 70), pt(0, 90)]),
        ('SniperSpawningPoints', [(-13, 3.65, 27, 180), (-20, 3.65, -19, 0), (-30, 3.45, 24, 180),
                                  (3, 3.45, 25, 180)]),
        ('PlayerTdmPoints', [pt(-8, -40), pt(-2, -36, 10), pt(-14, -38, -10), pt(4, -44), pt(-20, -44)]),
        ('EnemyTdmPoints', [pt(20, 80, 180), pt(-30, 75, 180), pt(60, 50, 200), pt(-60, 60, 150), pt(40, 90, 180)]),
        ('SniperEnemyTdmPoints', [(-13, 3.65, 27, 180), (3, 3.45, 25, 180)]),
        ('ExplosionBarrelPoints', [pt(-5, 8), pt(-28, 0), pt(20, 20), pt(45, -20), pt(-40, 30)]),
        ('Gunners', [(GUNNER_BUNKER[0] + 0.1, 0.1, GUNNER_BUNKER[1], GUNNER_BUNKER[2])]),
        ('VehicleAttackPoints', [pt(100, -18, -90), pt(120, -14, -90), pt(90, -10, -100), pt(110, -24, -80)]),
        ('HelicopterAttackPoints', [(110, 28, -10, -90), (100, 30, 20, -110), (120, 32, -40, -70)]),
    ]))
    return root, g


# ---------------------------------------------------------------- forest


def forest():
    name = 'Env_Forest'
    rnd = random.Random(77)
    g = Ground('env_forest', seed=5, hill_amp=36.0, hill_scale=40.0, ripple=1.2, ripple_scale=35.0, rise=45.0)
    road = [(-150, -42), (-90, -30), (-40, -24), (0, -22)] + EAST_ROAD
    g.road(road, 3.2, 10)
    cabins = [('CabinModel', -16, 24, 180), ('CabinModel', 13, 27, 200), ('CabinModel', -27, 2, 90)]
    tents = [('TentModel', 18, 4, -90), ('TentModel', 18, -4, -90), ('TentModel', 26, 8, -100), ('TentModel', 26, -1, -85)]
    for _, x, z, _ in cabins:
        g.pad(x, z, 6.5, 5)
    for _, x, z, _ in tents:
        g.pad(x, z, 4.5, 4)
    g.pad(0, 10, 22, 10)        # the clearing
    g.pad(SNIPER_TOWER[0], SNIPER_TOWER[1], 6, 6)
    g.pad(GUNNER_BUNKER[0], GUNNER_BUNKER[1], 8, 6)    # the bunker by the road
    g.pond(-42, 46, 13, 2.4)
    g.build()
    pl = Placer(g)

    root = O(name)
    root.comps.append(nav_static(True))
    root.add(settings(name, 'sky_forest', (0.46, 0.5, 0.5), (0.62, 0.7, 0.72), 0.006),
             sun((42, 30, 0), (1.0, 0.96, 0.88), 1.05))
    tf = terrain_file(g, [
        {'layer': 1, 'noise': {'scale': 18, 'threshold': 0.55, 'blend': 0.1}},
        {'layer': 2, 'noise': {'scale': 10, 'threshold': 0.7, 'blend': 0.06}},
        {'layer': 3, 'minSlope': 33, 'maxSlope': 90, 'slopeBlend': 6}], 4)
    root.add(terrain_object(g, tf, [('grass', (1, 1, 1), 5), ('forest_floor', (0.72, 0.82, 0.58), 6),
                                    ('dirt', (1, 1, 1), 6), ('rock', (1, 1, 1), 9)]))
    root.add(O('Roads', comps=[nav_static(True)], children=[road_strip('DirtRoad', road, 5.0, 'dirt_road', y=0.02)]))

    camp = O('Camp', comps=[nav_static(False)])
    for t, x, z, r in cabins + tents:
        camp.add(pl.put(t, x, z, r, y=0))
    # A split-rail fence round the camp's north side.
    for i in range(14):
        a = math.radians(-60 + i * 9)
        x, z = 34 * math.sin(a), 10 + 34 * math.cos(a)
        camp.add(pl.put('FenceSectionModel', x, z, math.degrees(a) + 90))
    for t, x, z, r in (('CrateModel', 5, 14, 10), ('CrateModel', 6.1, 14.3, -5), ('CrateSmallModel', 5.5, 15.2, 25),
                       ('BarrelExplosiveModel', -6, 16, 0), ('BarrelExplosiveModel', -5.4, 16.4, 0),
                       ('BarrelBlueModel', -6.2, 15.3, 0), ('AmmoBoxModel', 8, 2, 30), ('MedKitModel', 9, 2.6, 0),
                       ('JerryCansModel', 22, 12, 0), ('PalletStackModel', -10, -5, 15), ('TyreStackModel', -12, -7, 0),
                       ('FallenLogModel', -4, 4, 80), ('FallenLogModel', 3, -6, 10), ('StumpModel', 0, 2, 0),
                       ('StumpModel', 1.2, 3.5, 0), ('BottleModel', 0.05, 2.05, 0), ('GlassPanelModel', -14, 12, 90)):
        camp.add(pl.put(t, x, z, r, y=0.61 if t == 'BottleModel' else None))
    camp.add(O('Campfire', pos=[0, g.y(0, 8), 8], children=[
        cyl('Ash', 'soot', (0, 0.02, 0), 1.2, 0.04), sphere('Embers', 'pilot_flame', (0, 0.06, 0), (0.5, 0.12, 0.5), lo=True),
        cyl('Log_1', 'bark', (0, 0.12, 0), 0.14, 1.1, axis='x', rot=[0, 30, 0], seg='lo'),
        cyl('Log_2', 'bark', (0, 0.12, 0), 0.14, 1.1, axis='x', rot=[0, -40, 0], seg='lo')]))
    root.add(camp)

    posts = O('Posts')
    posts.add(pl.put('WatchtowerModel', *SNIPER_TOWER, name='SniperTower', y=0),
              pl.put('BunkerModel', *GUNNER_BUNKER, name='GunnerBunker', y=0),
              pl.put('SandbagNestModel', -20, -12, 200, name='Nest_West'))
    root.add(posts)

    cover = O('Cover', comps=[nav_static(False)])
    for x, z, yaw, kind in ((-35, -45, 10, 'sandbags'), (30, -40, -20, 'crates'), (60, 20, 90, 'barrels'),
                            (-60, -10, 60, 'barriers'), (35, 30, 0, 'depot'), (-20, 50, 120, 'sandbags'),
                            (-55, 25, 10, 'crates'), (70, -40, 0, 'barriers')):
        cover.add(cover_cluster(pl, rnd, x, z, yaw, kind))
    cover.add(pl.put('HumveeWreckModel', 78, -26, 80), pl.put('CarWreckModel', -70, -30, 20),
              pl.put('TankWreckModel', -80, 20, 300), pl.put('MineModel', 95, -19, 0), pl.put('MineModel', 100, -22, 0))
    root.add(cover)

    nature = O('Nature', comps=[nav_static(False)])
    nature.add(water('Pond', -42, -0.8, 46, (24, 24)))
    for i in range(10):
        a = i * 2 * math.pi / 10
        x, z = -42 + 12.5 * math.cos(a), 46 + 12.5 * math.sin(a)
        nature.add(O('Reeds_%d' % (i + 1), pos=[x, g.y(x, z), z], children=[
            cyl('Reed_%d' % k, 'leaves_pine', (0.25 * math.cos(k * 2.1), 0.6, 0.25 * math.sin(k * 2.1)), 0.05, 1.2,
                rot=[rnd.uniform(-8, 8), 0, rnd.uniform(-8, 8)], seg='lo') for k in range(5)]))

    def free(x, z):
        if math.hypot(x, z - 10) < 40 or math.hypot(x + 42, z - 46) < 17:
            return False
        if min(_seg(x, z, road[i], road[i + 1]) for i in range(len(road) - 1)) < 8:
            return False
        if _near_post(x, z):
            return False
        return g.slope(x, z) < 32

    trees = scatter(rnd, 260, 146, free, 6.5)
    for x, z in trees:
        far = max(abs(x), abs(z)) > 100
        t = rnd.choices(['TreePineModel', 'TreeOakModel', 'TreeBirchModel'], [5 if far else 3, 2 if far else 4, 1])[0]
        nature.add(pl.put(t, x, z, rnd.uniform(0, 360), scale=rnd.uniform(0.8, 1.3),
                          sink=0.3))
    for x, z in scatter(rnd, 80, 140, free, 4, trees):
        t = rnd.choice(['BushModel', 'BushModel', 'RockMossModel', 'FallenLogModel', 'StumpModel', 'RockModel'])
        nature.add(pl.put(t, x, z, rnd.uniform(0, 360), scale=rnd.uniform(0.7, 1.2), sink=0.1))
    for x, z in ((-30, 40), (-54, 38), (-50, 58), (-33, 56)):
        nature.add(pl.put('TreeBirchModel', x, z, rnd.uniform(0, 360), scale=rnd.uniform(0.9, 1.1),
                          sink=0.2))
    root.add(nature)

    def pt(x, z, yaw=0, up=0.0):
        return (x, g.y(x, z) + up, z, yaw)

    root.add(points_group([
        ('SpawningPoints', [pt(-60, 40), pt(-70, -5), pt(-40, -60), pt(20, -75), pt(70, -55), pt(80, 5),
                            pt(60, 55), pt(0, 70), pt(-75, 70), pt(35, 80)]),
        ('SniperSpawningPoints', [pt(-65, 60), pt(60, 70), pt(-80, -50), pt(85, -60)]),
        ('PlayerTdmPoints', [pt(5, -40), pt(-3, -38, 10), pt(12, -42, -10), pt(0, -45), pt(-10, -40)]),
        ('EnemyTdmPoints', [pt(0, 60, 180), pt(-40, 65, 150), pt(40, 60, 200), pt(-60, 30, 120), pt(60, 30, 240)]),
        ('SniperEnemyTdmPoints', [pt(-65, 60, 150), pt(60, 70, 200)]),
        ('ExplosionBarrelPoints', [pt(-6, 18), pt(10, -10), pt(-25, -15), pt(30, 20), pt(-15, 35)]),
        ('Gunners', [(GUNNER_BUNKER[0] + 0.1, 0.1, GUNNER_BUNKER[1], GUNNER_BUNKER[2])]),
        ('VehicleAttackPoints', [pt(100, -18, -90), pt(120, -14, -90), pt(90, -10, -100), pt(110, -24, -80)]),
        ('HelicopterAttackPoints', [(110, 28, -10, -90), (100, 30, 20, -110), (120, 32, -40, -70)]),
    ]))
    return root, g


def _seg(x, z, a, b):
    from terrain import seg_dist
    return seg_dist(x, z, a, b)


def _road_dist(x, z, pts):
    return min(_seg(x, z, pts[i], pts[i + 1]) for i in range(len(pts) - 1))


def _near_post(x, z):
    # Nothing grows or lies about right at a post, nor in its field of fire: the sniper must see
    # the ground in front of his tower and the gunner the road in front of his bunker.
    return (_in_sector(x, z, SNIPER_TOWER, 8, 70, 58) or _in_sector(x, z, GUNNER_BUNKER, 10, 80, 45) or
            math.hypot(x - SNIPER_TOWER[0], z - SNIPER_TOWER[1]) < 8 or
            math.hypot(x - GUNNER_BUNKER[0], z - GUNNER_BUNKER[1]) < 10)


def _in_sector(x, z, post, near, far, half_angle):
    # Within `half_angle` degrees of the way the post faces, between near and far.
    px, pz, yaw = post
    d = math.hypot(x - px, z - pz)
    if d > far:
        return False
    if d < near:
        return True
    bearing = math.degrees(math.atan2(x - px, z - pz))
    return abs((bearing - yaw + 180) % 360 - 180) <= half_angle


def models():
    d, gd = desert()
    f, gf = forest()
    return [d, f], {'Env_Desert': gd, 'Env_Forest': gf}
