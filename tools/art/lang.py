"""The language tables: one XML file per language, numbered as the language manager lists them,
and the localisation pack's term tables (localization/terms.json), both from lang_terms.TERMS.

    python3 tools/art/lang.py      # from the repository root: rewrites just these files"""
import json
import os
import sys

from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import write_text  # noqa: E402
from lang_terms import CODE_KEYS, LANGUAGES, TERMS  # noqa: E402

TERMS_FILE = 'localization/terms.json'


def _add_tutorial_texts():
    """The first-play tutorial keeps its texts, in every language, beside its overlays; each text is
    its own key, as for every other marked text."""
    # Appended, not prepended: tools/levels must not shadow the art's own modules of the same
    # names (soldiers, props, vehicles).
    sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'levels'))
    import tutorial
    by_id = tutorial.translations()
    for key, english in tutorial.ENGLISH.items():
        texts = [english if lid == 1 else by_id[lid][key] for lid in range(len(LANGUAGES))]
        TERMS.setdefault(english, tuple(texts))


_add_tutorial_texts()


def file_name(lid, name):
    return 'lang/%d_%s.xml' % (lid, name.lower())


def _check():
    for key, texts in TERMS.items():
        if len(texts) != len(LANGUAGES) or not all(texts):
            raise SystemExit('lang_terms: "%s" needs a text in each of the %d languages' % (key, len(LANGUAGES)))
    for key in CODE_KEYS:
        if key not in TERMS:
            raise SystemExit('lang_terms: the code shows "%s", which has no row' % key)


def _attr(value):
    # Line breaks in a key are kept as character references, so the key reads back the same.
    return quoteattr(value, {'\n': '&#10;'})


def write_all():
    _check()
    for lid, name in enumerate(LANGUAGES):
        lines = ['<?xml version="1.0" encoding="utf-8"?>',
                 '<Language ID=%s LANG=%s>' % (quoteattr(str(lid)), quoteattr(name))]
        for key, texts in TERMS.items():
            lines.append('  <Text key=%s>%s</Text>' % (_attr(key), escape(texts[lid])))
        lines.append('</Language>')
        write_text(file_name(lid, name), '\n'.join(lines) + '\n')
    table = {'languages': LANGUAGES, 'terms': {key: list(texts) for key, texts in TERMS.items()}}
    write_text(TERMS_FILE, json.dumps(table, ensure_ascii=False, indent=1) + '\n')


if __name__ == '__main__':
    write_all()
    print('wrote %d language tables and %s (%d keys)' % (len(LANGUAGES), TERMS_FILE, len(TERMS)))
