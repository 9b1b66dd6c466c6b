#!/usr/bin/env python3
"""Writes the menu scene "main_menu" (assets/scenes/main_menu.json): the main camera with the sound
bus, the menu controller, the canvas with every panel the menu switches (main, mode, chapters,
levels, settings, language list, consumables store, not-enough-coins, rate question and rate panel,
reward, share, map selection, the arsenal screens) and the loading panel.

    python3 tools/levels/make_menu.py      # from the repository root

Object names are stable: the autoplay driver presses the buttons by path (MenuCanvas/MainPanel/
PlayButton, MenuCanvas/ModePanel/MissionsButton, MenuCanvas/ChapterPanel/Chapter1/Open,
MenuCanvas/LevelPanel/Levels/Level1/Unlocked...). The output is the same on every run."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ad_objects  # noqa: E402
import coin_readout  # noqa: E402
import frontend_audio  # noqa: E402
import languages_ui  # noqa: E402
import level_strip  # noqa: E402
import loading  # noqa: E402
import menu_layout  # noqa: E402
import reward_buttons  # noqa: E402
import settings_ui  # noqa: E402
import store_panels  # noqa: E402
import ui_motion  # noqa: E402
import world  # noqa: E402
from scenelib import FULL, comp, image, label, obj, rect, ref, write_json_file  # noqa: E402

try:
    import arsenal_screens  # noqa: E402
except ImportError:  # the arsenal's screens are optional until that module exists
    arsenal_screens = None

ASSETS = world.ASSETS

CANVAS = 'MenuCanvas'
MENU = 'Menu'
CAMERA = 'Main Camera'
CHAPTERS = 5          # 150 levels; the level table repeats its last records past its end
LEVELS_PER_CHAPTER = 30

# A dark military palette: olive drab, gunmetal and a brass accent.
BACKDROP = (0.055, 0.067, 0.047, 1)
BAND = (0.10, 0.12, 0.08, 1)
SHEET = (0.07, 0.085, 0.06, 1)
OLIVE = (0.29, 0.35, 0.17, 1)
OLIVE_DARK = (0.19, 0.23, 0.12, 1)
GUNMETAL = (0.17, 0.19, 0.20, 1)
LOCKED = (0.13, 0.14, 0.14, 1)
BRASS = (0.91, 0.76, 0.35, 1)
RED = (0.45, 0.16, 0.12, 1)
TEXT = (0.93, 0.91, 0.83, 1)
MUTED = (0.62, 0.64, 0.58, 1)


def p(*parts):
    return '/'.join((CANVAS,) + parts)


# ---------------------------------------------------------------- building blocks


def call(target, component, method, argument=0, **value):
    c = {'target': ref(target), 'component': component, 'method': method}
    if argument:
        c['argument'] = argument
    c.update(value)
    return c


def menu_call(method, argument=0, **value):
    return call(MENU, 'main_menu_1', method, argument, **value)


def switch(path, on):
    return call(path, 'GameObject', 'SetActive', 4, boolValue=on)


def sound(name):
    return call(CAMERA, 'play_fx', name)


def centred(pos, size):
    return rect((0.5, 0.5), (0.5, 0.5), pos, size)


def button(name, text, pos, size, calls, color=OLIVE, text_size=32, text_color=TEXT, anchor=(0.5, 0.5),
           pivot=(0.5, 0.5), active=None, extra=(), children=()):
    """A big flat button with an outline and a centred caption."""
    return obj(name, active=active, comps=[
        rect(anchor, anchor, pos, size, pivot),
        image(color, raycast=True),
        comp('Outline', effectColor=[0, 0, 0, 0.6], effectDistance=[2, -2]),
        comp('Button', colors={'normalColor': [1, 1, 1, 1], 'highlightedColor': [1.12, 1.12, 1.05, 1],
                               'pressedColor': [0.75, 0.75, 0.7, 1], 'disabledColor': [0.5, 0.5, 0.5, 0.6],
                               'colorMultiplier': 1, 'fadeDuration': 0.08},
             onClick={'calls': list(calls)})] + list(extra),
        children=list(children) + [label('Label', text, text_size, text_color)])


def back_button(name, calls):
    # Top left, on the header band, where it never covers a panel's own buttons.
    return button(name, '< BACK', (24, -17), (200, 84), calls, GUNMETAL, 30, anchor=(0, 1), pivot=(0, 1))


def header(text, sub=None):
    items = [obj('HeaderBand', comps=[rect((0, 1), (1, 1), (0, 0), (0, 118), (0.5, 1)), image(BAND)]),
             label('Header', text, 48, BRASS, amin=(0.5, 1), amax=(0.5, 1), pos=(0, -58), box=(900, 70))]
    if sub:
        items.append(label('SubHeader', sub, 22, MUTED, amin=(0.5, 1), amax=(0.5, 1), pos=(0, -138), box=(1000, 34)))
    return items


def panel(name, children, active=False, comps=(), tag=None, backdrop=True):
    return obj(name, active=active, tag=tag,
               comps=[rect(*FULL)] + ([image(SHEET, raycast=True)] if backdrop else []) + list(comps),
               children=children)


def dialog(name, title, body, buttons, active=False, comps=(), tag=None, size=(760, 420)):
    """A centred box over a dimmed screen."""
    box = obj('Box', comps=[centred((0, 0), size), image(SHEET),
                            comp('Outline', effectColor=list(BRASS[:3]) + [0.55], effectDistance=[2, -2])],
              children=[label('Title', title, 40, BRASS, amin=(0.5, 1), amax=(0.5, 1), pos=(0, -56), box=(size[0] - 40, 60)),
                        label('Body', body, 26, TEXT, amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, 30), box=(size[0] - 80, 140))]
              + buttons)
    return obj(name, active=active, tag=tag, comps=[rect(*FULL), image((0, 0, 0, 0.72), raycast=True)] + list(comps),
               children=[box])


# ---------------------------------------------------------------- panels


def backdrop():
    bands = [obj('TopBand', comps=[rect((0, 1), (1, 1), (0, 0), (0, 230), (0.5, 1)), image(BAND)]),
             obj('TopRule', comps=[rect((0, 1), (1, 1), (0, -230), (0, 3), (0.5, 1)), image(list(BRASS[:3]) + [0.35])]),
             obj('BottomBand', comps=[rect((0, 0), (1, 0), (0, 0), (0, 150), (0.5, 0)), image(BAND)])]
    return obj('Backdrop', comps=[rect(*FULL), image(BACKDROP)], children=bands)


def coin_bar():
    """The coin balance, on every panel; its + opens the not-enough-coins panel's offers."""
    return obj('CoinBar', comps=[rect((1, 1), (1, 1), (-16, -14), (280, 66), (1, 1)), image((0.05, 0.06, 0.04, 0.9)),
                                 comp('Outline', effectColor=list(BRASS[:3]) + [0.6], effectDistance=[1, -1])],
               children=[
                   *coin_readout.readout(p('CoinBar', 'Value'), 190),
                   button('AddCoinsButton', '+', (-8, 0), (58, 58), [menu_call('nec_open')], OLIVE, 38,
                          anchor=(1, 0.5), pivot=(1, 0.5))])


