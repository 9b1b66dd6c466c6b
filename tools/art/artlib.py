"""Building blocks of the primitive art: objects, shapes, colliders, the shared meshes, textures and materials, and the file writer."""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
ASSETS = os.path.join(ROOT, 'assets')

# ---------------------------------------------------------------- numbers and files


def tidy(v):
    """Rounds floats so the files don't carry binary noise; whole numbers are written without a fraction."""
    if isinstance(v, float):
        v = round(v, 4)
        if v == int(v):
            return int(v)
        return v
    if isinstance(v, list):
        return [tidy(x) for x in v]
    if isinstance(v, tuple):
        return [tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: tidy(x) for k, x in v.items()}
    return v


def dumps(v):
    return json.dumps(tidy(v), ensure_ascii=False, separators=(', ', ': '))


WRITTEN = []


def write_text(rel, text, out_dir=None):
    path = os.path.join(out_dir or ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    WRITTEN.append(rel)


def write_json(rel, value, out_dir=None):
    write_text(rel, dumps(value) + '\n', out_dir)


# ---------------------------------------------------------------- objects


class O:
    """One object of a scene or template: name, placement, components and children."""

    def __init__(self, name, pos=None, rot=None, scale=None, tag=None, layer=None, active=None,
                 comps=None, children=None, template=None):
        self.name = name
        self.pos = pos
        self.rot = rot
        self.scale = scale
        self.tag = tag
        self.layer = layer
        self.active = active
        self.comps = list(comps or [])
        self.children = list(children or [])
        self.template = template

    def add(self, *children):
        for c in children:
            if c is None:
                continue
            if isinstance(c, (list, tuple)):
                self.add(*c)
            else:
                self.children.append(c)
        return self

    def comp(self, ctype, **fields):
        d = {'type': ctype}
        d.update(fields)
        self.comps.append(d)
        return self

    def find(self, path):
        node = self
        for part in path.split('/'):
            node = next((c for c in node.children if c.name == part), None)
            if node is None:
                return None
        return node

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()

    def head(self):
        d = {}
        if self.template:
            d['template'] = self.template
        d['name'] = self.name
        if self.tag:
            d['tag'] = self.tag
        if self.layer:
            d['layer'] = self.layer
        if self.active is not None:
            d['active'] = self.active
        if self.pos is not None and any(abs(x) > 1e-9 for x in self.pos):
            d['position'] = list(self.pos)
        if self.rot is not None and any(abs(x) > 1e-9 for x in self.rot):
            d['rotation'] = list(self.rot)
        if self.scale is not None and any(abs(x - 1) > 1e-9 for x in self.scale):
            d['scale'] = list(self.scale)
        if self.comps:
            d['components'] = self.comps
        return d

    def text(self, indent=0):
        pad = '  ' * indent
        body = dumps(self.head())
        if not self.children:
            return pad + body
        kids = ',\n'.join(c.text(indent + 1) for c in self.children)
        return pad + body[:-1] + ', "children": [\n' + kids + ']}'


def set_layer(root, layer):
    for o in root.walk():
        o.layer = layer


def set_tag(root, tag, only_untagged=True):
    for o in root.walk():
        if not only_untagged or not o.tag:
            o.tag = tag


def write_template(obj, out_dir=None):
    write_text('prefabs/%s.json' % obj.name, obj.text() + '\n', out_dir)


def write_scene(name, objects, out_dir=None):
    text = '{"objects": [\n' + ',\n'.join(o.text(1) for o in objects) + ']}\n'
    write_text('scenes/%s.json' % name, text, out_dir)


def ref(path):
    return {'ref': path}


# ---------------------------------------------------------------- meshes

MESH_DIR = 'meshes/art/'
MESHES = {}  # name -> (relative path, description or obj text)


def mesh_path(name):
    return MESH_DIR + name + ('.obj' if MESHES[name][1].startswith('#') else '.json')


def _primitive(name, desc):
    MESHES[name] = (name, json.dumps(desc))


_primitive('box', {'primitive': 'box', 'size': [1, 1, 1]})
_primitive('sphere', {'primitive': 'sphere', 'radius': 0.5, 'segments': 20, 'rings': 14})
_primitive('sphere_lo', {'primitive': 'sphere', 'radius': 0.5, 'segments': 10, 'rings': 7})
_primitive('cylinder', {'primitive': 'cylinder', 'radius': 0.5, 'height': 1, 'segments': 20})
_primitive('cylinder_lo', {'primitive': 'cylinder', 'radius': 0.5, 'height': 1, 'segments': 10})
_primitive('cylinder_hex', {'primitive': 'cylinder', 'radius': 0.5, 'height': 1, 'segments': 6})
_primitive('cylinder_oct', {'primitive': 'cylinder', 'radius': 0.5, 'height': 1, 'segments': 8})
_primitive('capsule', {'primitive': 'capsule', 'radius': 0.5, 'height': 2, 'segments': 16})
_primitive('capsule3', {'primitive': 'capsule', 'radius': 0.5, 'height': 3, 'segments': 16})
_primitive('capsule5', {'primitive': 'capsule', 'radius': 0.5, 'height': 5, 'segments': 16})
_primitive('quad', {'primitive': 'quad', 'size': 1})
_primitive('plane', {'primitive': 'plane', 'size': 10, 'subdivisions': 4})

CAPSULE_ASPECTS = [(2.0, 'capsule'), (3.0, 'capsule3'), (5.0, 'capsule5')]


class ObjWriter:
    """Triangles in the game's space (left-handed, wound so the cross product points out), written
    as a right-handed .obj the way modelling tools write them: the loader flips z back and the
    corner order with it."""

    def __init__(self, comment):
        self.comment = comment
        self.v, self.vn, self.vt, self.f = [], [], [], []

    def tri(self, a, b, c, n=None, uv=((0, 0), (1, 0), (1, 1)), normals=None):
        if n is None:
            n = norm(cross(sub(b, a), sub(c, a)))
        # Keep the winding facing the normal it is meant to face.
        if dot(cross(sub(b, a), sub(c, a)), n) < 0:
            b, c = c, b
            uv = (uv[0], uv[2], uv[1])
            if normals:
                normals = (normals[0], normals[2], normals[1])
        idx = []
        for i, p in enumerate((a, b, c)):
            self.v.append(p)
            self.vt.append(uv[i])
            self.vn.append(normals[i] if normals else n)
            idx.append(len(self.v))
        self.f.append(idx)

    def quad(self, a, b, c, d, n=None):
        if n is None:
            n = norm(cross(sub(b, a), sub(c, a)))
        self.tri(a, b, c, n, ((0, 0), (1, 0), (1, 1)))
        self.tri(a, c, d, n, ((0, 0), (1, 1), (0, 1)))

    def text(self):
        out = ['# ' + self.comment]
        out += ['v %.5f %.5f %.5f' % (p[0], p[1], -p[2]) for p in self.v]
        out += ['vt %.4f %.4f' % (t[0], t[1]) for t in self.vt]
        out += ['vn %.5f %.5f %.5f' % (n[0], n[1], -n[2]) for n in self.vn]
        for a, b, c in self.f:
            # Reversed: the loader takes the corners back in the other order after flipping z.
            out.append('f %d/%d/%d %d/%d/%d %d/%d/%d' % (a, a, a, c, c, c, b, b, b))
        return '\n'.join(out) + '\n'


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    l = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / l, a[1] / l, a[2] / l)


