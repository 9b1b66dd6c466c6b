"""The first-play tutorial of the gameplay scene "1": the coach overlays a new player sees at the
assault, sniper and gunner posts, and the zoom and knife tips of every level, with the fields of the
level start, the director and the look that switch them (make_level.py builds the scene and hands
its objects to apply()).

Each overlay's text has a key in the language tables (tools/art/lang.py takes TEXTS from here); the
scene shows the English text."""
import rigpaths
from scenelib import comp, image, obj, rect, ref

CANVAS = 'GamePlayCanvas'

# key, English, then es, fr, de, pt, ar, ru, tr: the language tables' order after English.
TEXTS = [
    ('TUT_LOOK', 'Drag on the screen to look around. The enemy waits for your first move!',
     'Arrastra en la pantalla para mirar alrededor. ¡El enemigo espera tu primer movimiento!',
     "Fais glisser sur l'écran pour regarder autour. L'ennemi attend ton premier geste !",
     'Ziehe über den Bildschirm, um dich umzusehen. Der Feind wartet auf deinen ersten Zug!',
     'Arraste na tela para olhar ao redor. O inimigo espera o seu primeiro movimento!',
     'اسحب على الشاشة للنظر حولك. العدو ينتظر حركتك الأولى!',
     'Веди пальцем по экрану, чтобы осмотреться. Враг ждёт твоего первого шага!',
     'Etrafa bakmak için ekranda sürükle. Düşman ilk hamleni bekliyor!'),
    ('TUT_FIRE', 'Put the crosshair on an enemy and hold FIRE.',
     'Pon la mira sobre un enemigo y mantén DISPARO.',
     'Place le viseur sur un ennemi et maintiens FEU.',
     'Richte das Fadenkreuz auf einen Feind und halte FEUER.',
     'Coloque a mira em um inimigo e segure ATIRAR.',
     'ضع علامة التصويب على عدو واضغط مطولا على إطلاق.',
     'Наведи прицел на врага и удерживай ОГОНЬ.',
     'Nişangahı bir düşmana getir ve ATEŞ tuşunu basılı tut.'),
    ('TUT_SNIPER_ZOOM', 'Sniper post: hold ZOOM to look through the scope.',
     'Puesto de francotirador: mantén ZOOM para mirar por la mira.',
     'Poste de tireur d’élite : maintiens ZOOM pour regarder dans la lunette.',
     'Scharfschützenposten: Halte ZOOM, um durch das Zielfernrohr zu sehen.',
     'Posto de atirador: segure ZOOM para olhar pela luneta.',
     'موقع القناص: اضغط مطولا على تقريب للنظر عبر المنظار.',
     'Снайперская позиция: удерживай ПРИЦЕЛ, чтобы смотреть в прицел.',
     'Keskin nişancı noktası: Dürbünden bakmak için YAKINLAŞ tuşunu basılı tut.'),
    ('TUT_SNIPER_AIM', 'Drag to find an enemy and put him in your sights.',
     'Arrastra para encontrar a un enemigo y ponlo en tu mira.',
     'Fais glisser pour trouver un ennemi et mets-le dans ta ligne de mire.',
     'Ziehe, um einen Feind zu finden, und nimm ihn ins Visier.',
     'Arraste para encontrar um inimigo e coloque-o na mira.',
     'اسحب للعثور على عدو وضعه في مرمى التصويب.',
     'Веди пальцем, чтобы найти врага, и возьми его на прицел.',
     'Bir düşman bulmak için sürükle ve onu nişangahına al.'),
    ('TUT_SNIPER_SHOOT', 'Target in your sights. FIRE!',
     'Objetivo en la mira. ¡FUEGO!',
     'Cible dans le viseur. FEU !',
     'Ziel im Visier. FEUER!',
     'Alvo na mira. FOGO!',
     'الهدف في مرمى التصويب. أطلق!',
     'Цель на прицеле. ОГОНЬ!',
     'Hedef nişangahta. ATEŞ!'),
    ('TUT_GUNNER_LOOK', 'Machine gun: drag anywhere to turn the gun. Vehicles come down the road!',
     'Ametralladora: arrastra en cualquier lugar para girar el arma. ¡Vienen vehículos por la carretera!',
     "Mitrailleuse : fais glisser n'importe où pour tourner l'arme. Des véhicules arrivent par la route !",
     'Maschinengewehr: Ziehe irgendwo, um die Waffe zu drehen. Fahrzeuge kommen die Straße herunter!',
     'Metralhadora: arraste em qualquer lugar para girar a arma. Veículos vêm pela estrada!',
     'الرشاش: اسحب في أي مكان لتدوير السلاح. المركبات قادمة على الطريق!',
     'Пулемёт: веди пальцем в любом месте, чтобы повернуть оружие. По дороге едет техника!',
     'Makineli tüfek: Silahı çevirmek için herhangi bir yeri sürükle. Yoldan araçlar geliyor!'),
    ('TUT_GUNNER_FIRE', 'Hold FIRE to shoot. Short bursts keep the gun on target.',
     'Mantén DISPARO para disparar. Las ráfagas cortas mantienen el arma en el objetivo.',
     "Maintiens FEU pour tirer. De courtes rafales gardent l'arme sur la cible.",
     'Halte FEUER zum Schießen. Kurze Feuerstöße halten die Waffe im Ziel.',
     'Segure ATIRAR para disparar. Rajadas curtas mantêm a arma no alvo.',
     'اضغط مطولا على إطلاق للرمي. الرشقات القصيرة تبقي السلاح على الهدف.',
     'Удерживай ОГОНЬ, чтобы стрелять. Короткие очереди держат ствол на цели.',
     'Ateş etmek için ATEŞ tuşunu basılı tut. Kısa atışlar silahı hedefte tutar.'),
    ('TUT_ZOOM', 'TAP ZOOM TO AIM',
     'TOCA ZOOM PARA APUNTAR', 'TOUCHE ZOOM POUR VISER', 'ZOOM ZUM ZIELEN', 'TOQUE ZOOM PARA MIRAR',
     'اضغط تقريب للتصويب', 'НАЖМИ ПРИЦЕЛ, ЧТОБЫ ЦЕЛИТЬСЯ', 'NİŞAN İÇİN YAKINLAŞ'),
    ('TUT_KNIFE', 'Enemy up close? Tap KNIFE to strike.',
     '¿Enemigo cerca? Toca CUCHILLO para atacar.',
     'Ennemi tout près ? Touche COUTEAU pour frapper.',
     'Feind in der Nähe? Tippe auf MESSER, um zuzustechen.',
     'Inimigo por perto? Toque em FACA para atacar.',
     'عدو قريب؟ اضغط السكين للطعن.',
     'Враг рядом? Нажми НОЖ, чтобы ударить.',
     'Düşman yakında mı? Saldırmak için BIÇAK tuşuna dokun.'),
]
LANGUAGE_IDS = [0, 2, 3, 4, 5, 6, 7]  # the translations' columns, by language number

