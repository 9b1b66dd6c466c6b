#!/usr/bin/env python3
"""Writes the gameplay scene "1" (assets/scenes/1.json), the templates it spawns (soldiers,
companions and vehicles in assets/prefabs/) and the HUD's pictures (assets/textures/ui/).

    python3 tools/levels/make_level.py      # from the repository root

Run it again after changing the art (tools/art/make_art.py): the bases are fitted to both
environments as they stand (tools/levels/bases.py), and the soldier and humvee templates are
copies of their models with the game's components added where the models have no place for them.
The level table comes from tools/levels/make_level_table.py. The output is the same on every run."""
import copy
import json
import math
import os
import random
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ad_objects  # noqa: E402
import bases  # noqa: E402
import enemy_car  # noqa: E402
import frontend_audio  # noqa: E402
import hud_hints  # noqa: E402
import hud_layout  # noqa: E402
import hud_panels  # noqa: E402
import hud_scope  # noqa: E402
import store_panels  # noqa: E402
import level_dressing  # noqa: E402
import loading  # noqa: E402
import powers  # noqa: E402
import props  # noqa: E402
import radar  # noqa: E402
import reward_buttons  # noqa: E402
import rig  # noqa: E402
import tutorial  # noqa: E402
import soldiers  # noqa: E402
import vehicles  # noqa: E402
import make_level_table  # noqa: E402
import ui_motion  # noqa: E402
import world  # noqa: E402

ASSETS = world.ASSETS

# ---------------------------------------------------------------- writing


from scenelib import (FULL, _load, comp, expand, hint, image, label, obj, rect, ref, tidy,  # noqa: E402,F401
                      touch_button, write_json_file)


# ---------------------------------------------------------------- pictures


def _png(path, size, pixel):
    """An RGBA picture; pixel(x, y) gives (r, g, b, a) in 0..1 with y up from the bottom."""
    raw = bytearray()
    for row in range(size):
        raw.append(0)
        y = size - 1 - row
        for x in range(size):
            r, g, b, a = pixel(x + 0.5, y + 0.5)
            raw += bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in (r, g, b, a))

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, 'wb') as f:
        f.write(png)
    return path


def _cover(d, half_width):
    """How much of a pixel lies within half_width of a shape, by its distance d to the shape's middle."""
    return max(0.0, min(1.0, half_width - abs(d) + 0.5))


def _marks(size, shapes):
    # White marks with a dark rim, so a crosshair reads on sand, grass and sky alike.
    c = size / 2.0

    def pixel(x, y):
        white = rim = 0.0
        for shape in shapes:
            d = shape(x - c, y - c)
            white = max(white, _cover(d, 1.2))
            rim = max(rim, _cover(d, 2.6))
        a = max(white, rim * 0.55)
        v = white / a if a > 0 else 0
        return v, v, v, a
    return pixel


def _seg(ax, ay, bx, by):
    def d(x, y):
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - ax - t * vx, y - ay - t * vy)
    return d


def _ring(r):
    return lambda x, y: math.hypot(x, y) - r


def _dot(r):
    return lambda x, y: max(0.0, math.hypot(x, y) - r)