def _cone():
    w = ObjWriter('cone: base radius 0.5 at y -0.5, apex at y 0.5')
    seg = 16
    apex = (0, 0.5, 0)
    slope = math.atan2(0.5, 1.0)
    for i in range(seg):
        a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
        p0 = (0.5 * math.sin(a0), -0.5, 0.5 * math.cos(a0))
        p1 = (0.5 * math.sin(a1), -0.5, 0.5 * math.cos(a1))
        am = (a0 + a1) / 2
        n0 = norm((math.sin(a0), 0.5, math.cos(a0)))
        n1 = norm((math.sin(a1), 0.5, math.cos(a1)))
        nm = norm((math.sin(am), 0.5, math.cos(am)))
        w.tri(p0, p1, apex, nm, ((i / seg, 0), ((i + 1) / seg, 0), ((i + 0.5) / seg, 1)), (n0, n1, nm))
        w.tri((0, -0.5, 0), p1, p0, (0, -1, 0), ((0.5, 0.5), (0.5 + p1[0], 0.5 + p1[2]), (0.5 + p0[0], 0.5 + p0[2])))
    del slope
    return w.text()


def _taper():
    w = ObjWriter('tapered cylinder: radius 0.5 at y -0.5, 0.3 at y 0.5')
    seg = 16
    rb, rt = 0.5, 0.3
    for i in range(seg):
        a0, a1 = 2 * math.pi * i / seg, 2 * math.pi * (i + 1) / seg
        b0 = (rb * math.sin(a0), -0.5, rb * math.cos(a0))
        b1 = (rb * math.sin(a1), -0.5, rb * math.cos(a1))
        t0 = (rt * math.sin(a0), 0.5, rt * math.cos(a0))
        t1 = (rt * math.sin(a1), 0.5, rt * math.cos(a1))
        n0 = norm((math.sin(a0), rb - rt, math.cos(a0)))
        n1 = norm((math.sin(a1), rb - rt, math.cos(a1)))
        u0, u1 = i / seg, (i + 1) / seg
        w.tri(b0, b1, t1, n0, ((u0, 0), (u1, 0), (u1, 1)), (n0, n1, n1))
        w.tri(b0, t1, t0, n0, ((u0, 0), (u1, 1), (u0, 1)), (n0, n1, n0))
        w.tri((0, 0.5, 0), t0, t1, (0, 1, 0), ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5)))
        w.tri((0, -0.5, 0), b1, b0, (0, -1, 0), ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5)))
    return w.text()


