"""The bases of the gameplay scene: where the player is placed for each module and where his enemies
appear. One set serves both environments, so each spot is tried against both maps: a designed spot
moves to the nearest place near it that is open ground in both (and, for the posts, in sight of
the post); a spot with no such place nearby stops the generator with its name."""
import functools
import math

import world

# The posts (tools/art/envs.py puts the tower and the bunker at these spots in both maps).
TOWER = (5.0, -50.0)
DECK = 6.16            # the tower's deck, above the ground
BUNKER = (48.0, -12.0)
BUNKER_YAW = 90.0      # the bunker faces east, down the road
GUNNER_POST = (48.1, 0.1, -12.0)  # the model's GunnerPost, behind the gun
EYE = 1.62             # the camera above the player's feet
CHEST = 1.3            # where a soldier is seen

# The road east of the bunker, from (90, -20) to (150, -4): vehicles come along it.
ROAD_A, ROAD_B = (90.0, -20.0), (150.0, -4.0)


def road(t, side=0.0):
    """A spot on the east road: t from 0 (near the bunker) to 1 (the far end), `side` metres to the
    north of its middle."""
    dx, dz = ROAD_B[0] - ROAD_A[0], ROAD_B[1] - ROAD_A[1]
    length = math.hypot(dx, dz)
    nx, nz = -dz / length, dx / length
    return ROAD_A[0] + dx * t + nx * side, ROAD_A[1] + dz * t + nz * side


ROAD_YAW_IN = math.degrees(math.atan2(ROAD_A[0] - ROAD_B[0], ROAD_A[1] - ROAD_B[1]))  # heading west along it


class Point:
    def __init__(self, name, x, y, z, yaw=0.0):
        self.name, self.x, self.y, self.z, self.yaw = name, x, y, z, yaw

    def pos(self):
        return [round(self.x, 3), round(self.y, 3), round(self.z, 3)]


def _spiral(x, z, reach=6.0, step=0.5):
    yield x, z
    r = step
    while r <= reach + 1e-6:
        n = max(8, int(2 * math.pi * r / step))
        for i in range(n):
            a = 2 * math.pi * i / n
            yield x + r * math.cos(a), z + r * math.sin(a)
        r += step


def open_ground(x, z, clear=2.0):
    return (world.ground_gap(x, z) <= 0.8 and world.ground_y(x, z) > -0.25 and world.clearance(x, z) >= clear)


def settle(name, x, z, taken, extra=None, spacing=5.0, reach=6.0):
    """The nearest spot to (x, z) on open ground in both maps, `spacing` from the spots already
    taken, that also passes `extra`."""
    for px, pz in _spiral(x, z, reach):
        if any(math.hypot(px - q.x, pz - q.z) < spacing for q in taken):
            continue
        if not open_ground(px, pz):
            continue
        if extra and not extra(px, pz):
            continue
        return Point(name, px, world.ground_y(px, pz), pz)
    raise SystemExit('no open ground near %s (%.1f, %.1f) in both maps' % (name, x, z))


def seen_from(eye, near, far, facing=None, half_angle=180.0):
    def ok(x, z):
        d = math.hypot(x - eye[0], z - eye[2])
        if d < near or d > far:
            return False
        if facing is not None:
            bearing = math.degrees(math.atan2(x - eye[0], z - eye[2]))
            if abs((bearing - facing + 180) % 360 - 180) > half_angle:
                return False
        # A little lower than a soldier's chest, to keep clear of what only just hides him.
        return all(world.hidden(eye, x, z, h, skip=(0.3, 1.0), ignore=('GunnerBunker/Gun/',)) is None for h in (CHEST - 0.2, CHEST))
    return ok


def _face(points, cx, cz):
    for p in points:
        p.yaw = round(math.degrees(math.atan2(cx - p.x, cz - p.z)), 1)


# ---------------------------------------------------------------- the bases

