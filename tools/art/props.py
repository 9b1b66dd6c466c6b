"""Props: crates, barrels, sandbags, barriers, the mine, breakables, pickups and other cover."""
import math

from artlib import (O, box, box_collider, capsule, capsule_collider, cyl, ramp, set_layer, set_tag, sphere,
                    sphere_collider, torus)

PROP_LAYER = 0
BREAKABLE_LAYER = 1


def crate(name='CrateModel', size=1.0, m='crate_wood', frame='crate_frame'):
    c = O(name, tag='Wood')
    h = size / 2
    c.add(box('Box', m, (0, h, 0), (size * 0.96, size * 0.96, size * 0.96)))
    e = size * 0.07
    # Frame battens along every edge.
    for x in (-1, 1):
        for z in (-1, 1):
            c.add(box('Post_%d_%d' % (x, z), frame, (x * (h - e / 2), h, z * (h - e / 2)), (e, size, e)))
    for y in (-1, 1):
        for x in (-1, 1):
            c.add(box('RailZ_%d_%d' % (y, x), frame, (x * (h - e / 2), h + y * (h - e / 2), 0), (e, e, size)))
        for z in (-1, 1):
            c.add(box('RailX_%d_%d' % (y, z), frame, (0, h + y * (h - e / 2), z * (h - e / 2)), (size, e, e)))
    # Diagonal braces on the sides, a stencil on the front.
    for z in (-1, 1):
        c.add(box('Brace_%d' % z, frame, (0, h, z * (h - 0.005)), (size * 1.2, e * 0.8, 0.02), rot=[0, 0, 45]))
    c.add(box('Stencil', 'stencil', (h + 0.001, h, 0), (0.004, size * 0.16, size * 0.5)))
    c.comps.append(box_collider((0, h, 0), (size, size, size)))
    return c


def barrel(name, paint, explosive):
    b = O(name, tag='Metal')
    # The detonation hides the first child: the whole visible barrel sits under it.
    model = O('Model')
    model.add(cyl('Drum', paint, (0, 0.45, 0), 0.58, 0.88),
              cyl('TopRim', 'barrel_rim', (0, 0.885, 0), 0.6, 0.03),
              cyl('BottomRim', 'barrel_rim', (0, 0.015, 0), 0.6, 0.03),
              cyl('Rib_1', paint, (0, 0.3, 0), 0.605, 0.03),
              cyl('Rib_2', paint, (0, 0.6, 0), 0.605, 0.03),
              cyl('Bung', 'barrel_rim', (0.16, 0.9, 0.1), 0.06, 0.02))
    if explosive:
        model.add(box('Label', 'hazard_yellow', (0, 0.45, 0.291), (0.26, 0.26, 0.01), rot=[0, 0, 45]),
                  box('LabelMark', 'stencil', (0, 0.45, 0.297), (0.05, 0.14, 0.005)),
                  cyl('Band', 'hazard_yellow', (0, 0.72, 0), 0.595, 0.06))
    b.add(model)
    b.comps.append(box_collider((0, 0.45, 0), (0.6, 0.9, 0.6)))
    return b


def _bag(name, pos, rot_y, m):
    # A filled bag: a flattened capsule lying along x with a tied-off end.
    g = O(name, pos=list(pos), rot=[0, rot_y, 0] if rot_y else None)
    g.add(capsule('Bag', m, (0, 0, 0), (0.2, 0.34), 0.62, axis='x'),
          sphere('Tie', m, (0.33, 0.0, 0), (0.06, 0.12, 0.12), lo=True))
    return g


def sandbag_wall(name='SandbagsModel', length=2.4, rows=3):
    w = O(name, tag='Dirt')
    n = int(round(length / 0.6))
    for r in range(rows):
        off = 0.3 if r % 2 else 0
        count = n - (1 if r % 2 else 0)
        for i in range(count):
            x = -length / 2 + 0.3 + off + i * 0.6
            m = 'sandbag_dark' if (i + r) % 3 == 0 else 'sandbag'
            w.add(_bag('Bag_%d_%d' % (r, i), (x, 0.1 + r * 0.19, 0), 0, m))
    w.comps.append(box_collider((0, rows * 0.19 / 2 + 0.02, 0), (length, rows * 0.19 + 0.04, 0.36)))
    return w