def _dome():
    w = ObjWriter('dome: half a sphere of radius 0.5, flat side down at y 0')
    seg, rings = 18, 6
    def p(r, s):
        phi = (math.pi / 2) * r / rings
        th = 2 * math.pi * s / seg
        return (0.5 * math.cos(phi) * math.sin(th), 0.5 * math.sin(phi), 0.5 * math.cos(phi) * math.cos(th))
    for r in range(rings):
        for s in range(seg):
            a, b, c, d = p(r, s), p(r, s + 1), p(r + 1, s + 1), p(r + 1, s)
            na, nb, nc, nd = (norm(x) for x in (a, b, c, d))
            uv = ((s / seg, r / rings), ((s + 1) / seg, r / rings), ((s + 1) / seg, (r + 1) / rings))
            w.tri(a, b, c, na, uv, (na, nb, nc))
            if r < rings - 1:
                w.tri(a, c, d, na, (uv[0], uv[2], (s / seg, (r + 1) / rings)), (na, nc, nd))
        # bottom cap
    for s in range(seg):
        a, b = p(0, s), p(0, s + 1)
        w.tri((0, 0, 0), b, a, (0, -1, 0), ((0.5, 0.5), (0.5, 0.5), (0.5, 0.5)))
    return w.text()


def _torus():
    w = ObjWriter('torus about y: ring radius 0.35, tube radius 0.15 (outer radius 0.5, 0.3 thick)')
    R, r = 0.35, 0.15
    seg, sides = 24, 10
    def p(i, j):
        u = 2 * math.pi * i / seg
        v = 2 * math.pi * j / sides
        cx, cz = math.sin(u), math.cos(u)
        pos = ((R + r * math.cos(v)) * cx, r * math.sin(v), (R + r * math.cos(v)) * cz)
        n = (math.cos(v) * cx, math.sin(v), math.cos(v) * cz)
        return pos, n
    for i in range(seg):
        for j in range(sides):
            (a, na), (b, nb), (c, nc), (d, nd) = p(i, j), p(i + 1, j), p(i + 1, j + 1), p(i, j + 1)
            uv = ((i / seg, j / sides), ((i + 1) / seg, j / sides), ((i + 1) / seg, (j + 1) / sides))
            w.tri(a, b, c, na, uv, (na, nb, nc))
            w.tri(a, c, d, na, (uv[0], uv[2], (i / seg, (j + 1) / sides)), (na, nc, nd))
    return w.text()


def _wedge():
    w = ObjWriter('gable: a 1 m box whose top is a ridge along x at z 0 (roofs)')
    b = [(-0.5, -0.5, -0.5), (0.5, -0.5, -0.5), (0.5, -0.5, 0.5), (-0.5, -0.5, 0.5)]
    r0, r1 = (-0.5, 0.5, 0), (0.5, 0.5, 0)
    w.quad(b[0], b[1], b[2], b[3], (0, -1, 0))
    w.quad(b[3], b[2], r1, r0, norm((0, 0.5, 1)))   # front slope
    w.quad(b[1], b[0], r0, r1, norm((0, 0.5, -1)))  # back slope
    w.tri(b[0], b[3], r0, (-1, 0, 0))
    w.tri(b[2], b[1], r1, (1, 0, 0))
    return w.text()