def main_panel():
    col = [
        button('PlayButton', 'PLAY', (0, 70), (440, 110), [switch(p('MainPanel'), False), switch(p('ModePanel'), True),
                                                            sound('Click')], OLIVE, 50, BRASS),
        button('ArsenalButton', 'ARSENAL', (-115, -60), (210, 84), [menu_call('AresenalClicked')], OLIVE_DARK, 28),
        button('StoreButton', 'STORE', (115, -60), (210, 84), [menu_call('store_open', 1, intValue=0)], OLIVE_DARK, 28),
        button('SettingsButton', 'SETTINGS', (-115, -162), (210, 84), [menu_call('setting_btn_pressed'),
                                                                      menu_call('SetLangFromPref')], GUNMETAL, 28),
        button('ExitButton', 'EXIT', (115, -162), (210, 84), [menu_call('exit')], RED, 28),
    ]
    small = [('RateButton', 'RATE US', 'rate_us_btn_pressed'), ('MoreGamesButton', 'MORE GAMES', 'more_game_pressed'),
             ('ShareButton', 'SHARE', 'share_game'), ('PrivacyButton', 'PRIVACY', 'privacy_btn'),
             ('LanguageButton', 'LANGUAGE', 'language_change')]
    row = [button(name, text, (-440 + i * 220, 40), (200, 64), [menu_call(method)], GUNMETAL, 20, MUTED,
                  anchor=(0.5, 0), pivot=(0.5, 0)) for i, (name, text, method) in enumerate(small)]
    title = [label('Title', 'HARROW STRIKE FORCE', 64, BRASS, amin=(0.5, 1), amax=(0.5, 1), pos=(0, -136), box=(1000, 90)),
             label('Tagline', 'FRONTLINE OPERATIONS', 24, MUTED, amin=(0.5, 1), amax=(0.5, 1), pos=(0, -196), box=(800, 40))]
    return panel('MainPanel', title + col + row, active=True, backdrop=False)


