"""The weapon cards of the arsenal's screens and the carousel that shows them: the shown weapon in the
middle with its neighbours smaller on either side, gliding into place when the player browses or
swipes. A card holds the weapon's picture in every skin, its name and figures, BUY or EQUIP, TRY IT,
and for an owned weapon UPGRADE (clip size, damage and stability rows) and SKINS (the skin cards).
arsenal_screens.py builds the screens from these."""
import os
import sys

import arsenal
from frontend_audio import bus
from scenelib import FULL, comp, image, label, obj, rect, ref

# Appended, not put first: the art folder has modules named like this folder's own.
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'art'))
import skins  # noqa: E402  (the skin finishes the art generator paints)

KHAKI = (0.78, 0.72, 0.52, 1)
SAND = (1, 0.92, 0.7, 1)
GOLD = (0.95, 0.76, 0.25, 1)
GREEN = (0.25, 0.5, 0.28, 0.97)
BLUE = (0.15, 0.3, 0.42, 0.97)
BRONZE = (0.55, 0.38, 0.1, 0.97)
PANEL = (0.06, 0.075, 0.055, 1)
BAR_BACK = (0.16, 0.18, 0.14, 1)
RED = (0.45, 0.12, 0.1, 0.92)

CARD_SIZE = (560, 360)
CARD_Y = -45                 # the cards sit between the header with its tabs and the button strip
SIDE_X, SIDE_SCALE = 470, 0.55
FAR_X, FAR_SCALE = 900, 0.3
PICTURE_SCALE = 0.8          # the side views are drawn on a 600 x 200 board

# Upgrade prices by level (entry k: the price of reaching level k), rising with the weapon's price.
KINDS = (('clipsize', 'MAGAZINE'), ('damage', 'DAMAGE'), ('stability', 'STABILITY'))
BASE_UPGRADE = {1: 120, 2: 180, 3: 260, 4: 160, 5: 220, 6: 320, 7: 180, 8: 240, 9: 340}
# Skin prices: skin 1 is owned from the start.
SKIN_PRICES = {2: 250, 3: 400, 4: 600}


def upgrade_prices(n, kind):
    base = BASE_UPGRADE[n] + {'clipsize': 0, 'damage': 40, 'stability': -20}[kind]
    return [0, 0, base, base * 2 + 60]


def skin_price(n, s):
    return SKIN_PRICES[s] + 50 * (n - 1)


def _call(target, component, method, arg=None):
    c = {'target': ref(target), 'component': component, 'method': method}
    if isinstance(arg, bool):
        c.update(argument=4, boolValue=arg)
    elif isinstance(arg, int):
        c.update(argument=1, intValue=arg)
    elif isinstance(arg, dict):
        c.update(argument=5, objectValue=arg)
    return c


def _switch(path, on):
    return _call(path, 'GameObject', 'SetActive', bool(on))


def _button(name, size, pos, color, text, calls, text_size=22, active=None, children=()):
    return obj(name, active=active, comps=[
        rect((0.5, 0.5), (0.5, 0.5), pos, size), image(color, raycast=True),
        comp('Button', onClick={'calls': calls})],
        children=list(children) + ([label('Label', text, text_size, SAND)] if text else []))


def _tone(color):
    """Which tone of the weapon a block of the factory side view is."""
    return 'furniture' if color[0] > color[2] + 0.15 else 'body' if color[1] > color[2] + 0.05 else 'metal'


def _picture(path, n):
    """The side view in the factory finish (Skin0) and in every skin, with the chooser that shows
    the applied one whenever the card is shown."""
    import arsenal_screens
    k = PICTURE_SCALE
    variants = []
    for s in range(len(skins.SKINS) + 1):
        blocks = []
        for i, (x, y, w, h, c) in enumerate(arsenal_screens.SHAPES[n]):
            if s == 0 or h <= 20:  # barrels and rails stay bare steel
                look = image(c)
            else:
                t = skins.tint(s, _tone(c))
                shade = 0.55 if _tone(c) == 'metal' else 1.0
                look = image([t[0] * shade, t[1] * shade, t[2] * shade, 1], skins.pattern_path(skins.SKINS[s - 1][0]))
            blocks.append(obj('Block%d' % i, comps=[rect((0.5, 0.5), (0.5, 0.5), (x * k, y * k), (w * k, h * k)), look]))
        variants.append(obj('Skin%d' % s, active=s == 0, comps=[rect(*FULL)], children=blocks))
    return obj('Picture', comps=[
        rect((0.5, 1), (0.5, 1), (0, -12), (520, 180), (0.5, 1)),
        comp('SkinWeaponsHandler', WeaponNum=n, SkinButtons=[],
             SkinPanels=[ref(path + '/Picture/Skin%d' % s) for s in range(len(skins.SKINS) + 1)])],
        children=variants)


