#!/usr/bin/env python3
"""Writes the game's primitive art into assets/: meshes, textures and materials, the model templates
(soldiers, vehicles, weapons, props, buildings, plants), the two environments with their terrains,
the gallery scenes and the language files.

    python3 tools/art/make_art.py            # from the repository root
    python3 tools/art/make_art.py --view DIR # also writes look-at scenes into DIR/scenes for checking

The files it wrote last time (tools/art/outputs.txt) are removed first, so a model that is renamed
leaves nothing behind. The output is the same on every run."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import artlib  # noqa: E402
import campaign  # noqa: E402
import campaign_ads  # noqa: E402
import palette  # noqa: E402,F401  (registers the textures and materials)
import envs  # noqa: E402
import gallery  # noqa: E402
import lang  # noqa: E402
import props  # noqa: E402
import skins  # noqa: E402
import soldiers  # noqa: E402
import structures  # noqa: E402
import vehicles  # noqa: E402
import weapons  # noqa: E402
from artlib import O, mat, write_scene, write_template  # noqa: E402

MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'outputs.txt')


def camera(pos, rot, fov=60, far=900):
    return O('Main Camera', tag='MainCamera', pos=list(pos), rot=list(rot),
             comps=[{'type': 'Camera', 'fieldOfView': fov, 'nearClipPlane': 0.1, 'farClipPlane': far,
                     'clearFlags': 1, 'backgroundColor': [0.6, 0.7, 0.8, 0]}])


def remove_previous():
    if not os.path.exists(MANIFEST):
        return
    with open(MANIFEST) as f:
        for line in f:
            rel = line.strip()
            path = os.path.join(artlib.ASSETS, rel)
            if rel and os.path.isfile(path):
                os.remove(path)


def main(argv):
    view_dir = None
    if len(argv) > 1:
        if argv[1] != '--view' or len(argv) != 3:
            print(__doc__)
            return 2
        view_dir = argv[2]
    remove_previous()
    skins.register_materials()
    artlib.write_meshes()
    artlib.write_materials()

    groups = {
        'Soldiers': soldiers.models(),
        'Weapons': weapons.models(),
        'Vehicles': vehicles.models(),
        'Props': props.models(),
        'Structures': structures.models(),
    }
    environments, grounds = envs.models()
    for items in groups.values():
        for m in items:
            write_template(m)
    for e in environments:
        write_template(e)

    w = [m.name for m in groups['Weapons']]
    small = ['CrateSmallModel', 'BarrelExplosiveModel', 'BarrelBlueModel', 'MineModel', 'BottleModel', 'AmmoBoxModel',
             'MedKitModel', 'JerryCansModel', 'TyreStackModel']
    big = [m.name for m in groups['Props'] if m.name not in small]
    st = [m.name for m in groups['Structures']]
    buildings = [n for n in st if any(k in n for k in ('House', 'Cabin', 'Watchtower', 'Bunker', 'Tent'))]
    nature = [n for n in st if n not in buildings]
    names = {'Weapons': w[:7], 'WeaponsBack': w[7:], 'People': ['SoldierModel', 'CompanionModel'] + small, 'Props': big,
             'Vehicles': [m.name for m in groups['Vehicles']], 'Buildings': buildings, 'Nature': nature}
    g, scenes = gallery.scenes(names)
    write_template(g)
    for name, objs in scenes.items():
        write_scene(name, objs)

    write_scene('env_desert', [O('Environment', template='Env_Desert'),
                               camera((-58, 16, -66), (11, 42, 0))])
    write_scene('env_forest', [O('Environment', template='Env_Forest'),
                               camera((-52, 14, -58), (11, 42, 0))])
    lang.write_all()
    skins.write_patterns()
    campaign.write_all()
    campaign_ads.write_all()

    with open(MANIFEST, 'w') as f:
        f.write('\n'.join(sorted(set(artlib.WRITTEN))) + '\n')

    if view_dir:
        write_views(view_dir, names, grounds)
    print('wrote %d files' % len(set(artlib.WRITTEN)))
    return 0


def write_views(out, names, grounds):
    """Close looks at single models and corners of the environments, for checking the art by eye.
    Written beside a link to the asset folder, never into it."""
    os.makedirs(out, exist_ok=True)
    for entry in os.listdir(artlib.ASSETS):
        link = os.path.join(out, entry)
        if entry != 'scenes' and not os.path.exists(link):
            os.symlink(os.path.join(artlib.ASSETS, entry), link)
    sc = os.path.join(out, 'scenes')
    os.makedirs(sc, exist_ok=True)
    for f in os.listdir(os.path.join(artlib.ASSETS, 'scenes')):
        dst = os.path.join(sc, f)
        if not os.path.exists(dst):
            os.symlink(os.path.join(artlib.ASSETS, 'scenes', f), dst)

    def lights():
        return [O('Render Settings', comps=[{'type': 'RenderSettingsComponent', 'skybox': mat('sky_gallery'),
                                              'ambientLight': [0.5, 0.5, 0.52], 'fog': False, 'sun': {'ref': 'Sun'}}]),
                O('Sun', pos=[0, 30, 0], rot=[45, -30, 0],
                  comps=[{'type': 'Light', 'fields': {'type': 1}, 'color': [1.0, 0.96, 0.9], 'intensity': 1.1}]),
                O('Floor', pos=[0, -0.05, 0], scale=[40, 0.1, 40],
                  comps=[artlib.renderer('box', 'gallery_floor')])]

    def view(name, template, cam_pos, cam_rot, fov=40, rot=None, y=0.0):
        objs = lights() + [camera(cam_pos, cam_rot, fov), O('Model', template=template, pos=[0, y, 0], rot=rot)]
        write_scene(name, objs, out)

    for t in names['Weapons']:
        view('view_' + t, t, (-1.1, 1.45, 0.2), (12, 90, 0), 40, y=1.2)
    for t in ('SoldierModel', 'CompanionModel'):
        view('view_' + t, t, (0, 1.3, 3.2), (8, 180, 0), 40)
        view('view_' + t + '_side', t, (3.0, 1.3, 1.2), (8, 248, 0), 40)
        view('view_' + t + '_back', t, (0, 1.4, -3.0), (8, 0, 0), 40)
    for t, d in (('HumveeModel', 9), ('TankModel', 13), ('HelicopterModel', 20), ('HumveeWreckModel', 9),
                 ('TankWreckModel', 13), ('HelicopterWreckModel', 20)):
        view('view_' + t, t, (d * 0.62, d * 0.35, d * 0.62), (18, 225, 0), 45)
        view('view_' + t + '_rear', t, (-d * 0.62, d * 0.3, -d * 0.62), (15, 45, 0), 45)
    for t in names['People'][2:] + names['Props']:
        view('view_' + t, t, (3.0, 2.2, 3.0), (22, 225, 0), 45)
    for t in names['Buildings']:
        view('view_' + t, t, (11, 7, 13), (18, 220, 0), 55)
    for t in names['Nature']:
        view('view_' + t, t, (7, 4, 9), (10, 218, 0), 55)
    for env, spots in (('Env_Desert', [((-15, 1.7, -8), (3, 0, 0)), ((20, 2, 40), (5, 10, 0)),
                                       ((60, 1.8, -55), (4, -20, 0)), ((-8, 7.8, -52), (5, 0, 0)),
                                       ((0, 60, -160), (25, 0, 0)), ((-40, 2, 30), (5, -60, 0))]),
                       ('Env_Forest', [((0, 1.7, -10), (3, 0, 0)), ((-40, 2, 25), (5, 0, 0)),
                                       ((40, 2, -30), (4, 60, 0)), ((5, 7.8, -50), (5, 0, 0)),
                                       ((0, 60, -160), (25, 0, 0)), ((-90, 5, -60), (8, 40, 0))])):
        for i, (pos, rot) in enumerate(spots):
            write_scene('view_%s_%d' % (env, i), [O('Environment', template=env), camera(pos, rot, 60)], out)


if __name__ == '__main__':
    sys.exit(main(sys.argv))