def sandbag_nest(name='SandbagNestModel', radius=1.8, rows=4, arc=200):
    """A ring of bags open at the back: a machine-gun nest."""
    w = O(name, tag='Dirt')
    circ = 2 * math.pi * radius * arc / 360
    n = int(circ / 0.6)
    for r in range(rows):
        for i in range(n):
            t = (i + (0.5 if r % 2 else 0)) / n
            if t > 1:
                continue
            a = math.radians(-arc / 2 + t * arc)
            x, z = radius * math.sin(a), radius * math.cos(a)
            m = 'sandbag_dark' if (i + r) % 3 == 0 else 'sandbag'
            w.add(_bag('Bag_%d_%d' % (r, i), (x, 0.1 + r * 0.19, z), math.degrees(a), m))
    # The ring's colliders: one box per stretch of wall.
    seg = 5
    parts = O('Colliders')
    for i in range(seg):
        a = math.radians(-arc / 2 + (i + 0.5) * arc / seg)
        parts.add(O('Wall_%d' % i, pos=[radius * math.sin(a), rows * 0.095, radius * math.cos(a)],
                    rot=[0, math.degrees(a), 0],
                    comps=[box_collider((0, 0, 0), (2 * radius * math.sin(math.radians(arc / seg / 2)) + 0.3,
                                                      rows * 0.19, 0.36))]))
    w.add(parts)
    return w


def concrete_barrier(name='ConcreteBarrierModel'):
    b = O(name, tag='Stone')
    b.add(box('Base', 'barrier', (0, 0.12, 0), (3.0, 0.24, 0.62)),
          ramp('Slope_F', 'barrier', (0, 0.42, 0.18), (3.0, 0.36, 0.26), rot=[0, 0, 0]),
          ramp('Slope_B', 'barrier', (0, 0.42, -0.18), (3.0, 0.36, 0.26), rot=[0, 180, 0]),
          box('Core', 'barrier', (0, 0.5, 0), (3.0, 0.52, 0.12)),
          box('Top', 'barrier', (0, 0.84, 0), (3.0, 0.16, 0.2)),
          box('Stripe_1', 'hazard_yellow', (-1.0, 0.55, 0.253), (0.35, 0.12, 0.01), rot=[-55, 0, 0]),
          box('Stripe_2', 'hazard_yellow', (1.0, 0.55, 0.253), (0.35, 0.12, 0.01), rot=[-55, 0, 0]),
          box('LiftSlot', 'concrete_dark', (0, 0.06, 0), (0.5, 0.08, 0.64)))
    b.comps.append(box_collider((0, 0.46, 0), (3.0, 0.92, 0.62)))
    return b


def mine(name='MineModel'):
    m = O(name, tag='Metal')
    m.add(cyl('Casing', 'mine', (0, 0.04, 0), 0.3, 0.08),
          cyl('Rim', 'mine_dark', (0, 0.08, 0), 0.26, 0.015),
          cyl('Plate', 'mine_dark', (0, 0.09, 0), 0.12, 0.02),
          cyl('Fuse', 'gun_brass', (0, 0.105, 0), 0.04, 0.015, seg='hex'),
          box('Handle', 'mine_dark', (0.16, 0.05, 0), (0.03, 0.02, 0.08)))
    m.comps.append(box_collider((0, 0.05, 0), (0.3, 0.1, 0.3)))
    # The trigger sphere whose radius is the blast's reach.
    m.add(O('TriggerRadius', pos=[0, 0.05, 0], comps=[sphere_collider((0, 0, 0), 1.2, trigger=True)]))
    return m


def fence_piece(name='FenceSectionModel'):
    f = O(name, tag='Wood')
    f.add(box('Post_L', 'timber', (-0.95, 0.6, 0), (0.1, 1.2, 0.1)),
          box('Post_R', 'timber', (0.95, 0.6, 0), (0.1, 1.2, 0.1)),
          box('Rail_Top', 'fence_wood', (0, 0.95, 0.06), (2.0, 0.1, 0.04)),
          box('Rail_Bottom', 'fence_wood', (0, 0.3, 0.06), (2.0, 0.1, 0.04)))
    for i in range(8):
        x = -0.8 + i * 0.23
        f.add(box('Picket_%d' % i, 'fence_wood', (x, 0.55 + (0.03 if i % 2 else 0), 0.1), (0.12, 1.05, 0.025)))
    f.comps.append(box_collider((0, 0.6, 0.05), (2.0, 1.2, 0.2)))
    return f


def bottle(name='BottleModel'):
    b = O(name, tag='Glass')
    b.add(cyl('Body', 'bottle_glass', (0, 0.09, 0), 0.075, 0.18, seg='lo'),
          cyl('Shoulder', 'bottle_glass', (0, 0.19, 0), 0.06, 0.02, seg='lo'),
          cyl('Neck', 'bottle_glass', (0, 0.235, 0), 0.028, 0.07, seg='lo'),
          cyl('Cork', 'cork', (0, 0.275, 0), 0.026, 0.02, seg='lo'),
          box('Label', 'canvas_tan', (0, 0.09, 0.036), (0.06, 0.07, 0.008)))
    b.comps.append(box_collider((0, 0.14, 0), (0.08, 0.28, 0.08)))
    return b


