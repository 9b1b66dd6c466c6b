"""Buildings, posts and plants the environments are built from; each is a template of its own too."""
import math
import random

import bunker_gun

from artlib import (O, box, box_collider, capsule, capsule_collider, cone, cyl, gable, nav_static, point,
                    ramp, set_layer, set_tag, solid, sphere, taper, torus)


def wall(name, length, height, thick, m, openings=(), pos=(0, 0, 0), rot_y=0, tag='Stone'):
    """A wall along local x from -length/2 to length/2, standing on y = 0, with rectangular gaps:
    openings are (centre x, width, bottom, top)."""
    g = O(name, pos=list(pos), rot=[0, rot_y, 0] if rot_y else None, tag=tag)
    ops = sorted(openings)
    x = -length / 2
    i = 0
    for cx, w, bottom, top in ops:
        left, right = cx - w / 2, cx + w / 2
        if left - x > 1e-3:
            g.add(solid(box('Piece_%d' % i, m, ((x + left) / 2, height / 2, 0), (left - x, height, thick), tag=tag)))
            i += 1
        if bottom > 1e-3:
            g.add(solid(box('Sill_%d' % i, m, (cx, bottom / 2, 0), (w, bottom, thick), tag=tag)))
            i += 1
        if height - top > 1e-3:
            g.add(solid(box('Lintel_%d' % i, m, (cx, (top + height) / 2, 0), (w, height - top, thick), tag=tag)))
            i += 1
        x = right
    if length / 2 - x > 1e-3:
        g.add(solid(box('Piece_%d' % i, m, ((x + length / 2) / 2, height / 2, 0), (length / 2 - x, height, thick),
                        tag=tag)))
    return g


def window_trim(name, pos, rot_y, w, h, thick, trim, shutters=None, glass=False):
    g = O(name, pos=list(pos), rot=[0, rot_y, 0] if rot_y else None)
    t = 0.07
    g.add(box('Top', trim, (0, h / 2 + t / 2, 0), (w + 2 * t, t, thick + 0.04)),
          box('Sill', trim, (0, -h / 2 - t / 2, 0.03), (w + 2 * t + 0.06, t, thick + 0.1)),
          box('Left', trim, (-w / 2 - t / 2, 0, 0), (t, h, thick + 0.04)),
          box('Right', trim, (w / 2 + t / 2, 0, 0), (t, h, thick + 0.04)))
    if glass:
        g.add(box('Glass', 'window_glass', (0, 0, 0), (w, h, 0.02)),
              box('Mullion', trim, (0, 0, 0), (0.04, h, 0.04)),
              box('Transom', trim, (0, 0, 0), (w, 0.04, 0.04)))
    if shutters:
        g.add(box('Shutter_L', shutters, (-w / 2 - t - w / 4, 0, thick / 2 + 0.03), (w / 2, h, 0.03)),
              box('Shutter_R', shutters, (w / 2 + t + w / 4, 0, thick / 2 + 0.03), (w / 2, h, 0.03)))
    return g


def floor(name, pos, size, m):
    f = box(name, m, pos, size)
    f.comps.append(box_collider())
    f.comps.append(nav_static(True))
    return f


