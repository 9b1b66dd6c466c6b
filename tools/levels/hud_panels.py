"""The level's own HUD panels: pause, success, fail and the team score board, the counters, the
head-shot badge and the air-strike, med-kit and auto-shoot buttons, driven by InGameGUI."""
from scenelib import FULL, comp, image, label, obj, rect, ref

import arsenal
import loading
import props
import settings_ui
import store_panels
from rigpaths import BODY, MAIN_CAMERA, MODELS, WEAPONS
from frontend_audio import bus

CANVAS = 'GamePlayCanvas'
PANELS = 'HudPanelsCanvas'
SUCCESS = PANELS + '/SuccessPanel'
TEAM = SUCCESS + '/TdmSuccessPanel'
CARDS = TEAM + '/CharShowPanel'
BOARD = TEAM + '/VictoryPanelAfterCharShow'
MISSION = SUCCESS + '/CompaignSuccessPanel'
ZOOM_SLIDER = CANVAS + '/ZoomSlider'

CENTRE = (0.5, 0.5)
DIM = (0.01, 0.02, 0.03, 0.72)
BOX = (0.06, 0.08, 0.1, 0.94)
GOLD = (1, 0.86, 0.45, 1)
PALE = (0.9, 0.93, 0.96, 1)
GREEN = (0.2, 0.55, 0.3, 0.95)
GREY = (0.25, 0.3, 0.35, 0.95)
RED = (0.62, 0.16, 0.12, 0.95)

TEAM_NAMES = ['YOU', 'ALPHA', 'BRAVO', 'CHARLIE']
ENEMY_NAMES = ['HOSTILE 1', 'HOSTILE 2', 'HOSTILE 3', 'HOSTILE 4']
LOADOUT_NAMES = ['PISTOL', 'SMG', 'RIFLE']


def _call(method, **arg):
    return dict({'target': ref('GameManager'), 'component': 'InGameGUI', 'method': method}, **arg)


def _button(name, text, pos, size, color, calls, text_size=26, anchor=CENTRE, sprite=None, pivot=(0.5, 0.5),
            active=None):
    return obj(name, active=active, comps=[
        rect(anchor, anchor, pos, size, pivot), image(color, sprite, raycast=True),
        comp('Button', onClick={'calls': calls})],
        children=[label('Label', text, text_size, (1, 1, 1, 1))])


def _gui_button(name, text, pos, size, color, method, **kw):
    return _button(name, text, pos, size, color, [_call(method)], **kw)


def _close(path, pos):
    """A small X that just hides the panel at `path`."""
    return _button('Close', 'X', pos, (56, 56), RED, [
        {'target': ref(path), 'component': 'GameObject', 'method': 'SetActive', 'argument': 4, 'boolValue': False},
        bus(MAIN_CAMERA, 'Click')], text_size=26)


def _dialog(name, size, children, active=None, comps=()):
    """A centred dialog box."""
    return obj(name, active=active, comps=[rect(CENTRE, CENTRE, (0, 0), size), image(BOX, raycast=True)] + list(comps),
               children=children)


def _dimmed(name, size, children, active=None, comps=()):
    """A dialog box ("Box") over a dimmed screen that takes every touch."""
    return obj(name, active=active, comps=[rect(*FULL), image(DIM, raycast=True)] + list(comps),
               children=[_dialog('Box', size, children)])


def _title(name, text, y, color=GOLD, size=44, active=None):
    return label(name, text, size, color, 4, (0, 1), (1, 1), (0, y), (0, 60), (0.5, 1), active=active)


def _row(name, caption, y, width=440):
    """A caption on the left and its value (the child "Value") on the right."""
    return obj(name, comps=[rect(CENTRE, CENTRE, (0, y), (width, 44))], children=[
        label('Caption', caption, 26, PALE, 3, (0, 0), (0.7, 1)),
        label('Value', '0', 30, GOLD, 5, (0.6, 0), (1, 1))])


def _count_badge():
    """The number of uses left, in a dark disc at the button's top right."""
    return obj('Count', comps=[rect((1, 1), (1, 1), (6, 6), (36, 36), (1, 1)), image((0.05, 0.05, 0.06, 0.9))],
               children=[label('Text', '0', 20, GOLD)])


