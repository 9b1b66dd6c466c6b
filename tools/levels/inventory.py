"""The weapon inventory, the weapon effects and the object pool of the gameplay scene (see rig.py).

The pool's entries are addressed by index; the constants below name them for the weapons' data
(arsenal.py: `shellRBPoolIndex`, `projectilePoolIndex`) and the weapon effects' mark lists."""
import props
from scenelib import comp, image, label, obj, rect, ref

# ---------------------------------------------------------------- pool entries

POOL_TEMP_AUDIO = 0  # the one-shot sound emitters (must be entry 0)
POOL_MARK_DIRT = 1
POOL_MARK_METAL = 2
POOL_MARK_WOOD = 3
POOL_MARK_GLASS = 4
POOL_MARK_STONE = 5
POOL_MARK_DIRT_MELEE = 6
POOL_MARK_METAL_MELEE = 7
POOL_MARK_WOOD_MELEE = 8
POOL_SHELL_PISTOL = 9   # pistol and sub-machine gun cases
POOL_SHELL_RIFLE = 10   # rifle cases
POOL_SHELL_HEAVY = 11   # sniper and machine-gun cases
POOL_ROCKET = 12        # a thrown rocket body
POOL_GRENADE = 13       # a thrown grenade body

POOL = 'ObjectPool'
TEMPLATES = POOL + '/Templates'
FX = 'WeaponFx'

# The weapon numbers of the team-deathmatch load-outs, in the chooser's order (load-out i equips
# weapon number i + 1).
LOADOUTS = [(1, 'PISTOL'), (2, 'SMG'), (3, 'RIFLE')]

# Slot 0 is empty hands and slot 10 the flamethrower; weapon number n (1..9) sits in slot n.
SLOT_COUNT = 11
# The slot of each weapon number. Number 0 is what a fresh install has stored ("MyWeapon" starts at
# 0), so it carries the pistol: nobody should walk into their first fight with empty hands. The
# number keys still reach every slot, empty hands included.
WEAPON_ORDER_NUMBER = [1] + list(range(1, SLOT_COUNT))
# Upgrade records for the purchasable weapons, indexed by weapon number (record 0 is never read):
# reserve, damage and magazine by upgrade level 0..3.
UPGRADES = {
    1: ([60, 90, 120, 150], [18, 22, 26, 30], [12, 15, 18, 21]),
    2: ([180, 240, 300, 360], [12, 14, 17, 20], [30, 36, 42, 50]),
    3: ([150, 210, 270, 330], [20, 24, 28, 33], [30, 35, 40, 45]),
    4: ([20, 30, 40, 50], [90, 110, 130, 150], [5, 6, 7, 8]),
    5: ([30, 40, 50, 60], [70, 85, 100, 115], [8, 10, 12, 14]),
    6: ([10, 15, 20, 25], [150, 180, 210, 250], [3, 4, 5, 6]),
    7: ([400, 500, 600, 800], [25, 30, 35, 40], [100, 120, 150, 200]),
    8: ([900, 1100, 1300, 1600], [15, 18, 21, 25], [200, 250, 300, 400]),
    9: ([10, 14, 18, 24], [300, 350, 400, 500], [1, 1, 1, 1]),
}

from rigpaths import MAIN_CAMERA, MODELS, WEAPONS  # noqa: E402
from frontend_audio import bus  # noqa: E402
WEAPON_PANEL = 'GamePlayCanvas/WeaponPanel'
# The weapons the weapon panel offers on foot: the three assault weapons.
PANEL_WEAPONS = [(1, 'PISTOL'), (2, 'SMG'), (3, 'RIFLE')]


def weapon_slots():
    """The slot table: empty hands, the arsenal's nine weapons by number, the flamethrower."""
    import arsenal  # here, not at the top: arsenal reads this module's pool constants
    return ([ref(MODELS + '/EmptyHands')] + [ref(MODELS + '/' + n) for n in arsenal.WEAPONS]
            + [ref(MODELS + '/Flamethrower')])


def upgrade_records():
    records = [{'WeaponNumber': 0, 'AmmoList': [0], 'DamageList': [0], 'ClipSize': [0]}]
    for n in range(1, 10):
        ammo, damage, clip = UPGRADES[n]
        records.append({'WeaponNumber': n, 'AmmoList': ammo, 'DamageList': damage, 'ClipSize': clip})
    return records


