"""Motion for the menu and the level's end panels: panels that slide in, dialogs that pop with their
sound, the coin reward that scratches in. The scene generators build their objects first and then
hand them here (menu(objects), level(objects)); each entry names an object by its path and the
components it gains."""
from scenelib import comp, image, obj, rect, ref

# Fast at first, settling gently: every slide and pop uses it.
EASE_OUT = [[0, 0, 0, 2.2], [1, 1, 0, 0]]


def slide(dx=-1300, dy=0, speed=2.2, next_obj=None):
    """Slides the object in from (dx, dy) away back to where it was placed."""
    c = comp('CurveMoveNew', curve=EASE_OUT, speed=speed, quickSlideDistance=[dx, dy, 0])
    if next_obj:
        c['next_obj'] = next_obj
    return [c]


def pop(sound=None, start=0.55, speed=3.0):
    """Pops the object up from `start` of its size; with a sound the pop lasts as long as the clip."""
    c = comp('popup_scaling', curve=EASE_OUT, speed=speed, initial_scale_factor=start, final_scale_factor=1)
    if not sound:
        return [c]
    c.update(is_sound_depended=True, hit_sound='sounds/ui/%s.wav' % sound)
    # The audio source comes first: it must be awake when the pop plays through it.
    return [comp('AudioSource', playOnAwake=False, spatialBlend=0, volume=0.8), c]


def coin_streak(parent, pos, size=(150, 70)):
    """A brass brush stroke behind a coin amount: it scratches in, then stretches out."""
    return obj('CoinStreak', comps=[
        rect((0.5, 0.5), (0.5, 0.5), pos, size), image((0, 0, 0, 0)),
        comp('scratch_effect', child_image=ref(parent + '/CoinStreak/Stroke'))], children=[
        obj('Stroke', comps=[rect((0, 0), (1, 1)),
                             image((0.91, 0.76, 0.35, 0.35), fields={'type': 3}, fillMethod=0, fillOrigin=0, fillAmount=0)])])


# Shown one at a time, drawn at random, under the loading bar.
LOADING_TIPS = [
    'Check your weapon before you move out.',
    'Head shots pay extra coins.',
    'At the sniper post, hold ZOOM and breathe before you fire.',
    'Vehicles come down the road: the machine gun stops them.',
    'Short bursts keep the machine gun on target.',
    'A med kit brings you back from the brink: keep one ready.',
    'Call an air strike when the enemy bunches up.',
    'Win a level to open the next one. Every win pays double.',
    'Upgrade clip size and damage in the arsenal.',
]


def loading_tips(objects, panel='LoadingPanel'):
    """The loading panel's hint line shows a random tip."""
    try:
        hint = _find(objects, panel + '/Hint')
    except KeyError:
        return
    hint.setdefault('components', []).append(comp('show_random_texts', texts=LOADING_TIPS))


def _find(objects, path):
    parts = path.split('/')
    level = objects
    found = None
    for part in parts:
        found = next((o for o in level if o.get('name') == part), None)
        if found is None:
            raise KeyError('ui_motion: no object %s' % path)
        level = found.get('children', [])
    return found


def attach(objects, table):
    """Appends components to the objects named by path; their new children go first, drawn behind."""
    for path, comps, children in table:
        o = _find(objects, path)
        if comps:
            o.setdefault('components', []).extend(comps)
        if children:
            o['children'] = list(children) + o.get('children', [])


def menu(objects):
    c = 'MenuCanvas/'
    header = [(c + 'LevelPanel/' + n, slide(0, 160, 2.5), ()) for n in ('HeaderBand', 'Header', 'SubHeader')]
    attach(objects, [
        (c + 'ModePanel', slide(), ()),
        (c + 'ChapterPanel', slide(), ()),
        (c + 'SettingsPanel', slide(), ()),
        (c + 'LanguagePanel', slide(), ()),
        (c + 'StorePanel', slide(), ()),
        (c + 'MapPanel', slide(), ()),
        (c + 'WeaponStorePanel', slide(1300), ()),
        (c + 'NecPanel/Box', pop('coin'), ()),
        (c + 'RateQuestionPanel/Box', pop('swipe'), ()),
        (c + 'RatePanel/Box', pop('swipe'), ()),
        (c + 'RewardPanel/Box', pop('gift'), [coin_streak(c + 'RewardPanel/Box', (0, 30))]),
        (c + 'SharePanel/Box', pop('swipe'), ()),
    ] + header)
    loading_tips(objects)


def level(objects):
    s = 'HudPanelsCanvas/SuccessPanel/'
    attach(objects, [
        ('HudPanelsCanvas/PausePanel/Box', pop(start=0.7, speed=4), ()),
        (s + 'CompaignSuccessPanel/Box', pop('coins'), ()),
        (s + 'TdmSuccessPanel/CharShowPanel', pop('coins'), ()),
        (s + 'TdmSuccessPanel/VictoryPanelAfterCharShow', pop('swipe'), ()),
        (s + 'WantToRate', pop('swipe'), ()),
        (s + 'RateUsPanel', pop('swipe'), ()),
        (s + 'ShareUsPanel', pop('swipe'), ()),
        (s + 'ShareAddedCoins', pop('coin'), [coin_streak(s + 'ShareAddedCoins', (0, 20))]),
        (s + 'DoubledPanel', pop('coins'), [coin_streak(s + 'DoubledPanel', (0, 10))]),
        ('HudPanelsCanvas/FailPanel/Box', pop('swipe'), ()),
    ])
    loading_tips(objects)
    # The environment's sky drifts slowly round.
    objects.append(obj('SkyTurner', comps=[comp('skybox_rot')]))