def _figures(n):
    import arsenal_screens
    stats = arsenal_screens._stats(n)
    cells = [obj('Stat%d' % k, comps=[rect((k / 4, 0), ((k + 1) / 4, 1))], children=[
        label('Name', name, 15, KHAKI, 1, (0, 0.5), (1, 1)),
        label('Value', value, 20, SAND, 7, (0, 0), (1, 0.55))]) for k, (name, value) in enumerate(stats)]
    return obj('Figures', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -72), (540, 52)), image((0.06, 0.07, 0.05, 1))],
               children=cells)


def _upgrades(screen_path, path, i, n, nec_panel):
    """The upgrade rows of weapon n, over the card's lower half (the screen's upgrade_guns[i])."""
    here = path + '/Upgrades'
    rows = []
    for r, (kind, caption) in enumerate(KINDS):
        row = here + '/' + kind
        fill_w = 200 / 0.6   # the frame ends where the last level's fill (0.6) does
        rows.append(obj(kind, comps=[
            rect((0.5, 1), (0.5, 1), (0, -22 - r * 42), (540, 36), (0.5, 1)),
            comp('inventory', TextForPercent=ref(row + '/Percent'), inventory_name=kind, weapon_number=n,
                 initial_value=1, final_value=3, upgrade_price_text=ref(row + '/Upgrade/Price'),
                 upgrade_btn=ref(row + '/Upgrade'), not_enough_coinobj=ref(nec_panel) if nec_panel else None,
                 bar_image=ref(row + '/Bar/Fill'), upgrade_prices=upgrade_prices(n, kind),
                 UpgradePartical=ref(row + '/Effect'))], children=[
            label('Caption', caption, 18, KHAKI, 3, (0, 0), (0, 1), (10, 0), (130, 0), (0, 0.5)),
            obj('Bar', comps=[rect((0, 0.5), (0, 0.5), (140, 0), (200, 18), (0, 0.5)), image(BAR_BACK)], children=[
                obj('Fill', comps=[rect((0, 0), (0, 1), (0, 0), (fill_w, 0), (0, 0.5)),
                                   image(GOLD, fields={'type': 3}, fillMethod=0, fillOrigin=0, fillAmount=0.2)])]),
            label('Percent', '20', 18, SAND, 3, (0, 0), (0, 1), (350, 0), (50, 0), (0, 0.5)),
            label('Max', 'MAX', 18, GOLD, 4, (1, 0), (1, 1), (-70, 0), (120, 0), (0.5, 0.5)),
            obj('Upgrade', comps=[rect((1, 0.5), (1, 0.5), (-10, 0), (120, 32), (1, 0.5)), image(BRONZE, raycast=True),
                                  comp('Button', onClick={'calls': [_call(row, 'inventory', 'upgrade_pressed')]})],
                children=[obj('Coin', comps=[rect((0, 0.5), (0, 0.5), (8, 0), (20, 20), (0, 0.5)),
                                             image(GOLD, 'textures/ui/button_disc.png')]),
                          label('Price', str(upgrade_prices(n, kind)[2]), 18, SAND, 4, (0, 0), (1, 1), (12, 0), (-24, 0))]),
            obj('Effect', active=False, comps=[rect(*FULL)], children=[
                obj(name, active=False, comps=[rect(*FULL), image(color)])
                for name, color in (('Clip', (1, 0.85, 0.4, 0.35)), ('Damage', (1, 0.4, 0.25, 0.35)),
                                    ('Other', (0.5, 0.8, 1, 0.35)))])]))
    done = _button('Done', (150, 36), (0, -64), BLUE, 'DONE', [
        _call(screen_path, 'weapon_selection', 'back_of_upgrade'), _switch(here, False),
        _switch(screen_path + '/Browse', True)], 20)
    return obj('Upgrades', active=False, comps=[
        rect((0.5, 0), (0.5, 0), (0, 0), (CARD_SIZE[0], 196), (0.5, 0)), image(PANEL, raycast=True)],
        children=rows + [done])