def weapons_components():
    inventory = comp(
        'PlayerWeapons', StarterScript=ref('LevelStarter'), firstWeapon=0, maxWeapons=10, backupWeapon=1,
        weaponOrder=weapon_slots(), WeaponOrderNumber=WEAPON_ORDER_NUMBER, WeaponInventory=upgrade_records(),
        changesnd='sounds/weapons/weapon_ready.wav', waterMuzzleFlashColor=[0.3, 0.55, 0.7, 1],
        shadeColor=[0.55, 0.55, 0.6, 1], TextForTimer=ref(WEAPON_PANEL + '/Timer'), WeaponPanel=ref(WEAPON_PANEL))
    effects = comp(
        'WeaponEffects',
        dirtImpact=ref(FX + '/DirtImpact'), metalImpact=ref(FX + '/MetalImpact'), woodImpact=ref(FX + '/WoodImpact'),
        waterImpact=ref(FX + '/WaterImpact'), glassImpact=ref(FX + '/GlassImpact'),
        fleshImpact=ref(FX + '/FleshImpact'), stoneImpact=ref(FX + '/StoneImpact'),
        explosion=ref(FX + '/Explosion'),
        npcTracerParticles=ref(FX + '/NpcTracers'), playerTracerParticles=ref(FX + '/PlayerTracers'),
        bubbleParticles=ref(FX + '/Bubbles'),
        dirtMarksID=[POOL_MARK_DIRT], metalMarksID=[POOL_MARK_METAL], woodMarksID=[POOL_MARK_WOOD],
        glassMarksID=[POOL_MARK_GLASS], stoneMarksID=[POOL_MARK_STONE],
        dirtMarksMeleeID=[POOL_MARK_DIRT_MELEE], metalMarksMeleeID=[POOL_MARK_METAL_MELEE],
        woodMarksMeleeID=[POOL_MARK_WOOD_MELEE],
        defaultImpactSounds=_sounds('dirt_1', 'dirt_2'), metalImpactSounds=_sounds('metal_1', 'metal_2'),
        woodImpactSounds=_sounds('wood_1', 'wood_2'), waterImpactSounds=_sounds('water_1', 'water_2'),
        glassImpactSounds=_sounds('glass_1', 'glass_2'), fleshImpactSounds=_sounds('flesh_1', 'flesh_2'),
        stoneImpactSounds=_sounds('stone_1', 'stone_2'),
        defaultImpactSoundsMelee=_sounds('melee_dirt'), metalImpactSoundsMelee=_sounds('melee_metal'),
        woodImpactSoundsMelee=_sounds('melee_wood'), fleshImpactSoundsMelee=_sounds('melee_flesh'),
        stoneImpactSoundsMelee=_sounds('melee_stone'))
    # The weapons share the holder's three sound sources: shots, clicks and reloads, the second shot voice.
    holder = [comp('AudioSource', playOnAwake=False, spatialBlend=0) for _ in range(3)]
    return holder + [inventory, effects]


def camera_components():
    return [comp('Kesh_CameraShake', enabled=False)]


def _sounds(*names):
    return ['sounds/impacts/%s.wav' % n for n in names]


# ---------------------------------------------------------------- particles


def _particles(name, color, count, speed, life, size, shape=None, gravity=0.0, additive=False, stretch=False,
               pos=None, rot=None, extra=None):
    """A particle system that only emits when asked: the effects emit their emission rate at once."""
    ps = comp('ParticleSystem',
              main={'duration': 1, 'loop': False, 'playOnAwake': False,
                    'startLifetime': _range(life), 'startSpeed': _range(speed), 'startSize': _range(size),
                    'startColor': {'color': list(color)}, 'gravityModifier': gravity, 'simulationSpace': 1,
                    'maxParticles': 256},
              emission={'enabled': True, 'rateOverTime': {'constant': count}},
              shape=shape or {'enabled': True, 'shapeType': 2, 'angle': 25, 'radius': 0.02},
              colorOverLifetime={'enabled': True, 'startColor': [1, 1, 1, 1], 'endColor': [1, 1, 1, 0]},
              renderer={'renderMode': 1 if stretch else 0, 'additive': additive, 'lengthScale': 2,
                        'velocityScale': 0.02 if stretch else 0})
    comps = [ps] + (extra or [])
    return obj(name, pos=pos, rot=rot, comps=comps)


