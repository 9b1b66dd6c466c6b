"""The makers' cross-promotion art: the built-in campaign (assets/campaign/compaign.txt and the icon
atlas assets/textures/campaign/ads.png) and the local campaign server's folder
(tools/campaign_server/site/): its campaign text, its own 512 x 512 icon atlas and five pictures
per image segment. Pictures are PNG; the server hands them out under the .jpg names the game asks for.

Called by make_art.py; `python3 tools/art/campaign.py` writes only these files."""
import math
import os
import struct
import zlib

import artlib

SITE = os.path.join(artlib.ROOT, 'tools', 'campaign_server', 'site')
APP_ID = 'com.harrowgames.strikeforce'

# The makers' sixteen promoted games: package id, display name, icon colours and emblem.
GAMES = [
    ('com.harrowgames.tankassault', 'Tank Assault', (0.35, 0.42, 0.2), 'diamond'),
    ('com.harrowgames.skyraiders', 'Sky Raiders', (0.2, 0.4, 0.7), 'chevrons'),
    ('com.harrowgames.snipereliteops', 'Sniper Elite Ops', (0.25, 0.25, 0.28), 'crosshair'),
    ('com.harrowgames.desertconvoy', 'Desert Convoy', (0.75, 0.55, 0.25), 'bars'),
    ('com.harrowgames.navalstrike', 'Naval Strike', (0.1, 0.3, 0.5), 'ring'),
    ('com.harrowgames.commandobase', 'Commando Base', (0.4, 0.3, 0.2), 'star'),
    ('com.harrowgames.heligunship', 'Heli Gunship', (0.3, 0.5, 0.45), 'cross'),
    ('com.harrowgames.frontlinehero', 'Frontline Hero', (0.6, 0.2, 0.15), 'triangle'),
    ('com.harrowgames.armyrunner', 'Army Runner', (0.45, 0.5, 0.2), 'chevrons'),
    ('com.harrowgames.bunkerdefense', 'Bunker Defense', (0.35, 0.35, 0.4), 'bars'),
    ('com.harrowgames.jetfighter', 'Jet Fighter', (0.15, 0.25, 0.45), 'triangle'),
    ('com.harrowgames.truckdriver', 'Army Truck Driver', (0.55, 0.45, 0.3), 'ring'),
    ('com.harrowgames.zombiesiege', 'Zombie Siege', (0.25, 0.45, 0.25), 'cross'),
    ('com.harrowgames.policechase', 'Police Chase', (0.15, 0.15, 0.4), 'star'),
    ('com.harrowgames.cityracer', 'City Racer', (0.65, 0.25, 0.45), 'diamond'),
    ('com.harrowgames.parkourpro', 'Parkour Pro', (0.7, 0.5, 0.1), 'crosshair'),
]
# The games of the five full-screen pictures (indices into GAMES).
BUILT_IN_INST = [0, 1, 2, 3, 4]
SERVER_ORDER = [4, 10, 0, 6, 13, 1, 7, 2, 15, 3, 8, 11, 5, 9, 12, 14]
SERVER_INST = [10, 6, 13, 7, 15]
SEGMENTS = {'kids/': (640, 360), 'inst/': (640, 360), 'kids1/': (360, 640), 'inst1/': (360, 640),
            'debugTest/': (640, 360)}