def house_desert(name='HouseDesertModel', w=8.0, d=6.0, h=3.2, m='plaster', seed=1):
    rnd = random.Random(seed)
    t = 0.3
    house = O(name, tag='Stone')
    house.comps.append(nav_static(False))
    door, win = (0.0, 1.2, 0.0, 2.2), (1.0, 1.0, 2.0)
    front = [door, (-w / 4 - 0.3, win[0], win[1], win[2]), (w / 4 + 0.3, win[0], win[1], win[2])]
    back = [(-w / 4, win[0], win[1], win[2]), (w / 4, win[0], win[1], win[2])]
    side = [(0.0, win[0], win[1], win[2])]
    house.add(wall('Wall_Front', w, h, t, m, front, (0, 0, d / 2 - t / 2)),
              wall('Wall_Back', w, h, t, m, back, (0, 0, -d / 2 + t / 2)),
              wall('Wall_Left', d - 2 * t, h, t, m, side, (-w / 2 + t / 2, 0, 0), 90),
              wall('Wall_Right', d - 2 * t, h, t, m, [], (w / 2 - t / 2, 0, 0), 90))
    house.add(floor('Floor', (0, 0.05, 0), (w - 0.1, 0.1, d - 0.1), 'concrete_dark'))
    roof = O('Roof', pos=[0, h, 0])
    roof.add(solid(box('Slab', m, (0, 0.12, 0), (w + 0.3, 0.24, d + 0.3), tag='Stone')),
             box('Parapet_F', m, (0, 0.44, d / 2 + 0.05), (w + 0.3, 0.4, 0.2)),
             box('Parapet_B', m, (0, 0.44, -d / 2 - 0.05), (w + 0.3, 0.4, 0.2)),
             box('Parapet_L', m, (-w / 2 - 0.05, 0.44, 0), (0.2, 0.4, d + 0.1)),
             box('Parapet_R', m, (w / 2 + 0.05, 0.44, 0), (0.2, 0.4, d + 0.1)),
             cyl('WaterTank', 'fuel_white', (w / 4, 0.95, -d / 4), 1.0, 1.2),
             box('TankStand', 'gun_dark', (w / 4, 0.3, -d / 4), (1.1, 0.15, 1.1)))
    for i in range(4):
        roof.add(cyl('Beam_%d' % i, 'timber', (-w / 2 - 0.2, 0.05, -d / 2 + 1 + i * (d - 2) / 3), 0.14, 0.5,
                     axis='x', seg='lo'))
    house.add(roof)
    # Door frame, an open door, window trims and shutters.
    zf = d / 2 - t / 2
    house.add(box('DoorFrame_Top', 'timber', (0, 2.25, zf + 0.02), (1.4, 0.1, t + 0.06)),
              O('Door', pos=[-0.6, 0, zf + 0.1], rot=[0, -70, 0], children=[
                  box('Leaf', 'door_wood', (0.58, 1.08, 0), (1.14, 2.14, 0.06)),
                  box('Knob', 'gun_brass', (1.0, 1.05, 0.05), (0.05, 0.05, 0.05))]))
    shutter = rnd.choice(['door_green', 'door_wood', 'awning_blue'])
    for i, x in enumerate((-w / 4 - 0.3, w / 4 + 0.3)):
        house.add(window_trim('Window_F%d' % i, (x, 1.5, zf), 0, 1.0, 1.0, t, 'timber', shutter))
    for i, x in enumerate((-w / 4, w / 4)):
        house.add(window_trim('Window_B%d' % i, (x, 1.5, -zf), 180, 1.0, 1.0, t, 'timber'))
    house.add(window_trim('Window_L', (-w / 2 + t / 2, 1.5, 0), -90, 1.0, 1.0, t, 'timber', shutter))
    awning = rnd.choice(['awning_red', 'awning_blue', 'canvas_tan'])
    house.add(box('Awning', awning, (0, 2.55, d / 2 + 0.55), (2.2, 0.04, 1.2), rot=[-15, 0, 0]),
              cyl('AwningPole_L', 'timber', (-1.05, 1.25, d / 2 + 1.1), 0.06, 2.5, seg='lo'),
              cyl('AwningPole_R', 'timber', (1.05, 1.25, d / 2 + 1.1), 0.06, 2.5, seg='lo'))
    # Outside stair to the roof along the right wall.
    steps = 11
    stair = O('Stair', pos=[w / 2 + 0.55, 0, d / 2 - 0.6])
    for i in range(steps):
        stair.add(solid(box('Step_%d' % i, m, (0, (i + 1) * h / steps / 2, -i * 0.4),
                            (0.9, (i + 1) * h / steps, 0.42), tag='Stone')))
    house.add(stair)
    return house


