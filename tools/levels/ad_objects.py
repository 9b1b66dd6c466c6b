"""The makers' own ads in the scenes: the full-screen interstitial (on "inst_ads_object") in the
menu and the level, the rotating banner on the level's start panel and end panels, and the icon ad
and the top-new-game button on the menu's main panel. Each carries the built-in campaign's
pictures, names and store links, so it shows something sensible with no campaign loader and no
network; the loader's data replace them when the ads object has them.

Called by make_menu.py (`menu`) and make_level.py (`level`)."""
import json
import os
import sys

from frontend_audio import bus
from rigpaths import MAIN_CAMERA
from scenelib import ASSETS, FULL, comp, image, label, obj, rect, ref

# Last on the path: the art folder has modules of the same names as this one's.
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'art'))
import campaign  # noqa: E402
import campaign_ads  # noqa: E402

CANVAS = 'InstAdsCanvas'
AD = CANVAS + '/InstAds'
PICTURE = AD + '/Picture'
# Above every panel of the menu and the level, below the curtain (1000).
SORT_ORDER = 900
CENTRE = (0.5, 0.5)
BOX = (0.08, 0.1, 0.12, 0.92)
GOLD = (1, 0.86, 0.45, 1)
PALE = (0.9, 0.93, 0.96, 1)
GREEN = (0.2, 0.55, 0.3, 0.95)


def _store_link(package_id):
    with open(os.path.join(ASSETS, 'network.json'), encoding='utf-8') as f:
        host = json.load(f)['store_web_host']
    return 'https://%s/store/apps/details?id=%s' % (host, package_id)


def _call(target, component, method):
    return {'target': ref(target), 'component': component, 'method': method}


def _tap(camera, target, component, method):
    """A tap's calls: the operation, and the click through the scene's sound bus."""
    return [_call(target, component, method), bus(camera, 'Click')]


def _find(objects, path):
    level, found = objects, None
    for part in path.split('/'):
        found = next((o for o in level if o.get('name') == part), None)
        if found is None:
            raise KeyError('ad_objects: no object %s' % path)
        level = found.get('children', [])
    return found


def _button(name, text, amin, pos, size, color, calls, text_size=22, pivot=(0.5, 0.5)):
    return obj(name, comps=[rect(amin, amin, pos, size, pivot), image(color, raycast=True),
                            comp('Button', onClick={'calls': calls})],
               children=[label('Label', text, text_size, PALE)])


def _untranslated(text_obj):
    """A game's name, which the ad rewrites as it rotates: no translation marker."""
    for c in text_obj['components']:
        if c['type'] == 'Text':
            c['localize'] = False
    return text_obj


def _slots():
    games = campaign.GAMES
    return dict(game_images=[None] + [campaign_ads.icon_path(k) for k in range(1, len(games) + 1)],
                game_names=[''] + [g[1] for g in games],
                games_links=[''] + [_store_link(g[0]) for g in games])


def interstitial(camera, panels=None):
    """The canvas of the makers' full-screen ad; `panels` names the level's six panels."""
    inst = campaign.BUILT_IN_INST
    fields = dict(inst_bg=ref(PICTURE), TimerImageObj=ref(PICTURE + '/Timer'),
                  inst_images=[None] + [campaign_ads.inst_path(k) for k in range(1, len(inst) + 1)],
                  links=[''] + [_store_link(campaign.GAMES[g][0]) for g in inst])
    for field, path in (panels or {}).items():
        fields[field] = ref(path)
    timer = obj('Timer', active=False, comps=[
        rect((1, 1), (1, 1), (-112, -24), (64, 64), (1, 1)),
        image((0.95, 0.75, 0.2, 0.95), 'textures/ui/button_disc.png', fields={'type': 3}, fillMethod=4, fillOrigin=2),
        comp('timer_counter', total_time=5, counter_text=ref(PICTURE + '/Timer/Seconds'))], children=[
        label('Seconds', '5', 28, (0.1, 0.1, 0.1, 1), shadow=False)])
    opens = _tap(camera, AD, 'Custom_Interstitial', 'open_game')
    picture = obj('Picture', active=False, comps=[
        rect(*FULL), comp('RawImage', texture=campaign_ads.inst_path(1), raycastTarget=True),
        comp('Button', transition=0, onClick={'calls': opens})], children=[
        # Every picture has its play bar at the same place: the words go on it.
        label('PlayNow', 'PLAY NOW', 30, (0.2, 0.14, 0.02, 1), 4, (0.25, 0.1), (0.75, 0.2), shadow=False),
        label('AdMark', 'AD', 18, PALE, 4, (0, 1), (0, 1), (24, -24), (48, 30), (0, 1)),
        _button('Close', 'X', (1, 1), (-24, -24), (64, 64), (0.1, 0.1, 0.1, 0.85),
                _tap(camera, AD, 'Custom_Interstitial', 'UI_Close_btn'), 30, (1, 1)),
        timer,
        _button('Privacy', 'PRIVACY', (0, 0), (24, 24), (150, 44), (0.1, 0.1, 0.1, 0.7),
                _tap(camera, AD, 'Custom_Interstitial', 'open_privacy'), 18, (0, 0)),
    ])
    return obj(CANVAS, comps=[
        rect(*FULL), comp('Canvas', sortingOrder=SORT_ORDER),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        obj('InstAds', comps=[rect(*FULL), comp('Custom_Interstitial', **fields)], children=[picture])])