def _skin_cards(screen_path, path, n, nec_panel):
    """The skin cards of weapon n over the card's lower half; tapping a card shows it on the picture."""
    here = path + '/Skins'
    cards = []
    count = len(skins.SKINS)
    for s in range(1, count + 1):
        card = here + '/Skin%d' % s
        pattern = skins.pattern_path(skins.SKINS[s - 1][0])
        locked = obj('Locked', active=False, comps=[rect(*FULL)], children=[
            obj('Buy', comps=[rect((0.5, 0), (0.5, 0), (0, 6), (112, 30), (0.5, 0)), image(BRONZE, raycast=True),
                              comp('Button', onClick={'calls': [
                                  _call(card, 'SkinWeaponLockUnlock', 'BuyClicked', ref(card + '/Locked/Buy/Price')),
                                  _call(here, 'SkinWeaponsHandler', 'SkinButtonClicked', s)]})],
                children=[label('Price', str(skin_price(n, s)) if s > 1 else '0', 17, SAND)])])
        unlocked = obj('Unlocked', active=False, comps=[rect(*FULL)], children=[
            obj('Apply', comps=[rect((0.5, 0), (0.5, 0), (0, 6), (112, 30), (0.5, 0)), image(GREEN, raycast=True),
                                comp('Button', onClick={'calls': [
                                    _call(card, 'SkinWeaponLockUnlock', 'ApplyClicked'),
                                    _call(here, 'SkinWeaponsHandler', 'SkinButtonClicked', s)]})],
                children=[label('Label', 'APPLY', 17, SAND)]),
            label('Applied', 'APPLIED', 17, GOLD, 4, (0.5, 0), (0.5, 0), (0, 21), (112, 30))])
        cards.append(obj('Skin%d' % s, comps=[
            rect((0.5, 1), (0.5, 1), ((s - (count + 1) / 2) * 132, -16), (124, 116), (0.5, 1)),
            image((0.1, 0.12, 0.09, 1), raycast=True),
            comp('Button', onClick={'calls': [_call(here, 'SkinWeaponsHandler', 'SkinButtonClicked', s)]}),
            comp('SkinWeaponLockUnlock', WeaponNum=n, SkinNum=s, LockedObj=ref(card + '/Locked'),
                 UnLockedObj=ref(card + '/Unlocked'), NecPanel=ref(nec_panel) if nec_panel else None,
                 ApplyButton=ref(card + '/Unlocked/Apply'), AppliedButton=ref(card + '/Unlocked/Applied'))], children=[
            # Child 0: the chooser's mark.
            obj('Mark', active=False, comps=[rect(*FULL, size=(6, 6)), image((0.95, 0.76, 0.25, 0.9))]),
            obj('Back', comps=[rect(*FULL), image((0.1, 0.12, 0.09, 1))]),
            obj('Swatch', comps=[rect((0.5, 1), (0.5, 1), (0, -6), (112, 42), (0.5, 1)), image((1, 1, 1, 1), pattern)]),
            label('Caption', skins.caption(s), 15, SAND, 4, (0, 1), (1, 1), (0, -53), (0, 20), (0.5, 1)),
            locked, unlocked]))
    done = _button('Done', (150, 32), (0, -66), BLUE, 'DONE', [
        _call(screen_path, 'weapon_selection', 'BackOfSkinsPressed'), _switch(here, False),
        # The picture takes the applied skin again (a card tapped only showed its look).
        _switch(path + '/Picture', False), _switch(path + '/Picture', True)], 20)
    return obj('Skins', active=False, comps=[
        rect((0.5, 0), (0.5, 0), (0, 0), (CARD_SIZE[0], 196), (0.5, 0)), image(PANEL, raycast=True),
        comp('SkinWeaponsHandler', WeaponNum=n, SkinButtons=[None] + [ref(here + '/Skin%d' % s) for s in range(1, count + 1)],
             SkinPanels=[ref(path + '/Picture/Skin%d' % s) for s in range(count + 1)])],
        children=cards + [done])


