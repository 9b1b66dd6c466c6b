"""The rewarded-video buttons (`reward_video_interface`) and the coin-gift panel (`reward_coins`).

In the level: double coins on the mission's success panel, a free med kit and a free air strike in
the store, and the ammunition offer that a weapon opens when it runs dry. In the menu: free coins on
the main panel, one more level on the level selection, the marksman rifle after three videos in
the arsenal, a free med kit and air strike in the store. The buttons show themselves while a
video is ready (the coin kinds stay as the scene shows them). make_level.py and make_menu.py call
`level(objects)` and `menu(objects)` once their objects are built."""
from scenelib import FULL, comp, image, label, obj, rect, ref

from frontend_audio import bus
from rigpaths import MAIN_CAMERA, WEAPONS

CENTRE = (0.5, 0.5)
VIDEO = (0.72, 0.45, 0.08, 1)     # an amber "watch" colour that stands apart from the olive buttons
VIDEO_DARK = (0.45, 0.28, 0.05, 1)
TEXT = (0.98, 0.95, 0.86, 1)
BRASS = (0.91, 0.76, 0.35, 1)
SHEET = (0.07, 0.085, 0.06, 1)
GUNMETAL = (0.17, 0.19, 0.20, 1)


def _find(objects, path):
    level, found = objects, None
    for part in path.split('/'):
        found = next(o for o in level if o.get('name') == part)
        level = found.get('children', [])
    return found


def _add(objects, path, *children):
    parent = _find(objects, path)
    parent['children'] = parent.get('children', []) + list(children)


def _call(path, component, method, **arg):
    return dict({'target': ref(path), 'component': component, 'method': method}, **arg)


def _reward_button(parent, name, caption, anchor, pos, size, fields, click, pivot=CENTRE, text_size=20,
                   extra_children=()):
    """A button that plays a rewarded video; its face is its children, hidden with it."""
    path = parent + '/' + name
    return obj(name, comps=[
        rect(anchor, anchor, pos, size, pivot), image(VIDEO, raycast=True),
        comp('Outline', effectColor=[0, 0, 0, 0.6], effectDistance=[2, -2]),
        comp('Button', onClick={'calls': [_call(path, 'reward_video_interface', 'double_coins_pressed'), click]}),
        comp('reward_video_interface', **fields)], children=[
        obj('Tag', comps=[rect((0, 1), (1, 1), (0, 0), (0, 22), (0.5, 1)), image(VIDEO_DARK)], children=[
            label('Label', 'WATCH VIDEO', 14, BRASS)]),
        label('Label', caption, text_size, TEXT, 4, (0, 0), (1, 1), (0, -10), (-12, -24))] + list(extra_children))


def _dialog(name, title, children, size=(640, 360), comps=(), active=False):
    box = obj('Box', comps=[rect(CENTRE, CENTRE, (0, 0), size), image(SHEET),
                            comp('Outline', effectColor=list(BRASS[:3]) + [0.55], effectDistance=[2, -2])],
              children=[label('Title', title, 36, BRASS, 4, (0.5, 1), (0.5, 1), (0, -44), (size[0] - 40, 56))]
              + list(children))
    return obj(name, active=active, comps=[rect(*FULL), image((0, 0, 0, 0.72), raycast=True)] + list(comps),
               children=[box])


def _plain_button(name, text, pos, size, calls, color=GUNMETAL, text_size=26):
    return obj(name, comps=[rect((0.5, 0), (0.5, 0), pos, size, (0.5, 0)), image(color, raycast=True),
                            comp('Button', onClick={'calls': calls})],
               children=[label('Label', text, text_size, TEXT)])


def _store_offers(store, click):
    """A free med kit and a free air strike at the bottom left of a store panel."""
    return [
        _reward_button(store, 'FreeMedKitButton', 'FREE MED KIT', (0, 0), (24, 24), (160, 84),
                       dict(ifMedicKit=True), click, pivot=(0, 0), text_size=18),
        _reward_button(store, 'FreeAirStrikeButton', 'FREE AIR STRIKE', (0, 0), (192, 24), (164, 84),
                       dict(IfAirstrike=True), click, pivot=(0, 0), text_size=18),
    ]


# ---------------------------------------------------------------- the level