def pictures():
    ui = 'textures/ui/'
    p = {}
    # Assault: four ticks round a gap and a dot.
    p['assault'] = _png(ui + 'crosshair_assault.png', 96, _marks(96, [
        _seg(9, 0, 24, 0), _seg(-9, 0, -24, 0), _seg(0, 9, 0, 24), _seg(0, -9, 0, -24), _dot(1.2)]))
    # Sniper: a fine cross with a ring and mil marks below the middle.
    p['sniper'] = _png(ui + 'crosshair_sniper.png', 128, _marks(128, [
        _seg(6, 0, 58, 0), _seg(-6, 0, -58, 0), _seg(0, 6, 0, 58), _seg(0, -6, 0, -58), _ring(40), _dot(1.0)] +
        [_seg(-4, -12 * k, 4, -12 * k) for k in (1, 2, 3)]))
    # Gunner: a wide ring with ticks pointing in, for a gun that sprays.
    p['gunner'] = _png(ui + 'crosshair_gunner.png', 160, _marks(160, [
        _ring(58), _seg(44, 0, 70, 0), _seg(-44, 0, -70, 0), _seg(0, 44, 0, 70), _seg(0, -44, 0, -70),
        _ring(6), _dot(1.2)]))

    def radar(x, y):
        c = 128.0
        r = math.hypot(x - c, y - c)
        if r > 124:
            return 0, 0, 0, _cover(r - 124, 0.5) * 0.0
        lines = max(_cover(r - 122, 1.2), _cover(r - 82, 0.7), _cover(r - 41, 0.7),
                    _cover(x - c, 0.6) * 0.7, _cover(y - c, 0.6) * 0.7)
        base = 0.42
        return 0.2 + 0.6 * lines, 0.55 + 0.4 * lines, 0.3 + 0.4 * lines, base + (0.9 - base) * lines
    p['radar'] = _png(ui + 'radar.png', 256, radar)

    def disc(x, y):
        r = math.hypot(x - 64, y - 64)
        edge = _cover(r - 60, 2.0) if r > 58 else 1.0
        rim = _cover(r - 58, 2.5)
        shade = 1.0 - 0.25 * rim
        return shade, shade, shade, edge
    p['disc'] = _png(ui + 'button_disc.png', 128, disc)

    def ring(x, y):
        r = math.hypot(x - 128, y - 128)
        a = max(_cover(r - 120, 4.0), 0.25 * (1.0 if r < 120 else 0.0))
        return 1, 1, 1, a
    p['ring'] = _png(ui + 'stick_ring.png', 256, ring)
    p['scope'] = hud_scope.picture(_png, _cover)
    return p


# ---------------------------------------------------------------- templates


def templates():
    out = soldiers.templates()
    for part in (vehicles, props, powers, enemy_car):
        out.update(part.templates())
    for name, t in out.items():
        write_json_file(os.path.join(ASSETS, 'prefabs', name + '.json'), t)
    return out


# ---------------------------------------------------------------- UI helpers


# ---------------------------------------------------------------- the scene

POINT_GROUPS = [('Gunners', 'Gunners'), ('SpawiningPoints', 'SpawningPoints'),
                ('SniperSpawningPoints', 'SniperSpawningPoints'), ('SpawiningPointsPlayerTdm', 'PlayerTdmPoints'),
                ('SpawningPointsEnemyTdm', 'EnemyTdmPoints'), ('SpawningPointsSniperEnemyTdm', 'SniperEnemyTdmPoints'),
                ('ExploisionBarrelSpawningPoints', 'ExplosionBarrelPoints')]


def env_record(env):
    points = next(c for c in _load(env)['children'] if c['name'] == 'Points')
    groups = {g['name']: g.get('children', []) for g in points['children']}
    rec = {}
    for field, group in POINT_GROUPS:
        rec[field] = [ref('Environments/%s/Points/%s/%s' % (env, group, p['name'])) for p in groups[group]]
    rec['ifScniperAllowed'] = True
    return rec


def point_obj(p, group):
    name = p.name.split('/')[-1]
    return obj(name, pos=p.pos(), rot=[0, p.yaw, 0])