def cabin(name='CabinModel', w=6.0, d=5.0, h=2.7):
    t = 0.2
    c = O(name, tag='Wood')
    c.comps.append(nav_static(False))
    win = (0.9, 1.0, 2.0)
    c.add(wall('Wall_Front', w, h, t, 'planks', [(0.0, 1.0, 0.0, 2.1), (-1.9, win[0], win[1], win[2]),
                                                 (1.9, win[0], win[1], win[2])], (0, 0, d / 2 - t / 2), tag='Wood'),
          wall('Wall_Back', w, h, t, 'planks', [(0.0, 1.2, win[1], win[2])], (0, 0, -d / 2 + t / 2), tag='Wood'),
          wall('Wall_Left', d - 2 * t, h, t, 'planks', [(0.0, win[0], win[1], win[2])], (-w / 2 + t / 2, 0, 0), 90,
               tag='Wood'),
          wall('Wall_Right', d - 2 * t, h, t, 'planks', [(0.0, win[0], win[1], win[2])], (w / 2 - t / 2, 0, 0), 90,
               tag='Wood'))
    # Corner logs.
    for x in (-1, 1):
        for z in (-1, 1):
            c.add(box('Corner_%d_%d' % (x, z), 'timber', (x * (w / 2 - 0.05), h / 2, z * (d / 2 - 0.05)),
                      (0.28, h, 0.28)))
    c.add(floor('Floor', (0, 0.06, 0), (w - 0.1, 0.12, d - 0.1), 'planks_dark'))
    roof = O('Roof', pos=[0, h, 0])
    roof.add(solid(gable('Gable', 'roof_shingle', (0, 0.9, 0), (w + 0.6, 1.8, d + 0.9)),
                   box_collider((0, -0.1, 0), (1, 0.8, 1))),
             box('Ridge', 'timber', (0, 1.82, 0), (w + 0.6, 0.1, 0.14)),
             box('Chimney', 'concrete_dark', (w / 4, 1.4, -d / 5), (0.6, 2.2, 0.6)),
             box('ChimneyCap', 'concrete', (w / 4, 2.55, -d / 5), (0.75, 0.1, 0.75)))
    c.add(roof)
    zf = d / 2
    for i, x in enumerate((-1.9, 1.9)):
        c.add(window_trim('Window_F%d' % i, (x, 1.5, zf - t / 2), 0, win[0], 1.0, t, 'timber', glass=True))
    c.add(window_trim('Window_L', (-w / 2 + t / 2, 1.5, 0), -90, win[0], 1.0, t, 'timber', glass=True),
          window_trim('Window_R', (w / 2 - t / 2, 1.5, 0), 90, win[0], 1.0, t, 'timber', glass=True),
          window_trim('Window_B', (0, 1.5, -zf + t / 2), 180, 1.2, 1.0, t, 'timber', glass=True))
    # Porch with a roof on two posts, and a half-open door.
    c.add(floor('Porch', (0, 0.1, zf + 0.8), (w, 0.2, 1.6), 'planks_dark'),
          box('PorchRoof', 'roof_shingle', (0, h - 0.05, zf + 0.85), (w + 0.2, 0.08, 1.8), rot=[-12, 0, 0]),
          cyl('PorchPost_L', 'timber', (-w / 2 + 0.2, h / 2, zf + 1.5), 0.16, h, seg='oct'),
          cyl('PorchPost_R', 'timber', (w / 2 - 0.2, h / 2, zf + 1.5), 0.16, h, seg='oct'),
          O('Door', pos=[-0.5, 0.12, zf - 0.05], rot=[0, -40, 0], children=[
              box('Leaf', 'door_green', (0.48, 1.0, 0), (0.94, 2.0, 0.05)),
              box('Knob', 'gun_brass', (0.85, 1.0, 0.04), (0.05, 0.05, 0.05))]),
          box('Firewood', 'bark', (w / 2 + 0.4, 0.45, -0.5), (0.6, 0.9, 2.0)))
    return c