def mode_panel():
    def card(name, title, text, pos, calls, color):
        return button(name, '', pos, (470, 280), calls, color, 20, children=[
            label('Title', title, 38, BRASS, pos=(0, 50), box=(450, 70), amin=(0.5, 0.5), amax=(0.5, 0.5)),
            label('Text', text, 22, TEXT, pos=(0, -40), box=(420, 90), amin=(0.5, 0.5), amax=(0.5, 0.5))])
    return panel('ModePanel', header('CHOOSE MODE') + [
        card('MissionsButton', 'MISSIONS', 'Fight through the chapters.\nOne life per level.', (-260, -20),
             [switch(p('ModePanel'), False), menu_call('CompaignClicked')], OLIVE),
        card('TeamDeathmatchButton', 'TEAM DEATHMATCH', 'Fight beside your squad.\nRespawn until your side falls 40 times.',
             (260, -20), [switch(p('ModePanel'), False), menu_call('ModeSelected', 1, intValue=1)], OLIVE_DARK),
        back_button('BackButton', [switch(p('ModePanel'), False), menu_call('BackOfModeSelection')]),
    ])


def chapter_panel():
    chapters = []
    for i in range(1, CHAPTERS + 1):
        first, last = (i - 1) * LEVELS_PER_CHAPTER + 1, i * LEVELS_PER_CHAPTER
        caption = [label('Number', 'CHAPTER %d' % i, 30, BRASS, pos=(0, 60), box=(210, 50), amin=(0.5, 0.5), amax=(0.5, 0.5)),
                   label('Levels', 'LEVELS %d-%d' % (first, last), 20, TEXT, pos=(0, 10), box=(210, 40),
                         amin=(0.5, 0.5), amax=(0.5, 0.5))]
        locked = button('Locked', '', (0, 0), (220, 300), [menu_call('LockButtonPressed')], LOCKED, 20, children=[
            label('Number', 'CHAPTER %d' % i, 30, MUTED, pos=(0, 60), box=(210, 50), amin=(0.5, 0.5), amax=(0.5, 0.5)),
            label('Lock', 'LOCKED', 24, MUTED, pos=(0, -70), box=(210, 40), amin=(0.5, 0.5), amax=(0.5, 0.5))])
        opened = button('Open', '', (0, 0), (220, 300), [call(p('ChapterPanel'), 'ChapterSelection', 'ChapterClicked', 1, intValue=i)],
                        OLIVE, 20, active=False, children=caption + [
                            label('Go', 'PLAY', 26, BRASS, pos=(0, -90), box=(210, 40), amin=(0.5, 0.5), amax=(0.5, 0.5))])
        # Child 0 the locked look, child 1 the open one: the chapter panel switches them.
        chapters.append(obj('Chapter%d' % i, comps=[centred(((i - 3) * 240, -30), (220, 300))], children=[locked, opened]))
    return panel('ChapterPanel', header('SELECT CHAPTER', '30 levels a chapter: win a level to open the next') + chapters + [
        back_button('BackButton', [switch(p('ChapterPanel'), False), switch(p('ModePanel'), True), sound('play_back_sound')]),
    ], comps=[comp('ChapterSelection', ChapterPanels=[None] + [ref(p('ChapterPanel', 'Chapter%d' % i)) for i in range(1, CHAPTERS + 1)],
                   LevelSelectionPanel=ref(p('LevelPanel')), MyPanel=ref(p('ChapterPanel')))])


