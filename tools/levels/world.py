"""What the level generator knows of the two environments: the ground height of each (read from the
committed heightmaps, sampled as the engine samples them), where their colliders stand, and what
their renderers hide. Points of the gameplay scene serve both maps, so every question here is asked
of both and answered for the worse of the two."""
import json
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, 'assets')
ENVIRONMENTS = ('Env_Desert', 'Env_Forest')


# ---------------------------------------------------------------- heightmaps


def _read_png16(path):
    data = open(path, 'rb').read()
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        length = struct.unpack('>I', data[pos:pos + 4])[0]
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 16 and colour == 0, path + ': a 16-bit grey heightmap'
        elif kind == b'IDAT':
            idat += body
    raw = zlib.decompress(idat)
    stride = 1 + width * 2
    rows = []
    for j in range(height):
        assert raw[j * stride] == 0, path + ': unfiltered rows'
        line = raw[j * stride + 1:(j + 1) * stride]
        rows.append(struct.unpack('>%dH' % width, line))
    rows.reverse()  # the top row is the far edge
    return rows


class Ground:
    """A terrain's height at any x, z, as the engine's bilinear sampling gives it."""

    def __init__(self, env):
        d = json.load(open(os.path.join(ASSETS, 'prefabs', env + '.json')))
        terrain = _find(d, 'Terrain')
        comp = [c for c in terrain['components'] if c['type'] == 'Terrain'][0]
        data = json.load(open(os.path.join(ASSETS, comp['terrainData'])))
        self.size_x, self.size_y, self.size_z = data['size']
        self.corner = terrain.get('position', [0, 0, 0])
        self.grid = _read_png16(os.path.join(ASSETS, data['heightmap']))
        self.n = len(self.grid)

    def y(self, x, z):
        n = self.n
        fx = min(max((x - self.corner[0]) / self.size_x, 0.0), 1.0) * (n - 1)
        fz = min(max((z - self.corner[2]) / self.size_z, 0.0), 1.0) * (n - 1)
        x0, z0 = min(int(fx), n - 2), min(int(fz), n - 2)
        tx, tz = fx - x0, fz - z0
        g = self.grid
        h = ((g[z0][x0] * (1 - tx) + g[z0][x0 + 1] * tx) * (1 - tz) +
             (g[z0 + 1][x0] * (1 - tx) + g[z0 + 1][x0 + 1] * tx) * tz)
        return h / 65535.0 * self.size_y + self.corner[1]


def _find(obj, name):
    for c in obj.get('children', []):
        if c.get('name') == name:
            return c
    raise KeyError(name)


# ---------------------------------------------------------------- transforms


def _euler(rx, ry, rz):
    """Y * X * Z, the engine's order, as a 3x3 matrix."""
    def rot(axis, deg):
        c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        if axis == 'x':
            return [[1, 0, 0], [0, c, -s], [0, s, c]]
        if axis == 'y':
            return [[c, 0, s], [0, 1, 0], [-s, 0, c]]
        return [[c, -s, 0], [s, c, 0], [0, 0, 1]]
    return _mul(_mul(rot('y', ry), rot('x', rx)), rot('z', rz))


def _mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def _apply(m, p):
    a, t = m
    return [a[i][0] * p[0] + a[i][1] * p[1] + a[i][2] * p[2] + t[i] for i in range(3)]


def _compose(parent, local):
    pa, pt = parent
    la, lt = local
    return _mul(pa, la), _apply(parent, lt)


def _local(obj):
    pos = obj.get('position', [0, 0, 0])
    rot = obj.get('rotation', [0, 0, 0])
    scale = obj.get('scale', [1, 1, 1])
    r = _euler(*rot)
    a = [[r[i][j] * scale[j] for j in range(3)] for i in range(3)]
    return a, list(pos)


IDENTITY = ([[1, 0, 0], [0, 1, 0], [0, 0, 1]], [0, 0, 0])


