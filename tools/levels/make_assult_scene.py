#!/usr/bin/env python3
"""Writes the weapon test scene "assult_scene" (assets/scenes/assult_scene.json): a small firing
range the arsenal sends the player to, to try a weapon before buying or equipping it.

    python3 tools/levels/make_assult_scene.py      # from the repository root

The player stands on the firing line with the level's own rig (rig.py) and the weapon the arsenal
named; boards stand down the range from 10 m out to 200 m for the sniper rifles, with crates,
barrels and sandbags between them. BACK returns to the menu through the loading panel."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import frontend_audio  # noqa: E402
import hud_panels  # noqa: E402
import loading  # noqa: E402
import hud_scope  # noqa: E402
import rig  # noqa: E402
from rigpaths import MAIN_CAMERA  # noqa: E402
from scenelib import ASSETS, FULL, comp, image, label, obj, rect, ref, write_json_file  # noqa: E402

UI = 'textures/ui/'
PICS = {'assault': UI + 'crosshair_assault.png', 'sniper': UI + 'crosshair_sniper.png',
        'gunner': UI + 'crosshair_gunner.png', 'radar': UI + 'radar.png', 'disc': UI + 'button_disc.png',
        'ring': UI + 'stick_ring.png', 'scope': hud_scope.PICTURE}

# The level's parts the rig refers to; the range has no level flow, and the rig's components
# do without them.
LEVEL_ONLY = ('LevelStarter', 'GameManager', 'WaveSystem')


class Spot:
    def __init__(self, x, z, yaw):
        self.x, self.z, self.yaw = x, z, yaw

    def pos(self):
        return [self.x, 0, self.z]


def _drop_level_refs(v):
    if isinstance(v, dict):
        if set(v) == {'ref'} and isinstance(v['ref'], str) and v['ref'].split('/')[0] in LEVEL_ONLY:
            return None
        return {k: _drop_level_refs(x) for k, x in v.items()}
    if isinstance(v, list):
        return [_drop_level_refs(x) for x in v]
    return v


def box(name, pos, size, material, tag='Untagged', rot=None, layer=0):
    return obj(name, pos=pos, rot=rot, scale=size, tag=tag, layer=layer, comps=[
        comp('MeshRenderer', mesh='meshes/box.json', materials=[material]),
        comp('BoxCollider')])


def board(name, x, z, size):
    """A target board on two posts, facing the firing line, with a painted centre."""
    h = 1.2 + size / 2
    return obj(name, pos=[x, 0, z], children=[
        box('PostL', [-size * 0.4, h / 2, 0.15], [0.12, h, 0.12], 'materials/art/crate_wood.json', 'Wood'),
        box('PostR', [size * 0.4, h / 2, 0.15], [0.12, h, 0.12], 'materials/art/crate_wood.json', 'Wood'),
        box('Board', [0, 1.2, 0], [size, size, 0.08], 'materials/crate.json', 'Wood'),
        box('Ring', [0, 1.2, -0.05], [size * 0.55, size * 0.55, 0.02], 'materials/orange.json', 'Wood'),
        box('Centre', [0, 1.2, -0.07], [size * 0.2, size * 0.2, 0.02], 'materials/barrel_red.json', 'Wood')])


def props():
    out = []
    for i, (x, z) in enumerate([(-6, 14), (5, 19), (-3, 33), (7, 42), (-8, 60), (2, 78)]):
        out.append(box('Crate%d' % (i + 1), [x, 0.5, z], [1, 1, 1], 'materials/crate.json', 'Wood', rot=[0, 17 * i, 0]))
    for i, (x, z) in enumerate([(-4.5, 22), (4, 30), (-1, 48), (6, 66)]):
        out.append(obj('Barrel%d' % (i + 1), pos=[x, 0.45, z], tag='Metal', comps=[
            comp('MeshRenderer', mesh='meshes/barrel.json',
                 materials=['materials/barrel_red.json' if i % 2 else 'materials/barrel_blue.json']),
            comp('CapsuleCollider', radius=0.3, height=0.9)]))
    for i, x in enumerate([-9, -3, 3, 9]):
        out.append(obj('Sandbags%d' % (i + 1), template='SandbagsModel', pos=[x, 0, 90]))
    return obj('Props', children=out)


def scenery():
    berm = 'materials/art/dirt_road.json'
    return obj('Range', children=[
        box('Ground', [0, -0.5, 100], [80, 1, 240], berm, 'Dirt'),
        box('Backstop', [0, 6, 215], [80, 12, 4], 'materials/concrete.json', 'Stone'),
        box('WallLeft', [-40, 2.5, 100], [1, 5, 240], 'materials/concrete.json', 'Stone'),
        box('WallRight', [40, 2.5, 100], [1, 5, 240], 'materials/concrete.json', 'Stone'),
        box('FiringLine', [0, 0.4, 1.2], [12, 0.8, 0.4], 'materials/concrete.json', 'Stone'),
    ] + [board('Board%dm' % d, x, d, s) for d, x, s in
         [(10, -3, 1.0), (15, 3, 1.0), (25, -5, 1.2), (35, 4, 1.2), (50, 0, 1.6), (75, -7, 2.0),
          (100, 6, 2.4), (150, -2, 3.0), (200, 4, 4.0)]])


def hud():
    canvas = 'GamePlayCanvas'
    return obj(canvas, comps=[
        rect(*FULL), comp('Canvas', sortingOrder=0),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        obj('CrossHairs', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (10, 10)), image((1, 1, 1, 0))], children=[
            obj('AssaultCrossHair', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (72, 72)),
                                           image((1, 1, 1, 0.92), PICS['assault'])]),
            # The targeting colours every crosshair; only the assault one shows on the range.
            obj('SniperCrossHair', active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (112, 112)),
                                                       image((1, 1, 1, 0.95), PICS['sniper'])]),
            obj('GunnerCrossHair', active=False, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (150, 150)),
                                                       image((1, 0.78, 0.36, 0.92), PICS['gunner'])])]),
        obj('HudNavigationCanvas', comps=[rect((0, 1), (0, 1), (18, -96), (150, 150), (0, 1)),
                                          image((1, 1, 1, 1), PICS['radar'])]),
        obj('PlayerCanvas', comps=[rect(*FULL)], children=rig.player_controls(PICS, canvas + '/PlayerCanvas')),
        label('Title', 'WEAPON RANGE', 30, (1, 0.92, 0.62, 1), 1, (0.5, 1), (0.5, 1), (0, -16), (600, 40), (0.5, 1)),
        label('Hint', 'Boards from 10 to 200 m', 18, (0.9, 0.93, 1, 0.9), 1,
              (0.5, 1), (0.5, 1), (0, -56), (400, 28), (0.5, 1)),
        obj('BackButton', comps=[
            rect((1, 1), (1, 1), (-126, -84), (150, 54), (1, 1)), image((0.12, 0.15, 0.18, 0.85), raycast=True),
            comp('Button', onClick={'calls': [{'target': ref('RangeMaster'), 'component': 'Test_Weapon',
                                               'method': 'back_pressed'},
                                              frontend_audio.bus(MAIN_CAMERA, 'play_back_sound')]})],
            children=[label('Label', 'BACK', 24)]),
    ] + rig.post_controls(PICS) + _drop_level_refs(rig.hud_items(PICS)) + [hud_panels.zoom_slider()])


def scene():
    player = _drop_level_refs(rig.player_rig(Spot(0, 0, 0)))
    panel = loading.loading_panel()
    master = comp('Test_Weapon', PLayerWeaponScript=ref(rig.WEAPONS))
    if panel:
        master['loading_panel'] = ref(panel['name'])
    objects = [
        obj('Render Settings', comps=[comp('RenderSettingsComponent', skybox='materials/sky.json',
                                           ambientLight=[0.42, 0.45, 0.52], fog=True, fogMode=3, fogDensity=0.004,
                                           fogColor=[0.72, 0.8, 0.88], sun=ref('Sun'))]),
        obj('Sun', pos=[0, 30, 0], rot=[48, -35, 0], comps=[comp('Light', fields={'type': 1}, color=[1.0, 0.95, 0.86], intensity=1.05)]),
        scenery(),
        props(),
        obj('RangeMaster', comps=[master]),
        player,
    ] + [_drop_level_refs(o) for o in rig.scene_objects()] + [
        hud(),
        obj('EventSystem', comps=[comp('EventSystem')]),
    ] + loading.scene_objects()
    objects = _drop_missing_list_refs(objects, _paths(objects))
    write_json_file(os.path.join(ASSETS, 'scenes', 'assult_scene.json'), {'objects': objects})


def _paths(objects, prefix=''):
    out = set()
    for o in objects:
        path = prefix + o['name']
        out.add(path)
        out |= _paths(o.get('children', []), path + '/')
    return out


def _drop_missing_list_refs(v, paths):
    """Lists of objects to switch (the scope's hidden parts and the like) name level HUD parts the
    range has no copy of: those entries go, so the range loads without an error."""
    if isinstance(v, dict):
        return {k: _drop_missing_list_refs(x, paths) for k, x in v.items()}
    if isinstance(v, list):
        kept = [x for x in v if not (isinstance(x, dict) and set(x) == {'ref'} and isinstance(x['ref'], str)
                                     and '/' in x['ref'] and x['ref'] not in paths)]
        return [_drop_missing_list_refs(x, paths) for x in kept]
    return v


def main():
    scene()
    print('wrote scenes/assult_scene.json')


if __name__ == '__main__':
    main()