def level_panel():
    slots = []
    w, h = level_strip.SIZE
    for j in range(1, LEVELS_PER_CHAPTER + 1):
        pos = level_strip.slot_pos(j)
        base = p('LevelPanel', 'Levels', 'Level%d' % j)
        unlocked = obj('Unlocked', active=False, comps=[
            rect((0.5, 0.5), (0.5, 0.5), (0, 0), (w, h)), image(OLIVE, raycast=True),
            comp('Outline', effectColor=[0, 0, 0, 0.6], effectDistance=[2, -2]),
            comp('Button', onClick={'calls': [menu_call('LevelButtonPressed', 5, objectValue=ref(base + '/Unlocked'))]}),
            comp('LevelUnlockedHandler', MyLevel=j, MyText=ref(base + '/Unlocked/Number'),
                 Current=ref(base + '/Unlocked/CurrentLook'), Open=ref(base + '/Unlocked/OpenLook'))],
            children=[
                obj('OpenLook', comps=[rect(*FULL), image((0, 0, 0, 0))]),
                obj('CurrentLook', active=False, comps=[rect(*FULL), image(list(BRASS[:3]) + [0.45])],
                    children=[label('Tag', 'NEXT', 16, BRASS, amin=(0.5, 0), amax=(0.5, 0), pos=(0, 14), box=(w, 22))]),
                label('Number', str(j), 36, TEXT, pos=(0, 8), box=(w, 56), amin=(0.5, 0.5), amax=(0.5, 0.5))])
        locked = button('Locked', 'LOCKED', (0, 0), (w, h), [menu_call('LockButtonPressed')], LOCKED, 18, MUTED)
        slots.append(obj('Level%d' % j, comps=[centred(pos, (w, h))], children=[unlocked, locked]))
    levels = obj('Levels', comps=[level_strip.strip_rect()], children=slots + level_strip.strip_ends())
    return panel('LevelPanel', header('SELECT LEVEL', 'The brass frame marks your next level') + [
        levels, level_strip.centre_marker()] + [
        back_button('BackButton', [switch(p('LevelPanel'), False), menu_call('back_of_level_selection_pressed')]),
    ], comps=[comp('level_next_controller', LevelScript=ref(p('LevelPanel')),
                   unlocked_levels=[None] + [ref(p('LevelPanel', 'Levels', 'Level%d' % j, 'Unlocked')) for j in range(1, 31)],
                   locked_levels=[None] + [ref(p('LevelPanel', 'Levels', 'Level%d' % j, 'Locked')) for j in range(1, 31)])]
        + level_strip.panel_comps(p('LevelPanel')))


def toggle_row(name, caption, y, method, is_music, on_mark, off_mark):
    path = p('SettingsPanel', name, 'Toggle')
    toggle = button('Toggle', '', (150, 0), (220, 80), [menu_call(method, 5, objectValue=ref(path))], OLIVE_DARK, 20,
                    extra=[comp('sprite_switch', on=ref(path + '/On'), off=ref(path + '/Off'), isMusic=is_music)],
                    children=[label('On', on_mark, 30, BRASS), label('Off', off_mark, 30, MUTED, active=False)])
    return obj(name, comps=[centred((0, y), (640, 90))], children=[
        label('Caption', caption, 32, TEXT, amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(-150, 0), box=(300, 60)), toggle])


def settings_panel():
    return panel('SettingsPanel', header('SETTINGS') + [
        toggle_row('MusicRow', 'MUSIC', 212, 'music_clicked', True, 'ON', 'OFF'),
        toggle_row('SoundRow', 'SOUND', 124, 'sound_clicked', False, 'ON', 'OFF'),
    ] + settings_ui.controls(p('SettingsPanel'), 44, 62) + [LANGUAGE_ROW,
        back_button('BackButton', [menu_call('back_of_setting_pressed')]),
    ])