ENGLISH = {key: english for key, english, *_ in TEXTS}


def translations():
    """{language number: {key: text}} for the language tables."""
    out = {lid: {} for lid in LANGUAGE_IDS}
    for key, _english, *others in TEXTS:
        for lid, text in zip(LANGUAGE_IDS, others):
            out[lid][key] = text
    return out


# Where the panels sit: the first look and fire, and later a post's coach (which switches the first
# look off), share a row just above the crosshair, under the hint banner; the knife tip, which can
# show beside either, has its row low in the middle, under the head-shot badge. Both are narrow
# enough to stay clear of the thumbs' controls on a 4:3 screen.
FIRST_POS = (0, 70)
COACH_POS = FIRST_POS
TIP_POS = (0, -250)
ROW_SIZE = (440, 40)
TIP_SIZE = (440, 40)
GOLD = (1, 0.9, 0.55, 1)
PANEL = (0.03, 0.05, 0.07, 0.78)


def _text(key, size, color=GOLD):
    return obj('Text', comps=[
        rect((0, 0), (1, 1), (0, 0), (-24, 0)),
        comp('Text', text=ENGLISH[key], fontSize=size, color=list(color), alignment=4, raycastTarget=False),
        comp('Shadow', effectColor=[0, 0, 0, 0.7], effectDistance=[2, -2])])


