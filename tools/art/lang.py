"""The language tables: one XML file per language, numbered as the language manager lists them."""
import os
import sys
from xml.sax.saxutils import escape, quoteattr

from artlib import write_text

# key -> English text. The front end's texts, with the terms other screens name.
ENGLISH = [
    ('GREETING', 'Hello, soldier!'),
    ('WELCOME', 'Welcome to Harrow Strike Force'),
    ('PLAY', 'Play'),
    ('MISSIONS', 'Missions'),
    ('TEAM_DEATHMATCH', 'Team Deathmatch'),
    ('ARSENAL', 'Arsenal'),
    ('STORE', 'Store'),
    ('SETTINGS', 'Settings'),
    ('LANGUAGE', 'Language'),
    ('SOUND', 'Sound'),
    ('MUSIC', 'Music'),
    ('SENSITIVITY', 'Sensitivity'),
    ('AUTO_AIM', 'Auto Aim'),
    ('ON', 'On'),
    ('OFF', 'Off'),
    ('YES', 'Yes'),
    ('NO', 'No'),
    ('OK', 'OK'),
    ('BACK', 'Back'),
    ('NEXT', 'Next'),
    ('RESTART', 'Restart'),
    ('HOME', 'Home'),
    ('RESUME', 'Resume'),
    ('PAUSED', 'Paused'),
    ('LOADING', 'Loading...'),
    ('TAP_TO_START', 'Tap to start'),
    ('LEVEL', 'Level'),
    ('CHAPTER', 'Chapter'),
    ('LOCKED', 'Locked'),
    ('COINS', 'Coins'),
    ('NOT_ENOUGH_COINS', 'Not enough coins'),
    ('BUY', 'Buy'),
    ('EQUIP', 'Equip'),
    ('EQUIPPED', 'Equipped'),
    ('UPGRADE', 'Upgrade'),
    ('UPGRADED', 'UPGRADED'),
    ('CLIP_SIZE', 'Clip Size'),
    ('DAMAGE', 'Damage'),
    ('AMMO', 'Ammo'),
    ('ZOOM', 'Zoom'),
    ('ASSAULT', 'Assault'),
    ('SNIPER', 'Sniper'),
    ('GUNNER', 'Gunner'),
    ('MED_KIT', 'Med Kit'),
    ('AIR_STRIKE', 'Air Strike'),
    ('MISSION_COMPLETE', 'Mission Complete'),
    ('MISSION_FAILED', 'Mission Failed'),
    ('VICTORY', 'Victory'),
    ('DEFEAT', 'Defeat'),
    ('KILLS', 'Kills'),
    ('HEADSHOTS', 'Headshots'),
    ('HEADSHOT', 'Headshot!'),
    ('REWARD', 'Reward'),
    ('WATCH_VIDEO', 'Watch a video'),
    ('GET_AMMO', 'Get ammo'),
    ('RATE_US', 'Rate us'),
    ('MORE_GAMES', 'More games'),
    ('PRIVACY_POLICY', 'Privacy policy'),
    ('SHARE', 'Share'),
    ('EXIT_QUESTION', 'Do you want to exit?'),
    ('SPONSOR_MESSAGE', 'A word from our sponsors'),
    ('SHARE_SUBJECT', 'Real awesome game'),
    ('SHARE_TEXT', 'Try this game as a challenge '),
]

