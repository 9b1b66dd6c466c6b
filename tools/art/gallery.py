"""The art gallery: every model on rows of plinths, and scenes that look at each row."""
from artlib import O, box, mat, ref

ROWS = [
    # name, z, spacing, plinth (w, h, d), item height above the plinth, turn, camera (pos, rot, fov)
    ('Weapons', -1.0, 1.6, (1.4, 1.0, 0.7), 0.13, 90, ((0, 2.0, -6.8), (7, 0, 0), 55)),
    ('WeaponsBack', 0.2, 1.6, (1.4, 1.4, 0.7), 0.13, 90, None),
    ('People', 6.0, 2.3, (1.6, 0.25, 1.6), 0.0, 180, ((0, 4.2, -7.5), (12, 0, 0), 55)),
    ('Props', 13.0, 5.4, (4.6, 0.25, 3.0), 0.0, 200, ((0, 9.0, -14), (15, 0, 0), 60)),
    ('Nature', 24.0, 7.5, (6.5, 0.3, 6.5), 0.0, 0, ((0, 12.0, -33), (10, 0, 0), 60)),
    ('Vehicles', 40.0, 13.0, (11.0, 0.3, 9.0), 0.0, 215, ((0, 22.0, -4), (24, 0, 0), 60)),
    ('Buildings', 62.0, 17.0, (15.0, 0.3, 12.0), 0.0, 200, ((0, 32.0, -5), (24, 0, 0), 65)),
]


def layout(names):
    """names: row name -> list of template names."""
    g = O('ArtGallery')
    g.add(box('Floor', 'gallery_floor', (0, -0.1, 32), (150, 0.2, 95)))
    for row, z, spacing, plinth, lift, turn, _ in ROWS:
        items = names[row]
        r = O(row, pos=[0, 0, z])
        n = len(items)
        for i, t in enumerate(items):
            x = (i - (n - 1) / 2) * spacing
            slot = O('Slot_%s' % t.replace('Model', ''), pos=[x, 0, 0])
            slot.add(box('Plinth', 'plinth', (0, plinth[1] / 2, 0), plinth))
            slot.add(O(t.replace('Model', ''), template=t, pos=[0, plinth[1] + lift, 0], rot=[0, turn, 0]))
            r.add(slot)
        g.add(r)
    return g


def scenes(names, out_dir=None):
    """The gallery template and the scenes that look at it."""
    g = layout(names)

    def scene(cam_pos, cam_rot, fov):
        return [
            O('Render Settings', comps=[{'type': 'RenderSettingsComponent', 'skybox': mat('sky_gallery'),
                                          'ambientLight': [0.5, 0.5, 0.52], 'fog': False, 'sun': ref('Sun')}]),
            O('Sun', pos=[0, 30, 0], rot=[45, -30, 0],
              comps=[{'type': 'Light', 'fields': {'type': 1}, 'color': [1.0, 0.96, 0.9], 'intensity': 1.1}]),
            O('Fill Light', pos=[0, 30, 0], rot=[30, 150, 0],
              comps=[{'type': 'Light', 'fields': {'type': 1}, 'color': [0.55, 0.6, 0.7], 'intensity': 0.35}]),
            O('Main Camera', tag='MainCamera', pos=list(cam_pos), rot=list(cam_rot),
              comps=[{'type': 'Camera', 'fieldOfView': fov, 'nearClipPlane': 0.05, 'farClipPlane': 800,
                      'clearFlags': 1, 'backgroundColor': [0.5, 0.6, 0.7, 0]}]),
            O('Gallery', template='ArtGallery'),
        ]

    out = {'art_gallery': scene((0, 55, -50), (38, 0, 0), 60)}
    for row, _, _, _, _, _, cam in ROWS:
        if cam:
            out['art_gallery_' + row.lower()] = scene(*cam)
    return g, out
