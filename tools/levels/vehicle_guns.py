"""The guns of the enemy vehicles: the humvee turret, the helicopter gun and the tank's weapon,
with the bullets and rockets they fire. vehicles.py puts them on the vehicle templates."""
from scenelib import comp


def humvee_turret_components():
    return [comp('qm_Turret')]


def helicopter_gun_components():
    return []


def tank_gun_components():
    return []


def templates():
    """Bullets, rockets and hazards the vehicle guns create."""
    return {}
