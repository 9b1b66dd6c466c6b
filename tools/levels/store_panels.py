"""The consumables store and the not-enough-coins panel, one design for the menu scene and the
gameplay scene "1": five pages of med-kit and air-strike offers (page 1 med kits and page 4 air
strikes, the pages the HUD and the menu open on), previous / next, the counts the player holds,
PLAY and BACK. make_menu.py and make_level.py place them; the level also gets the clip-size
display of the equipped weapon and the fail panel's store button from here."""
import coin_readout
from scenelib import FULL, comp, image, label, obj, rect, ref

# A dark military palette: olive drab, gunmetal and a brass accent (the menu's own).
SHEET = (0.07, 0.085, 0.06, 1)
BAND = (0.10, 0.12, 0.08, 1)
CARD = (0.12, 0.15, 0.09, 1)
OLIVE = (0.29, 0.35, 0.17, 1)
OLIVE_DARK = (0.19, 0.23, 0.12, 1)
GUNMETAL = (0.17, 0.19, 0.20, 1)
BRASS = (0.91, 0.76, 0.35, 1)
TEXT = (0.93, 0.91, 0.83, 1)
MUTED = (0.62, 0.64, 0.58, 1)
KIT_GREEN = (0.2, 0.62, 0.3, 1)
STRIKE_RED = (0.78, 0.3, 0.1, 1)

# Pages of offers: (title, line, [(button, caption, items, price, operation)]). Page 1 holds the med
# kits and page 4 the air strikes; a won level pays some 300 to 400 coins early on.
PAGES = [
    ('MED KITS', 'Back on your feet in the middle of a fight',
     [('Buy3Kits', '3 MED KITS', 3, 150, 'buy_medic_pack'), ('Buy8Kits', '8 MED KITS', 8, 360, 'buy_medic_pack')]),
    ('MED KIT CRATES', 'Stock up for the long campaign',
     [('Buy15Kits', '15 MED KITS', 15, 620, 'buy_medic_pack'), ('Buy30Kits', '30 MED KITS', 30, 1150, 'buy_medic_pack')]),
    ('STRIKE PACKAGES', 'Air support for the hardest levels',
     [('Buy6Strikes', '6 AIR STRIKES', 6, 800, 'buy_air_strike_pack'),
      ('Buy12Strikes', '12 AIR STRIKES', 12, 1500, 'buy_air_strike_pack')]),
    ('AIR STRIKES', 'Call in a jet to clear the area',
     [('Buy1Strike', '1 AIR STRIKE', 1, 160, 'buy_air_strike_pack'), ('Buy3Strikes', '3 AIR STRIKES', 3, 440, 'buy_air_strike_pack')]),
    ('SUPPLY DROP', 'The quartermaster\'s biggest crates',
     [('Buy50Kits', '50 MED KITS', 50, 1800, 'buy_medic_pack'), ('Buy25Strikes', '25 AIR STRIKES', 25, 2900, 'buy_air_strike_pack')]),
]


def _call(target, component, method, obj_arg=None):
    c = {'target': ref(target), 'component': component, 'method': method}
    if obj_arg is not None:
        c.update(argument=5, objectValue=ref(obj_arg))
    return c


def _button(name, text, pos, size, calls, color, text_size=28, anchor=(0.5, 0.5), pivot=(0.5, 0.5), extra=(),
            children=(), text_color=TEXT):
    return obj(name, comps=[
        rect(anchor, anchor, pos, size, pivot), image(color, raycast=True),
        comp('Outline', effectColor=[0, 0, 0, 0.6], effectDistance=[2, -2]),
        comp('Button', onClick={'calls': list(calls)})] + list(extra),
        children=list(children) + ([label('Label', text, text_size, text_color)] if text else []))


def _count(name, value_type, caption, x, color, path):
    """A held count (a wallet label) with its caption, in the bottom band."""
    return obj(name, comps=[rect((0.5, 0), (0.5, 0), (x, 24), (250, 84), (0.5, 0)), image((0, 0, 0, 0.35))], children=[
        obj('Mark', comps=[rect((0, 0.5), (0, 0.5), (14, 0), (14, 56), (0, 0.5)), image(color)]),
        label('Caption', caption, 18, MUTED, 3, (0, 0.5), (1, 1), (40, 0), (-40, 0), (0.5, 0.5)),
        obj('Value', comps=[rect((0, 0), (1, 0.55), (40, 4), (-40, 0), (0.5, 0.5)),
                            comp('Text', text='0', fontSize=32, color=list(TEXT), alignment=3, raycastTarget=False),
                            comp('show_values', fields={'type': value_type}, text=ref(path + '/' + name + '/Value'))])])