def bases_group():
    assault = bases.assault_bases()
    snipers = bases.sniper_bases()
    gpost, gsoldiers, humvee, heli, tank = bases.gunner_base()
    children, records = [], {'assault': [], 'sniper': [], 'gunner': []}
    for name, pts in assault:
        g = 'Assault_' + name
        children.append(obj(g, children=[point_obj(p, g) for p in pts]))
        records['assault'].append({'Name': name, 'EnemiesSpawningPoints': [
            ref('Bases/%s/%s' % (g, p.name.split('/')[-1])) for p in pts]})
    for name, post, pts in snipers:
        g = 'Sniper_' + name
        children.append(obj(g, children=[point_obj(post, g)] + [point_obj(p, g) for p in pts]))
        records['sniper'].append({'Name': name, 'PlayerSpawningPoint': ref('Bases/%s/Post' % g),
                                  'EnemiesSpawningPoints': [ref('Bases/%s/%s' % (g, p.name.split('/')[-1]))
                                                            for p in pts]})
    g = 'Gunner_BunkerEast'
    lanes = [humvee[0], humvee[1], heli[0], heli[1], tank[0], tank[1]]
    children.append(obj(g, children=[point_obj(gpost, g)] + [point_obj(p, g) for p in gsoldiers] +
                        [point_obj(p, g) for lane in lanes for p in lane]))

    def refs(pts):
        return [ref('Bases/%s/%s' % (g, p.name.split('/')[-1])) for p in pts]
    records['gunner'].append({
        'Name': 'BunkerEast', 'PlayerSpawningPoint': ref('Bases/%s/Post' % g),
        'EnemiesSpawningPoints': refs(gsoldiers),
        'HumveeSpawningPoints': refs(humvee[0]), 'HumveeAttackingPoints': refs(humvee[1]),
        'HeliSpawningPoints': refs(heli[0]), 'HeliAttackingPoints': refs(heli[1]),
        'TankSpawningPoints': refs(tank[0]), 'TankAttackingPoints': refs(tank[1])})
    every = [p for _, pts in assault for p in pts] + [p for _, post, pts in snipers for p in pts] + gsoldiers
    lanes_xz = [(p.x, p.z) for lane in (humvee[0], humvee[1], tank[0], tank[1]) for p in lane]
    return obj('Bases', children=children), records, every, lanes_xz


SCENERY = ['DeadTreeModel', 'RockModel', 'BushModel', 'BushDryModel', 'SandbagsModel', 'ConcreteBarrierModel',
           'CrateModel', 'TyreStackModel', 'RockModel', 'SandbagsModel']


def trees(every_point, lanes_xz):
    """Extra cover and scenery for the fight on foot, set near the assault points in both maps; the
    level shows it only in the assault role, so it never stands in a post's field of fire."""
    rnd = random.Random(31)
    placed = []
    out = []
    for name, pts in bases.assault_bases():
        for p in pts:
            for k in range(2):
                for _ in range(40):
                    a = rnd.uniform(0, 2 * math.pi)
                    r = rnd.uniform(5, 11)
                    x, z = p.x + r * math.cos(a), p.z + r * math.sin(a)
                    if world.ground_gap(x, z) > 0.15 or world.clearance(x, z) < 3.0:
                        continue
                    if any(math.hypot(x - q.x, z - q.z) < 4.5 for q in every_point):
                        continue
                    if any(math.hypot(x - px, z - pz) < 6 for px, pz in placed + lanes_xz):
                        continue
                    if (math.hypot(x - bases.TOWER[0], z - bases.TOWER[1]) < 10 or
                            math.hypot(x - bases.BUNKER[0], z - bases.BUNKER[1]) < 12):
                        continue
                    model = SCENERY[(len(out) * 7 + k) % len(SCENERY)]
                    y = min(s.ground.y(x, z) for s in world.scans())
                    placed.append((x, z))
                    out.append(obj('%s_%d' % (model.replace('Model', ''), len(out) + 1), template=model,
                                   pos=[round(x, 2), round(y, 3), round(z, 2)], rot=[0, round(rnd.uniform(0, 360), 1), 0]))
                    break
    return obj('Trees', comps=[comp('NavigationStatic', walkable=False)], children=out)


def sounds(*names):
    return ['sounds/' + n for n in names]


