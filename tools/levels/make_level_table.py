#!/usr/bin/env python3
"""The level table of the gameplay scene "1": one row a level, and the band of distances from the
player at which assault soldiers appear in it.

    python3 tools/levels/make_level_table.py   # rewrites the table in assets/scenes/1.json

Retune a level by editing its row below and running this script; tools/levels/make_level.py, which
writes the whole scene, takes the table from here too. LevelSceneTest checks the rules every row
must keep (see CHECKS).

How a row plays. The three chances pick the modules: the level starts with the module of the
strictly highest of assault and gunner (the sniper's chance counts as 0 once the level runs), and
when it is over moves on to the other module if that one's chance is above 0. A row whose sniper
chance is the highest places the player at the sniper tower; with both other chances below 0 the
tap to start then sends the sniper waves, and the module of the higher (less negative) of the two
follows them.
"""
import json
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENE = os.path.join(ROOT, 'assets', 'scenes', '1.json')

# Chances of the module chains used below: (assault, sniper, gunner).
ASSAULT_ONLY = (1.0, 0.0, 0.0)
GUNNER_ONLY = (0.0, 0.0, 1.0)
ASSAULT_THEN_GUNNER = (0.65, 0.0, 0.35)
GUNNER_THEN_ASSAULT = (0.35, 0.0, 0.65)
SNIPER_THEN_ASSAULT = (-0.5, 1.0, -1.0)
SNIPER_THEN_GUNNER = (-1.0, 1.0, -0.5)

# One row a level, from level 1. The counts:
#   assault  (first batch, reinforcements)                      soldiers around the player
#   snipers  [soldiers of each wave]                            from the tower
#   gunner   (soldiers first, soldiers more, humvees first, humvees more,
#             helicopters first, helicopters more, tanks first, tanks more)
#   band     (nearest, farthest) metres from the player that assault soldiers appear at
# "more" units replace fallen ones, one for each, until they run out.
LEVELS = [
    # name                  chances              assault   snipers      gunner                        band
    ('First contact',       ASSAULT_ONLY,        (3, 2),   [],          None,                         (25, 65)),
    ('Village sweep',       ASSAULT_ONLY,        (4, 3),   [],          None,                         (25, 65)),
    ('Hold the road',       GUNNER_ONLY,         None,     [],          (3, 3, 1, 0, 0, 0, 0, 0),     (25, 65)),
    ('Push and hold',       ASSAULT_THEN_GUNNER, (4, 4),   [],          (4, 3, 1, 1, 0, 0, 0, 0),     (25, 65)),
    ('Eyes on the road',    SNIPER_THEN_ASSAULT, (4, 3),   [3, 3],      None,                         (25, 65)),
    ('Convoy',              GUNNER_THEN_ASSAULT, (4, 4),   [],          (5, 4, 1, 1, 0, 0, 0, 0),     (22, 62)),
    ('Two trucks',          ASSAULT_THEN_GUNNER, (5, 5),   [],          (5, 4, 2, 1, 0, 0, 0, 0),     (22, 62)),
    ('Watchtower',          SNIPER_THEN_GUNNER,  None,     [3, 4],      (5, 4, 1, 1, 0, 0, 0, 0),     (22, 62)),
    ('Rotors',              ASSAULT_THEN_GUNNER, (5, 6),   [],          (5, 5, 1, 1, 1, 0, 0, 0),     (22, 62)),
    ('Air cover',           GUNNER_THEN_ASSAULT, (5, 6),   [],          (6, 5, 2, 1, 1, 0, 0, 0),     (20, 60)),
    ('House to house',      ASSAULT_ONLY,        (6, 10),  [],          None,                         (20, 60)),
    ('Long shots',          SNIPER_THEN_ASSAULT, (5, 6),   [4, 4, 5],   None,                         (20, 60)),
    ('Gunship',             GUNNER_THEN_ASSAULT, (5, 7),   [],          (6, 6, 2, 2, 1, 1, 0, 0),     (20, 60)),
    ('Crossfire',           ASSAULT_THEN_GUNNER, (6, 7),   [],          (6, 6, 2, 1, 1, 1, 0, 0),     (20, 60)),
    ('Armour',              GUNNER_THEN_ASSAULT, (6, 7),   [],          (6, 6, 1, 1, 1, 1, 1, 0),     (20, 60)),
    ('Overwatch',           SNIPER_THEN_GUNNER,  None,     [4, 5, 5],   (6, 6, 2, 1, 1, 1, 0, 0),     (20, 60)),
    ('Breakthrough',        ASSAULT_THEN_GUNNER, (6, 8),   [],          (6, 7, 2, 2, 1, 1, 1, 0),     (20, 60)),
    ('Iron wall',           GUNNER_ONLY,         None,     [],          (7, 8, 2, 2, 2, 1, 1, 1),     (20, 60)),
    ('Dust storm',          ASSAULT_THEN_GUNNER, (6, 9),   [],          (6, 7, 2, 2, 1, 2, 1, 1),     (18, 58)),
    ('Sharpshooter',        SNIPER_THEN_ASSAULT, (6, 8),   [5, 5, 6],   None,                         (18, 58)),
    ('Steel rain',          GUNNER_THEN_ASSAULT, (6, 9),   [],          (7, 8, 2, 2, 2, 1, 1, 1),     (18, 58)),
    ('No retreat',          ASSAULT_THEN_GUNNER, (6, 10),   [],          (7, 8, 2, 2, 2, 2, 1, 1),     (18, 58)),
    ('Street fight',        ASSAULT_ONLY,        (6, 16),  [],          None,                         (18, 58)),
    ('Hawk eye',            SNIPER_THEN_GUNNER,  None,     [5, 6, 6],   (7, 8, 2, 2, 2, 1, 1, 1),     (18, 58)),
    ('Heavy column',        GUNNER_THEN_ASSAULT, (6, 11),  [],          (8, 9, 2, 3, 2, 2, 1, 2),     (18, 58)),
    ('Last light',          ASSAULT_THEN_GUNNER, (6, 12),  [],          (8, 9, 2, 3, 2, 2, 2, 1),     (15, 55)),
    ('Firestorm',           GUNNER_THEN_ASSAULT, (6, 12),  [],          (8, 10, 2, 3, 2, 2, 2, 1),    (15, 55)),
    ('Dead calm',           SNIPER_THEN_GUNNER,  None,     [6, 6, 7],   (8, 10, 2, 3, 2, 3, 2, 1),    (15, 55)),
    ('All in',              ASSAULT_THEN_GUNNER, (6, 14),  [],          (8, 10, 2, 3, 2, 3, 2, 2),    (15, 55)),
    ('Final stand',         GUNNER_THEN_ASSAULT, (6, 14),  [],          (8, 12, 2, 4, 2, 3, 2, 2),    (15, 55)),
]