def canvas_items(pics):
    """Objects added to the GamePlayCanvas."""
    disc = pics['disc']
    return [
        # Top left, under the health: pause, auto-shoot and the load-out worn in team play (the top
        # right holds the ammunition and the weapon panel).
        obj('LoadOutWeapons', comps=[rect((0, 1), (0, 1), (412, -106), (140, 36), (0, 1))], children=[
            label('LoadOut%d' % i, n, 20, PALE, 3, active=False) for i, n in enumerate(LOADOUT_NAMES)]),
        obj('AutoShootButton', comps=[
            rect((0, 1), (0, 1), (340, -96), (56, 56), (0, 1)), image((0.2, 0.25, 0.3, 0.7), disc, raycast=True),
            comp('Button', onClick={'calls': [_call('AutoShootButtonPressed')]})], children=[
            obj('Icon', comps=[rect(*FULL, size=(-14, -14)), image((1, 1, 1, 0.95), pics['assault'])]),
            label('Label', 'AUTO', 14, (1, 1, 1, 0.95), 1, (0, 0), (1, 0), (0, -4), (0, 18), (0.5, 1))]),
        _gui_button('PauseButton', 'II', (270, -96), (56, 56), (0.2, 0.25, 0.3, 0.7), 'paused_btn_pressed',
                    anchor=(0, 1), pivot=(0, 1), sprite=disc, text_size=24),
        # Left side, above the lean buttons: the consumables.
        obj('AirStrikeButton', comps=[
            rect((0, 0), (0, 0), (40, 470), (96, 96), (0, 0)), image((0.78, 0.3, 0.1, 0.75), disc, raycast=True),
            comp('Button', onClick={'calls': [_call('air_strike_pressed')]})], children=[
            label('Label', 'AIR\nSTRIKE', 16, (1, 1, 1, 0.95)), _count_badge()]),
        obj('MedKitButton', comps=[
            rect((0, 0), (0, 0), (152, 470), (96, 96), (0, 0)), image((0.2, 0.62, 0.3, 0.75), disc, raycast=True),
            # The bus's med-kit sound, for a kit used or the store opened to buy one.
            comp('Button', onClick={'calls': [_call('medi_kit_pressed'),
                                              bus(MAIN_CAMERA, 'play_medic_sound')]})], children=[
            label('Label', 'MED\nKIT', 16, (1, 1, 1, 0.95)), _count_badge()]),
        obj('AirStrikeImpact', active=False, comps=[
            rect((0.5, 1), (0.5, 1), (0, -120), (560, 56), (0.5, 1)), image((0.55, 0.12, 0.05, 0.8)),
            comp('MakeDisableAfterSomeTime', WaitTime=3.5)], children=[
            label('Text', 'AIR STRIKE INBOUND - TAKE COVER', 26, GOLD)]),
        obj('HeadShotBadge', active=False, comps=[
            rect(CENTRE, CENTRE, (0, 170), (300, 60)), image((0.62, 0.08, 0.04, 0.85))], children=[
            label('Text', 'HEADSHOT!', 36, GOLD)]),
        zoom_slider(),
    ]


def zoom_slider():
    """The sniper scope's zoom, shown with the scope (a sniper rifle's scope thing): up zooms in. On
    the right edge between the fire button and the weapon panel, beside the zoom button."""
    snipers = [ref(MODELS + '/' + n) for n in arsenal.WEAPONS if arsenal.TUNING[n]['kind'] == 'sniper']
    return obj('ZoomSlider', active=False, comps=[
        rect((1, 0.5), (1, 0.5), (-24, 10), (44, 280), (1, 0.5)), image((0.05, 0.06, 0.07, 0.75), raycast=True),
        comp('Slider', direction=2, minValue=0, maxValue=1, value=0, transition=0,
             fillRect=ref(ZOOM_SLIDER + '/Track/Fill'), handleRect=ref(ZOOM_SLIDER + '/Track/Handle'),
             onValueChanged={'calls': [{'target': ref(ZOOM_SLIDER), 'component': 'ZoomSlider',
                                        'method': 'OnValueChange', 'argument': 7}]}),
        comp('ZoomSlider', MySnipers=snipers)], children=[
        obj('Track', comps=[rect(*FULL, size=(-24, -60))], children=[
            obj('Fill', comps=[rect(*FULL), image((0.85, 0.7, 0.25, 0.85))]),
            obj('Handle', comps=[rect((0, 0), (1, 0), (0, 0), (24, 22)), image((1, 1, 1, 0.95))])]),
        label('Plus', '+', 26, PALE, 4, (0, 1), (1, 1), (0, -2), (0, 28), (0.5, 1)),
        label('Minus', '-', 26, PALE, 4, (0, 0), (1, 0), (0, 2), (0, 28), (0.5, 0))])


