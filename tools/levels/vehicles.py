"""The enemy vehicles of the gameplay scene: the humvee, the tank and the helicopter templates that
the director spawns, with their health, movement, rotors, smoke and wrecks. Their guns come from
vehicle_guns.py."""
import vehicle_guns
from scenelib import comp, expand, obj


def templates():
    return {
        'EnemyHumvee': expand('HumveeModel', 'EnemyHumvee', components=[comp('HeliController')],
                              patches={'Turret': {'components': vehicle_guns.humvee_turret_components()}}),
        'EnemyHelicopter': obj('EnemyHelicopter', template='HelicopterModel',
                               comps=[comp('HeliController')] + vehicle_guns.helicopter_gun_components()),
        'EnemyTank': obj('EnemyTank', template='TankModel', comps=vehicle_guns.tank_gun_components()),
    }