def coach(name, key, seconds=None, pos=COACH_POS, size=ROW_SIZE):
    """A tutorial panel, off until a step shows it; with `seconds` it hides itself again."""
    comps = [rect((0.5, 0.5), (0.5, 0.5), pos, size), image(PANEL),
             comp('Outline', effectColor=[1, 0.8, 0.35, 0.55], effectDistance=[2, -2]),
             comp('popup_scaling', curve=[[0, 0, 0, 2.2], [1, 1, 0, 0]], speed=4, initial_scale_factor=0.8,
                  final_scale_factor=1)]
    if seconds:
        comps.append(comp('MakeDisableAfterSomeTime', WaitTime=seconds))
    return obj(name, active=False, comps=comps, children=[_text(key, 18)])


def zoom_tip():
    """Over the ZOOM button, in every level until the first zoom."""
    return obj('ZoomTut', comps=[
        rect((1, 0), (1, 0), (-78, 364), (112, 32), (1, 0)), image(PANEL)], children=[_text('TUT_ZOOM', 13)])


def overlays():
    return [
        coach('TutLook', 'TUT_LOOK', pos=FIRST_POS),
        coach('TutFire', 'TUT_FIRE', 6, FIRST_POS),
        coach('TutSniperZoom', 'TUT_SNIPER_ZOOM'),
        coach('TutSniperAim', 'TUT_SNIPER_AIM'),
        coach('TutSniperShoot', 'TUT_SNIPER_SHOOT', 3),
        coach('TutGunnerLook', 'TUT_GUNNER_LOOK'),
        coach('TutGunnerFire', 'TUT_GUNNER_FIRE', 5),
        coach('KillWithKnifeTut', 'TUT_KNIFE', 4, TIP_POS, TIP_SIZE),
        zoom_tip(),
    ]


def _c(name):
    return ref(CANVAS + '/' + name)


def _component(objects, path, kind):
    parts = path.split('/')
    level, found = objects, None
    for part in parts:
        found = next(o for o in level if o.get('name') == part)
        level = found.get('children', [])
    return next(c for c in found['components'] if c['type'] == kind)


def apply(objects):
    """Adds the overlays to the HUD canvas and wires the steps that switch them."""
    canvas = next(o for o in objects if o.get('name') == CANVAS)
    canvas['children'] = canvas.get('children', []) + overlays()
    starter = _component(objects, 'LevelStarter', 'game_starter')
    starter.update(
        ThingsToOnAssaultTutorial=[_c('FirstPlayHint'), _c('TutLook')],
        ThingsToOnOnStartOfSniperTut=[_c('SniperHint'), _c('TutSniperZoom')],
        ThingsToOffOnStartOfSniperTut=[_c('TutLook'), _c('TutFire'), _c('TutGunnerLook'), _c('TutGunnerFire')],
        ThingsToOnOnStartOfGunnerTut=[_c('GunnerHint'), _c('TutGunnerLook')],
        ThingsToOffOnStartOfGunnerTut=[_c('TutLook'), _c('TutFire'), _c('TutSniperZoom'), _c('TutSniperAim'),
                                       _c('TutSniperShoot')],
        thingsToOnAfterSniperScopeTut=[_c('TutSniperAim')],
        thingsToOffAfterSniperScopeTut=[_c('TutSniperZoom')],
        ThingsToOnAfterReachingEnemySniperTut=[_c('TutSniperShoot')],
        ThingsToOffAfterReachingEnemyInSniperTut=[_c('TutSniperAim')],
        ZoomTut=_c('ZoomTut'))
    _component(objects, 'WaveSystem', 'EnemyWaveSystem')['KillWithKnifeTut'] = _c('KillWithKnifeTut')
    look = _component(objects, rigpaths.CAMERA_RIG, 'SmoothMouseLook')
    look.update(ThingsToOffAfterMoveTut=[_c('TutLook')], ThingsToOnAfterMoveTut=[_c('TutFire')],
                ThingsToOffAfterGunnerTut=[_c('TutGunnerLook')], ThingsToOnAfterGunnerTut=[_c('TutGunnerFire')])