def _range(v):
    if isinstance(v, tuple):
        return {'mode': 1, 'constantMin': v[0], 'constantMax': v[1]}
    return {'constant': v}


def _impact(name, parts):
    return obj(name, active=False, children=parts)


def _sparks(color, count=6):
    return _particles('Sparks', color, count, (3, 7), (0.15, 0.35), (0.02, 0.05), gravity=1, additive=True,
                      stretch=True)


def _dust(color, count=4):
    return _particles('Dust', color, count, (0.4, 1.2), (0.5, 1.0), (0.12, 0.3), gravity=-0.05)


def _chips(color, count=5):
    return _particles('Chips', color, count, (2, 4), (0.4, 0.8), (0.02, 0.04), gravity=1.5)


def effect_objects():
    impacts = [
        _impact('DirtImpact', [_dust((0.45, 0.36, 0.25, 0.8), 5), _chips((0.3, 0.24, 0.16, 1))]),
        _impact('MetalImpact', [_sparks((1, 0.8, 0.4, 1), 8), _dust((0.6, 0.6, 0.6, 0.5), 2)]),
        _impact('WoodImpact', [_chips((0.55, 0.4, 0.22, 1), 6), _dust((0.5, 0.42, 0.3, 0.6), 3)]),
        _impact('StoneImpact', [_chips((0.55, 0.55, 0.52, 1), 6), _dust((0.7, 0.68, 0.64, 0.7), 4)]),
        _impact('GlassImpact', [_chips((0.75, 0.9, 1, 0.9), 8)]),
        _impact('WaterImpact', [_particles('Splash', (0.75, 0.85, 0.95, 0.8), 10, (1.5, 3.5), (0.4, 0.7),
                                           (0.05, 0.12), gravity=1,
                                           shape={'enabled': True, 'shapeType': 2, 'angle': 12, 'radius': 0.05},
                                           rot=[-90, 0, 0])]),
        _impact('FleshImpact', [_particles('Blood', (0.55, 0.03, 0.03, 0.9), 6, (0.8, 2.2), (0.25, 0.5),
                                           (0.05, 0.12), gravity=0.8)]),
    ]
    explosion = obj('Explosion', active=False, children=[
        _particles('Fire', (1, 0.6, 0.2, 1), 30, (2, 6), (0.4, 0.9), (0.6, 1.4), additive=True,
                   shape={'enabled': True, 'shapeType': 0, 'radius': 0.8}),
        _particles('Smoke', (0.25, 0.24, 0.22, 0.8), 20, (0.8, 2.5), (1.5, 3), (1.5, 3), gravity=-0.08,
                   shape={'enabled': True, 'shapeType': 1, 'radius': 1.2}, rot=[-90, 0, 0]),
        _particles('Debris', (0.2, 0.18, 0.15, 1), 16, (5, 10), (0.8, 1.6), (0.06, 0.15), gravity=1.5,
                   shape={'enabled': True, 'shapeType': 1, 'radius': 0.4}, rot=[-90, 0, 0])])
    beam = {'enabled': False}
    tracers = [
        _particles('PlayerTracers', (1, 0.85, 0.5, 1), 1, 320, 0.12, 0.04, shape=beam, additive=True, stretch=True),
        # The soldiers' tracers hurt the player on contact.
        _particles('NpcTracers', (1, 0.7, 0.4, 1), 1, 220, 0.4, 0.05, shape=beam, additive=True, stretch=True,
                   extra=[comp('EnemyTracerHit', damage=4)]),
        _particles('Bubbles', (0.85, 0.95, 1, 0.6), 6, (0.3, 0.8), (0.6, 1.2), (0.02, 0.05), gravity=-0.3,
                   shape={'enabled': True, 'shapeType': 2, 'angle': 8, 'radius': 0.02}),
    ]
    # A tracer starts behind its muzzle, so it passes through the soldier who fires it: soldiers
    # (layer 13) never stop one.
    tracers[1]['components'][0]['collision'] = {'enabled': True, 'collidesWith': ~(1 << 13), 'lifetimeLoss': 1,
                                                 'sendCollisionMessages': True}
    return obj(FX, children=impacts + [explosion] + tracers)


