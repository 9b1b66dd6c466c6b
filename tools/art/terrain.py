"""Heightmaps the environments stand on, made here so every tree and rock can be set on the ground."""
import math
import struct
import zlib

from artlib import ASSETS, WRITTEN
import os


def _hash(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 2246822519) & 0xffffffff
    h = ((h ^ (h >> 13)) * 1274126177) & 0xffffffff
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0


def value_noise(x, y, seed):
    x0, y0 = math.floor(x), math.floor(y)
    tx, ty = x - x0, y - y0
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a, b = _hash(x0, y0, seed), _hash(x0 + 1, y0, seed)
    c, d = _hash(x0, y0 + 1, seed), _hash(x0 + 1, y0 + 1, seed)
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty


def fbm(x, y, octaves, seed):
    s, amp, norm, f = 0.0, 0.5, 0.0, 1.0
    for o in range(octaves):
        s += amp * value_noise(x * f, y * f, seed + o * 131)
        norm += amp
        amp *= 0.5
        f *= 2.03
    return s / norm


def smoothstep(a, b, x):
    t = min(max((x - a) / (b - a), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def seg_dist(px, pz, a, b):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    l2 = dx * dx + dz * dz
    t = 0 if l2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (pz - az) * dz) / l2))
    return math.hypot(px - (ax + t * dx), pz - (az + t * dz))


class Ground:
    """Heights over a square terrain centred on the world origin; the playable middle sits at y = 0."""

    def __init__(self, name, size=300.0, height=40.0, res=129, level=2.0, seed=1, hill_amp=26.0,
                 hill_scale=55.0, ripple=0.6, ripple_scale=28.0, flat_half=100.0, rise=35.0):
        self.name, self.size, self.height, self.res, self.level = name, size, height, res, level
        self.seed, self.hill_amp, self.hill_scale = seed, hill_amp, hill_scale
        self.ripple, self.ripple_scale = ripple, ripple_scale
        self.flat_half, self.rise = flat_half, rise
        self.pads, self.roads, self.ponds = [], [], []
        self.grid = None

    def pad(self, x, z, r, fall=6.0):
        self.pads.append((x, z, r, fall))

    def road(self, points, half_width=4.5, fall=10.0):
        self.roads.append((points, half_width, fall))

    def pond(self, x, z, r, depth=2.0):
        self.ponds.append((x, z, r, depth))

    def raw(self, x, z):
        # The edge of the flat middle wanders, and the hills beyond it differ in height.
        wander = (fbm(x / 90 + 13, z / 90 + 7, 3, self.seed + 3) - 0.5) * 45
        d = max(abs(x), abs(z)) * 0.7 + math.hypot(x, z) * 0.3 + wander
        mask = smoothstep(self.flat_half, self.flat_half + self.rise, d)
        hills = self.hill_amp * mask * (0.15 + 0.85 * fbm(x / self.hill_scale + 50, z / self.hill_scale + 50, 5,
                                                             self.seed) ** 1.4)
        ripple = self.ripple * (1 - mask) * (fbm(x / self.ripple_scale, z / self.ripple_scale, 2, self.seed + 7) - 0.5) * 2
        h = self.level + hills + ripple
        for px, pz, r, fall in self.pads:
            w = 1 - smoothstep(r, r + fall, math.hypot(x - px, z - pz))
            h += (self.level - h) * w
        for pts, hw, fall in self.roads:
            dist = min(seg_dist(x, z, pts[i], pts[i + 1]) for i in range(len(pts) - 1))
            w = 1 - smoothstep(hw + 1.0, hw + 1.0 + fall, dist)
            h += (self.level - h) * w
        for px, pz, r, depth in self.ponds:
            dist = math.hypot(x - px, z - pz)
            w = 1 - smoothstep(r * 0.3, r * 1.25, dist)
            h += (self.level - depth - h) * w
        return max(0.0, min(self.height, h))

    def build(self):
        n = self.res
        self.grid = []
        for j in range(n):
            z = -self.size / 2 + self.size * j / (n - 1)
            row = []
            for i in range(n):
                x = -self.size / 2 + self.size * i / (n - 1)
                v = self.raw(x, z) / self.height
                row.append(int(round(min(max(v, 0.0), 1.0) * 65535)))
            self.grid.append(row)

    def y(self, x, z):
        """The ground's world height where the engine's bilinear sampling puts it."""
        n = self.res
        fx = min(max((x + self.size / 2) / self.size, 0.0), 1.0) * (n - 1)
        fz = min(max((z + self.size / 2) / self.size, 0.0), 1.0) * (n - 1)
        x0, z0 = min(int(fx), n - 2), min(int(fz), n - 2)
        tx, tz = fx - x0, fz - z0
        g = self.grid
        h = ((g[z0][x0] * (1 - tx) + g[z0][x0 + 1] * tx) * (1 - tz) +
             (g[z0 + 1][x0] * (1 - tx) + g[z0 + 1][x0 + 1] * tx) * tz)
        return h / 65535.0 * self.height - self.level

    def slope(self, x, z, step=2.0):
        dx = self.y(x + step, z) - self.y(x - step, z)
        dz = self.y(x, z + step) - self.y(x, z - step)
        return math.degrees(math.atan(math.hypot(dx, dz) / (2 * step)))

    def write_png(self):
        """A 16-bit grey PNG, its top row the far edge (largest z), as the terrain loader reads it."""
        n = self.res
        raw = bytearray()
        for j in reversed(range(n)):
            raw.append(0)
            for v in self.grid[j]:
                raw += struct.pack('>H', v)

        def chunk(kind, data):
            c = struct.pack('>I', len(data)) + kind + data
            return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

        png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', n, n, 16, 0, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
        rel = 'terrains/%s.png' % self.name
        path = os.path.join(ASSETS, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(png)
        WRITTEN.append(rel)
        return rel