def hud(pics):
    ch = 'GamePlayCanvas/CrossHairs/'
    player_canvas = obj('PlayerCanvas', comps=[rect(*FULL)],
                        children=rig.player_controls(pics, 'GamePlayCanvas/PlayerCanvas'))
    canvas = obj('GamePlayCanvas', comps=[
        rect(*FULL), comp('Canvas', sortingOrder=0),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        obj('GunnerLookTrackPad', **rig.post_look_pad()),
        obj('CrossHairs', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10)), image((1, 1, 1, 0))], children=[
            obj('AssaultCrossHair', active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (72, 72)),
                                                        image((1, 1, 1, 0.92), pics['assault'])]),
            obj('SniperCrossHair', active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (112, 112)),
                                                       image((1, 1, 1, 0.95), pics['sniper'])]),
            obj('GunnerCrossHair', active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 150)),
                                                       image((1, 0.78, 0.36, 0.92), pics['gunner'])])]),
        obj('HudNavigationCanvas', comps=[rect((0, 1), (0, 1), (18, -18), (150, 150), (0, 1)),
                                          image((1, 1, 1, 1), pics['radar'])], children=[
            label('North', 'N', 18, (0.85, 1, 0.85, 1), 1, (0.5, 1), (0.5, 1), (0, -2), (30, 24), (0.5, 1))]),
        label('MissionObjective', 'ELIMINATE ALL HOSTILES', 22, (1, 0.93, 0.75, 0.95), 1, (0.5, 1), (0.5, 1),
              (0, -18), (700, 34), (0.5, 1)),
        obj('TeamScore', active=False, comps=[rect((0.5, 1), (0.5, 1), (0, -14), (420, 70), (0.5, 1)),
                                              image((0.04, 0.06, 0.08, 0.6))], children=[
            label('KillsLabel', 'KILLS', 16, (0.8, 1, 0.8, 1), 1, (0, 0), (0.5, 1), (0, -6), (0, -6)),
            label('Kills', '0', 30, (0.8, 1, 0.8, 1), 7, (0, 0), (0.5, 1), (0, 4), (0, -8)),
            label('DeathsLabel', 'DEATHS (40 LOSE)', 16, (1, 0.8, 0.75, 1), 1, (0.5, 0), (1, 1), (0, -6), (0, -6)),
            label('Deaths', '0', 30, (1, 0.8, 0.75, 1), 7, (0.5, 0), (1, 1), (0, 4), (0, -8))]),
        player_canvas,
    ] + rig.post_controls(pics) + [
        hint('FirstPlayHint', 'Move with the left stick, drag to look, hold FIRE to shoot.', 8),
        hint('SniperHint', 'Drag to look around. Hold ZOOM to use the scope, then FIRE.', 7),
        hint('GunnerHint', 'Hold FIRE to use the machine gun. Watch the road for vehicles!', 7),
    ] + rig.hud_items(pics) + hud_panels.canvas_items(pics) + [
        store_panels.clip_display('GamePlayCanvas/ClipSizeDisplay', (-290, -22)),
        obj('SwitcherPanel', active=False, comps=[rect(*FULL), image((0.02, 0.03, 0.04, 0.62), raycast=True),
                                                  comp('MakeDisableAfterSomeTime', WaitTime=2.5)], children=[
            label('Text', 'Moving to the next position...', 40, (1, 0.92, 0.7, 1), 4)]),
    ])
    hud_layout.arrange(canvas)
    hud_hints.apply(canvas)
    radar.equip(canvas, pics)
    start = obj('StartCanvas', comps=[
        rect(*FULL), comp('Canvas', sortingOrder=20),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        obj('start_panel', comps=[
            rect(*FULL), image((0.02, 0.03, 0.05, 0.5), raycast=True),
            comp('Button', transition=0, onClick={'calls': [
                {'target': ref('LevelStarter'), 'component': 'game_starter', 'method': 'start_the_game'}]})],
            children=[
                label('Title', 'TAP TO START', 72, (1, 0.92, 0.62, 1), 4, (0, 0.5), (1, 0.5), (0, 40), (0, 100)),
                label('Briefing', 'Hostiles in the area. Clear every one of them.', 26, (0.92, 0.95, 1, 1), 4,
                      (0, 0.5), (1, 0.5), (0, -40), (0, 40)),
                label('Controls', 'Left stick: move   Drag: look   FIRE: shoot   ZOOM: aim', 20,
                      (0.85, 0.88, 0.9, 0.9), 4, (0, 0), (1, 0), (0, 60), (0, 30), (0.5, 0))])])
    hud_hints.brief(start)
    return canvas, start, ch