# ---------------------------------------------------------------- the pool


def _mark(name, material):
    return obj(name, active=False, children=[
        obj('Decal', comps=[comp('MeshRenderer', mesh='meshes/effects/bullet_mark.json',
                                 materials=['materials/effects/%s.json' % material]),
                            comp('FadeOutDecals', markDuration=10)])])


def _shell(name, length):
    return obj(name, active=False, layer=8, comps=[
        comp('Rigidbody', mass=0.1, drag=0.1, angularDrag=0.1),
        comp('BoxCollider', size=[0.012, 0.024 * length, 0.012]),
        comp('ShellEjection', shellSounds=['sounds/weapons/shell_drop_%d.wav' % i for i in (1, 2, 3)])],
        children=[obj('Case', scale=[1, length, 1], comps=[
            comp('MeshRenderer', mesh='meshes/effects/shell.json', materials=['materials/effects/shell.json'])])])


def _thrown(name, mesh, collider):
    return obj(name, active=False, comps=[comp('Rigidbody', mass=1.5), collider,
                                          comp('MeshRenderer', mesh=mesh, materials=['materials/metal.json'])])


def pool_templates():
    """The templates the pool copies, in entry order, with how many copies each gets."""
    temp_audio = obj('TempAudio', active=False, comps=[
        comp('AudioSource', playOnAwake=False, spatialBlend=1, minDistance=3, maxDistance=500),
        comp('TempAudioTimer')])
    return [
        (temp_audio, 24, False),
        (_mark('DirtMark', 'bullet_mark'), 12, False),
        (_mark('MetalMark', 'bullet_mark'), 12, False),
        (_mark('WoodMark', 'bullet_mark'), 12, False),
        (_mark('GlassMark', 'bullet_mark'), 8, False),
        (_mark('StoneMark', 'bullet_mark'), 12, False),
        (_mark('DirtMeleeMark', 'melee_mark'), 4, False),
        (_mark('MetalMeleeMark', 'melee_mark'), 4, False),
        (_mark('WoodMeleeMark', 'melee_mark'), 4, False),
        (_shell('PistolShell', 0.8), 12, True),
        (_shell('RifleShell', 1.2), 16, True),
        (_shell('HeavyShell', 1.8), 16, True),
        (_thrown('Rocket', 'meshes/effects/rocket.json', comp('CapsuleCollider', radius=0.05, height=0.6, direction=1)),
         4, True),
        (dict(props.grenade(), active=False), 6, True),  # the live grenade: fuse and blast
    ]


def pool_object():
    entries, templates = [], []
    for t, size, ignore_player in pool_templates():
        templates.append(t)
        entries.append({'obj': ref(TEMPLATES + '/' + t['name']), 'poolSize': size,
                        'ignorePlayerCollision': ignore_player})
    return obj(POOL, comps=[comp('OrvObjectPool', objRegistry=entries)],
               children=[obj('Templates', active=False, children=templates)])


def scene_objects():
    return [pool_object(), effect_objects()]


# ---------------------------------------------------------------- HUD


def _loadout_panel(i, number, title):
    path = 'GamePlayCanvas/LoadOutPanel'
    x = (i - 1) * 190
    button = obj('LoadOut%d' % i, comps=[
        rect((0.5, 0.5), (0.5, 0.5), (x, 10), (170, 120)), image((0.25, 0.3, 0.35, 0.95), raycast=True),
        comp('Button', onClick={'calls': [{'target': ref(path), 'component': 'LodoutHandler',
                                           'method': 'OnLoadOutsPanels', 'argument': 1, 'intValue': i},
                                          bus(MAIN_CAMERA, 'play_equip_sound')]})],
        children=[label('Label', title, 24)])
    panel = obj('LoadOutInfo%d' % i, active=False, comps=[rect((0, 0), (1, 0), (0, 100), (0, 40), (0.5, 0))],
                children=[label('Text', 'Weapon %d: %s' % (number, title.lower()), 20, (0.9, 0.95, 1, 1))])
    return button, panel