LANGUAGE_ROW, LANG_OBJS = languages_ui.switcher_row(p('SettingsPanel'), MENU, -266)


def language_panel():
    children, comps = languages_ui.language_panel(p('LanguagePanel'), MENU, [menu_call('OkPressedLanguage')],
                                                  header('LANGUAGE'))
    return panel('LanguagePanel', children, comps=comps)


def store_panel():
    return store_panels.store_panel(p('StorePanel'), p('NecPanel'), LOADING_PATH)


def nec_panel():
    return store_panels.nec_panel(p('NecPanel'))


def rate_question():
    return dialog('RateQuestionPanel', 'ENJOYING THE FIGHT?', 'Would you rate the game before you go?', [
        button('YesButton', 'YES', (-140, 50), (240, 84), [menu_call('yes_or_no', 1, intValue=1)], OLIVE, 32,
               anchor=(0.5, 0), pivot=(0.5, 0)),
        button('NoButton', 'NO, QUIT', (140, 50), (240, 84), [menu_call('yes_or_no', 1, intValue=0)], RED, 28,
               anchor=(0.5, 0), pivot=(0.5, 0))])


def rate_panel():
    here = p('RatePanel')
    return dialog('RatePanel', 'RATE US', 'Five stars keep the squad fighting.', [
        button('RateButton', 'RATE NOW', (-250, 50), (220, 84), [menu_call('rate_us_btn_pressed')], OLIVE, 28,
               anchor=(0.5, 0), pivot=(0.5, 0)),
        button('BackButton', 'MENU', (0, 50), (220, 84), [call(here, 'rate_us_panel', 'rate_us_pressed')], GUNMETAL, 28,
               anchor=(0.5, 0), pivot=(0.5, 0)),
        button('QuitButton', 'QUIT', (250, 50), (220, 84), [call(here, 'rate_us_panel', 'close_main_menu_pressed')], RED, 28,
               anchor=(0.5, 0), pivot=(0.5, 0))],
        comps=[comp('rate_us_panel', main_menu=ref(p('MainPanel')))], size=(820, 420))


def reward_panel():
    return dialog('RewardPanel', 'REWARD', 'Your reward has been added.', [
        button('CloseButton', 'COLLECT', (0, 50), (260, 84), [menu_call('close_reward_panel')], OLIVE, 30,
               anchor=(0.5, 0), pivot=(0.5, 0))])


def share_panel():
    return dialog('SharePanel', 'SHARE', 'Challenge your friends.', [
        button('ShareButton', 'SHARE', (-140, 50), (240, 84), [menu_call('share_game')], OLIVE, 30,
               anchor=(0.5, 0), pivot=(0.5, 0)),
        button('CloseButton', 'CLOSE', (140, 50), (240, 84), [call(p('SharePanel'), 'SwitchPanelHandler', 'OffThisPanel'),
                                                              switch(p('MainPanel'), True), sound('Click')], GUNMETAL, 30,
               anchor=(0.5, 0), pivot=(0.5, 0))],
        comps=[comp('SwitchPanelHandler')])


def map_panel():
    maps = [button('Map%d' % i, name, ((i - 0.5) * 420, 0), (380, 220), [menu_call('MapSelected', 1, intValue=i)], OLIVE_DARK, 36)
            for i, name in enumerate(('DESERT', 'FOREST'))]
    return panel('MapPanel', header('SELECT MAP') + maps + [
        back_button('BackButton', [menu_call('back_of_Map_selection_pressed')])])