# What LevelSceneTest holds every row to (a reminder; the test is the authority):
CHECKS = """
- after the sniper chance is set to 0, one chance is strictly the highest (assault and gunner never tie);
- every module the row can run has soldiers: a first batch of at least one, and each sniper wave one or more;
- a first batch never asks for more points than its base has: assault batches no more than the fewest
  points of an assault base, sniper waves and gunner first batches no more than the fewest enemy points
  of a sniper or gunner base, first-batch vehicles of a kind no more than 2 and no more than that kind's
  spawn points;
- the band leaves some points around every assault point; the band arrays are as long as the table.
"""


def _record(name, chances, assault, snipers, gunner):
    a, s, g = chances
    first, more = assault or (0, 0)
    gs = gunner or (0, 0, 0, 0, 0, 0, 0, 0)
    return {
        'Name': name,
        'AssaultModuleChance': a,
        'SniperModuleChance': s,
        'MachineGunModuleChance': g,
        'Assaulters': {'NumOfEnemies': more, 'NumOfPreSpawnEnemies': first},
        'Snipers': [{'Name': 'Wave %d' % (i + 1), 'NumOfEnemies': n} for i, n in enumerate(snipers)],
        'MachineGunners': {
            'NumOfEnemies': gs[1], 'NumOfHumvees': gs[3], 'NumOfTanks': gs[7], 'NumOfHelis': gs[5],
            'NumOfPreSpawnEnemies': gs[0], 'NumOfPreSpawnHumvees': gs[2], 'NumOfPreSpawnHelies': gs[4],
            'NumOfPreSpawnTanks': gs[6]},
    }


def table():
    """The records, index 0 first (it is never chosen by a level number: a copy of level 1), and the
    two band arrays of the same length."""
    rows = [_record(*row[:5]) for row in LEVELS]
    first = dict(rows[0], Name='(not used) ' + rows[0]['Name'])
    records = [first] + rows
    bands = [LEVELS[0][5]] + [row[5] for row in LEVELS]
    return records, [float(b[0]) for b in bands], [float(b[1]) for b in bands]


def apply(director_component):
    records, near, far = table()
    director_component['CombinedNewGamePlayLevels'] = records
    director_component['MinDistEnemiesFromPlayer'] = near
    director_component['MaxDistEnemiesFromPlayer'] = far


def summary():
    """One line a level: its modules in the order they run, and their counts."""
    names = {'A': 'assault', 'S': 'sniper', 'G': 'gunner'}
    lines = []
    for i, (name, (a, s, g), assault, snipers, gunner, band) in enumerate(LEVELS, 1):
        if s > a and s > g:
            order = 'S' + ('A' if a > g else 'G')
        elif a > g:
            order = 'A' + ('G' if g > 0 else '')
        else:
            order = 'G' + ('A' if a > 0 else '')
        parts = []
        for m in order:
            if m == 'A':
                parts.append('assault %d+%d' % assault)
            elif m == 'S':
                parts.append('sniper waves %s' % '/'.join(str(n) for n in snipers))
            else:
                c = gunner
                parts.append('gunner %d+%d, humvees %d+%d, helicopters %d+%d, tanks %d+%d' % (
                    c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]))
        lines.append('%3d %-20s %-26s band %2d-%2d m  %s' % (
            i, name, ' > '.join(names[m] for m in order), band[0], band[1], '; '.join(parts)))
    return '\n'.join(lines)


def main():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import bases
    from make_level import write_json_file  # the scene's own formatting
    records, near, far = table()
    bases.check_bands(records, near, far)
    scene = json.load(open(SCENE))
    for obj in scene['objects']:
        for comp in obj.get('components', []):
            if comp['type'] == 'EnemyWaveSystem':
                apply(comp)
                write_json_file(SCENE, scene)
                print(summary())
                print('wrote the table of %d levels into %s' % (len(LEVELS), os.path.relpath(SCENE, ROOT)))
                return 0
    print('no EnemyWaveSystem in %s: run make_level.py' % SCENE)
    return 1


if __name__ == '__main__':
    sys.exit(main())