def _offer(store, page, k, name, caption, items, price, method):
    path = '%s/Pages/Page%d/%s' % (store, page, name)
    kit = method == 'buy_medic_pack'
    return _button(name, '', ((k - 0.5) * 380, -20), (340, 250),
                   [_call(store, 'store_selection', method, path)], CARD, extra=[
                       comp('purchase_meta', text_label=ref(path + '/PriceTag/Price'), number_of_items=items, price=price)],
                   children=[
                       obj('Stripe', comps=[rect((0, 1), (1, 1), (0, 0), (0, 10), (0.5, 1)),
                                            image(KIT_GREEN if kit else STRIKE_RED)]),
                       obj('Icon', comps=[rect((0.5, 1), (0.5, 1), (0, -30), (84, 84), (0.5, 1)),
                                          image(KIT_GREEN if kit else STRIKE_RED)],
                           children=[label('Sign', '+' if kit else 'AIR', 60 if kit else 28, TEXT)]),
                       label('Item', caption, 28, TEXT, 4, (0, 0.5), (1, 0.5), (0, -10), (0, 44)),
                       obj('PriceTag', comps=[rect((0.5, 0), (0.5, 0), (0, 18), (220, 56), (0.5, 0)), image(OLIVE)],
                           children=[obj('Coin', comps=[rect((0, 0.5), (0, 0.5), (14, 0), (30, 30), (0, 0.5)),
                                                        image(BRASS, 'textures/ui/button_disc.png')]),
                                     label('Price', str(price), 30, BRASS, 4, (0, 0), (1, 1), (18, 0), (-36, 0))])])


def store_panel(store, nec_path, loading_path, coins_label=False, active=False):
    """The store panel, to be placed at the path `store` (its last segment is the object's name).
    `coins_label` adds the coin balance at the top right (the menu has its own coin bar there)."""
    name = store.rsplit('/', 1)[-1]
    pages = [obj('Page0', active=False, comps=[rect(*FULL)])]
    for n, (title, line, offers) in enumerate(PAGES, start=1):
        items = [label('Title', title, 38, BRASS, 4, (0.5, 0.5), (0.5, 0.5), (0, 178), (800, 56)),
                 label('Line', line, 22, MUTED, 4, (0.5, 0.5), (0.5, 0.5), (0, 136), (800, 34)),
                 label('PageNo', 'PAGE %d OF %d' % (n, len(PAGES)), 16, MUTED, 4, (0.5, 0.5), (0.5, 0.5), (0, -166),
                       (300, 26))]
        items += [_offer(store, n, k, *o) for k, o in enumerate(offers)]
        # The med-kit page shows until the store picks the page it opens on.
        pages.append(obj('Page%d' % n, active=n == 1, comps=[rect(*FULL)], children=items))
    children = [
        obj('HeaderBand', comps=[rect((0, 1), (1, 1), (0, 0), (0, 118), (0.5, 1)), image(BAND)]),
        label('Header', 'STORE', 48, BRASS, 4, (0.5, 1), (0.5, 1), (0, -58), (900, 70)),
        obj('BottomBand', comps=[rect((0, 0), (1, 0), (0, 0), (0, 132), (0.5, 0)), image(BAND)]),
        obj('Pages', comps=[rect(*FULL)], children=pages),
        _button('PrevButton', '<', (-580, 0), (90, 150), [_call(store, 'store_selection', 'Prev')], GUNMETAL, 48),
        _button('NextButton', '>', (580, 0), (90, 150), [_call(store, 'store_selection', 'Next')], GUNMETAL, 48),
        _count('KitsCount', 2, 'MED KITS HELD', -150, KIT_GREEN, store),
        _count('StrikesCount', 3, 'AIR STRIKES HELD', 150, STRIKE_RED, store),
        _button('PlayButton', 'PLAY', (-30, 30), (220, 80), [_call(store, 'store_selection', 'play_btn_pressed')],
                OLIVE, 34, anchor=(1, 0), pivot=(1, 0), text_color=BRASS),
        _button('BackButton', '< BACK', (24, -17), (200, 84), [_call(store, 'store_selection', 'back_pressed')],
                GUNMETAL, 30, anchor=(0, 1), pivot=(0, 1)),
    ]
    if coins_label:
        children.append(obj('Coins', comps=[rect((1, 1), (1, 1), (-16, -14), (260, 66), (1, 1)),
                                            image((0.05, 0.06, 0.04, 0.9))], children=[
            *coin_readout.readout(store + '/Coins/Value', 228)]))
    return obj(name, active=active, comps=[
        rect(*FULL), image(SHEET, raycast=True),
        comp('store_selection', nec_panel=ref(nec_path), loading_panel=ref(loading_path) if loading_path else None,
             storePanel=[ref(store + '/Pages/Page%d' % n) for n in range(len(PAGES) + 1)])],
        children=children)