def weapon_store_panel():
    """The arsenal: a tab per weapon type over the arsenal's own screens."""
    here = p('WeaponStorePanel')
    screens = []
    if arsenal_screens is not None and hasattr(arsenal_screens, 'panels'):
        screens = arsenal_screens.panels(here, p('MainPanel'), LOADING_PATH, p('NecPanel'), p('StorePanel'),
                                         p('LevelPanel')) or []
    names = [s['name'] for s in screens]
    tabs = []
    for i, (tab, text) in enumerate((('AssaultButton', 'ASSAULT'), ('SniperButton', 'SNIPER'), ('GunnerButton', 'GUNNER'))):
        method = ('AssaultPressed', 'SniperPressed', 'GunnerPressed')[i]
        tabs.append(button(tab, text, ((i - 1) * 250, -150), (230, 70), [call(here, 'WeaponStoreCombined', method)],
                           GUNMETAL, 26, anchor=(0.5, 1), pivot=(0.5, 1), children=[
                               obj('Selected', active=False, comps=[rect(*FULL), image(list(BRASS[:3]) + [0.35])])]))
    page = {n: ref(here + '/' + n) for n in names}
    fields = dict(SelectedPanel=1, AllButtons=[ref(here + '/Tabs/' + t['name']) for t in tabs],
                  AssaultButton=ref(here + '/Tabs/AssaultButton'), SniperButton=ref(here + '/Tabs/SniperButton'),
                  GunnerButton=ref(here + '/Tabs/GunnerButton'), Weapons=[page[n] for n in names],
                  MainMenuPanel=ref(p('MainPanel')))
    for key, name in (('Assault', 'AssaultWeapons'), ('Sniper', 'SniperWeapons'), ('Gunner', 'GunnerWeapons')):
        if name in page:
            fields[key] = page[name]
    return panel('WeaponStorePanel', header('ARSENAL') + screens + [
        obj('Tabs', comps=[rect(*FULL)], children=tabs),
        back_button('BackButton', [call(here, 'WeaponStoreCombined', 'BackPressed')]),
    ], comps=[comp('WeaponStoreCombined', **fields)])


# ---------------------------------------------------------------- scene


def _loading():
    panel_obj = loading.loading_panel()
    return panel_obj, (panel_obj['name'] if panel_obj else None)


LOADING_OBJECT, LOADING_PATH = _loading()


def menu_object():
    panels = dict(main_menu_panel='MainPanel', setting_menu_panel='SettingsPanel', level_selection_panel='LevelPanel',
                  Weapon_Selection='WeaponStorePanel', languages_panel='LanguagePanel', store_panel='StorePanel',
                  nec_panel='NecPanel', rate_us_panel='RatePanel', share_panel='SharePanel',
                  want_to_rate='RateQuestionPanel', reward_panel='RewardPanel', MapSelection='MapPanel',
                  ChapterSelection='ChapterPanel', WeaponStorePanel='WeaponStorePanel')
    fields = {k: ref(p(v)) for k, v in panels.items()}
    if LOADING_PATH:
        fields['loading_panel'] = ref(LOADING_PATH)
    fields['LangObjs'] = LANG_OBJS
    return obj(MENU, comps=[comp('main_menu_1', **fields), comp('links'), comp('Share')])


def scene():
    canvas = obj(CANVAS, comps=[
        rect(*FULL), comp('Canvas', sortingOrder=0),
        comp('CanvasScaler', **menu_layout.CANVAS_SCALER)], children=[
        backdrop(), main_panel(), mode_panel(), chapter_panel(), level_panel(), settings_panel(), language_panel(),
        weapon_store_panel(), store_panel(), map_panel(), coin_bar(),
        reward_panel(), share_panel(), nec_panel(), rate_question(), rate_panel()])
    camera = obj(CAMERA, tag='MainCamera', pos=(0, 1, -10), comps=[
        comp('Camera', clearFlags=2, backgroundColor=list(BACKDROP)), comp('AudioListener')] + frontend_audio.sound_bus())
    objects = [camera, frontend_audio.menu_music(), menu_object(), canvas, obj('EventSystem', comps=[comp('EventSystem')])]
    ui_motion.menu(objects)
    reward_buttons.menu(objects)
    ad_objects.menu(objects, CANVAS + '/MainPanel', CAMERA)
    if LOADING_OBJECT:
        objects.append(LOADING_OBJECT)
    write_json_file(os.path.join(ASSETS, 'scenes', 'main_menu.json'), {'objects': objects})
    return objects


def main():
    languages_ui.pictures()
    scene()
    print('wrote scenes/main_menu.json')


if __name__ == '__main__':
    main()