ASSAULT = [
    ('Village', [(-30, 12), (-14, -12), (-1, 4.5), (8, 16.5), (-12, 38), (14.5, 41.5), (-40, -10), (22, -8),
                 (-6, -30), (-28, -32), (30, 22), (-40.5, 26), (-16, 19.5), (10, -20), (-52, 6), (38, 2), (2, 56),
                 (-28, 46)]),
    ('SouthFields', [(-50, -60), (-30, -70), (-6, -70), (17.5, -76), (36, -66), (-42, -70), (2, -56), (-47.5, -42.5),
                     (35, -36), (2, -64), (-82, -86), (20, -95), (-35, -86.5), (0, -98), (48, -84), (-62, -52),
                     (-14, -62), (-78.5, -62.5)]),
    ('EastRoad', [(40, 27), (60, 32), (52, 20), (62, -28), (62, -48), (54, -70), (93, -54), (50, 55), (24, 52),
                  (88, 2), (46, -44), (76, -44), (58, 10), (82, 42), (34, 8), (76, -52), (106, -44.5), (64, -78)]),
    ('WestWater', [(-63, 9), (-79, -10), (-96, 22), (-56, 72), (-30, 68), (-94, 32), (-22, 53.5), (-64, 0),
                   (-49, -8), (-92, 50), (-66, 88), (-38, 90), (-95.5, 12), (-64, 30), (-88, 78), (-50, 64),
                   (-23.5, 30), (-101, -25.5)]),
]




# Sniper posts: the tower deck, at the front rail, looking north or north-east over the road.
SNIPER = [
    ('TowerNorth', (0.0, 1.15), 0.0, [(-25, -25), (-10, -25), (20, -25), (-15, -10), (15, -10), (30, -5), (-20, 0),
                                      (10, 0), (22, 20), (32, 40), (-10, 20), (2, -22)]),
    ('TowerNorthEast', (0.2, 1.15), 28.0, [(35, -30), (50, -25), (65, -22), (40, -10), (55, -5), (70, 0), (45, 10),
                                           (60, 15), (36, 36), (50, 45), (62, 30), (25, -32)]),
]

# Machine-gun post: soldiers come over the ground in front of the bunker, vehicles along the road.
GUNNER_SOLDIERS = [(68, -4), (72, -22), (78, 6), (82, -14), (86, -28), (90, -4), (96, -31), (76, -34), (66, 12),
                   (98, -10), (62, -28), (88, 14)]
# (spawn, attack) pairs: spawn i drives straight to attack i, so the lanes run side by side along
# the road; replacements always come down lane 0, between the two others' parking spots.
HUMVEE_LANES = [((0.80, 0.0), (0.12, 0.0)), ((0.90, 2.6), (0.22, 2.6)), ((0.78, -2.6), (0.22, -2.6))]
# A tank stays where it spawns, so its spot must be in the post's sight in both maps: the ridge by
# the far end of the road hides its northern half in one of them. The spots lie beyond the
# humvees' spawns, nearly a tank's length apart (the road ends just past the second).
TANK_LANES = [((0.89, -2.4), (0.36, 0.0)), ((0.985, -2.4), (0.45, 2.4))]
HELI_LANES = [((150, 40, 45), (96, 10.5, 2)), ((150, 42, -60), (104, 11, -22)), ((145, 44, 10), (92, 10, -36))]


def _dist(p, q):
    # Straight-line distance, as the director measures it.
    return math.sqrt((p.x - q.x) ** 2 + (p.y - q.y) ** 2 + (p.z - q.z) ** 2)


def check_bands(records, near, far):
    """Every assault point has as many other points of its base in a level's distance band as the
    level's first batch asks for, so that the batch comes whole wherever the player starts."""
    for record, lo, hi in zip(records, near, far):
        need = record['Assaulters']['NumOfPreSpawnEnemies']
        for name, pts in assault_bases():
            for p in pts:
                n = sum(1 for q in pts if q is not p and lo <= _dist(p, q) and (hi == 0 or _dist(p, q) <= hi))
                if n < need:
                    raise SystemExit('%s: %s has %d points between %g and %g m from it, the first batch wants %d'
                                     % (record['Name'], p.name, n, lo, hi, need))