# Languages in the manager's order: (ID, name, marker for untranslated texts, real translations).
LANGUAGES = [
    (0, 'Spanish', 'es', {
        'GREETING': '¡Hola, soldado!', 'WELCOME': 'Bienvenido a Harrow Strike Force', 'PLAY': 'Jugar',
        'SETTINGS': 'Ajustes', 'YES': 'Sí', 'NO': 'No', 'OK': 'Aceptar', 'BACK': 'Atrás', 'LANGUAGE': 'Idioma'}),
    (1, 'English', None, {}),
    (2, 'French', 'fr', {
        'GREETING': 'Bonjour, soldat !', 'WELCOME': 'Bienvenue dans Harrow Strike Force', 'PLAY': 'Jouer',
        'SETTINGS': 'Paramètres', 'YES': 'Oui', 'NO': 'Non', 'OK': 'OK', 'BACK': 'Retour', 'LANGUAGE': 'Langue'}),
    (3, 'German', 'de', {
        'GREETING': 'Hallo, Soldat!', 'WELCOME': 'Willkommen bei Harrow Strike Force', 'PLAY': 'Spielen',
        'SETTINGS': 'Einstellungen', 'YES': 'Ja', 'NO': 'Nein', 'OK': 'OK', 'BACK': 'Zurück', 'LANGUAGE': 'Sprache'}),
    (4, 'Portuguese', 'pt', {
        'GREETING': 'Olá, soldado!', 'WELCOME': 'Bem-vindo ao Harrow Strike Force', 'PLAY': 'Jogar',
        'SETTINGS': 'Configurações', 'YES': 'Sim', 'NO': 'Não', 'OK': 'OK', 'BACK': 'Voltar', 'LANGUAGE': 'Idioma'}),
    (5, 'Arabic', 'ar', {
        'GREETING': 'مرحبا أيها الجندي!', 'WELCOME': 'مرحبا بك في هارو سترايك فورس', 'PLAY': 'العب',
        'MISSIONS': 'المهمات', 'SETTINGS': 'الإعدادات', 'LANGUAGE': 'اللغة', 'SOUND': 'الصوت', 'MUSIC': 'الموسيقى',
        'YES': 'نعم', 'NO': 'لا', 'OK': 'موافق', 'BACK': 'رجوع', 'NEXT': 'التالي', 'RESTART': 'إعادة',
        'HOME': 'الرئيسية', 'RESUME': 'استئناف', 'LOADING': 'جار التحميل...', 'LEVEL': 'المستوى',
        'COINS': 'العملات', 'BUY': 'شراء', 'LOCKED': 'مقفل', 'MISSION_COMPLETE': 'اكتملت المهمة',
        'MISSION_FAILED': 'فشلت المهمة', 'VICTORY': 'النصر', 'HEADSHOT': 'طلقة في الرأس!'}),
    (6, 'Russian', 'ru', {
        'GREETING': 'Привет, солдат!', 'WELCOME': 'Добро пожаловать в Harrow Strike Force', 'PLAY': 'Играть',
        'SETTINGS': 'Настройки', 'YES': 'Да', 'NO': 'Нет', 'OK': 'ОК', 'BACK': 'Назад', 'LANGUAGE': 'Язык'}),
    (7, 'Turkish', 'tr', {
        'GREETING': 'Merhaba asker!', 'WELCOME': "Harrow Strike Force'a hoş geldin", 'PLAY': 'Oyna',
        'SETTINGS': 'Ayarlar', 'YES': 'Evet', 'NO': 'Hayır', 'OK': 'Tamam', 'BACK': 'Geri', 'LANGUAGE': 'Dil'}),
]



def _add_tutorial_texts():
    """The first-play tutorial keeps its texts, in every language, beside its overlays."""
    # Appended, not prepended: tools/levels must not shadow the art's own modules of the same
    # names (soldiers, props, vehicles).
    sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'levels'))
    import tutorial
    ENGLISH.extend(tutorial.ENGLISH.items())
    by_id = tutorial.translations()
    for lid, _name, _marker, real in LANGUAGES:
        real.update(by_id.get(lid, {}))


_add_tutorial_texts()


def file_name(lid, name):
    return 'lang/%d_%s.xml' % (lid, name.lower())


def write_all():
    for lid, name, marker, real in LANGUAGES:
        lines = ['<?xml version="1.0" encoding="utf-8"?>']
        if marker:
            lines.append('<!-- Texts marked [%s] are English placeholders until they are translated. -->' % marker)
        lines.append('<Language ID=%s LANG=%s>' % (quoteattr(str(lid)), quoteattr(name)))
        for key, text in ENGLISH:
            if key in real:
                value = real[key]
            elif marker:
                value = '[%s] %s' % (marker, text)
            else:
                value = text
            lines.append('  <Text key=%s>%s</Text>' % (quoteattr(key), escape(value)))
        lines.append('</Language>')
        write_text(file_name(lid, name), '\n'.join(lines) + '\n')
