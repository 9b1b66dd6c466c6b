"""The arsenal's weapon screens for the menu scene: one screen per weapon type (assault, sniper,
gunner) with the type's three weapons and a button strip (buy at the printed price, equip, the
equipped mark with PLAY, previous / next weapon, try on the range, back). make_menu.py places them.

Each weapon is drawn as a blocky side view made of UI blocks, with its name and its figures from
the level's tuning (arsenal.py), so what the card says is what the weapon does in a level; the
cards, their upgrade rows and skins and the carousel are arsenal_showcase.py's."""
import arsenal
import arsenal_showcase
import inventory
from scenelib import FULL, comp, image, label, obj, rect, ref

SCREENS = ('AssaultWeapons', 'SniperWeapons', 'GunnerWeapons')
TITLES = ('ASSAULT', 'SNIPER', 'GUNNER')
DISC = 'textures/ui/button_disc.png'

# Prices printed on the buy buttons (weapons 1, 4 and 7 are owned from the start). A won level pays
# some 300 to 400 coins early on, so the first extra weapon comes after two or three wins.
PRICES = {2: 650, 3: 1600, 5: 900, 6: 2200, 8: 1000, 9: 2800}
NAMES = {1: 'PISTOL', 2: 'SMG', 3: 'ASSAULT RIFLE', 4: 'SNIPER RIFLE', 5: 'MARKSMAN RIFLE', 6: 'HEAVY SNIPER',
         7: 'MACHINE GUN', 8: 'MINIGUN', 9: 'ROCKET LAUNCHER'}

BAR = (0.09, 0.12, 0.1, 1)
KHAKI = (0.78, 0.72, 0.52, 1)
SAND = (1, 0.92, 0.7, 1)
GREEN = (0.25, 0.5, 0.28, 0.95)
GOLD = (0.95, 0.76, 0.25, 1)
STEEL = (0.32, 0.35, 0.37, 1)
DARK = (0.16, 0.17, 0.18, 1)
WOOD = (0.42, 0.3, 0.18, 1)
OLIVE = (0.3, 0.34, 0.22, 1)

# Side views on a 600 x 200 board, centre (0, 0): (x, y, width, height, colour) per block.
SHAPES = {
    1: [(-40, 30, 200, 44, STEEL), (60, 34, 40, 16, DARK), (-95, -40, 56, 100, DARK), (-30, -8, 40, 14, DARK)],
    2: [(0, 30, 280, 54, DARK), (170, 32, 70, 18, STEEL), (-40, -50, 40, 110, STEEL), (-110, -30, 46, 80, DARK),
        (-190, 24, 90, 26, DARK)],
    3: [(0, 30, 300, 56, OLIVE), (215, 34, 130, 16, STEEL), (30, -60, 44, 100, DARK), (-90, -30, 44, 70, DARK),
        (-210, 20, 130, 50, OLIVE), (0, 70, 110, 24, DARK)],
    4: [(-20, 20, 300, 44, WOOD), (215, 26, 170, 14, STEEL), (-10, 66, 190, 34, DARK), (-80, -30, 40, 70, WOOD),
        (-230, 6, 150, 56, WOOD)],
    5: [(-10, 22, 280, 48, OLIVE), (200, 26, 150, 14, STEEL), (0, 66, 160, 28, DARK), (20, -40, 40, 70, DARK),
        (-80, -26, 40, 70, DARK), (-215, 12, 130, 50, OLIVE)],
    6: [(-20, 20, 300, 56, DARK), (235, 24, 210, 20, STEEL), (-20, 76, 220, 40, DARK), (40, -44, 56, 76, DARK),
        (-90, -30, 44, 70, DARK), (-240, 10, 140, 60, DARK), (330, 24, 30, 36, STEEL)],
    7: [(-10, 26, 320, 64, DARK), (230, 28, 150, 20, STEEL), (0, -50, 110, 60, OLIVE), (-120, -30, 44, 80, DARK),
        (-230, 22, 110, 50, DARK), (60, 72, 90, 20, STEEL)],
    8: [(-30, 20, 260, 90, DARK), (180, 20, 200, 60, STEEL), (180, 20, 200, 12, DARK), (-30, -66, 120, 50, OLIVE),
        (-110, 86, 90, 28, STEEL)],
    9: [(0, 30, 520, 64, OLIVE), (-250, 30, 40, 80, DARK), (250, 30, 30, 76, DARK), (-40, -36, 44, 70, DARK),
        (60, -30, 40, 56, DARK), (-40, 80, 80, 30, DARK)],
}


def _button(name, size, pos, color, text, calls, text_size=26, amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5),
            active=None, children=()):
    return obj(name, active=active, comps=[
        rect(amin, amax or amin, pos, size, pivot), image(color, raycast=True),
        comp('Button', onClick={'calls': calls})],
        children=[label('Label', text, text_size, SAND)] + list(children))


