"""The texts of the makers' own ads (tools/levels/ad_objects.py), in the languages of lang_terms."""

# key: (Spanish, English, French, German, Portuguese, Arabic, Russian, Turkish)
TERMS = {
    'AD': ('ANUNCIO', 'AD', 'PUB', 'ANZEIGE', 'ANÚNCIO', 'إعلان', 'РЕКЛАМА', 'REKLAM'),
    'PLAY NOW': ('JUGAR AHORA', 'PLAY NOW', 'JOUER', 'JETZT SPIELEN', 'JOGAR AGORA', 'العب الآن',
                 'ИГРАТЬ', 'HEMEN OYNA'),
    'INSTALL': ('INSTALAR', 'INSTALL', 'INSTALLER', 'INSTALLIEREN', 'INSTALAR', 'تثبيت', 'УСТАНОВИТЬ',
                'YÜKLE'),
    'HOT GAME': ('JUEGO TOP', 'HOT GAME', 'JEU DU MOMENT', 'TOP-SPIEL', 'JOGO EM ALTA', 'لعبة رائجة',
                 'ХИТ', 'POPÜLER OYUN'),
    'NEW GAMES': ('JUEGOS NUEVOS', 'NEW GAMES', 'NOUVEAUX JEUX', 'NEUE SPIELE', 'JOGOS NOVOS', 'ألعاب جديدة',
                  'НОВЫЕ ИГРЫ', 'YENİ OYUNLAR'),
    'FROM THE MAKERS': ('DE LOS CREADORES', 'FROM THE MAKERS', 'DES CRÉATEURS', 'VON DEN MACHERN',
                        'DOS CRIADORES', 'من صانعي اللعبة', 'ОТ СОЗДАТЕЛЕЙ', 'YAPIMCILARDAN'),
}