def glass_panel(name='GlassPanelModel'):
    g = O(name, tag='Glass')
    g.add(box('Pane', 'window_glass', (0, 1.0, 0), (1.2, 1.4, 0.02)),
          box('Frame_Top', 'timber', (0, 1.72, 0), (1.32, 0.06, 0.06)),
          box('Frame_Bottom', 'timber', (0, 0.28, 0), (1.32, 0.06, 0.06)),
          box('Frame_L', 'timber', (-0.63, 1.0, 0), (0.06, 1.5, 0.06)),
          box('Frame_R', 'timber', (0.63, 1.0, 0), (0.06, 1.5, 0.06)),
          box('Foot_L', 'timber', (-0.63, 0.125, 0), (0.08, 0.25, 0.4)),
          box('Foot_R', 'timber', (0.63, 0.125, 0), (0.08, 0.25, 0.4)))
    g.comps.append(box_collider((0, 1.0, 0), (1.2, 1.4, 0.05)))
    return g


def ammo_box(name='AmmoBoxModel'):
    a = O(name, tag='Metal')
    a.add(box('Can', 'ammo_olive', (0, 0.15, 0), (0.5, 0.3, 0.26)),
          box('Lid', 'ammo_olive', (0, 0.31, 0), (0.52, 0.03, 0.27)),
          box('Handle', 'gun_dark', (0, 0.34, 0), (0.2, 0.025, 0.04)),
          box('Latch', 'gun_dark', (0.262, 0.25, 0), (0.01, 0.08, 0.06)),
          box('Stripe', 'hazard_yellow', (0, 0.17, 0.131), (0.44, 0.04, 0.004)),
          box('Stencil', 'stencil', (0, 0.1, 0.131), (0.3, 0.04, 0.004)))
    a.comps.append(box_collider((0, 0.17, 0), (0.52, 0.34, 0.27)))
    return a


def med_kit(name='MedKitModel'):
    m = O(name)
    m.add(box('Case', 'medkit_white', (0, 0.12, 0), (0.46, 0.24, 0.16)),
          box('Lid', 'medkit_white', (0, 0.245, 0), (0.47, 0.02, 0.165)),
          box('CrossV', 'medkit_red', (0, 0.13, 0.081), (0.06, 0.16, 0.004)),
          box('CrossH', 'medkit_red', (0, 0.13, 0.081), (0.16, 0.06, 0.004)),
          box('CrossTopV', 'medkit_red', (0, 0.256, 0), (0.06, 0.004, 0.13)),
          box('CrossTopH', 'medkit_red', (0, 0.256, 0), (0.13, 0.004, 0.06)),
          box('Handle', 'gun_dark', (0, 0.275, 0), (0.16, 0.03, 0.03)),
          box('Band', 'medkit_red', (0, 0.02, 0), (0.47, 0.04, 0.165)))
    m.comps.append(box_collider((0, 0.13, 0), (0.47, 0.26, 0.17)))
    return m


def fuel_tank(name='FuelTankModel'):
    f = O(name, tag='Metal')
    model = O('Model')
    model.add(capsule('Tank', 'fuel_white', (0, 1.3, 0), 1.6, 4.2, axis='x'),
              cyl('Band_1', 'fuel_green', (-1.0, 1.3, 0), 1.63, 0.12, axis='x'),
              cyl('Band_2', 'fuel_green', (1.0, 1.3, 0), 1.63, 0.12, axis='x'),
              box('Saddle_L', 'concrete_dark', (-1.1, 0.35, 0), (0.3, 0.7, 1.3)),
              box('Saddle_R', 'concrete_dark', (1.1, 0.35, 0), (0.3, 0.7, 1.3)),
              cyl('Hatch', 'barrel_rim', (0, 2.12, 0), 0.5, 0.1),
              cyl('Pipe', 'barrel_rim', (1.6, 0.9, 0.5), 0.1, 0.9),
              box('Valve', 'medkit_red', (1.6, 0.45, 0.5), (0.2, 0.08, 0.2)),
              box('Warning', 'hazard_yellow', (0, 1.3, 0.805), (0.6, 0.4, 0.01)),
              box('WarningMark', 'stencil', (0, 1.3, 0.81), (0.08, 0.25, 0.005)),
              box('Ladder_L', 'gun_dark', (-0.25, 1.2, 0.82), (0.04, 1.9, 0.04)),
              box('Ladder_R', 'gun_dark', (0.25, 1.2, 0.82), (0.04, 1.9, 0.04)))
    for i in range(5):
        model.add(box('Rung_%d' % i, 'gun_dark', (0, 0.5 + i * 0.35, 0.82), (0.5, 0.03, 0.03)))
    f.add(model)
    f.comps.append(box_collider((0, 1.05, 0), (4.2, 2.1, 1.6)))
    return f


