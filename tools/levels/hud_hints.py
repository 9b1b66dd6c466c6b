"""What the level's hint banners and its start panel's briefing say: each tells how to fire the weapon in hand (FireModeHint
picks the text by the weapon's fire mode), so a player with the semi-automatic pistol is told to
tap FIRE, not to hold it."""
from rigpaths import WEAPONS
from scenelib import comp, ref

TEXTS = {
    'FirstPlayHint': ('Move with the left stick, drag to look, hold FIRE to shoot.',
                      'Move with the left stick, drag to look, tap FIRE for each shot.'),
    'SniperHint': ('Drag to look around. Hold ZOOM to use the scope, then hold FIRE.',
                   'Drag to look around. Hold ZOOM to use the scope, then tap FIRE.'),
    'GunnerHint': ('Hold FIRE to use the machine gun. Watch the road for vehicles!',
                   'Tap FIRE for each shot. Watch the road for vehicles!'),
}


def apply(canvas):
    """Adds the fire-mode texts to the hints of the GamePlayCanvas object (a scene-object dict)."""
    for hint in canvas['children']:
        if hint.get('name') not in TEXTS:
            continue
        hold, tap = TEXTS[hint['name']]
        text = next(c for c in hint['children'] if c.get('name') == 'Text')
        for c in text['components']:
            if c.get('type') == 'Text':
                c['text'] = hold
        text['components'].append(comp('FireModeHint', weapons=ref(WEAPONS), autoText=hold, semiText=tap))
    return canvas


MISSION_BRIEFING = 'Hostiles in the area. Clear every one of them.'
TEAM_BRIEFING = 'Team deathmatch: your squad against theirs. 40 losses and you lose.'


def brief(start_canvas):
    """Gives the start panel's briefing its team-deathmatch text (ModeBriefing picks it by the mode)."""
    panel = next(c for c in start_canvas['children'] if c.get('name') == 'start_panel')
    briefing = next(c for c in panel['children'] if c.get('name') == 'Briefing')
    for c in briefing['components']:
        if c.get('type') == 'Text':
            c['text'] = MISSION_BRIEFING
    briefing['components'].append(comp('ModeBriefing', missionText=MISSION_BRIEFING, teamMatchText=TEAM_BRIEFING))
    return start_canvas