def watchtower(name='WatchtowerModel', height=6.0, m='timber', tag='Wood'):
    t = O(name, tag=tag)
    t.comps.append(nav_static(False))
    half = 1.5
    for x in (-1, 1):
        for z in (-1, 1):
            t.add(solid(box('Leg_%d_%d' % (x, z), m, (x * half, height / 2, z * half), (0.24, height, 0.24), tag=tag)))
    # Cross bracing on the four sides.
    diag = math.degrees(math.atan2(height / 2, 2 * half))
    blen = math.hypot(height / 2, 2 * half)
    for side, (px, pz, ry) in {'F': (0, half, 0), 'B': (0, -half, 0), 'L': (-half, 0, 90), 'R': (half, 0, 90)}.items():
        for k, y in enumerate((height * 0.25, height * 0.75)):
            for sgn in (-1, 1):
                t.add(box('Brace_%s_%d_%d' % (side, k, sgn), m, (px, y, pz), (blen, 0.1, 0.1),
                          rot=[0, ry, sgn * diag]))
    deck = O('Deck', pos=[0, height, 0])
    deck.add(solid(box('Floor', 'planks_dark', (0, 0.08, 0), (2 * half + 0.6, 0.16, 2 * half + 0.6), tag='Wood')))
    rail_h = 1.05
    for nm, pos, size in (('Rail_F', (0, 0.16 + rail_h / 2, half + 0.27), (2 * half + 0.6, rail_h, 0.06)),
                          ('Rail_L', (-half - 0.27, 0.16 + rail_h / 2, 0), (0.06, rail_h, 2 * half + 0.6)),
                          ('Rail_R', (half + 0.27, 0.16 + rail_h / 2, 0), (0.06, rail_h, 2 * half + 0.6))):
        deck.add(solid(box(nm, 'planks', pos, size, tag='Wood')))
    deck.add(box('Rail_B', 'planks', (0.6, 0.16 + rail_h / 2, -half - 0.27), (2 * half - 0.6, rail_h, 0.06)))
    # Sandbags on the front rail for the sniper.
    for i in range(6):
        deck.add(O('Bag_%d' % i, pos=[-1.45 + i * 0.58, 0.16 + rail_h + 0.09, half + 0.22], children=[
            capsule('Bag', 'sandbag', (0, 0, 0), (0.18, 0.3), 0.56, axis='x')]))
    for x in (-1, 1):
        for z in (-1, 1):
            deck.add(box('RoofPost_%d_%d' % (x, z), m, (x * (half + 0.2), 1.25, z * (half + 0.2)), (0.14, 2.3, 0.14)))
    deck.add(box('Roof', 'roof_rust', (0, 2.45, 0), (2 * half + 1.2, 0.08, 2 * half + 1.2), rot=[6, 0, 0]))
    t.add(deck)
    # Ladder up the back.
    ladder = O('Ladder', pos=[-0.6, 0, -half - 0.55], rot=[-12, 0, 0])
    lh = height + 0.3
    ladder.add(box('Rail_L', m, (-0.25, lh / 2, 0), (0.08, lh, 0.08)),
               box('Rail_R', m, (0.25, lh / 2, 0), (0.08, lh, 0.08)))
    for i in range(int(lh / 0.35)):
        ladder.add(box('Rung_%d' % i, m, (0, 0.3 + i * 0.35, 0), (0.5, 0.05, 0.05)))
    t.add(ladder)
    t.add(point('SniperPost', (0, height + 0.16, 0)))
    return t


