"""The pictures the scenes carry for the makers' own ads, so they show something without the
campaign loader or the network: the five full-screen pictures of the built-in campaign
(assets/textures/campaign/inst_<k>.png) and its sixteen icons one by one
(assets/textures/campaign/icons/<k>.png), the same art as the built-in atlas.

Called by make_art.py; `python3 tools/art/campaign_ads.py` writes only these files."""
import os

import artlib
import campaign

INST_SIZE = (640, 360)
ICON_SIZE = 128


def inst_path(k):
    return 'textures/campaign/inst_%d.png' % k


def icon_path(k):
    return 'textures/campaign/icons/%d.png' % k


def _write(rel, data):
    campaign.write_file(os.path.join(artlib.ASSETS, rel), data)
    artlib.WRITTEN.append(rel)


def write_all():
    w, h = INST_SIZE
    for k, g in enumerate(campaign.BUILT_IN_INST, start=1):
        _write(inst_path(k), campaign.poster(w, h, campaign.GAMES[g], False))
    for k, game in enumerate(campaign.GAMES, start=1):
        img = campaign.Raster(ICON_SIZE, ICON_SIZE)
        campaign.icon(img, 0, 0, ICON_SIZE, game, False)
        _write(icon_path(k), img.png())


if __name__ == '__main__':
    write_all()
    print('wrote the pictures of the makers\' own ads')