class Raster:
    """RGB pixels, rows from the top, with the few shapes the art needs."""

    def __init__(self, w, h, color=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = bytearray(bytes(to8(color)) * (w * h))

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            i = (y * self.w + x) * 3
            self.px[i:i + 3] = c

    def rect(self, x0, y0, x1, y1, color):
        c = bytes(to8(color))
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            i = (y * self.w + x0) * 3
            self.px[i:i + 3 * (x1 - x0)] = c * (x1 - x0)

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        n = max(1, int(y1) - int(y0))
        for k, y in enumerate(range(int(y0), int(y1))):
            t = k / n
            self.rect(x0, y, x1, y + 1, [a + (b - a) * t for a, b in zip(top, bottom)])

    def shape(self, cx, cy, r, inside, color):
        c = bytes(to8(color))
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if inside((x - cx) / r, (y - cy) / r):
                    self.put(x, y, c)

    def png(self):
        raw = bytearray()
        row = self.w * 3
        for y in range(self.h):
            raw.append(0)
            raw += self.px[y * row:(y + 1) * row]

        def chunk(kind, data):
            c = struct.pack('>I', len(data)) + kind + data
            return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
        return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', self.w, self.h, 8, 2, 0, 0, 0)) +
                chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def to8(color):
    return [max(0, min(255, int(round(c * 255)))) for c in color[:3]]


def lighter(c, k):
    return [a + (1 - a) * k for a in c]


def darker(c, k):
    return [a * (1 - k) for a in c]


def _star(u, v):
    a = math.atan2(v, u)
    r = math.hypot(u, v)
    return r < 0.45 + 0.5 * (0.5 + 0.5 * math.cos(5 * a + math.pi / 2)) ** 3


EMBLEMS = {
    'diamond': lambda u, v: abs(u) + abs(v) < 0.9,
    'ring': lambda u, v: 0.55 < math.hypot(u, v) < 0.9,
    'cross': lambda u, v: (abs(u) < 0.25 or abs(v) < 0.25) and abs(u) < 0.9 and abs(v) < 0.9,
    'triangle': lambda u, v: v < 0.7 and abs(u) < (v + 0.9) * 0.55,
    'bars': lambda u, v: abs(v) < 0.8 and abs(u) < 0.8 and int((u + 1) * 2.5) % 2 == 0,
    'chevrons': lambda u, v: abs(v) < 0.85 and abs(u) < 0.9 and int((v + abs(u) * 0.8 + 2) * 2.2) % 2 == 0,
    'crosshair': lambda u, v: (0.6 < math.hypot(u, v) < 0.8) or
    ((abs(u) < 0.08 or abs(v) < 0.08) and 0.2 < math.hypot(u, v) < 0.95),
    'star': _star,
}


def icon(img, x0, y0, size, game, ribbon):
    _, _, color, emblem = game
    img.vgradient(x0, y0, x0 + size, y0 + size, lighter(color, 0.25), darker(color, 0.35))
    img.rect(x0, y0, x0 + size, y0 + 4, darker(color, 0.6))
    img.rect(x0, y0 + size - 4, x0 + size, y0 + size, darker(color, 0.6))
    img.rect(x0, y0, x0 + 4, y0 + size, darker(color, 0.6))
    img.rect(x0 + size - 4, y0, x0 + size, y0 + size, darker(color, 0.6))
    img.shape(x0 + size / 2, y0 + size / 2, size * 0.34, EMBLEMS[emblem], lighter(color, 0.8))
    if ribbon:
        # The server's icons carry a gold corner, so a fresh campaign shows at a glance.
        for y in range(24):
            img.rect(x0 + size - 24 + y, y0 + y, x0 + size, y0 + y + 1, (0.95, 0.78, 0.2))


def atlas(order, ribbon):
    img = Raster(512, 512)
    for slot, g in enumerate(order):
        icon(img, 128 * (slot % 4), 128 * (slot // 4), 128, GAMES[g], ribbon)
    return img.png()


def poster(w, h, game, kids):
    _, _, color, emblem = game
    img = Raster(w, h)
    sky_top = (0.55, 0.8, 0.95) if kids else darker(color, 0.55)
    img.vgradient(0, 0, w, h * 0.65, sky_top, lighter(color, 0.5))
    img.vgradient(0, h * 0.65, w, h, darker(color, 0.2), darker(color, 0.7))
    r = min(w, h) * 0.26
    img.shape(w / 2, h * 0.42, r * 1.15, lambda u, v: math.hypot(u, v) < 1, darker(color, 0.45))
    img.shape(w / 2, h * 0.42, r, EMBLEMS[emblem], lighter(color, 0.85))
    bar_w, bar_h = w * 0.5, h * 0.1
    img.rect(w / 2 - bar_w / 2, h * 0.8, w / 2 + bar_w / 2, h * 0.8 + bar_h, (0.95, 0.75, 0.2))
    img.rect(w / 2 - bar_w / 2 + 6, h * 0.8 + 6, w / 2 + bar_w / 2 - 6, h * 0.8 + bar_h - 6, (1.0, 0.85, 0.35))
    return img.png()


def campaign_text(order, inst):
    entries = []
    for g in order:
        entries += [GAMES[g][0], GAMES[g][1]]
    entries += [GAMES[g][0] for g in inst]
    return ','.join(entries) + '\n'


def write_file(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(data)


def write_all():
    artlib.write_text('campaign/compaign.txt', campaign_text(range(16), BUILT_IN_INST))
    write_file(os.path.join(artlib.ASSETS, 'textures', 'campaign', 'ads.png'), atlas(range(16), False))
    artlib.WRITTEN.append('textures/campaign/ads.png')

    write_file(os.path.join(SITE, APP_ID, 'compaign.html'), campaign_text(SERVER_ORDER, SERVER_INST).encode())
    write_file(os.path.join(SITE, APP_ID, 'ads.png'), atlas(SERVER_ORDER, True))
    for segment, (w, h) in SEGMENTS.items():
        for k, g in enumerate(SERVER_INST, start=1):
            write_file(os.path.join(SITE, segment, '%d.png' % k), poster(w, h, GAMES[g], segment.startswith('kids')))


if __name__ == '__main__':
    write_all()
    print('wrote the campaign art')