def banner(camera, path, pos, size=(560, 72), anchor=(0.5, 0), pivot=(0.5, 0)):
    """A rotating banner inside the panel at `path`: the holder with the rotation and, hidden until
    it runs, the banner itself (icon, name, a tap opens the game, a close button)."""
    timer = path + '/BannerTimer'
    h = size[1]
    icon = h - 12
    shown = obj('Banner', active=False, comps=[
        rect(anchor, anchor, pos, size, pivot), image(BOX, raycast=True),
        comp('Button', onClick={'calls': _tap(camera, timer, 'custom_banner_timer', 'open_link')})], children=[
        obj('Icon', comps=[rect((0, 0.5), (0, 0.5), (6, 0), (icon, icon), (0, 0.5)), image((1, 1, 1, 1))]),
        label('Name', '', 24, GOLD, 3, (0, 0), (1, 1), ((icon + 18 - 200) / 2, 0), (-(icon + 18 + 200), 0)),
        obj('Install', comps=[rect((1, 0.5), (1, 0.5), (-54, 0), (140, h - 24), (1, 0.5)), image(GREEN)], children=[
            label('Label', 'INSTALL', 20, PALE)]),
        _button('Close', 'X', (1, 0.5), (-8, 0), (38, 38), (0.2, 0.2, 0.2, 0.9),
                _tap(camera, timer, 'custom_banner_timer', 'close_btn_banner'), 20, (1, 0.5)),
    ])
    return obj('BannerTimer', comps=[
        rect(*FULL),
        comp('custom_banner_timer', banner_obj=ref(timer + '/Banner'), icon=ref(timer + '/Banner/Icon'),
             game_name=ref(timer + '/Banner/Name'), **_slots())], children=[shown])


def switch(option, kind, banner_path=None):
    """A panel's banner switch: option 0 none, 1 show, 2 hide."""
    fields = dict(MyBannerOption=option, MyBannerTypeToShow=kind)
    if banner_path:
        fields['banner_script'] = ref(banner_path + '/BannerTimer')
    return comp('BannerHandlerScript', **fields)


def _add_banner(objects, path, kind, pos, size=(560, 72), anchor=(0.5, 0), pivot=(0.5, 0)):
    panel = _find(objects, path)
    panel.setdefault('children', []).append(banner(MAIN_CAMERA, path, pos, size, anchor, pivot))
    panel.setdefault('components', []).append(switch(1, kind, path))


def level(objects):
    s = 'HudPanelsCanvas/SuccessPanel/'
    # BANNERTYPE: LevelLoadBanner 1, PauseBanner 2, LevelEndBanner 3.
    _add_banner(objects, 'StartCanvas/start_panel', 1, (0, -20), (600, 84), (0.5, 1), (0.5, 1))
    _add_banner(objects, s + 'CompaignSuccessPanel', 3, (0, 6))
    _add_banner(objects, 'HudPanelsCanvas/FailPanel', 3, (0, 6))
    _find(objects, 'HudPanelsCanvas/PausePanel').setdefault('components', []).append(switch(2, 2))
    objects.append(interstitial(MAIN_CAMERA, dict(
        LevelStartPanel='StartCanvas/start_panel', PausePanel='HudPanelsCanvas/PausePanel',
        VictoryPanel=s + 'CompaignSuccessPanel', FailPanel='HudPanelsCanvas/FailPanel',
        SettingsPanel='HudPanelsCanvas/PausePanel/Box', RateUsPanel=s + 'RateUsPanel')))


def menu(objects, main_panel, camera):
    """The icon ad left of the main panel's buttons and the top-new-game button right of them."""
    panel = _find(objects, main_panel)
    slots = _slots()
    icon = obj('IconAd', comps=[
        rect(CENTRE, CENTRE, (-440, -40), (170, 214)), image(BOX, raycast=True),
        comp('Button', onClick={'calls': _tap(camera, main_panel + '/IconAd', 'native_icon_ad', 'open_link')}),
        comp('native_icon_ad', icon=ref(main_panel + '/IconAd/Icon'), game_name=ref(main_panel + '/IconAd/Name'),
             **slots)], children=[
        label('Caption', 'HOT GAME', 18, GOLD, 4, (0, 1), (1, 1), (0, -6), (0, 24), (0.5, 1)),
        obj('Icon', comps=[rect((0.5, 1), (0.5, 1), (0, -34), (130, 130), (0.5, 1)),
                           image((1, 1, 1, 1), slots['game_images'][1])]),
        _untranslated(label('Name', slots['game_names'][1], 17, PALE, 4, (0, 0), (1, 0), (0, 8), (-8, 38),
                            (0.5, 0))),
    ])
    top = obj('TopNewGames', comps=[
        rect(CENTRE, CENTRE, (440, -40), (170, 214)), image(BOX, raycast=True),
        comp('Button', onClick={'calls': _tap(camera, main_panel + '/TopNewGames', 'Top_new_games',
                                              'open_top_new_game')}),
        comp('Top_new_games')], children=[
        label('Caption', 'NEW GAMES', 18, GOLD, 4, (0, 1), (1, 1), (0, -6), (0, 24), (0.5, 1)),
        obj('Icon', comps=[rect((0.5, 1), (0.5, 1), (0, -34), (130, 130), (0.5, 1)),
                           image((1, 1, 1, 1), campaign_ads.icon_path(campaign.BUILT_IN_INST[1] + 1))]),
        label('Name', 'FROM THE MAKERS', 17, PALE, 4, (0, 0), (1, 0), (0, 8), (-8, 38), (0.5, 0)),
    ])
    panel.setdefault('children', []).extend([icon, top])
    objects.append(interstitial(camera))
