#!/usr/bin/env python3
"""Writes the developers' test scene "dev_test" (assets/scenes/dev_test.json) and the small baked
environment its loader places (assets/prefabs/desert_oasis_baked-mesh-mesh.json): every developers'
test behaviour and the level helpers that the game's own scenes do not carry, each on an object of
its own, for a test to load and watch. No game scene links to it.

    python3 tools/levels/make_dev_test.py      # from the repository root"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import world  # noqa: E402
from scenelib import FULL, comp, label, obj, rect, ref, write_json_file  # noqa: E402

ASSETS = world.ASSETS
METAL = 'materials/metal.json'


def box(name, pos, scale=(1, 1, 1), material=METAL, comps=(), children=(), **kw):
    return obj(name, pos=pos, scale=list(scale), comps=[comp('MeshRenderer', mesh='meshes/box.json',
                                                             materials=[material])] + list(comps),
               children=list(children), **kw)


def baked_environment():
    return obj('desert_oasis_baked-mesh-mesh', children=[
        box('Ground', (0, -0.05, 0), (12, 0.1, 12), 'materials/rock.json'),
        box('Hut', (2, 1, 2), (3, 2, 3), 'materials/concrete.json')])


def route():
    points = [obj('RoutePoint%d' % i, pos=p) for i, p in enumerate([(0, 0, 20), (8, 0, 24), (16, 0, 20)])]
    return obj('Route', children=points)


def helpers():
    r = 'Helpers/Route/RoutePoint%d'
    return obj('Helpers', children=[
        route(),
        box('RouteCar', (0, 0.5, 18), (1.6, 1, 3), comps=[
            comp('moving_car_script', position=[ref(r % i) for i in range(3)])]),
        obj('HealthBar', pos=(0, 3, 10), children=[
            box('Background', (0, 0, 0.01), (3, 0.3, 0.05), 'materials/rock.json'),
            box('Foreground', (0, 0, 0), (1, 0.3, 0.05), 'materials/orange.json')],
            comps=[comp('health_bar_controller', fg_object=ref('Helpers/HealthBar/Foreground'))]),
        obj('HealthBarDriver', comps=[comp('tester', health_bar_obj=ref('Helpers/HealthBar'))]),
        obj('Crate', comps=[comp('ScifiCrate', objs=[ref('Helpers/Crate/Inside')])],
            children=[box('Inside', (0, 0.5, 0), (0.5, 0.5, 0.5), active=False)]),
        obj('TextureSender', comps=[comp('texture_no', obj=ref('Helpers/Crate'))]),
        obj('Gizmo', pos=(3, 0, 3), comps=[comp('draw_gizmos', size=0.6)]),
        obj('Transforms', comps=[comp('class_of_trans', trasn=[ref('Helpers/Gizmo')])]),
        obj('Empty', comps=[comp('NewBehaviourScript')]),
        obj('Watcher', pos=(-4, 1, 8), comps=[comp('look_at_player')]),
        obj('Loose', children=[obj('Child', pos=(1, 2, 3), comps=[comp('disbale_parent')])]),
        obj('WrongAxisSpinner', comps=[comp('rotate', rotate_along='w')]),
    ])


def developer_tools():
    return obj('DeveloperTools', children=[
        box('SeenBox', (0, 1, 6), comps=[comp('cameracheck')]),
        obj('WeaponShortcuts', comps=[comp('test_weapon_selection', weapon_sel_menu=ref('DeveloperTools/WeaponMenu'))]),
        obj('WeaponMenu', active=False),
        box('DraggableBox', (2, 0.5, 6), comps=[comp('BoxCollider'), comp('Rigidbody'), comp('Nl_DragObject')]),
        box('Spinner', (-2, 1, 6), comps=[comp('testing')]),
        obj('SpinStarter', comps=[comp('tester1', player1=ref('DeveloperTools/Spinner'))]),
        obj('EnvironmentLoader', pos=(30, 0, 0), comps=[comp('TempEnv')]),
        obj('SkinReport', comps=[comp('Test')]),
        obj('Placeholders', comps=[comp('DieEnemyOutOfEnv'), comp('Dummy'), comp('MaterialHandling'), comp('test')]),
    ])


def scene():
    camera = obj('Main Camera', tag='MainCamera', pos=(0, 2, -6), comps=[
        comp('Camera', clearFlags=2, backgroundColor=[0.2, 0.24, 0.28, 1]), comp('AudioListener')])
    player = obj('Player', tag='Player', pos=(0, 1, 0))
    light = obj('Sun', rot=(50, -30, 0), comps=[comp('Light', fields={'type': 1}, intensity=1.1)])
    canvas = obj('Canvas', comps=[rect(*FULL), comp('Canvas', sortingOrder=0)], children=[
        label('Title', 'DEVELOPER TEST SCENE', 28, (1, 0.9, 0.6, 1), 1, (0.5, 1), (0.5, 1), (0, -20), (700, 40),
              (0.5, 1))])
    objects = [camera, player, light, helpers(), developer_tools(), canvas]
    write_json_file(os.path.join(ASSETS, 'scenes', 'dev_test.json'), {'objects': objects})
    write_json_file(os.path.join(ASSETS, 'prefabs', 'desert_oasis_baked-mesh-mesh.json'), baked_environment())


if __name__ == '__main__':
    scene()
    print('wrote scenes/dev_test.json and prefabs/desert_oasis_baked-mesh-mesh.json')