def _ramp():
    w = ObjWriter('ramp: a 1 m box cut along its diagonal, high side at -z, sloping down to +z')
    p = {
        'bl0': (-0.5, -0.5, -0.5), 'br0': (0.5, -0.5, -0.5), 'br1': (0.5, -0.5, 0.5), 'bl1': (-0.5, -0.5, 0.5),
        'tl': (-0.5, 0.5, -0.5), 'tr': (0.5, 0.5, -0.5)}
    w.quad(p['bl0'], p['br0'], p['br1'], p['bl1'], (0, -1, 0))
    w.quad(p['br0'], p['bl0'], p['tl'], p['tr'], (0, 0, -1))
    w.quad(p['bl1'], p['br1'], p['tr'], p['tl'], norm((0, 1, 1)))
    w.tri(p['bl0'], p['bl1'], p['tl'], (-1, 0, 0))
    w.tri(p['br1'], p['br0'], p['tr'], (1, 0, 0))
    return w.text()


MESHES['cone'] = ('cone', _cone())
MESHES['taper'] = ('taper', _taper())
MESHES['dome'] = ('dome', _dome())
MESHES['torus'] = ('torus', _torus())
MESHES['gable'] = ('gable', _wedge())
MESHES['ramp'] = ('ramp', _ramp())


def write_meshes():
    for name, (_, body) in MESHES.items():
        if body.startswith('#'):
            write_text(MESH_DIR + name + '.obj', body)
        else:
            write_text(MESH_DIR + name + '.json', body + '\n')


# ---------------------------------------------------------------- textures and materials

TEX_DIR = 'textures/art/'
TEXTURES = {}


def texture(name, kind, seed, size=128):
    TEXTURES[name] = {'procedural': kind, 'size': size, 'seed': seed, 'filter': 'trilinear', 'wrap': 'repeat'}
    return TEX_DIR + name + '.json'


def tex(name):
    if name not in TEXTURES:
        raise KeyError('unknown texture ' + name)
    return TEX_DIR + name + '.json'


MAT_DIR = 'materials/art/'
MATERIALS = {}


def material(name, color, gloss=0.1, texture_name=None, tiling=None, shader='Standard', extra_colors=None, floats=None):
    d = {'shader': shader}
    colors = {}
    if color is not None:
        colors['_Color' if not shader.startswith('Particles') else '_TintColor'] = list(color) + ([1] if len(color) == 3 else [])
    if extra_colors:
        colors.update(extra_colors)
    if colors:
        d['colors'] = colors
    if shader in ('Standard', 'Transparent'):
        d['floats'] = {'_Glossiness': gloss}
    if shader == 'Skybox':
        d['floats'] = {'_Exposure': 1.0, '_Rotation': 0, '_SunSize': 0.035}
    if floats:
        d.setdefault('floats', {}).update(floats)
    if tiling:
        d['vectors'] = {'_MainTex_ST': [tiling[0], tiling[1], 0, 0]}
    if texture_name:
        d['textures'] = {'_MainTex': tex(texture_name)}
    MATERIALS[name] = d
    return name


def mat(name):
    if name not in MATERIALS:
        raise KeyError('unknown material ' + name)
    return MAT_DIR + name + '.json'


def write_materials():
    for name, d in TEXTURES.items():
        write_json(TEX_DIR + name + '.json', d)
    for name, d in MATERIALS.items():
        write_json(MAT_DIR + name + '.json', d)


# ---------------------------------------------------------------- shapes

AXIS_ROT = {'y': None, 'x': [0, 0, 90], 'z': [90, 0, 0]}


def renderer(mesh, material_name):
    return {'type': 'MeshRenderer', 'mesh': mesh_path(mesh), 'materials': [mat(material_name)]}


def shape(name, mesh, material_name, pos=(0, 0, 0), scale=(1, 1, 1), rot=None, **kw):
    return O(name, pos=list(pos), rot=rot, scale=list(scale), comps=[renderer(mesh, material_name)], **kw)