def ingamegui_fields():
    """InGameGUI's scene fields (references into the canvas)."""
    rows = [ref(BOARD + '/Team/Row%d/Value' % i) for i in range(4)] + \
        [ref(BOARD + '/Enemies/Row%d/Value' % i) for i in range(4)]
    fields = dict(
        medkit=ref(CANVAS + '/MedKitButton'),
        pause_panel=ref(PANELS + '/PausePanel'),
        level_success_panel=ref(SUCCESS), level_fail_panel=ref(PANELS + '/FailPanel'),
        rate_us_panel=ref(SUCCESS + '/RateUsPanel'), want_to_rate=ref(SUCCESS + '/WantToRate'),
        share_us_panel=ref(SUCCESS + '/ShareUsPanel'), share_added_coins=ref(SUCCESS + '/ShareAddedCoins'),
        doubled_panel=ref(SUCCESS + '/DoubledPanel'),
        double_coins_text=ref(SUCCESS + '/DoubledPanel/Coins'),
        game_end_total_coins=ref(MISSION + '/Box/Coins/Value'),
        game_end_enimies_killed_count=ref(MISSION + '/Box/Kills/Value'),
        game_end_head_shot_count=ref(MISSION + '/Box/HeadShots/Value'),
        death_effect=ref(PANELS + '/DeathEffect'), Cross_hair=ref(CANVAS + '/CrossHairs'),
        Weapons=ref(WEAPONS),
        TdmSuccessPanel=ref(TEAM), CompaignSuccessPanel=ref(MISSION),
        TextsForFillingUp=rows,
        CharShowTexts=[ref(CARDS + '/Card%d/Kills' % i) for i in range(4)],
        CharShowPanel=ref(CARDS), VictoryPanelAfterCharShow=ref(BOARD),
        VictoryTextOnCharShowPanel=ref(CARDS + '/Victory'), DefeatTextOnCharShowPanel=ref(CARDS + '/Defeat'),
        VictoryTextOnVictoryPanelAfterCharShow=ref(BOARD + '/Victory'),
        DefeatTextOnVictoryPanelAfterCharShow=ref(BOARD + '/Defeat'),
        PlayerDeaths=ref(BOARD + '/Totals/Kills/Value'), EnemyDeaths=ref(BOARD + '/Totals/Losses/Value'),
        VocalAudioSource=ref('HudVoice'),
        VictoryClip='sounds/announcer/mission_accomplished.ogg',
        GoodJobClip=['sounds/announcer/good_job.ogg', 'sounds/announcer/mission_complete.ogg',
                     'sounds/announcer/target_eliminated.ogg'],
        AirStrikeEnvImpact=ref(CANVAS + '/AirStrikeImpact'),
        HeadShotImage=ref(CANVAS + '/HeadShotBadge'),
        PlayerDeathsCount=ref(CANVAS + '/TeamScore/Kills'), EnemyDeathCount=ref(CANVAS + '/TeamScore/Deaths'),
        loading_obj=ref(loading.PANEL),
        air_strike_count=ref(CANVAS + '/AirStrikeButton/Count/Text'),
        medi_kit_count=ref(CANVAS + '/MedKitButton/Count/Text'),
        OffAutoShootSprite='textures/ui/stick_ring.png', OnAutoShootSprite='textures/ui/crosshair_assault.png',
        AutoShootImage=ref(CANVAS + '/AutoShootButton/Icon'),
        FireButton=ref(CANVAS + '/PlayerCanvas/FireButton'),
        WaveSystem=ref('WaveSystem'),
        WeaponButtons=[ref(CANVAS + '/LoadOutWeapons/LoadOut%d' % i) for i in range(len(LOADOUT_NAMES))],
    )
    # The crosshair auto-fire sits on the player object once the player's components carry it.
    if any(c.get('type') == 'MakeCrossHairRed' for c in props.player_components()):
        fields['AutoSHootScript'] = ref(BODY)
    return fields


