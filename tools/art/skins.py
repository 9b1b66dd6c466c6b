"""The weapon skins: four finishes every weapon can wear (woodland, desert, night and urban camouflage).
Each finish is a material variant of the weapons' three tones (body, metal, furniture): a camouflage
pattern picture in assets/textures/ui/skins/ that the arsenal's weapon pictures are drawn with, the
tints laid over it, and materials for the 3D models in assets/materials/art/.

Skin 0 is the factory finish (no skin applied); skin 1 is owned from the start."""
import math
import os
import struct
import zlib

import artlib
from artlib import material

SIZE = 128
UI_DIR = 'textures/ui/skins/'

# name, caption, the pattern's four colours (base, then blotches from large to small), and the
# tints of the body, metal and furniture tones laid over the pattern.
SKINS = [
    ('woodland', 'WOODLAND', [(0.36, 0.40, 0.24), (0.20, 0.28, 0.13), (0.38, 0.28, 0.16), (0.10, 0.10, 0.08)],
     {'body': (1, 1, 1), 'metal': (0.62, 0.66, 0.6), 'furniture': (0.85, 0.8, 0.7)}),
    ('desert', 'DESERT', [(0.80, 0.70, 0.50), (0.68, 0.55, 0.36), (0.56, 0.42, 0.27), (0.90, 0.83, 0.66)],
     {'body': (1, 1, 1), 'metal': (0.8, 0.76, 0.68), 'furniture': (0.95, 0.9, 0.82)}),
    ('night', 'NIGHT OPS', [(0.16, 0.18, 0.22), (0.09, 0.10, 0.13), (0.24, 0.27, 0.33), (0.04, 0.05, 0.07)],
     {'body': (1, 1, 1), 'metal': (0.75, 0.78, 0.85), 'furniture': (0.85, 0.85, 0.9)}),
    ('urban', 'URBAN', [(0.55, 0.56, 0.57), (0.36, 0.37, 0.39), (0.75, 0.76, 0.77), (0.16, 0.17, 0.18)],
     {'body': (1, 1, 1), 'metal': (0.72, 0.74, 0.76), 'furniture': (0.88, 0.88, 0.88)}),
]


def names():
    return [s[0] for s in SKINS]


def pattern_path(name):
    return UI_DIR + name + '.png'


def caption(number):
    """The caption of skin `number` (1 to len(SKINS)); 0 is the factory finish."""
    return 'FACTORY' if number == 0 else SKINS[number - 1][1]


def tint(number, tone):
    """The colour a tone of the weapon is drawn in over skin `number`'s pattern."""
    return SKINS[number - 1][3][tone]


# ---------------------------------------------------------------- the patterns


def _hash(ix, iy, seed, period):
    ix %= period
    iy %= period
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xffffffff
    h = ((h ^ (h >> 13)) * 1274126177) & 0xffffffff
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0


def _noise(u, v, period, seed):
    """Tileable value noise on a `period`-cell lattice."""
    x, y = u * period, v * period
    ix, iy = int(math.floor(x)), int(math.floor(y))
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = _hash(ix, iy, seed, period)
    b = _hash(ix + 1, iy, seed, period)
    c = _hash(ix, iy + 1, seed, period)
    d = _hash(ix + 1, iy + 1, seed, period)
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy


def _fbm(u, v, period, seed):
    return 0.6 * _noise(u, v, period, seed) + 0.3 * _noise(u, v, period * 2, seed + 7) + \
        0.1 * _noise(u, v, period * 4, seed + 13)


def _pixels(colors, seed, blocky):
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            u, v = i / SIZE, j / SIZE
            if blocky:  # the urban finish: squared-off blotches
                u, v = math.floor(u * 32) / 32, math.floor(v * 32) / 32
            c = colors[0]
            if _fbm(u, v, 3, seed) > 0.55:
                c = colors[1]
            if _fbm(u, v, 4, seed + 31) > 0.6:
                c = colors[2]
            if _fbm(u, v, 6, seed + 57) > 0.66:
                c = colors[3]
            row.append(c)
        rows.append(row)
    return rows


def _png(rows):
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b in row:
            raw += bytes((int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), 255))

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', SIZE, SIZE, 8, 6, 0, 0, 0))
    return png + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')


def write_patterns():
    """Writes the pattern picture of every skin."""
    for k, (name, _, colors, _) in enumerate(SKINS):
        rel = pattern_path(name)
        path = os.path.join(artlib.ASSETS, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, 'wb') as f:
            f.write(_png(_pixels(colors, 101 + 17 * k, name == 'urban')))
        artlib.WRITTEN.append(rel)


# ---------------------------------------------------------------- the 3D materials

def register_materials():
    """Adds the skins' materials to the ones the art generator writes."""
    for name, _, colors, tints in SKINS:
        for tone, gloss in (('body', 0.25), ('metal', 0.45), ('furniture', 0.15)):
            c = tuple(colors[0][i] * tints[tone][i] for i in range(3))
            material('weapon_skin_%s_%s' % (name, tone), c, gloss, 'camo_fine', (2, 2))
