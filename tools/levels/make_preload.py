#!/usr/bin/env python3
"""Writes the preload scene (assets/scenes/preload.json), the first scene of the game: the start-up
controller with its consent dialog and loading bar, the ads object kept for the whole run, the
logging and audio switches, and a camera carrying the sound bus.

    python3 tools/levels/make_preload.py      # from the repository root

The output is the same on every run."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import frontend_audio  # noqa: E402
import languages_ui  # noqa: E402
from scenelib import ASSETS, FULL, comp, image, label, obj, rect, ref, write_json_file  # noqa: E402

CANVAS = 'PreloadCanvas'
DIALOG = CANVAS + '/ConsentDialog'
BAR_PANEL = CANVAS + '/LoadingBarPanel'
AGREE = DIALOG + '/AgreeButton'
REFUSE = DIALOG + '/RefuseButton'

GREEN = (0.2, 0.5, 0.25, 1)
RED = (0.45, 0.2, 0.16, 1)


def consent_button(name, text, x, color, answer):
    return obj(name, comps=[
        rect((0.5, 0), (0.5, 0), (x, 40), (300, 84), (0.5, 0)),
        image(color, raycast=True),
        comp('Button', onClick={'calls': [{'target': ref('StartUp'), 'component': 'preloadingscene',
                                           'method': 'yes_consent', 'argument': 4, 'boolValue': answer}]})],
        children=[label('Label', text, 30)])


def dialog():
    # Switched on or off by the start-up controller when it starts.
    return obj('ConsentDialog', active=False, comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 0), (900, 440)), image((0.08, 0.1, 0.09, 0.96), raycast=True)],
        children=[
        label('Title', 'Before you deploy', 40, (0.95, 0.88, 0.6, 1), amin=(0, 1), amax=(1, 1), pos=(0, -30),
              box=(-40, 60), pivot=(0.5, 1)),
        label('Body', 'We show ads to keep the game free. May our ad partner use data from this device to '
              'show you ads that suit you? You can play either way.', 26, (0.88, 0.9, 0.86, 1),
              amin=(0, 0), amax=(1, 1), pos=(0, 20), box=(-90, -220)),
        consent_button('AgreeButton', 'AGREE', -170, GREEN, True),
        consent_button('RefuseButton', 'NO, THANKS', 170, RED, False),
    ])


def loading_bar_panel():
    # Switched on by the start-up controller once consent is settled; the bar then fills.
    return obj('LoadingBarPanel', active=False, comps=[
        rect(*FULL), image((0.05, 0.07, 0.06, 1), raycast=True),
        comp('fake_loading', timeToLoad=5, buttonToLoad=ref(BAR_PANEL + '/Bar/Fill'),
             preloadingscene_script=ref('StartUp'))], children=[
        label('Title', 'HARROW STRIKE FORCE', 64, (0.95, 0.86, 0.5, 1), amin=(0.5, 0.5), amax=(0.5, 0.5),
              pos=(0, 90), box=(1100, 90)),
        obj('Bar', comps=[rect((0.5, 0.5), (0.5, 0.5), (0, -30), (720, 28)), image((0.15, 0.17, 0.14, 1))],
            children=[obj('Fill', comps=[rect(*FULL, size=(-8, -8)),
                                         image((0.85, 0.7, 0.25, 1), fields={'type': 3}, fillMethod=0,
                                               fillOrigin=0, fillAmount=0)])]),
        label('Hint', 'Loading...', 26, (0.8, 0.82, 0.78, 1), amin=(0.5, 0.5), amax=(0.5, 0.5), pos=(0, -90),
              box=(600, 40)),
    ])


def scene():
    canvas = obj(CANVAS, comps=[
        rect(*FULL), comp('Canvas', sortingOrder=0),
        comp('CanvasScaler', uiScaleMode=1, referenceResolution=[1280, 720], matchWidthOrHeight=0.5)], children=[
        obj('Background', comps=[rect(*FULL), image((0.1, 0.12, 0.1, 1))]),
        label('Logo', 'HARROW STRIKE FORCE', 64, (0.95, 0.86, 0.5, 1), amin=(0.5, 1), amax=(0.5, 1),
              pos=(0, -60), box=(1100, 90), pivot=(0.5, 1)),
        dialog(),
        loading_bar_panel(),
    ])
    objects = [
        obj('Main Camera', tag='MainCamera', comps=[
            comp('Camera', clearFlags=2, backgroundColor=[0.1, 0.12, 0.1, 1]), comp('AudioListener'),
            ] + frontend_audio.sound_bus()),
        obj('LogController', comps=[comp('LogController', allow_logs=True, make_domain_down=False)]),
        obj('GameManager1', comps=[comp('GameManager1')]),
        languages_ui.manager(),
        # Kept for the whole run; a copy in a scene loaded later removes itself.
        obj('ads_obj', tag='ads_obj', comps=[comp('VantelAds', GameId='4417203'), comp('AdManager'), comp('infinite_object'),
                                             comp('read_date'), comp('CountryFromIP'),
                                             comp('Get_Data_From_Server', screen_type_is=0, age_rating=1,
                                                  account_is=0, MyTextFile='campaign/compaign.txt',
                                                  MyIcons='textures/campaign/ads.png')]),
        obj('ReleaseDate', comps=[comp('read_date_starter')]),
        obj('StartUp', comps=[comp('preloadingscene', can_show_direct_rate_us=False, ads_obj=ref('ads_obj'),
                                   loading_panel=ref(BAR_PANEL), dialog=ref(DIALOG), default_coins=10)]),
        canvas,
        obj('EventSystem', comps=[comp('EventSystem')]),
    ]
    write_json_file(os.path.join(ASSETS, 'scenes', 'preload.json'), {'objects': objects})


def main():
    scene()
    print('wrote scenes/preload.json')


if __name__ == '__main__':
    main()