def level(objects):
    import hud_panels
    import store_panels
    click = bus(MAIN_CAMERA, 'Click')
    box = hud_panels.MISSION + '/Box'
    _add(objects, box, _reward_button(box, 'DoubleCoinsButton', 'DOUBLE\nYOUR COINS', CENTRE, (420, -10), (180, 170),
                                      dict(is_double_coins=True), click, text_size=26))
    _add(objects, store_panels.LEVEL_STORE, *_store_offers(store_panels.LEVEL_STORE, click))

    # The ammunition offer a dry weapon opens; the panel closes when no video is ready.
    offer = hud_panels.PANELS + '/AmmoOfferPanel'
    button = offer + '/Box/GetAmmoButton'
    _add(objects, hud_panels.PANELS, _dialog('AmmoOfferPanel', 'OUT OF AMMO', [
        label('Text', 'Watch a short video for a full reload.', 24, TEXT, 4, CENTRE, CENTRE, (0, 40), (560, 40)),
        _reward_button(offer + '/Box', 'GetAmmoButton', 'GET AMMO', CENTRE, (0, -40), (260, 90),
                       dict(IsGetAmmoButton=True, PanelToOffAfterAd_GetAmmo=ref(offer)), click, text_size=26),
        _plain_button('NoThanksButton', 'NO THANKS', (0, 24), (220, 56),
                      [_call(button, 'reward_video_interface', 'OffPanelIfAdGetAmmoNotAvailable'), click], text_size=22),
    ]))
    inventory = _find(objects, WEAPONS)
    for c in inventory['components']:
        if c['type'] == 'PlayerWeapons':
            c['PanelForGetAmmo'] = ref(offer)


# ---------------------------------------------------------------- the menu

MENU_CANVAS = 'MenuCanvas'
MENU_CAMERA = 'Main Camera'
OLIVE = (0.29, 0.35, 0.17, 1)


def _m(*parts):
    return '/'.join((MENU_CANVAS,) + parts)


def menu(objects):
    click = _call(MENU_CAMERA, 'play_fx', 'Click')
    main = _m('MainPanel')
    gift = _m('CoinGiftPanel')
    _add(objects, main, _reward_button(main, 'FreeCoinsButton', 'FREE COINS', (0, 1), (24, -20), (220, 70),
                                       dict(is_any_panel_to_enable=True, random_coins_or_not=True,
                                            random_range_start=50, random_range_end=151,
                                            panel_to_enable_for_reward=ref(gift), coins_text=ref(gift + '/Box/Amount')),
                                       click, pivot=(0, 1), text_size=22))
    _add(objects, MENU_CANVAS, _dialog('CoinGiftPanel', 'FREE COINS', [
        label('Amount', '0', 64, BRASS, 4, CENTRE, CENTRE, (0, 20), (400, 90)),
        label('Caption', 'coins added to your wallet', 22, TEXT, 4, CENTRE, CENTRE, (0, -40), (500, 40)),
        _plain_button('OkButton', 'OK', (0, 36), (220, 76), [_call(gift, 'reward_coins', 'ok_pressed')], OLIVE, 30),
    ], comps=[comp('reward_coins', main_menu_panel=ref(main), setting_menu_panel=ref(_m('SettingsPanel')),
                   level_selection_panel=ref(_m('LevelPanel')), character_Selection=ref(_m('WeaponStorePanel')),
                   nec_panel=ref(_m('NecPanel')))]))

    levels = _m('LevelPanel')
    _add(objects, levels, _reward_button(levels, 'UnlockLevelButton', 'UNLOCK NEXT LEVEL', (1, 1), (-16, -96),
                                         (280, 70), dict(IsUnlockLevels=True, panel_to_enable_for_reward=ref(_m('RewardPanel')),
                                                         LevelSelection=ref(levels)), click, pivot=(1, 1)))

    _add(objects, _m('StorePanel'), *_store_offers(_m('StorePanel'), click))

    # The marksman rifle (weapon 5) after three videos, on the sniper screen.
    screen = _m('WeaponStorePanel', 'SniperWeapons')
    won = _m('WeaponRewardPanel')
    weapon_button = screen + '/VideoWeaponButton'
    try:
        _find(objects, screen)
    except StopIteration:  # the arsenal's screens are not in this build
        return
    from arsenal_screens import NAMES as WEAPON_NAMES
    _add(objects, screen, _reward_button(screen, 'VideoWeaponButton', WEAPON_NAMES[5], (1, 0), (-24, 150), (250, 96),
                                         dict(IsUnlockCarsOrWeapons=True, num=5, HowManyAds=3,
                                              NumberText=ref(screen + '/VideoWeaponCount'),
                                              panel_to_enable_for_reward=ref(won),
                                              ScriptWeaponSelection=ref(screen)), click, pivot=(1, 0), text_size=20),
         label('VideoWeaponCount', '0/3', 22, BRASS, 5, (1, 0), (1, 0), (-24, 116), (250, 30), (1, 0)))
    images = [obj('Weapon%d' % n, active=False, comps=[rect(CENTRE, CENTRE, (0, 10), (560, 70))], children=[
        label('Label', WEAPON_NAMES[n], 44, BRASS)]) for n in range(1, 10)]
    _add(objects, MENU_CANVAS, _dialog('WeaponRewardPanel', 'WEAPON UNLOCKED', images + [
        label('Caption', 'Equipped and ready for your next mission.', 22, TEXT, 4, CENTRE, CENTRE, (0, -50), (560, 40)),
        _plain_button('OkButton', 'OK', (0, 36), (220, 76),
                      [_call(weapon_button, 'reward_video_interface', 'Weaponpanel_close_button'), click], OLIVE, 30),
    ], comps=[comp('RewardWeaponImages', WeaponsImage=[None] + [ref(won + '/Box/Weapon%d' % n) for n in range(1, 10)])]))