def hud_items(pics):
    path = 'GamePlayCanvas/LoadOutPanel'
    buttons, panels = [], []
    for i, (number, title) in enumerate(LOADOUTS):
        b, p = _loadout_panel(i, number, title)
        buttons.append(b)
        panels.append(p)
    chooser = comp('LodoutHandler', TimerForLoadOut=3,
                   PanelsOfLoadOut=[ref(path + '/' + p['name']) for p in panels],
                   LoadOutButtons=[ref(path + '/' + b['name']) for b in buttons],
                   InGameGuiScript=ref('GameManager'), PlayerWeaponScript=ref(WEAPONS))
    # The choice is made before the fight: the screen is dimmed behind the box and takes no other touch.
    loadout = obj('LoadOutPanel', active=False, comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (620, 330)), image((0, 0, 0, 0), raycast=True), chooser],
        children=[
            obj('Dim', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (6000, 6000)), image((0.01, 0.02, 0.03, 0.6),
                                                                                      raycast=True)]),
            obj('Back', comps=[rect((0, 0), (1, 1)), image((0.05, 0.07, 0.09, 0.94))]),
            label('Title', 'CHOOSE YOUR LOAD-OUT', 32, (1, 0.9, 0.6, 1), 1, (0, 1), (1, 1), (0, -24), (0, 50), (0.5, 1)),
        ] + buttons + panels + [
            obj('Ready', comps=[
                rect((0.5, 0), (0.5, 0), (0, 28), (240, 64), (0.5, 0)), image((0.2, 0.55, 0.3, 0.95), raycast=True),
                comp('Button', onClick={'calls': [{'target': ref(path), 'component': 'LodoutHandler',
                                                   'method': 'OFFLoadOut'},
                                                  bus(MAIN_CAMERA, 'Click')]})],
                children=[label('Label', 'READY', 26)])])
    # The flamethrower's switch (shown while the flamethrower is carried).
    flame = obj('FlameSwitchButton', active=False, comps=[
        rect((1, 0), (1, 0), (-60, 500), (84, 84), (1, 0)), image((0.85, 0.42, 0.1, 0.7), pics['disc'], raycast=True),
        comp('Button', onClick={'calls': [{'target': ref(MODELS + '/Flamethrower'), 'component': 'FlameThrougher',
                                           'method': 'switchGun'},
                                          bus(MAIN_CAMERA, 'play_equip_sound')]})],
        children=[label('Label', 'FLAME', 15)])
    return [loadout, weapon_panel(pics), flame]


def weapon_panel(pics):
    """The weapon-switch panel: its button opens the weapon buttons (the panel's animator shows and
    hides them), and it closes itself after a countdown once the first level's tutorial is done."""
    call = {'target': ref(WEAPONS), 'component': 'PlayerWeapons'}
    choices = []
    for i, (number, title) in enumerate(PANEL_WEAPONS):
        choices.append(obj('Weapon%d' % number, comps=[
            rect((1, 0), (1, 0), (-40 - i * 130, 0), (120, 64), (1, 0)), image((0.2, 0.25, 0.3, 0.85), raycast=True),
            comp('Button', onClick={'calls': [dict(call, method='WeaponButtonPressed', argument=1, intValue=number),
                                              bus(MAIN_CAMERA, 'play_equip_sound')]})],
            children=[label('Label', title, 18)]))
    return obj('WeaponPanel', comps=[
        rect((1, 0), (1, 0), (-40, 520), (420, 150), (1, 0)),
        comp('Animator', runtimeAnimatorController='anim/ui/weapon_panel.json')], children=[
        obj('SwitchButton', comps=[
            rect((1, 0), (1, 0), (0, 70), (84, 84), (1, 0)), image((0.2, 0.25, 0.3, 0.6), pics['disc'], raycast=True),
            comp('Button', onClick={'calls': [dict(call, method='SwitchButtonPressed', argument=5,
                                                   objectValue=ref(WEAPON_PANEL + '/Buttons')),
                                              bus(MAIN_CAMERA, 'Click')]})],
            children=[label('Label', 'GUNS', 15)]),
        obj('Buttons', active=False, comps=[rect((1, 0), (1, 0), (-100, 0), (400, 64), (1, 0))], children=choices),
        label('Timer', '5', 22, (1, 0.95, 0.8, 1), 4, (1, 0), (1, 0), (-100, 70), (60, 30), (1, 0), active=False)])
