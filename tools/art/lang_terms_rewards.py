"""The texts of the rewarded-video buttons and their panels (tools/levels/reward_buttons.py), in the
order of lang_terms.LANGUAGES; lang_terms.py adds them to its table."""

REWARD_TERMS = {
    'WATCH VIDEO': (
        'VER VÍDEO', 'WATCH VIDEO', 'VOIR LA VIDÉO', 'VIDEO ANSEHEN', 'VER VÍDEO',
        'شاهد الفيديو', 'СМОТРЕТЬ ВИДЕО', 'VİDEO İZLE',
    ),
    'DOUBLE\nYOUR COINS': (
        'DUPLICA\nTUS MONEDAS', 'DOUBLE\nYOUR COINS', 'DOUBLE\nTES PIÈCES', 'VERDOPPLE\nDEINE MÜNZEN',
        'DOBRE\nSUAS MOEDAS', 'ضاعف\nعملاتك', 'УДВОЙ\nМОНЕТЫ', 'PARANI\nİKİYE KATLA',
    ),
    'FREE MED KIT': (
        'BOTIQUÍN GRATIS', 'FREE MED KIT', 'KIT DE SOINS GRATUIT', 'GRATIS-MEDIKIT', 'KIT MÉDICO GRÁTIS',
        'حقيبة إسعاف مجانية', 'АПТЕЧКА БЕСПЛАТНО', 'ÜCRETSİZ İLK YARDIM',
    ),
    'FREE AIR STRIKE': (
        'ATAQUE AÉREO GRATIS', 'FREE AIR STRIKE', 'FRAPPE AÉRIENNE GRATUITE', 'GRATIS-LUFTSCHLAG',
        'ATAQUE AÉREO GRÁTIS', 'غارة جوية مجانية', 'АВИАУДАР БЕСПЛАТНО', 'ÜCRETSİZ HAVA SALDIRISI',
    ),
    'OUT OF AMMO': (
        'SIN MUNICIÓN', 'OUT OF AMMO', 'PLUS DE MUNITIONS', 'KEINE MUNITION', 'SEM MUNIÇÃO',
        'نفدت الذخيرة', 'НЕТ ПАТРОНОВ', 'CEPHANE BİTTİ',
    ),
    'Watch a short video for a full reload.': (
        'Mira un vídeo corto para recargar del todo.', 'Watch a short video for a full reload.',
        'Regarde une courte vidéo pour recharger entièrement.', 'Sieh dir ein kurzes Video an und lade voll nach.',
        'Veja um vídeo curto para recarregar tudo.', 'شاهد فيديو قصيرا لإعادة تعبئة كاملة.',
        'Посмотрите короткое видео, чтобы полностью перезарядиться.', 'Tam dolum için kısa bir video izle.',
    ),
    'GET AMMO': (
        'CONSEGUIR MUNICIÓN', 'GET AMMO', 'OBTENIR DES MUNITIONS', 'MUNITION HOLEN', 'PEGAR MUNIÇÃO',
        'احصل على ذخيرة', 'ПОЛУЧИТЬ ПАТРОНЫ', 'CEPHANE AL',
    ),
    'NO THANKS': (
        'NO, GRACIAS', 'NO THANKS', 'NON MERCI', 'NEIN DANKE', 'NÃO, OBRIGADO',
        'لا شكرا', 'НЕТ, СПАСИБО', 'HAYIR, TEŞEKKÜRLER',
    ),
    'FREE COINS': (
        'MONEDAS GRATIS', 'FREE COINS', 'PIÈCES GRATUITES', 'GRATIS-MÜNZEN', 'MOEDAS GRÁTIS',
        'عملات مجانية', 'БЕСПЛАТНЫЕ МОНЕТЫ', 'ÜCRETSİZ PARA',
    ),
    'coins added to your wallet': (
        'monedas añadidas a tu cartera', 'coins added to your wallet', 'pièces ajoutées à ton portefeuille',
        'Münzen deinem Konto gutgeschrieben', 'moedas adicionadas à sua carteira', 'عملات أضيفت إلى محفظتك',
        'монет добавлено в кошелёк', 'para cüzdanına eklendi',
    ),
    'UNLOCK NEXT LEVEL': (
        'DESBLOQUEAR SIGUIENTE NIVEL', 'UNLOCK NEXT LEVEL', 'DÉBLOQUER LE NIVEAU SUIVANT', 'NÄCHSTES LEVEL FREISCHALTEN',
        'DESBLOQUEAR PRÓXIMO NÍVEL', 'افتح المستوى التالي', 'ОТКРЫТЬ СЛЕДУЮЩИЙ УРОВЕНЬ', 'SONRAKİ SEVİYEYİ AÇ',
    ),
    'WEAPON UNLOCKED': (
        'ARMA DESBLOQUEADA', 'WEAPON UNLOCKED', 'ARME DÉBLOQUÉE', 'WAFFE FREIGESCHALTET', 'ARMA DESBLOQUEADA',
        'تم فتح السلاح', 'ОРУЖИЕ ОТКРЫТО', 'SİLAH AÇILDI',
    ),
    'Equipped and ready for your next mission.': (
        'Equipada y lista para tu próxima misión.', 'Equipped and ready for your next mission.',
        'Équipée et prête pour ta prochaine mission.', 'Ausgerüstet und bereit für deine nächste Mission.',
        'Equipada e pronta para sua próxima missão.', 'مجهز وجاهز لمهمتك القادمة.',
        'Экипировано и готово к следующему заданию.', 'Kuşanıldı, sonraki görevine hazır.',
    ),
}
