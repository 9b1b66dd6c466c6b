"""The soldier and companion templates of the gameplay scene (assets/prefabs/): full copies of
their models with the soldier's components on the model's own parts. The brain's share of each
template (its components and children) comes from soldier_brain.py; this module adds the body
(hit zones on every part, the ragdoll that goes limp at death, hit points and the death), the gun
(muzzle flash, fire sound, burst values), the guns they drop and the body that replaces a soldier
without a ragdoll. It also offers the registry object "NPC Manager" for the scene."""
import radar
import soldier_brain
from scenelib import comp, expand, obj, ref  # noqa: F401

NPC_LAYER = 13
GUN_HOLD = 'Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R/GunHold'
HEAD = 'Hips/Spine/Chest/Neck/Head'

# The model's parts with a collider and a body, and the factor on the player's damage to each.
HIT_ZONES = {
    'Hips': 1.0,
    'Hips/Spine': 1.0,
    'Hips/Spine/Chest': 1.1,
    HEAD: 3.0,
    'Hips/Spine/Chest/UpperArm_L': 0.6,
    'Hips/Spine/Chest/UpperArm_L/LowerArm_L': 0.5,
    'Hips/Spine/Chest/UpperArm_R': 0.6,
    'Hips/Spine/Chest/UpperArm_R/LowerArm_R': 0.5,
    'Hips/UpperLeg_L': 0.7,
    'Hips/UpperLeg_L/LowerLeg_L': 0.6,
    'Hips/UpperLeg_R': 0.7,
    'Hips/UpperLeg_R/LowerLeg_R': 0.6,
}
HEAD_SHOT_CLIP = 'sounds/announcer/headshot.ogg'
DEATH_CLIPS = ['sounds/voice/death_1.wav', 'sounds/voice/death_2.wav']

# Where each gun model's muzzle is, in the hand's frame (the gun sits at the hold's origin).
MUZZLES = {
    'Weapon_AssaultRifleModel': [0, 0.052, 0.72],
    'Weapon_SmgModel': [0, 0.045, 0.41],
    'Weapon_SniperRifleModel': [0, 0.045, 0.87],
    'Weapon_ShotgunModel': [0, 0.055, 0.74],
}
# The collider of a dropped gun: centre and size.
GUN_BOXES = {
    'Weapon_AssaultRifleModel': ([0, 0.02, 0.2], [0.07, 0.2, 0.95]),
    'Weapon_SmgModel': ([0, 0.0, 0.1], [0.07, 0.2, 0.6]),
    'Weapon_SniperRifleModel': ([0, 0.02, 0.2], [0.07, 0.2, 1.2]),
    'Weapon_ShotgunModel': ([0, 0.02, 0.2], [0.07, 0.16, 1.0]),
}
# Gun values per gun model: the burst, spread, damage to other soldiers and props, and sound.
GUNS = {
    'Weapon_AssaultRifleModel': dict(fireRate=0.11, burstShots=3, randomShots=3, inaccuracy=0.5, damage=8,
                                     firesnd='sounds/weapons/rifle_shot.wav'),
    'Weapon_SmgModel': dict(fireRate=0.075, burstShots=4, randomShots=4, inaccuracy=0.7, damage=6,
                            firesnd='sounds/weapons/pistol_shot.wav'),
    'Weapon_SniperRifleModel': dict(fireRate=1.5, burstShots=1, randomShots=0, inaccuracy=0.15, damage=30,
                                    firesnd='sounds/weapons/sniper_shot.wav'),
    'Weapon_ShotgunModel': dict(fireRate=0.8, burstShots=1, randomShots=2, inaccuracy=0.9, damage=14,
                                firesnd='sounds/weapons/shotgun_shot.wav'),
}

# Seconds a dropped gun lies on the ground before it goes, so a long fight doesn't pile them up.
GUN_STAY_TIME = 12


def dropped_gun_name(gun):
    return 'Dropped' + gun.replace('Weapon_', '').replace('Model', '')


def dropped_gun(gun):
    """The gun a soldier lets go of at its ragdoll death: the model as a loose physics body."""
    center, size = GUN_BOXES[gun]
    return obj(dropped_gun_name(gun), template=gun, comps=[
        comp('BoxCollider', center=center, size=size),
        comp('Rigidbody', mass=3.5, drag=0.1, angularDrag=0.5), comp('WeaponPickup')])


def hit_zone(name, path):
    part = {'components': [comp('LocationDamage', AIComponent=ref(name),
                                damageMultiplier=HIT_ZONES[path],
                                **({'headShot': HEAD_SHOT_CLIP} if path == HEAD else {}))]}
    return path, part