def card(screen_path, i, n, wtype, nec_panel):
    """Weapon n's card at screen index i: one of the screen's `guns` models."""
    import arsenal_screens
    path = screen_path + '/Weapon%d' % i
    price = arsenal_screens.PRICES.get(n, 0)
    y = -148
    locked = obj('Locked', active=False, comps=[rect(*FULL)], children=[
        label('LockedMark', 'LOCKED', 18, SAND, 4, (0, 1), (0, 1), (12, -10), (110, 28), (0, 1)),
        _button('BuyButton', (200, 52), (-172, y), BRONZE, '', [
            _call(screen_path, 'weapon_selection', 'buy_weapon', ref(path + '/Locked/BuyButton/Price'))], children=[
            obj('Coin', comps=[rect((0, 0.5), (0, 0.5), (14, 0), (30, 30), (0, 0.5)), image(GOLD, arsenal_screens.DISC)]),
            # The word and the price keep to their own halves, so a longer word in another language shrinks.
            label('Buy', 'BUY', 24, SAND, 3, (0, 0), (0, 1), (48, 0), (68, 0), (0, 0.5)),
            label('Price', str(price), 26, SAND, 5, (1, 0), (1, 1), (-12, 0), (68, 0), (1, 0.5))])])
    owned = obj('Owned', active=False, comps=[rect(*FULL)], children=[
        _button('EquipButton', (190, 52), (-170, y), GREEN, 'EQUIP', [_call(path, 'equip_weapon_buttons', 'btn_equip')], 26),
        label('EquippedMark', 'EQUIPPED', 18, GOLD, 4, (0, 1), (0, 1), (12, -10), (120, 28), (0, 1), active=False),
        _button('PlayButton', (190, 52), (-170, y), (0.75, 0.5, 0.12, 0.97), 'PLAY', [
            _call(screen_path, 'weapon_selection', 'next_pressed')], 26, active=False),
        _button('UpgradeButton', (116, 46), (92, y), BLUE, 'UPGRADE', [
            _call(screen_path, 'weapon_selection', 'upgrade_weapon', i), _switch(path + '/Upgrades', True),
            _switch(screen_path + '/Browse', False)], 17),
        _button('SkinsButton', (100, 46), (212, y), BLUE, 'SKINS', [
            _call(screen_path, 'weapon_selection', 'SkinsPressed', i), _switch(path + '/Skins', True)], 17)])
    try_btn = _button('TryButton', (96, 46), (-20, y), (0.2, 0.24, 0.2, 0.97), 'TRY IT', [
        _call(screen_path, 'weapon_selection', 'Test_Weapon', n), bus('Main Camera', 'Click')], 17)
    return obj('Weapon%d' % i, active=False, comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, CARD_Y), CARD_SIZE), image((0.1, 0.12, 0.09, 1)),
        comp('guns', MyWeaponType=wtype, this_weapon_no=n, locked_obj=ref(path + '/Locked'),
             unlocked_obj=ref(path + '/Owned')),
        comp('equip_weapon_buttons', MyWeaponType=wtype, equip_btn_obj=ref(path + '/Owned/EquipButton'),
             equiped_btn_obj=ref(path + '/Owned/EquippedMark'), play_button=ref(path + '/Owned/PlayButton'),
             gun=ref(path))],
        children=[_picture(path, n),
                  label('Name', arsenal_screens.NAMES[n], 26, GOLD, 4, (0.5, 0.5), (0.5, 0.5), (0, -22), (520, 34)),
                  _figures(n), locked, owned, try_btn,
                  _upgrades(screen_path, path, i, n, nec_panel), _skin_cards(screen_path, path, n, nec_panel)])


def carousel(screen_path):
    """The carousel: its five anchors and the veils that dim the side cards and keep their buttons
    from being pressed (only the card in the middle is the one being bought or equipped)."""
    here = screen_path + '/Carousel'

    def anchor(name, x, scale):
        return obj(name, scale=(scale, scale, 1), comps=[rect((0.5, 0.5), (0.5, 0.5), (x, CARD_Y), CARD_SIZE)])
    veils = [obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), (x, CARD_Y), (360, CARD_SIZE[1] * SIDE_SCALE + 20)),
                              image((0, 0, 0, 0), raycast=True)])
             for name, x in (('LeftVeil', -SIDE_X), ('RightVeil', SIDE_X))]
    return obj('Carousel', comps=[
        rect(*FULL),
        comp('pvpMode', speed=0.1, Weapon_Selection=ref(screen_path), leftImage=ref(here + '/Left'),
             centerImage=ref(here + '/Centre'), rightImage=ref(here + '/Right'),
             hopeLeftImage=ref(here + '/FarLeft'), hopeRightImage=ref(here + '/FarRight'))], children=[
        anchor('FarLeft', -FAR_X, FAR_SCALE), anchor('Left', -SIDE_X, SIDE_SCALE), anchor('Centre', 0, 1),
        anchor('Right', SIDE_X, SIDE_SCALE), anchor('FarRight', FAR_X, FAR_SCALE)] + veils)


def arrows(screen_path, button):
    """Previous / next at the ends of the weapon strip, clear of the side cards at every screen shape:
    the screen browses, the carousel follows."""
    return [button('PrevButton', (100, 86), (40, 65), (0.09, 0.12, 0.1, 1), '<', [
                _call(screen_path, 'weapon_selection', 'prev_weapon_btn_click'),
                _call(screen_path + '/Carousel', 'pvpMode', 'PreMap')], 48, amin=(0, 0), pivot=(0, 0.5)),
            button('NextButton', (100, 86), (-40, 65), (0.09, 0.12, 0.1, 1), '>', [
                _call(screen_path, 'weapon_selection', 'next_weapon_btn_click'),
                _call(screen_path + '/Carousel', 'pvpMode', 'NextMap')], 48, amin=(1, 0), pivot=(1, 0.5))]