def bunker(name='BunkerModel'):
    b = O(name, tag='Stone')
    b.comps.append(nav_static(False))
    w, d, h, t = 6.0, 4.0, 2.4, 0.5
    # The firing slit runs from the gun's height to above a standing gunner's eyes, so that he sees
    # the road below and the helicopters above it.
    b.add(wall('Wall_Front', w, h, t, 'concrete', [(0.0, 3.6, 1.05, 2.15)], (0, 0, d / 2 - t / 2)),
          wall('Wall_Back', w, h, t, 'concrete', [(1.6, 1.0, 0.0, 2.0)], (0, 0, -d / 2 + t / 2)),
          wall('Wall_Left', d - 2 * t, h, t, 'concrete', [(0.0, 0.8, 1.1, 1.5)], (-w / 2 + t / 2, 0, 0), 90),
          wall('Wall_Right', d - 2 * t, h, t, 'concrete', [], (w / 2 - t / 2, 0, 0), 90))
    b.add(floor('Floor', (0, 0.05, 0), (w - 0.2, 0.1, d - 0.2), 'concrete_dark'))
    roof = O('Roof', pos=[0, h, 0])
    roof.add(solid(box('Slab', 'concrete', (0, 0.25, 0.2), (w + 0.8, 0.5, d + 1.2), tag='Stone')),
             box('Camo', 'canvas', (0, 0.52, 0.2), (w + 0.4, 0.04, d + 0.6), rot=[0, 3, 0]))
    for i in range(9):
        roof.add(O('Bag_%d' % i, pos=[-w / 2 + 0.2 + i * 0.7, 0.62, d / 2 + 0.55], children=[
            capsule('Bag', 'sandbag', (0, 0, 0), (0.2, 0.34), 0.62, axis='x')]))
    b.add(roof)
    # The machine gun on its tripod, and the post the gunner takes.
    b.add(bunker_gun.tripod_gun(d / 2 - 0.9))
    b.add(point('GunnerPost', (0, 0.1, d / 2 - 1.9)))
    b.add(O('Nest', template='SandbagNestModel', pos=[0, 0, 1.0]))
    return b


def tent(name='TentModel', m='canvas'):
    t = O(name, tag='Wood')
    t.comps.append(nav_static(False))
    t.add(solid(gable('Canvas', m, (0, 1.1, 0), (5.0, 2.2, 3.6), rot=[0, 90, 0]),
                box_collider((0, 0, 0), (1, 1, 1))),
          box('Flap', 'canvas_tan' if m == 'canvas' else 'canvas', (0, 0.7, 2.51), (0.9, 1.4, 0.02)),
          box('Doorway', 'dark_interior', (0, 0.6, 2.505), (0.7, 1.2, 0.01)),
          cyl('Pole_F', 'timber', (0, 1.25, 2.55), 0.06, 2.5, seg='lo'),
          cyl('Pole_B', 'timber', (0, 1.25, -2.55), 0.06, 2.5, seg='lo'))
    for i, (x, z) in enumerate(((-1.0, 3.3), (1.0, 3.3), (-1.0, -3.3), (1.0, -3.3))):
        t.add(box('Rope_%d' % i, 'rope', (x * 0.5, 1.25, z * 0.88), (0.02, 0.02, 1.6),
                  rot=[-50 if z > 0 else 50, 0, 0]))
    return t


# ---------------------------------------------------------------- plants and rocks


def tree_oak(name='TreeOakModel', seed=3, leaves='leaves_oak'):
    rnd = random.Random(seed)
    t = O(name, tag='Wood')
    trunk_h = 3.4
    t.add(taper('Trunk', 'bark', (0, trunk_h / 2, 0), 0.5, trunk_h),
          cyl('Branch_1', 'bark', (0.45, 2.9, 0.1), 0.16, 1.6, rot=[0, 0, -50], seg='lo'),
          cyl('Branch_2', 'bark', (-0.4, 3.1, -0.2), 0.14, 1.4, rot=[10, 0, 45], seg='lo'))
    crown = O('Crown', pos=[0, trunk_h + 1.3, 0])
    blobs = [(0, 0.3, 0, 3.6), (1.2, -0.2, 0.4, 2.6), (-1.1, -0.1, -0.3, 2.7), (0.2, 0.9, -0.8, 2.4),
             (-0.3, -0.3, 1.1, 2.4), (0.5, 1.3, 0.4, 2.0)]
    for i, (x, y, z, s) in enumerate(blobs):
        j = rnd.uniform(0.9, 1.1)
        crown.add(sphere('Leaves_%d' % i, leaves if i % 3 else 'leaves_light', (x, y, z),
                         (s * j, s * 0.8 * j, s * j), lo=True))
    t.add(crown)
    t.comps.append(capsule_collider((0, trunk_h / 2, 0), 0.28, trunk_h, 1))
    return t