def muzzle_flash(gun):
    # Shown for a third of the fire rate after each shot.
    return obj('MuzzleFlash', pos=MUZZLES[gun], active=False, layer=NPC_LAYER, children=[
        obj('Flash', scale=[0.09, 0.09, 0.16], layer=NPC_LAYER, comps=[
            comp('MeshRenderer', mesh='meshes/art/sphere_lo.json', materials=['materials/yellow.json'])])])


def body_components(name, gun, companion):
    """The gun, the hit points and the death of a soldier's root."""
    values = GUNS[gun]
    shot_source = comp('AudioSource', playOnAwake=False, spatialBlend=1, volume=1, minDistance=2, maxDistance=150,
                       rolloffMode=1)
    gun_comp = comp('NPCAttack', muzzleFlash=ref(name + '/' + GUN_HOLD + '/MuzzleFlash'), fireFxRandPitch=0.86,
                    **values)
    damage = comp('CharacterDamage', hitPoints=100, gunItem={'template': dropped_gun_name(gun)},
                  gunObj=ref(name + '/' + GUN_HOLD + '/Gun'), deadReplacement={'template': 'SoldierDeadBody'},
                  dieSound=DEATH_CLIPS[0], removeBody=True, bodyStayTime=8, gunStayTime=GUN_STAY_TIME,
                  MyHead=ref(name + '/' + HEAD), IsCompanion=companion)
    # Off until the death switches it on; it never removes a living soldier.
    remover = comp('RemoveBody', enabled=False, bodyStayTime=8)
    return [shot_source, gun_comp, damage, remover]


def soldier(name, model, gun, faction, kind, tag, sniper=False, companion=False):
    brain, brain_children = soldier_brain.brain(name, faction, kind, sniper)
    patches = dict(hit_zone(name, p) for p in HIT_ZONES)
    hold = patches.setdefault(GUN_HOLD, {})
    hold['children'] = [obj('Gun', template=gun), muzzle_flash(gun)]
    markers = [] if companion else [radar.marker('soldier')]
    return expand(model, name, tag=tag, components=brain + body_components(name, gun, companion),
                  children=brain_children + markers, patches=patches)


def _limp(node):
    """The model's bodies as a loose ragdoll (for the replacement body)."""
    for c in node.get('components', []):
        if c.get('type') == 'Rigidbody':
            c['isKinematic'] = False
    for child in node.get('children', []):
        _limp(child)
    return node


def dead_body():
    """The body that takes a soldier's place when it has no ragdoll of its own."""
    body = expand('SoldierModel', 'SoldierDeadBody', components=[
        comp('AudioSource', playOnAwake=False, spatialBlend=1, volume=1, maxDistance=60, rolloffMode=1),
        comp('EnemyDeath', deathSounds=DEATH_CLIPS, blood=ref('SoldierDeadBody/Blood')),
        comp('RemoveBody', bodyStayTime=8)],
        children=[obj('Blood', pos=[0, 0.02, 0], scale=[0.8, 0.02, 0.8], active=False, comps=[
            comp('MeshRenderer', mesh='meshes/art/cylinder.json', materials=['materials/art/medkit_red.json'])])])
    return _limp(body)


def npc_manager():
    """The scene object that carries the registry of every soldier."""
    return obj('NPC Manager', comps=[comp('NPCRegistry')])


def templates():
    out = {}
    enemy = 'Flesh'  # every NPC root: the crosshair and the level's end find soldiers by it
    out['EnemySoldier'] = soldier('EnemySoldier', 'SoldierModel', 'Weapon_AssaultRifleModel', 2, 0, enemy)
    out['EnemySoldierSmg'] = soldier('EnemySoldierSmg', 'SoldierModel', 'Weapon_SmgModel', 2, 0, enemy)
    out['EnemySniper'] = soldier('EnemySniper', 'SoldierModel', 'Weapon_SniperRifleModel', 2, 0, enemy, sniper=True)
    out['EnemyGunner'] = soldier('EnemyGunner', 'SoldierModel', 'Weapon_ShotgunModel', 2, 0, enemy)
    out['EnemySoldierTdm'] = soldier('EnemySoldierTdm', 'SoldierModel', 'Weapon_AssaultRifleModel', 2, 1, enemy)
    out['Companion'] = soldier('Companion', 'CompanionModel', 'Weapon_AssaultRifleModel', 1, 1, enemy,
                               companion=True)
    for gun in GUNS:
        out[dropped_gun_name(gun)] = dropped_gun(gun)
    out['SoldierDeadBody'] = dead_body()
    return out