@functools.lru_cache(maxsize=None)
def assault_bases():
    out = []
    for name, spots in ASSAULT:
        taken = []
        for i, (x, z) in enumerate(spots):
            taken.append(settle('%s/Point_%d' % (name, i + 1), x, z, taken))
        cx = sum(p.x for p in taken) / len(taken)
        cz = sum(p.z for p in taken) / len(taken)
        _face(taken, cx, cz)
        out.append((name, taken))
    return out


@functools.lru_cache(maxsize=None)
def sniper_bases():
    out = []
    for name, (dx, dz), yaw, spots in SNIPER:
        post = Point(name + '/Post', TOWER[0] + dx, DECK, TOWER[1] + dz, yaw)
        eye = [post.x, DECK + EYE, post.z]
        ok = seen_from(eye, 22, 100, yaw, 75)
        taken = [settle('%s/Enemy_%d' % (name, i + 1), x, z, [], ok, reach=7.0) for i, (x, z) in enumerate(spots)]
        for i, p in enumerate(taken):
            for q in taken[:i]:
                if math.hypot(p.x - q.x, p.z - q.z) < 4:
                    raise SystemExit('%s and %s are too close' % (p.name, q.name))
        _face(taken, post.x, post.z)
        out.append((name, post, taken))
    return out


@functools.lru_cache(maxsize=None)
def gunner_base():
    post = Point('BunkerEast/Post', GUNNER_POST[0], GUNNER_POST[1], GUNNER_POST[2], BUNKER_YAW)
    eye = [post.x, post.y + EYE, post.z]
    ok = seen_from(eye, 15, 60, BUNKER_YAW, 42)
    taken = []
    for i, (x, z) in enumerate(GUNNER_SOLDIERS):
        taken.append(settle('BunkerEast/Enemy_%d' % (i + 1), x, z, taken, ok, spacing=4.0))
    _face(taken, post.x, post.z)

    def lane_points(kind, lanes, clear):
        spawns, attacks = [], []
        for i, (s, a) in enumerate(lanes):
            sx, sz = road(*s)
            ax, az = road(*a)
            for label, x, z, out in (('Spawn', sx, sz, spawns), ('Attack', ax, az, attacks)):
                if world.ground_gap(x, z) > 0.1 or world.clearance(x, z) < clear:
                    raise SystemExit('%s %s %d is not on the open road in both maps' % (kind, label, i + 1))
                out.append(Point('BunkerEast/%s%s_%d' % (kind, label, i + 1), x, world.ground_y(x, z), z,
                                 round(ROAD_YAW_IN, 1)))
        return spawns, attacks

    humvee = lane_points('Humvee', HUMVEE_LANES, 3.0)
    tank = lane_points('Tank', TANK_LANES, 4.0)
    # A humvee stops at its attack point and fights from there: the gun must see its body there.
    for p, h in [(p, 1.5) for p in tank[0]] + [(p, 1.1) for p in humvee[1]]:
        if world.blocked(eye, [p.x, p.y + h, p.z], skip=(0.3, 5.0), ignore=('GunnerBunker/Gun/',)):
            raise SystemExit('%s is out of the gunner\'s sight' % p.name)
    heli_spawn, heli_attack = [], []
    for i, (s, a) in enumerate(HELI_LANES):
        yaw = round(math.degrees(math.atan2(a[0] - s[0], a[2] - s[2])), 1)
        heli_spawn.append(Point('BunkerEast/HeliSpawn_%d' % (i + 1), s[0], s[1], s[2], yaw))
        heli_attack.append(Point('BunkerEast/HeliAttack_%d' % (i + 1), a[0], a[1], a[2], yaw))
        hit = world.blocked(list(s), list(a), skip=(0.0, 0.0))
        if hit:
            raise SystemExit('helicopter lane %d is blocked by %s' % (i + 1, hit))
        if world.blocked(eye, [a[0], a[1] + 1.5, a[2]], skip=(0.3, 5.0), ignore=('GunnerBunker/Gun/',)):
            raise SystemExit('helicopter attack point %d is out of the gunner\'s sight' % (i + 1))
    return post, taken, humvee, (heli_spawn, heli_attack), tank