def scene(pics):
    records, near, far = make_level_table.table()
    bases.check_bands(records, near, far)
    bases_obj, base_records, every, lanes = bases_group()
    canvas, start, ch = hud(pics)
    pc = 'GamePlayCanvas/PlayerCanvas/'
    weapon_refs = rig.weapon_refs()
    start_at = bases.sniper_bases()[0][1]
    player = rig.player_rig(start_at)

    director = comp(
        'EnemyWaveSystem',
        EnemyToSpawnTdm={'template': 'EnemySoldierTdm'},
        EnemyToSpawn=[{'template': 'EnemySoldier'}, {'template': 'EnemySoldierSmg'}],
        SniperEnemy={'template': 'EnemySniper'},
        GunnerEnemy=[{'template': 'EnemyGunner'}, {'template': 'EnemySoldier'}],
        StarterScript=ref('LevelStarter'), GameManagerScript=ref('GameManager'),
        Player=ref(rig.PLAYER), VocalAudio=ref('WaveSystem'),
        DeadSound='sounds/announcer/under_heavy_fire.ogg', FirstPoint='sounds/announcer/enemy_down.ogg',
        VocalSoundsForGunner=ref('WaveSystem'), AfterLastAssault='sounds/announcer/move_move_move.ogg',
        SoundsBeforeSwitchingToGunner=sounds('announcer/take_the_gunner_position.ogg', 'announcer/move_move_move.ogg'),
        SoundsAfterSwitchingToGunner=sounds('announcer/gunner_ready.ogg'),
        SoundsBeforeSwitchingToSniper=sounds('announcer/get_to_the_sniper_position.ogg'),
        SoundsAfterSwitchingToSniper=sounds('announcer/sniper_ready.ogg'),
        InGameGuiScript=ref('GameManager'),
        WeaponEffectScript=ref(rig.WEAPONS),
        ExploisionSource=ref('WaveSystem/ExplosionAudio'), ExploisionSound='sounds/explosions/explosion_large.wav',
        IsCombinedGamePlay=True,
        Humvee={'template': 'EnemyHumvee'}, Heli={'template': 'EnemyHelicopter'}, Tank={'template': 'EnemyTank'},
        TimerDelay=2.8, SwitcherPanel=ref('GamePlayCanvas/SwitcherPanel'))
    director['CombinedNewGamePlayLevels'] = records
    director['MinDistEnemiesFromPlayer'] = near
    director['MaxDistEnemiesFromPlayer'] = far

    starter = comp(
        'game_starter',
        AllCrossHairs=[ref(ch + 'AssaultCrossHair'), ref(ch + 'SniperCrossHair'), ref(ch + 'GunnerCrossHair')],
        AssaultCrossHair=ref(ch + 'AssaultCrossHair'), SniperCrossHair=ref(ch + 'SniperCrossHair'),
        GunnerCrossHair=ref(ch + 'GunnerCrossHair'),
        MovePLayerAndCameraScript=ref(rig.CAMERA_RIG),
        GunnerLookTrackPad=ref('GamePlayCanvas/GunnerLookTrackPad'),
        ThingsToOffOnSniperAndGunner=[ref(pc + n) for n in (
            'MoveStick', 'LookPad', 'JumpButton', 'CrouchButton', 'ProneButton', 'MeleeButton', 'SprintButton',
            'LeanLeftButton', 'LeanRightButton', 'ViewButton', 'NextWeaponButton')],
        LoadOutPanel=ref('GamePlayCanvas/LoadOutPanel'),
        WaveSystem=ref('WaveSystem'), start_panel=ref('StartCanvas/start_panel'), Player=ref(rig.PLAYER),
        PlayersTdm={'template': 'Companion'}, WeaponsAvailable=weapon_refs, ingameguiScript=ref('GameManager'),
        CompanionsAtMatchStart=3,
        StartingSounds=sounds('announcer/lets_move_out.ogg', 'announcer/go_go_go.ogg', 'announcer/open_fire.ogg',
                              'announcer/kill_them_all.ogg'),
        Trees=ref('Trees'),
        ThingsToOnAssaultTutorial=[ref('GamePlayCanvas/FirstPlayHint')],
        ThingsToOnOnStartOfSniperTut=[ref('GamePlayCanvas/SniperHint')],
        ThingsToOnOnStartOfGunnerTut=[ref('GamePlayCanvas/GunnerHint')],
        OnTdmMode=[ref('GamePlayCanvas/TeamScore')], OffOnTdmMode=[ref('GamePlayCanvas/MissionObjective')],
        HudNavigationCanvas=ref('GamePlayCanvas/HudNavigationCanvas'),
        FireButton=ref(pc + 'FireButton'), JoyStick=ref(pc + 'MoveStick'), ZoomButton=ref('GamePlayCanvas/ZoomButton'),
        JumpButton=ref(pc + 'JumpButton'), CrouchButton=ref(pc + 'CrouchButton'),
        FpsPlayer=ref(rig.BODY),
        Environments=[ref('Environments/' + e) for e in world.ENVIRONMENTS],
        EnvironmentsSPawningpoints=[env_record(e) for e in world.ENVIRONMENTS],
        PLayerWeaponScript=ref(rig.WEAPONS),
        MouseLookScript=ref(rig.CAMERA_RIG),
        SpawningInfoAssault=base_records['assault'], SpawningInfoGunner=base_records['gunner'],
        SpawningInfoSniper=base_records['sniper'])

    objects = [
        frontend_audio.level_music(),
        frontend_audio.announcer(),
        obj('Environments', children=[obj(e, template=e, active=False, children=props.environment_children(e))
                                      for e in world.ENVIRONMENTS]),
        bases_obj,
        trees(every, lanes),
        # The director wakes before the level start: the start places the player by the record the
        # director has chosen.
        obj('WaveSystem', tag='wavesystem', comps=[comp('AudioSource', playOnAwake=False, spatialBlend=0), director],
            children=[obj('ExplosionAudio', comps=[comp('AudioSource', playOnAwake=False, spatialBlend=0)])]),
        obj('LevelStarter', comps=[comp('AudioSource', playOnAwake=False, spatialBlend=0), starter]),
        soldiers.npc_manager(),
        player,
    ] + rig.scene_objects() + [
        obj('GameManager', tag='ingamegui', comps=[
            comp('GameManager', WaveSystem=ref('WaveSystem'), PlayerCanvas=ref('GamePlayCanvas/PlayerCanvas'),
                 MyPlayer=ref(rig.BODY), ParentPlayerCam=ref(rig.CAMERA_RIG)),
            comp('InGameGUI', GamePlayCanvas=ref('GamePlayCanvas'), GamePLayUiCanvas=ref('GamePlayCanvas/PlayerCanvas'),
                 StarterScript=ref('LevelStarter'), **hud_panels.ingamegui_fields(),
                 **store_panels.ingamegui_fields())]),
        canvas,
        start,
        obj('EventSystem', comps=[comp('EventSystem')]),
    ] + props.scene_objects() + powers.scene_objects() + enemy_car.scene_objects() + hud_panels.scene_objects() \
        + store_panels.level_objects(loading.PANEL) + loading.scene_objects()
    tutorial.apply(objects)
    objects += level_dressing.scene_objects()
    ui_motion.level(objects)
    reward_buttons.level(objects)
    ad_objects.level(objects)
    write_json_file(os.path.join(ASSETS, 'scenes', '1.json'), {'objects': objects})


def main():
    pics = pictures()
    tpl = templates()
    scene(pics)
    print('wrote scenes/1.json, %d templates and %d pictures' % (len(tpl), len(pics)))


if __name__ == '__main__':
    main()