def _box_corners(m, center, size):
    out = []
    for sx in (-0.5, 0.5):
        for sy in (-0.5, 0.5):
            for sz in (-0.5, 0.5):
                out.append(_apply(m, [center[0] + sx * size[0], center[1] + sy * size[1], center[2] + sz * size[2]]))
    return out


def _aabb(points):
    return ([min(p[i] for p in points) for i in range(3)], [max(p[i] for p in points) for i in range(3)])


# ---------------------------------------------------------------- meshes


_mesh_bounds = {}


def _mesh_box(path):
    """Centre and size of a mesh file's bounds."""
    if path in _mesh_bounds:
        return _mesh_bounds[path]
    full = os.path.join(ASSETS, path)
    if path.endswith('.obj'):
        vs = [[float(v) for v in line.split()[1:4]] for line in open(full) if line.startswith('v ')]
        for v in vs:
            v[2] = -v[2]  # read right-handed, as the engine does
        lo, hi = _aabb(vs)
        box = ([(lo[i] + hi[i]) / 2 for i in range(3)], [hi[i] - lo[i] for i in range(3)])
    else:
        d = json.load(open(full))
        kind = d.get('primitive')
        if kind == 'box':
            box = ([0, 0, 0], d.get('size', [1, 1, 1]))
        elif kind == 'sphere':
            r = d.get('radius', 0.5)
            box = ([0, 0, 0], [2 * r] * 3)
        elif kind in ('capsule', 'cylinder'):
            r, h = d.get('radius', 0.5), d.get('height', 2)
            box = ([0, 0, 0], [2 * r, max(h, 2 * r) if kind == 'capsule' else h, 2 * r])
        elif kind == 'plane':
            s = d.get('size', 10)
            box = ([0, 0, 0], [s, 0, s])
        else:
            s = d.get('size', 1)
            box = ([0, 0, 0], [s, s, 0])
    _mesh_bounds[path] = box
    return box


# ---------------------------------------------------------------- scanning an environment


_templates = {}


def _template(name):
    if name not in _templates:
        _templates[name] = json.load(open(os.path.join(ASSETS, 'prefabs', name + '.json')))
    return _templates[name]


class Thing:
    """A renderer's or a collider's world box, with the path of the object it belongs to."""

    def __init__(self, path, lo, hi, walkable=False):
        self.path, self.lo, self.hi, self.walkable = path, lo, hi, walkable