def _pause_panel():
    # The settings sit beside the buttons, so sensitivity and speed reach the player being played;
    # the box is narrow enough for a 4:3 screen.
    return _dimmed('PausePanel', (1080, 540), [
        _title('Title', 'PAUSED', -30),
        _gui_button('Resume', 'RESUME', (-385, 80), (280, 72), GREEN, 'resume_pressed', text_size=30),
        _gui_button('Restart', 'RESTART', (-385, -10), (280, 64), GREY, 'restart_btn_pressed'),
        _gui_button('Home', 'MAIN MENU', (-385, -90), (280, 64), GREY, 'home_btn_pressed'),
        settings_ui.panel(PANELS + '/PausePanel/Box', (150, -30), walker=BODY),
    ], active=False)


def _mission_success():
    return obj('CompaignSuccessPanel', comps=[rect(*FULL)], children=[
        _dialog('Box', (640, 480), [
            _title('Title', 'MISSION COMPLETE', -28),
            _row('Kills', 'ENEMIES KILLED', 90),
            _row('HeadShots', 'HEADSHOTS', 40),
            _row('Coins', 'COINS EARNED', -10),
            _gui_button('Next', 'NEXT MISSION', (0, -100), (340, 72), GREEN, 'next_button_pressed', text_size=30),
            _gui_button('Restart', 'REPLAY', (-110, -186), (200, 58), GREY, 'restart_btn_pressed', text_size=22),
            _gui_button('Home', 'MAIN MENU', (110, -186), (200, 58), GREY, 'home_btn_pressed', text_size=22),
        ])])


def _heading(name, text, color, y):
    return _title(name, text, y, color, 48, active=False)


def _team_success():
    cards = []
    for i, n in enumerate(TEAM_NAMES):
        cards.append(obj('Card%d' % i, comps=[rect(CENTRE, CENTRE, (-270 + i * 180, 10), (160, 200)),
                                               image((0.14, 0.2, 0.16, 0.95))], children=[
            label('Name', n, 24, PALE, 4, (0, 1), (1, 1), (0, -14), (0, 34), (0.5, 1)),
            label('Kills', '0', 56, GOLD, 4, (0, 0), (1, 1), (0, -6), (0, -60)),
            label('Caption', 'KILLS', 18, PALE, 4, (0, 0), (1, 0), (0, 12), (0, 24), (0.5, 0))]))
    card_panel = obj('CharShowPanel', active=False, comps=[rect(CENTRE, CENTRE, (0, 0), (800, 460)), image(BOX)],
                     children=[_heading('Victory', 'VICTORY', GOLD, -20),
                               _heading('Defeat', 'DEFEAT', (1, 0.45, 0.38, 1), -20)] + cards + [
        _gui_button('Continue', 'CONTINUE', (0, -180), (300, 64), GREEN, 'ContinuePressed')])

    def column(name, title, names, x):
        return obj(name, comps=[rect(CENTRE, CENTRE, (x, 20), (340, 260))], children=[
            label('Title', title, 26, GOLD, 4, (0, 1), (1, 1), (0, 0), (0, 36), (0.5, 1))] + [
            _row('Row%d' % i, n, 70 - i * 50, 320) for i, n in enumerate(names)])
    board = obj('VictoryPanelAfterCharShow', active=False, comps=[
        rect(CENTRE, CENTRE, (0, 0), (840, 520)), image(BOX)], children=[
        _heading('Victory', 'VICTORY', GOLD, -20), _heading('Defeat', 'DEFEAT', (1, 0.45, 0.38, 1), -20),
        column('Team', 'YOUR TEAM  -  KILLS', TEAM_NAMES, -200),
        column('Enemies', 'ENEMY TEAM  -  KILLS', ENEMY_NAMES, 200),
        obj('Totals', comps=[rect(CENTRE, CENTRE, (0, -140), (760, 44))], children=[
            obj('Kills', comps=[rect((0, 0), (0.5, 1))], children=[
                label('Caption', 'ENEMIES DOWN', 24, PALE, 3, (0, 0), (0.7, 1), (20, 0)),
                label('Value', '0', 28, GOLD, 5, (0.6, 0), (1, 1), (-20, 0))]),
            obj('Losses', comps=[rect((0.5, 0), (1, 1))], children=[
                label('Caption', 'OUR LOSSES', 24, PALE, 3, (0, 0), (0.7, 1), (20, 0)),
                label('Value', '0', 28, GOLD, 5, (0.6, 0), (1, 1), (-20, 0))])]),
        _gui_button('Restart', 'PLAY AGAIN', (-130, -210), (240, 60), GREEN, 'restart_btn_pressed', text_size=24),
        _gui_button('Home', 'MAIN MENU', (130, -210), (240, 60), GREY, 'home_btn_pressed', text_size=24)])
    return obj('TdmSuccessPanel', active=False, comps=[rect(*FULL)], children=[card_panel, board])


