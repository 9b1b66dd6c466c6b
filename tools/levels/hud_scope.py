"""The sniper rifles' scope on the GamePlayCanvas: the world seen through a round lens as wide as
the ring round it, black beyond it to every edge of the screen at every aspect ratio, and the
fine reticle. It is drawn under every other piece of the HUD (hud_layout puts it first), so the
controls stay on the black round it; while it shows, the pieces that would lie in the lens and
the rifle's own model are hidden."""
import math

from rigpaths import MAIN_CAMERA
from scenelib import comp, image, obj, rect, ref

CANVAS = 'GamePlayCanvas'

LENS = 600  # the lens's width in canvas units: inside the 652 units of a 19.5:9 screen's height
PICTURE = 'textures/ui/scope_lens.png'
BLACK = (0, 0, 0, 1)

# What the lens would cover: the hints, the knife tip and the pop-ups over the middle of the screen
# and the crosshairs (the scope has its own reticle).
UNDER_THE_LENS = ['FirstPlayHint', 'SniperHint', 'GunnerHint', 'KillWithKnifeTut', 'HeadShotBadge',
                  'AirStrikeImpact', 'WeaponPanel/Buttons', 'CrossHairs']
# and the weapon camera, which would draw the rifle itself in the lens
WEAPON_CAMERA = MAIN_CAMERA + '/WeaponCamera'


def picture(png, cover):
    """Writes the lens: clear inside, a dark rim with a faint bright edge, black outside."""
    size = 512
    c = size / 2.0
    inner, rim = 236.0, 250.0

    def pixel(x, y):
        r = math.hypot(x - c, y - c)
        if r < inner - 1:
            return 0, 0, 0, 0
        ring = cover(r - (inner + rim) / 2, (rim - inner) / 2)
        edge = cover(r - inner, 1.0)
        if r > rim + 1:
            return 0, 0, 0, 1
        shade = (0.04 + 0.16 * edge) * ring
        return shade, shade, shade * 1.1, max(ring, 1.0 if r > rim else 0.0)
    return png(PICTURE, size, pixel)


def scope(pics):
    half = LENS / 2
    return obj('SniperScope', active=False, comps=[
        rect((0, 0), (1, 1)),
        comp('HideWhileShown', hidden=[ref(CANVAS + '/' + p) for p in UNDER_THE_LENS] + [ref(WEAPON_CAMERA)])],
        children=[
        obj('Left', comps=[rect((0, 0), (0.5, 1), (-half, 0), (0, 0)), image(BLACK)]),
        obj('Right', comps=[rect((0.5, 0), (1, 1), (half, 0), (0, 0)), image(BLACK)]),
        obj('Top', comps=[rect((0, 0.5), (1, 1), (0, half), (0, 0)), image(BLACK)]),
        obj('Bottom', comps=[rect((0, 0), (1, 0.5), (0, -half), (0, 0)), image(BLACK)]),
        obj('Lens', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (LENS, LENS)), image((1, 1, 1, 1), pics['scope'])]),
        obj('Reticle', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (420, 420)),
                              image((0.05, 0.05, 0.05, 1), pics['sniper'])])])
