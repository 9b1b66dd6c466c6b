"""The guns of the enemy vehicles: the humvee turret, the helicopter gun and the tank's weapon,
with the bullets and rockets they fire. vehicles.py puts them on the vehicle templates:
- humvee_turret_components() on the humvee's "Turret" child,
- helicopter_gun_children() under the helicopter (its heli_controller.weapon is the "Weapon" child,
  switched on when the helicopter arrives), helicopter_gun_components() on the helicopter itself,
- tank_gun_components() on the tank's "Turret" child (the weapon turns the object it sits on),
- templates() for the bullets and rockets."""
from scenelib import comp, obj, ref


def humvee_turret_components(root='EnemyHumvee'):
    return [comp('qm_Turret', Canom=ref(f'{root}/Turret/Barrel'),
                 FirePosition=ref(f'{root}/Turret/Barrel/Muzzle'))]


def helicopter_gun_components(root='EnemyHelicopter'):
    return []


def helicopter_gun_children(root='EnemyHelicopter'):
    """The gun's control object: off until the helicopter arrives."""
    return [obj('Weapon', active=False,
                comps=[comp('hi_qm_Turret', Canom=ref(f'{root}/Gun/Barrel'),
                            FirePosition=ref(f'{root}/Gun/Barrel/Muzzle'))])]


def tank_gun_components(root='EnemyTank'):
    return [comp('enemy_weapon_controller', bullet_pos=[ref(f'{root}/Turret/Barrel/Muzzle')])]


def templates():
    """Bullets, rockets and hazards the vehicle guns create."""
    return {}