def _small_dialog(name, size, children, path):
    return obj(name, active=False, comps=[rect(CENTRE, CENTRE, (0, 0), size), image((0.14, 0.2, 0.27, 0.98),
                                                                                     raycast=True)],
               children=children + [_close(path, (size[0] / 2 - 34, size[1] / 2 - 34))])


def _success_panel():
    yes_no = [dict(_call('yes_or_no'), argument=1, intValue=v) for v in (1, 0)]
    return obj('SuccessPanel', active=False, comps=[
        rect(*FULL), image(DIM, raycast=True),
        # Asks for the level-end interstitial once the panel shows.
        comp('show_interstitial_ad')], children=[
        _mission_success(),
        _team_success(),
        _small_dialog('WantToRate', (560, 260), [
            label('Text', 'Enjoying the fight?\nRate the game!', 30, PALE, 4, (0, 0.45), (1, 1)),
            _button('Yes', 'YES', (-110, -80), (180, 60), GREEN, [yes_no[0]]),
            _button('No', 'NOT NOW', (110, -80), (180, 60), GREY, [yes_no[1]], text_size=22)],
            SUCCESS + '/WantToRate'),
        _small_dialog('RateUsPanel', (520, 240), [
            label('Text', 'Tell us what you think!', 30, PALE, 4, (0, 0.45), (1, 1)),
            _gui_button('Rate', 'RATE NOW', (0, -70), (260, 64), GREEN, 'rate_us_pressed')],
            SUCCESS + '/RateUsPanel'),
        _small_dialog('ShareUsPanel', (520, 240), [
            label('Text', 'Share the game and get 100 coins', 28, PALE, 4, (0, 0.45), (1, 1)),
            _gui_button('Share', 'SHARE', (0, -70), (260, 64), GREEN, 'share_game')],
            SUCCESS + '/ShareUsPanel'),
        obj('ShareAddedCoins', active=False, comps=[rect(CENTRE, CENTRE, (0, 0), (480, 220)), image(BOX)],
            children=[label('Text', '100 coins added!', 32, GOLD, 4, (0, 0.45), (1, 1)),
                      _gui_button('Ok', 'OK', (0, -60), (200, 60), GREEN, 'ok_pressed_share_added_coins')]),
        obj('DoubledPanel', active=False, comps=[rect(CENTRE, CENTRE, (0, 0), (480, 260)), image(BOX)],
            children=[label('Title', 'COINS DOUBLED!', 34, GOLD, 4, (0, 1), (1, 1), (0, -20), (0, 50), (0.5, 1)),
                      label('Coins', '0', 48, GOLD, 4, (0, 0.5), (1, 0.5), (0, 10), (0, 60)),
                      _gui_button('Ok', 'OK', (0, -80), (200, 60), GREEN, 'ok_pressed_doubled')]),
    ])


def _fail_panel():
    return _dimmed('FailPanel', (600, 400), [
        _title('Title', 'MISSION FAILED', -30, (1, 0.45, 0.38, 1)),
        label('Text', 'You were taken down. Regroup and go again.', 22, PALE, 4, CENTRE, CENTRE, (0, 60),
              (560, 40)),
        _gui_button('Restart', 'TRY AGAIN', (0, -30), (320, 72), GREEN, 'restart_btn_pressed', text_size=30),
        _gui_button('Home', 'MAIN MENU', (0, -120), (320, 64), GREY, 'home_btn_pressed'),
    ] + store_panels.fail_panel_items(_call), active=False, comps=[comp('show_interstitial_ad')])


def scene_objects():
    canvas = obj(PANELS, comps=[
        rect(*FULL), comp('Canvas', sortingOrder=30),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        obj('DeathEffect', active=False, comps=[rect(*FULL), image((0.55, 0.02, 0.01, 0.45))]),
        _pause_panel(),
        _success_panel(),
        _fail_panel(),
    ])
    voice = obj('HudVoice', comps=[comp('AudioSource', playOnAwake=False, spatialBlend=0)])
    return [canvas, voice]