def tree_pine(name='TreePineModel', height=9.0):
    t = O(name, tag='Wood')
    t.add(cyl('Trunk', 'bark', (0, height * 0.3, 0), 0.34, height * 0.6, seg='oct'))
    tiers = 5
    for i in range(tiers):
        f = i / (tiers - 1)
        d = 4.2 - 2.8 * f
        t.add(cone('Tier_%d' % i, 'leaves_pine', (0, 2.2 + f * (height - 3.6), 0), d, 2.6 - 0.6 * f))
    t.comps.append(capsule_collider((0, height * 0.3, 0), 0.22, height * 0.6, 1))
    return t


def tree_birch(name='TreeBirchModel'):
    t = O(name, tag='Wood')
    t.add(cyl('Trunk', 'bark_birch', (0, 3.0, 0), 0.26, 6.0, seg='oct'))
    for i in range(5):
        t.add(box('Mark_%d' % i, 'soot', (0, 0.8 + i * 1.1, 0.125), (0.08, 0.04, 0.02), rot=[0, i * 70, 0]))
    t.add(sphere('Crown_1', 'leaves_light', (0, 6.2, 0), (2.4, 3.0, 2.4), lo=True),
          sphere('Crown_2', 'leaves_light', (0.5, 5.0, 0.3), (1.8, 2.0, 1.8), lo=True),
          sphere('Crown_3', 'leaves_oak', (-0.5, 5.4, -0.4), (1.6, 2.0, 1.6), lo=True))
    t.comps.append(capsule_collider((0, 3.0, 0), 0.16, 6.0, 1))
    return t


def palm(name='PalmTreeModel', seed=7):
    rnd = random.Random(seed)
    p = O(name, tag='Wood')
    seg, seg_len = 7, 1.05
    x = y = 0.0
    lean = 0.0
    for i in range(seg):
        lean += 3.0
        rad = math.radians(lean)
        cx, cy = x + math.sin(rad) * seg_len / 2, y + math.cos(rad) * seg_len / 2
        p.add(cyl('Trunk_%d' % i, 'bark_palm', (0, cy, cx), 0.36 - i * 0.025, seg_len + 0.08,
                  rot=[lean, 0, 0], seg='oct'))
        x += math.sin(rad) * seg_len
        y += math.cos(rad) * seg_len
    top = O('Crown', pos=[0, y, x])
    for i in range(8):
        a = i * 45 + rnd.uniform(-10, 10)
        frond = O('Frond_%d' % i, rot=[0, a, 0])
        frond.add(box('Leaf', 'leaves_palm', (0, -0.35, 1.4), (0.7, 0.04, 2.9), rot=[28 + rnd.uniform(-8, 8), 0, 0]))
        top.add(frond)
    for i in range(3):
        a = math.radians(i * 120)
        top.add(sphere('Coconut_%d' % i, 'bark_palm', (0.22 * math.cos(a), -0.2, 0.22 * math.sin(a)), 0.22, lo=True))
    p.add(top)
    p.comps.append(capsule_collider((0, y / 2, x / 2), 0.3, y, 1))
    return p


def dead_tree(name='DeadTreeModel'):
    t = O(name, tag='Wood')
    t.add(taper('Trunk', 'bark', (0, 1.6, 0), 0.42, 3.2),
          cyl('Branch_1', 'bark', (0.5, 3.0, 0), 0.14, 1.8, rot=[0, 0, -40], seg='lo'),
          cyl('Branch_2', 'bark', (-0.45, 3.3, 0.2), 0.12, 1.6, rot=[15, 0, 35], seg='lo'),
          cyl('Branch_3', 'bark', (0.05, 3.5, -0.5), 0.1, 1.3, rot=[-35, 0, 0], seg='lo'),
          cyl('Twig_1', 'bark', (1.05, 3.9, 0), 0.06, 0.8, rot=[0, 0, 10], seg='lo'))
    t.comps.append(capsule_collider((0, 1.6, 0), 0.22, 3.2, 1))
    return t