def nec_panel(path, body='Win missions to earn coins:\nevery win pays double.'):
    """The not-enough-coins panel (tagged "nec"), a dialog over a dimmed screen, at the path `path`."""
    name = path.rsplit('/', 1)[-1]
    box = obj('Box', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, 0), (760, 420)), image((0.07, 0.085, 0.06, 1)),
                            comp('Outline', effectColor=list(BRASS[:3]) + [0.55], effectDistance=[2, -2])],
              children=[label('Title', 'NOT ENOUGH COINS', 40, BRASS, 4, (0.5, 1), (0.5, 1), (0, -56), (720, 60)),
                        label('Body', body, 26, TEXT, 4, (0.5, 0.5), (0.5, 0.5), (0, 30), (680, 140)),
                        _button('OkButton', 'OK', (0, 50), (240, 84), [_call(path, 'nec_selection', 'ok_pressed')],
                                OLIVE, 32, anchor=(0.5, 0), pivot=(0.5, 0))])
    return obj(name, active=False, tag='nec', comps=[rect(*FULL), image((0, 0, 0, 0.72), raycast=True),
                                                      comp('nec_selection')], children=[box])


# ---------------------------------------------------------------- the level's pieces

LEVEL_CANVAS = 'StoreCanvas'
LEVEL_STORE = LEVEL_CANVAS + '/StorePanel'
LEVEL_NEC = LEVEL_CANVAS + '/NecPanel'


def level_objects(loading_path):
    """The gameplay scene's store canvas: over the HUD panels, under the loading panel."""
    return [obj(LEVEL_CANVAS, comps=[
        rect(*FULL), comp('Canvas', sortingOrder=40),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        store_panel(LEVEL_STORE, LEVEL_NEC, loading_path, coins_label=True),
        nec_panel(LEVEL_NEC, 'Win missions to earn coins:\nevery win pays double.'),
    ])]


def ingamegui_fields():
    """The HUD controller's references to the store and the not-enough-coins panel."""
    return dict(store_panel=ref(LEVEL_STORE), not_enough_panel=ref(LEVEL_NEC))


def fail_panel_items(gui_call):
    """The fail panel's way to the store, a slim button along the bottom of its box."""
    return [obj('StoreButton', comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, -180), (300, 34)), image(OLIVE_DARK, raycast=True),
        comp('Button', onClick={'calls': [gui_call('buy_button_pressed')]})], children=[
        label('Label', 'GET MED KITS & AIR STRIKES', 18, BRASS)])]


def clip_display(path, pos):
    """The equipped weapon's clip-size level as three bullets; `pos` from the top right corner."""
    bullets = [obj('Bullet%d' % j, comps=[rect((0, 0.5), (0, 0.5), (10 + (j - 1) * 16, 0), (10, 30), (0, 0.5)),
                                          image(BRASS)]) for j in (1, 2, 3)]
    return obj('ClipSizeDisplay', comps=[
        rect((1, 1), (1, 1), pos, (96, 48), (1, 1)), image((0.04, 0.06, 0.08, 0.62)),
        comp('clip_size_manager', bullets=[None] + [ref(path + '/Bullet%d' % j) for j in (1, 2, 3)],
             fired_bullet_anim=ref(path + '/Fired'))], children=bullets + [
        label('Caption', 'MAG', 16, TEXT, 5, (0, 0), (1, 1), (-8, 0), (-16, 0)),
        obj('Fired', active=False, comps=[rect(*FULL), image((1, 0.6, 0.2, 0.35)),
                                          comp('MakeDisableAfterSomeTime', WaitTime=0.6)])])
