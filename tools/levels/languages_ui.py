"""The menu's language list (LanguagePanel: two pages of language buttons, each name in its own
script) and the settings panel's language switcher (< name >). A button's language name is the
one the localisation pack's tables use (tools/art/lang_terms.py); its number is its place in
"LangNum"."""
import os

from scenelib import event_call, FULL, comp, image, label, obj, rect, ref

# (pack language, its own name), in "LangNum" order from 1.
LANGUAGES = [('English', 'English'), ('Spanish', 'Español'), ('French', 'Français'), ('German', 'Deutsch'),
             ('Portuguese', 'Português'), ('Arabic', 'العربية'), ('Russian', 'Русский'), ('Turkish', 'Türkçe')]
PER_PAGE = 4

SELECTED = 'textures/ui/language_selected.png'
UNSELECTED = 'textures/ui/language_unselected.png'

TEXT = (0.93, 0.91, 0.83, 1)
BRASS = (0.91, 0.76, 0.35, 1)
STEP = (0.17, 0.19, 0.20, 1)


def pictures():
    """The language buttons' two looks: brass-framed when chosen, plain olive otherwise."""
    from make_level import _png  # the level's own picture writer

    def look(fill, edge):
        def pixel(x, y):
            border = min(x, y, 64 - x, 64 - y) < 4
            c = edge if border else fill
            return (c[0], c[1], c[2], 1)
        return pixel
    _png(SELECTED, 64, look((0.36, 0.40, 0.20), (0.91, 0.76, 0.35)))
    _png(UNSELECTED, 64, look((0.19, 0.23, 0.12), (0.10, 0.12, 0.08)))
    return [SELECTED, UNSELECTED]


_call = event_call


def _button(name, text, pos, size, calls, text_size=30):
    return obj(name, comps=[
        rect((0.5, 0.5), (0.5, 0.5), pos, size), image(STEP, raycast=True),
        comp('Outline', effectColor=[0, 0, 0, 0.6], effectDistance=[2, -2]),
        comp('Button', onClick={'calls': calls})], children=[label('Label', text, text_size, TEXT)])


def language_panel(panel_path, menu_path, ok_calls, header):
    """The list, as the children and components of the panel at `panel_path`."""
    pages = [obj('Page0', active=False, comps=[rect(*FULL)])]
    buttons = [None]
    count = (len(LANGUAGES) + PER_PAGE - 1) // PER_PAGE
    for page in range(1, count + 1):
        items = []
        for k in range(PER_PAGE):
            n = (page - 1) * PER_PAGE + k + 1
            if n > len(LANGUAGES):
                break
            language, own = LANGUAGES[n - 1]
            name = 'Language%d' % n
            path = '%s/Pages/Page%d/%s' % (panel_path, page, name)
            buttons.append(ref(path))
            items.append(obj(name, comps=[
                rect((0.5, 0.5), (0.5, 0.5), ((k % 2 - 0.5) * 380, 70 - (k // 2) * 130), (340, 104)),
                image((1, 1, 1, 1), UNSELECTED, raycast=True),
                comp('SetLanguage', _Language=language),
                comp('LanguageBG', Selected=SELECTED, Unselected=UNSELECTED),
                # The list switches on the chosen language's shine when it opens.
                comp('GoldShine', enabled=False),
                comp('Button', onClick={'calls': [_call(path, 'SetLanguage', 'ApplyLanguage'),
                                                  _call(menu_path, 'main_menu_1', 'language_selection_panel', 1, intValue=n)]})],
                children=[label('Label', own, 36, TEXT)]))
        pages.append(obj('Page%d' % page, active=page == 1, comps=[rect(*FULL)], children=items))
    here = panel_path
    # The language texts show now, by the pack's name for it.
    current = obj('CurrentLanguage', comps=[
        rect((0.5, 0.5), (0.5, 0.5), (0, 178), (600, 40)),
        comp('Text', text=LANGUAGES[0][0], fontSize=26, color=list(BRASS), alignment=4, raycastTarget=False,
             localize=False),
        comp('DummyTextLanguage')])
    children = header + [
        current,
        obj('Pages', comps=[rect(*FULL)], children=pages),
        _button('PrevButton', '<', (-480, -5), (90, 120), [_call(here, 'language_selection', 'prev_Store_btn_click')], 44),
        _button('NextButton', '>', (480, -5), (90, 120), [_call(here, 'language_selection', 'next_Store_btn_click')], 44),
        _button('OkButton', 'OK', (0, -220), (260, 84), ok_calls, 32),
    ]
    comps = [comp('language_selection', langauge_btns=buttons,
                  language_panel=[ref('%s/Pages/Page%d' % (panel_path, i)) for i in range(count + 1)])]
    return children, comps


def switcher_row(parent, menu_path, y, name='LanguageRow'):
    """The settings panel's switcher: < and > step through the languages, the one shown between."""
    path = parent + '/' + name
    entries = []
    for n, (language, own) in enumerate(LANGUAGES, start=1):
        entries.append(obj('Lang%d' % n, active=n == 1, comps=[rect(*FULL), comp('SetLanguage', _Language=language)],
                           children=[obj('Mark', active=False, comps=[rect((0, 0), (1, 0), (0, 0), (0, 4), (0.5, 0)),
                                                                      image(BRASS)]),
                                     label('Name', own, 28, BRASS)]))
    holder = obj('Languages', comps=[rect((0.5, 0.5), (0.5, 0.5), (70, 0), (250, 54)), image((0.05, 0.06, 0.05, 0.9))],
                 children=entries)
    row = obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), (0, y), (760, 64))], children=[
        label('Caption', 'LANGUAGE', 24, TEXT, 3, (0, 0), (0, 1), (0, 0), (250, 0), (0, 0.5)),
        _button('Down', '<', (-100, 0), (54, 54), [_call(menu_path, 'main_menu_1', 'LangDownButtonPressed')]),
        holder,
        _button('Up', '>', (225, 0), (54, 54), [_call(menu_path, 'main_menu_1', 'LangUpButtonPressed')])])
    lang_objs = [None] + [ref('%s/Languages/Lang%d' % (path, n)) for n in range(1, len(LANGUAGES) + 1)]
    return row, lang_objs


# The manager's files, in its numbering (Spanish 0 ... Turkish 7).
LANGUAGE_FILES = ['lang/0_spanish.xml', 'lang/1_english.xml', 'lang/2_french.xml', 'lang/3_german.xml',
                  'lang/4_portuguese.xml', 'lang/5_arabic.xml', 'lang/6_russian.xml', 'lang/7_turkish.xml']


def manager():
    """The kept-alive language manager of the preload scene."""
    return obj('LanguageManager', comps=[comp('Language_Changer_Manager', languageFiles=LANGUAGE_FILES)])