def bush(name='BushModel', seed=5, m='leaves_oak', alt='leaves_light'):
    rnd = random.Random(seed)
    b = O(name, tag='Wood')
    for i in range(4):
        s = rnd.uniform(0.9, 1.4)
        b.add(sphere('Leaves_%d' % i, m if i % 2 else alt,
                     (rnd.uniform(-0.5, 0.5), s * 0.35, rnd.uniform(-0.5, 0.5)), (s * 1.2, s * 0.8, s * 1.2), lo=True))
    return b


def cactus(name='CactusModel'):
    c = O(name, tag='Wood')
    c.add(capsule('Stem', 'cactus', (0, 1.1, 0), 0.45, 2.2),
          capsule('ArmL_Out', 'cactus', (-0.4, 1.0, 0), 0.26, 0.55, axis='x'),
          capsule('ArmL_Up', 'cactus', (-0.62, 1.35, 0), 0.26, 0.8),
          capsule('ArmR_Out', 'cactus', (0.35, 1.4, 0), 0.24, 0.45, axis='x'),
          capsule('ArmR_Up', 'cactus', (0.52, 1.7, 0), 0.24, 0.65))
    c.comps.append(capsule_collider((0, 1.1, 0), 0.25, 2.2, 1))
    return c


def rock(name, m, seed, size=2.0):
    rnd = random.Random(seed)
    r = O(name, tag='Stone')
    n = rnd.randint(2, 4)
    for i in range(n):
        s = size * rnd.uniform(0.55, 1.0) * (1.0 if i == 0 else 0.7)
        x, z = (0, 0) if i == 0 else (rnd.uniform(-0.6, 0.6) * size, rnd.uniform(-0.6, 0.6) * size)
        r.add(sphere('Stone_%d' % i, m, (x, s * 0.25, z), (s * rnd.uniform(1.0, 1.4), s * rnd.uniform(0.6, 0.9),
                                                             s * rnd.uniform(0.9, 1.3)),
                     rot=[rnd.uniform(-10, 10), rnd.uniform(0, 360), rnd.uniform(-10, 10)], lo=True))
    r.comps.append(box_collider((0, size * 0.3, 0), (size * 1.2, size * 0.6, size * 1.1)))
    return r


def log(name='FallenLogModel'):
    g = O(name, tag='Wood')
    g.add(cyl('Log', 'bark', (0, 0.32, 0), 0.64, 4.0, axis='x', seg='oct'),
          cyl('End_L', 'crate_frame', (-2.005, 0.32, 0), 0.58, 0.02, axis='x', seg='oct'),
          cyl('End_R', 'crate_frame', (2.005, 0.32, 0), 0.58, 0.02, axis='x', seg='oct'),
          cyl('Stub', 'bark', (0.8, 0.6, 0.25), 0.16, 0.5, rot=[40, 0, 0], seg='lo'))
    g.comps.append(box_collider((0, 0.32, 0), (4.0, 0.64, 0.64)))
    return g


def stump(name='StumpModel'):
    s = O(name, tag='Wood')
    s.add(taper('Stump', 'bark', (0, 0.3, 0), 0.7, 0.6), cyl('Top', 'crate_frame', (0, 0.605, 0), 0.42, 0.01))
    s.comps.append(capsule_collider((0, 0.3, 0), 0.35, 0.7, 1))
    return s


def models():
    return [house_desert(), house_desert('HouseDesertLargeModel', 11.0, 7.0, 3.4, 'plaster_white', seed=2),
            cabin(), watchtower(), bunker(), tent(), tent('TentTanModel', 'canvas_tan'),
            tree_oak(), tree_pine(), tree_birch(), palm(), dead_tree(), bush(), bush('BushDryModel', 9, 'leaves_dry', 'leaves_dry_light'),
            cactus(), rock('RockModel', 'rock_grey', 11), rock('RockMossModel', 'rock_moss', 12, 2.4),
            rock('RockDesertModel', 'rock_desert', 13, 2.6), rock('BoulderDesertModel', 'rock_desert', 14, 4.5),
            log(), stump()]