def tyre_stack(name='TyreStackModel', count=4):
    t = O(name)
    for i in range(count):
        t.add(torus('Tyre_%d' % (i + 1), 'tyre', (0.03 * ((i % 2) * 2 - 1), 0.13 + i * 0.25, 0.02 * (i % 3 - 1)),
                    0.8, 0.26, rot=[0, i * 23, 0]))
    t.comps.append(capsule_collider((0, count * 0.125, 0), 0.4, count * 0.25, 1))
    return t


def car_wreck(name='CarWreckModel'):
    c = O(name, tag='Metal')
    c.add(box('Body', 'burnt_rust', (0, 0.55, 0), (1.75, 0.5, 4.1)),
          box('Hood', 'burnt_rust', (0, 0.83, 1.45), (1.7, 0.08, 1.1), rot=[-4, 0, 0]),
          box('Trunk', 'burnt', (0, 0.83, -1.75), (1.7, 0.06, 0.6)),
          box('Bumper', 'soot', (0, 0.45, 2.07), (1.8, 0.18, 0.1)),
          box('Roof', 'burnt', (0, 1.33, -0.3), (1.55, 0.06, 1.6), rot=[0, 0, 3]),
          box('Interior', 'soot', (0, 0.86, -0.25), (1.6, 0.14, 1.9)),
          box('Seat_F', 'soot', (0, 1.0, 0.1), (1.4, 0.3, 0.3)),
          box('Seat_R', 'soot', (0, 1.0, -0.8), (1.4, 0.3, 0.35)))
    for i, (x, z) in enumerate(((-0.76, 0.5), (0.76, 0.5), (-0.76, -1.08), (0.76, -1.08), (-0.76, -0.3),
                                (0.76, -0.3))):
        c.add(box('Pillar_%d' % (i + 1), 'burnt', (x, 1.1, z), (0.07, 0.46, 0.08), rot=[-18 if z > 0.4 else 0, 0, 0]))
    for n, x, z in (('FL', -0.78, 1.3), ('FR', 0.78, 1.3), ('RL', -0.78, -1.3), ('RR', 0.78, -1.3)):
        c.add(torus('Rim_' + n, 'burnt', (x, 0.3, z), 0.55, 0.18, axis='x'))
    c.comps.append(box_collider((0, 0.65, 0), (1.8, 1.3, 4.2)))
    return c


def pallet_stack(name='PalletStackModel'):
    p = O(name, tag='Wood')
    for i in range(3):
        y = 0.07 + i * 0.15
        for j in range(5):
            p.add(box('Board_%d_%d' % (i, j), 'fence_wood', (-0.5 + j * 0.25, y + 0.05, 0), (0.18, 0.03, 1.2)))
        for j in range(3):
            p.add(box('Block_%d_%d' % (i, j), 'timber', (0, y - 0.02, -0.5 + j * 0.5), (1.2, 0.1, 0.12)))
    p.add(box('Load', 'canvas', (0, 0.72, 0), (1.1, 0.5, 1.1)))
    p.comps.append(box_collider((0, 0.5, 0), (1.2, 1.0, 1.2)))
    return p


def jerry_cans(name='JerryCansModel'):
    j = O(name, tag='Metal')
    for i, (x, z, r) in enumerate(((-0.2, 0, 5), (0.12, 0.02, -8), (0.0, 0.32, 90))):
        can = O('Can_%d' % (i + 1), pos=[x, 0.24 if i < 2 else 0.08, z], rot=[0, r, 90 if i == 2 else 0])
        can.add(box('Body', 'fuel_green', (0, 0, 0), (0.17, 0.46, 0.34)),
                box('Handle', 'gun_dark', (0, 0.25, -0.05), (0.15, 0.04, 0.16)),
                cyl('Spout', 'gun_dark', (0, 0.25, 0.1), 0.05, 0.06))
        j.add(can)
    j.comps.append(box_collider((0, 0.24, 0.1), (0.6, 0.48, 0.6)))
    return j


def models():
    out = [crate(), crate('CrateSmallModel', 0.6), barrel('BarrelExplosiveModel', 'barrel_red', True),
           barrel('BarrelBlueModel', 'barrel_blue', False), sandbag_wall(), sandbag_nest(), concrete_barrier(),
           mine(), fence_piece(), bottle(), glass_panel(), ammo_box(), med_kit(), fuel_tank(), tyre_stack(),
           car_wreck(), pallet_stack(), jerry_cans()]
    for o in out:
        if o.tag:
            set_tag(o, o.tag)
        set_layer(o, BREAKABLE_LAYER if o.name in ('FenceSectionModel', 'BottleModel', 'GlassPanelModel')
                  else PROP_LAYER)
    return out