class Scan:
    """The renderers and colliders of one environment, in world space."""

    def __init__(self, env):
        self.env = env
        self.ground = Ground(env)
        self.renderers, self.colliders = [], []
        self._walk(_template(env), IDENTITY, env, True)

    def _walk(self, obj, parent, path, walkable):
        if 'template' in obj:
            base = _template(obj['template'])
            merged = dict(base)
            for key in ('position', 'rotation', 'scale'):
                if key in obj:
                    merged[key] = obj[key]
            merged['children'] = base.get('children', []) + obj.get('children', [])
            merged['components'] = base.get('components', []) + obj.get('components', [])
            obj = merged
        if obj.get('active', True) is False:
            return
        m = _compose(parent, _local(obj))
        comps = obj.get('components', [])
        for c in comps:
            if c['type'] == 'NavigationStatic':
                walkable = c.get('walkable', True)
        for c in comps:
            kind = c['type']
            if kind == 'MeshRenderer' or kind == 'SkinnedMeshRenderer':
                mesh = c.get('mesh') or next((f.get('mesh') for f in comps if f['type'] == 'MeshFilter'), None)
                if mesh:
                    center, size = _mesh_box(mesh)
                    lo, hi = _aabb(_box_corners(m, center, size))
                    self.renderers.append(Thing(path, lo, hi))
            elif kind == 'BoxCollider' and not c.get('isTrigger') and c.get('enabled', True):
                lo, hi = _aabb(_box_corners(m, c.get('center', [0, 0, 0]), c.get('size', [1, 1, 1])))
                self.colliders.append(Thing(path, lo, hi, walkable))
            elif kind in ('CapsuleCollider', 'SphereCollider') and not c.get('isTrigger'):
                r = c.get('radius', 0.5)
                h = c.get('height', 2 * r) if kind == 'CapsuleCollider' else 2 * r
                axis = c.get('direction', 1) if kind == 'CapsuleCollider' else 1
                size = [2 * r, 2 * r, 2 * r]
                size[axis] = max(h, 2 * r)
                lo, hi = _aabb(_box_corners(m, c.get('center', [0, 0, 0]), size))
                self.colliders.append(Thing(path, lo, hi, walkable))
        for child in obj.get('children', []):
            self._walk(child, m, path + '/' + child.get('name', child.get('template', '?')), walkable)

    # Horizontal distance from (x, z) to the nearest collider that stands between the ground and a
    # soldier's head there (roads and floors one walks on don't count).
    def clearance(self, x, z, head=2.0):
        g = self.ground.y(x, z)
        best = 99.0
        for t in self.colliders:
            if t.walkable or t.hi[1] < g + 0.35 or t.lo[1] > g + head:
                continue
            dx = max(t.lo[0] - x, 0, x - t.hi[0])
            dz = max(t.lo[2] - z, 0, z - t.hi[2])
            best = min(best, math.hypot(dx, dz))
        return best

    # Whether anything drawn stands in the straight line between two points (the terrain
    # included), ignoring what lies within `skip` of either end.
    def sight(self, eye, target, skip=(3.0, 1.0), ignore=()):
        for t in self.renderers:
            if any(part in t.path for part in ignore):
                continue
            if _segment_hits_box(eye, target, t.lo, t.hi, skip):
                return t.path
        steps = int(_dist(eye, target) / 2) + 1
        for i in range(1, steps):
            k = i / steps
            p = [eye[j] + (target[j] - eye[j]) * k for j in range(3)]
            if p[1] < self.ground.y(p[0], p[2]) + 0.15:
                return 'Terrain'
        return None


def _dist(a, b):
    return math.sqrt(sum((a[i] - b[i]) ** 2 for i in range(3)))


def _segment_hits_box(a, b, lo, hi, skip):
    # Slab test on the part of the segment that lies beyond `skip` from each end.
    length = _dist(a, b)
    if length < 1e-6:
        return False
    t0, t1 = skip[0] / length, 1 - skip[1] / length
    if t0 >= t1:
        return False
    d = [b[i] - a[i] for i in range(3)]
    for i in range(3):
        if abs(d[i]) < 1e-9:
            if a[i] < lo[i] or a[i] > hi[i]:
                return False
            continue
        u0, u1 = (lo[i] - a[i]) / d[i], (hi[i] - a[i]) / d[i]
        if u0 > u1:
            u0, u1 = u1, u0
        t0, t1 = max(t0, u0), min(t1, u1)
        if t0 > t1:
            return False
    return True


_scans = {}


def scans():
    if not _scans:
        for env in ENVIRONMENTS:
            _scans[env] = Scan(env)
    return [_scans[e] for e in ENVIRONMENTS]


def ground_y(x, z):
    """The higher of the two grounds: a point there is never under either."""
    return max(s.ground.y(x, z) for s in scans())


def ground_gap(x, z):
    ys = [s.ground.y(x, z) for s in scans()]
    return max(ys) - min(ys)


def clearance(x, z):
    return min(s.clearance(x, z) for s in scans())


def hidden(eye, x, z, height, skip=(3.0, 1.0), ignore=()):
    """What hides a point `height` above each map's own ground at (x, z) from the eye, or None."""
    for s in scans():
        hit = s.sight(eye, [x, s.ground.y(x, z) + height, z], skip, ignore)
        if hit:
            return s.env + ': ' + hit
    return None


def blocked(eye, target, skip=(3.0, 1.0), ignore=()):
    """What hides the target from the eye in either map, or None."""
    for s in scans():
        hit = s.sight(eye, target, skip, ignore)
        if hit:
            return s.env + ': ' + hit
    return None