# The buttons' calls are the cards'.
_call = arsenal_showcase._call


def _stats(n):
    """What the weapon does in a level before any upgrade: its damage and magazine are the first
    entries of the upgrade record the level gives it."""
    t = arsenal.TUNING[arsenal.WEAPONS[n - 1]]
    _, damages, clips = inventory.UPGRADES[n]
    rate = '%d / min' % round(60 / t['rate'])
    pellets = t.get('pellets', 1)
    damage = '%d' % damages[0] if pellets == 1 else '%d x %d' % (pellets, damages[0])
    return [('DAMAGE', damage), ('FIRE RATE', rate), ('MAGAZINE', '%d' % clips[0]), ('RANGE', '%d m' % t['range'])]


def _strip(screen_path, wtype):
    buttons = []
    for i in (1, 2, 3):
        n = wtype * 3 + i
        buttons.append(obj('Slot%d' % i, comps=[
            rect((0.5, 0), (0.5, 0), ((i - 2) * 300, 22), (280, 86), (0.5, 0)), image(BAR, raycast=True),
            comp('Button', onClick={'calls': [
                _call(screen_path, 'weapon_selection', 'next_weapon_btn_click_index', i)]})], children=[
            # Under the lock badge, so a long name in another language keeps clear of it.
            label('Label', NAMES[n], 21, SAND, 4, (0, 0), (1, 0), (0, 4), (-16, 46), (0.5, 0)),
            obj('Highlight', active=False, comps=[rect(*FULL, pos=(0, 0), size=(8, 8)), image((0.95, 0.76, 0.25, 0.35))]),
            obj('Lock', active=False, comps=[rect((1, 1), (1, 1), (-8, -8), (90, 26), (1, 1)),
                                             image((0.45, 0.12, 0.1, 0.9))],
                children=[label('Label', 'LOCKED', 14, SAND)])]))
    return obj('Strip', comps=[rect((0, 0), (1, 0), (0, 0), (0, 130), (0.5, 0)), image((0.03, 0.04, 0.035, 0.9))],
               children=buttons)


def screen(wtype, parent_path, main_menu_panel, loading_panel, nec_panel, store_panel, level_sel_panel):
    name = SCREENS[wtype]
    path = parent_path + '/' + name
    models = [arsenal_showcase.card(path, i, wtype * 3 + i, wtype, nec_panel) for i in (1, 2, 3)]
    selection = comp(
        'weapon_selection', MyWeaponType=wtype, total_weapons=3, current_weapon=1,
        guns=[None] + [ref(path + '/Weapon%d' % i) for i in (1, 2, 3)],
        loading_panel=ref(loading_panel) if loading_panel else None,
        not_enough_coinobj=ref(nec_panel) if nec_panel else None,
        level_sel_panel=ref(level_sel_panel) if level_sel_panel else None,
        store_panel=ref(store_panel) if store_panel else None,
        weapon_button=ref(path + '/Browse/Strip'),
        upgrade_guns=[None] + [ref(path + '/Weapon%d/Upgrades' % i) for i in (1, 2, 3)],
        WeaponPanel=ref(path + '/Browse'),
        WeaponButtons=[None] + [ref(path + '/Browse/Strip/Slot%d' % i) for i in (1, 2, 3)],
        CharacterPanel=ref(level_sel_panel) if level_sel_panel else None,
        Parent=ref(parent_path),
        MainMenuPanel=ref(main_menu_panel) if main_menu_panel else None)
    browse = obj('Browse', comps=[rect(*FULL)], children=[_strip(path, wtype)] + arsenal_showcase.arrows(path, _button))
    return obj(name, active=wtype == 0, comps=[rect(*FULL), selection],
               children=models + [arsenal_showcase.carousel(path), browse])


def panels(parent_path, main_menu_panel, loading_panel, nec_panel, store_panel, level_sel_panel, pics=None):
    """The three weapon-type screens, assault first, to be put as children of the object at
    `parent_path`: the full-screen arsenal panel of the menu canvas, which carries the header band
    (the top 220 units: title, back button, coin balance and the type tabs of `WeaponStoreCombined`)
    and the backdrop; the screens fill the rest. The assault screen is on, the other two off. PLAY (on the
    equipped weapon) switches `parent_path` off and the level selection on. The other arguments
    are the reference paths of the menu's main panel, loading panel, not-enough-coins panel, store
    panel and level selection panel (None where the menu has none); `pics` is not needed."""
    return [screen(t, parent_path, main_menu_panel, loading_panel, nec_panel, store_panel, level_sel_panel)
            for t in (0, 1, 2)]
