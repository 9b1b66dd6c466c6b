"""The player's weapons, numbered 1 to 9 as the arsenal numbers them: three assault weapons, three
sniper rifles and the gunner post's three guns. Each is a weapon object under the rig's weapon
models (see rig.py) with its tuning, sounds and animations."""
from scenelib import comp, obj

WEAPONS = ['Pistol', 'Smg', 'AssaultRifle', 'SniperRifle', 'MarksmanRifle', 'HeavySniper', 'MachineGun', 'Minigun',
           'RocketLauncher']


def weapon_objects():
    return [obj(n, template='Weapon_%sModel' % n, layer=8, active=False, comps=[comp('WeaponBehavior')])
            for n in WEAPONS]