def box(name, m, pos, size, rot=None, **kw):
    return shape(name, 'box', m, pos, size, rot, **kw)


def sphere(name, m, pos, size, rot=None, lo=False, **kw):
    if not isinstance(size, (list, tuple)):
        size = (size, size, size)
    return shape(name, 'sphere_lo' if lo else 'sphere', m, pos, size, rot, **kw)


def _along(name, mesh, m, pos, scale, axis, rot, **kw):
    """A y-axis mesh laid along `axis`; with a rotation of its own too it becomes a holder and a child."""
    arot = AXIS_ROT[axis]
    if rot is None or arot is None:
        return shape(name, mesh, m, pos, scale, rot if rot is not None else arot, **kw)
    holder = O(name, pos=list(pos), rot=rot, **kw)
    holder.add(shape('Geo', mesh, m, (0, 0, 0), scale, arot))
    return holder


def cyl(name, m, pos, d, length, axis='y', rot=None, seg=None, **kw):
    mesh = {'lo': 'cylinder_lo', 'hex': 'cylinder_hex', 'oct': 'cylinder_oct', None: 'cylinder'}[seg]
    dd = d if isinstance(d, (list, tuple)) else (d, d)
    return _along(name, mesh, m, pos, (dd[0], length, dd[1]), axis, rot, **kw)


def capsule(name, m, pos, d, length, axis='y', rot=None, **kw):
    dd = d if isinstance(d, (list, tuple)) else (d, d)
    want = length / max(dd[0], dd[1])
    aspect, mesh = min(CAPSULE_ASPECTS, key=lambda a: abs(math.log(max(want, 1.01) / a[0])))
    return _along(name, mesh, m, pos, (dd[0], length / aspect, dd[1]), axis, rot, **kw)


def cone(name, m, pos, d, length, axis='y', rot=None, **kw):
    dd = d if isinstance(d, (list, tuple)) else (d, d)
    return _along(name, 'cone', m, pos, (dd[0], length, dd[1]), axis, rot, **kw)


def taper(name, m, pos, d, length, axis='y', rot=None, **kw):
    dd = d if isinstance(d, (list, tuple)) else (d, d)
    return _along(name, 'taper', m, pos, (dd[0], length, dd[1]), axis, rot, **kw)


def torus(name, m, pos, d, thickness, axis='y', rot=None, **kw):
    """Outer diameter d; thickness across the tube along the axis."""
    return _along(name, 'torus', m, pos, (d, thickness / 0.3, d), axis, rot, **kw)


def dome(name, m, pos, size, rot=None, **kw):
    return shape(name, 'dome', m, pos, size, rot, **kw)


def gable(name, m, pos, size, rot=None, **kw):
    return shape(name, 'gable', m, pos, size, rot, **kw)


def ramp(name, m, pos, size, rot=None, **kw):
    return shape(name, 'ramp', m, pos, size, rot, **kw)


def point(name, pos=(0, 0, 0), rot=None, **kw):
    return O(name, pos=list(pos), rot=rot, **kw)


def group(name, pos=(0, 0, 0), rot=None, *children, **kw):
    g = O(name, pos=list(pos), rot=rot, **kw)
    g.add(*children)
    return g


# ---------------------------------------------------------------- colliders and physics


def box_collider(center=(0, 0, 0), size=(1, 1, 1), trigger=False):
    d = {'type': 'BoxCollider', 'center': list(center), 'size': list(size)}
    if trigger:
        d['isTrigger'] = True
    return d


def sphere_collider(center=(0, 0, 0), radius=0.5, trigger=False):
    d = {'type': 'SphereCollider', 'center': list(center), 'radius': radius}
    if trigger:
        d['isTrigger'] = True
    return d


def capsule_collider(center, radius, height, direction=1):
    return {'type': 'CapsuleCollider', 'center': list(center), 'radius': radius, 'height': height,
            'direction': direction}


def mesh_collider(mesh, convex=False):
    d = {'type': 'MeshCollider', 'sharedMesh': mesh_path(mesh)}
    if convex:
        d['convex'] = True
    return d


def solid(o, collider=None):
    """Gives a shape a collider matching its mesh (boxes take a box, the rest their bounds)."""
    o.comps.append(collider or box_collider())
    return o


def nav_static(walkable=True):
    return {'type': 'NavigationStatic', 'walkable': walkable}
