"""The soldier and companion templates of the gameplay scene (assets/prefabs/): full copies of
their models with the soldier's components on the model's own parts. The brain's share of each
template (its components and children) comes from soldier_brain.py."""
import soldier_brain
from scenelib import comp, expand, obj  # noqa: F401


GUN_HOLD = 'Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R/GunHold'


def soldier(name, model, gun, faction, kind, tag, sniper=False):
    # The replay camera looks from in front of and above the soldier who killed the player.
    brain, brain_children = soldier_brain.brain(name, faction, kind, sniper)
    return expand(model, name, tag=tag, components=brain + [comp('NPCAttack')], children=brain_children,
                  patches={GUN_HOLD: {'children': [obj('Gun', template=gun)]}})


def templates():
    out = {}
    enemy = 'enemy_soldier'
    out['EnemySoldier'] = soldier('EnemySoldier', 'SoldierModel', 'Weapon_AssaultRifleModel', 2, 0, enemy)
    out['EnemySoldierSmg'] = soldier('EnemySoldierSmg', 'SoldierModel', 'Weapon_SmgModel', 2, 0, enemy)
    out['EnemySniper'] = soldier('EnemySniper', 'SoldierModel', 'Weapon_SniperRifleModel', 2, 0, enemy, sniper=True)
    out['EnemyGunner'] = soldier('EnemyGunner', 'SoldierModel', 'Weapon_ShotgunModel', 2, 0, enemy)
    out['EnemySoldierTdm'] = soldier('EnemySoldierTdm', 'SoldierModel', 'Weapon_AssaultRifleModel', 2, 1, enemy)
    out['Companion'] = soldier('Companion', 'CompanionModel', 'Weapon_AssaultRifleModel', 1, 1, 'companion')
    return out
