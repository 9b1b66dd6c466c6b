"""Marks every text of a generated scene or template for translation: each Text whose content is
words gets the game's own marker (Langauge_Changer_UI_Text: the content is its key) and the
localisation pack's (Localize, the same key as its term). write_json_file runs every file through
`mark`, so a text added anywhere is marked; its key then needs a row in tools/art/lang_terms.py
(LanguageTablesTest names any that lack one).

Not marked: texts without a letter (counts, prices, percentages), texts the game rewrites as it
runs (DYNAMIC), and a Text written with `localize=False` (a language's own name, for one)."""
import re

# Texts the code rewrites every frame or on every change: a marker would only fight it.
DYNAMIC = re.compile(r'^(Health|Ammo|Hunger|Thirst) : ')
LETTER = re.compile(r'[^\W\d_]', re.UNICODE)
# Figures with a unit (a weapon's "140 m", "600 / min") and signs that read the same everywhere.
FIGURE = re.compile(r'^[\d\s.,/%+-]*\d[\d\s.,/%+-]*(m|min|s|x)?$')
SIGNS = {'X', 'II', 'N'}


def wants_marker(text):
    t = text.strip()
    return bool(LETTER.search(t)) and not DYNAMIC.match(t) and not FIGURE.match(t) and t not in SIGNS


def _mark_components(comps):
    out = []
    types = {c.get('type') for c in comps}
    for c in comps:
        if c.get('type') != 'Text':
            out.append(c)
            continue
        c = dict(c)
        skip = c.pop('localize', True) is False
        out.append(c)
        text = c.get('text', '')
        if skip or not isinstance(text, str) or not wants_marker(text) or 'Localize' in types:
            continue
        _fit(c, text)
        out.append({'type': 'Langauge_Changer_UI_Text'})
        out.append({'type': 'Localize', 'Term': text})
    return out


def _fit(text_comp, text):
    """A translation may be longer than the text it replaces: the text shrinks to fit its box (down
    to about half its size), and a single word shrinks rather than breaking across lines."""
    size = text_comp.get('fontSize', 14)
    text_comp.setdefault('resizeTextForBestFit', True)
    text_comp.setdefault('resizeTextMaxSize', size)
    text_comp.setdefault('resizeTextMinSize', max(10, int(round(size * 0.55))))
    if ' ' not in text.strip() and '\n' not in text:
        text_comp.setdefault('horizontalOverflow', 1)


def mark(value):
    """The same tree with every translatable text marked."""
    if isinstance(value, list):
        return [mark(v) for v in value]
    if not isinstance(value, dict):
        return value
    out = {}
    for k, v in value.items():
        if k == 'components' and isinstance(v, list):
            out[k] = _mark_components([mark(c) for c in v])
        else:
            out[k] = mark(v)
    return out


def terms(value, found=None):
    """Every key the marked tree uses."""
    found = set() if found is None else found
    if isinstance(value, list):
        for v in value:
            terms(v, found)
    elif isinstance(value, dict):
        if value.get('type') == 'Localize' and value.get('Term'):
            found.add(value['Term'])
        for v in value.values():
            terms(v, found)
    return found
