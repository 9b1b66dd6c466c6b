"""The sound bus on every main camera, the music objects and the level's announcer."""
from scenelib import comp, obj, ref

UI = 'sounds/ui/'
VOICE = 'sounds/announcer/'
MUSIC = 'sounds/music/'

# play_fx's clips, field by field.
BUS_CLIPS = dict(
    LastClick=UI + 'level.wav', click=UI + 'tap.wav', gift=UI + 'gift.wav', back_btn=UI + 'back.wav',
    level_btn=UI + 'level.wav', NextPrev_btn=UI + 'swipe.wav', buy_btn=UI + 'buy.wav', upgrade_btn=UI + 'upgrade.wav',
    weapon_equip_btn=UI + 'equip.wav', medic_sound=UI + 'medkit.wav',
    request_air_strike=VOICE + 'air_strike_requested.ogg', open_fire=VOICE + 'open_fire.ogg',
    mission_accomplish=VOICE + 'mission_accomplished.ogg', under_heavy_fire=VOICE + 'under_heavy_fire.ogg',
    player_killed=['sounds/voice/death_1.wav', 'sounds/voice/death_2.wav'],
    play_sound=VOICE + 'lets_move_out.ogg', Lock=UI + 'locked.wav', Purchase=UI + 'coins.wav',
    ChapterClick=UI + 'level.wav', WeaponClick=UI + 'equip.wav', PauseClick=UI + 'pause.wav')


def sound_bus():
    """The components a main camera carries for the UI sounds: its own 2D source and the bus."""
    return [comp('AudioSource', playOnAwake=False, spatialBlend=0), comp('play_fx', **BUS_CLIPS)]


def bus(camera, message):
    """A button binding that plays one of the bus's sounds through the camera at `camera`."""
    return {'target': ref(camera), 'component': 'play_fx', 'method': message}


def music(name, clip, in_level=False):
    """A looping music source that follows the music volume and mute."""
    comps = [comp('AudioSource', clip=clip, loop=True, volume=0.3, playOnAwake=not in_level, spatialBlend=0,
                  ignoreListenerPause=True)]
    if in_level:
        comps.append(comp('ingame_music', clip1=clip, clip2=MUSIC + 'menu_loop.ogg'))
    comps += [comp('music_sound_on_off', isMusic=True, victory_sound=MUSIC + 'success_sting.ogg'),
              comp('AudioPause', isMusic=True)]
    return obj(name, comps=comps)


def menu_music():
    return music('MenuMusic', MUSIC + 'menu_loop.ogg')


def level_music():
    return music('Music', MUSIC + 'battle_loop.ogg', in_level=True)


def _lines(*names):
    return [VOICE + n + '.ogg' for n in names]


def announcer():
    """The in-level voice: one 2D source, every list it draws from filled."""
    return obj('InteractiveSound', comps=[
        comp('AudioSource', playOnAwake=False, spatialBlend=0),
        comp('interactive_sound_player',
             # Entry n is "n enemies left"; 0 is never announced (the module is over by then).
             mans_left=[None] + _lines(*('enemies_left_%d' % i for i in range(1, 7))),
             dont_waste_bullet=_lines('dont_waste_bullets'),
             telvar_bullet=_lines('great_shot', 'nice_shot', 'target_eliminated'),
             head_shot=VOICE + 'headshot.ogg',
             kill_them_all=_lines('kill_them_all', 'take_them_down'),
             looser=VOICE + 'you_lose.ogg',
             mission_accom=_lines('mission_accomplished', 'mission_complete', 'well_done'),
             open_fire=VOICE + 'open_fire.ogg', random_military_sound=VOICE + 'move_move_move.ogg',
             request_air_support=VOICE + 'request_air_support.ogg', shoot_for_head=VOICE + 'aim_for_the_head.ogg',
             try_again=VOICE + 'try_again.ogg', try_some_time=VOICE + 'try_some_other_time.ogg',
             under_heavy_fire=VOICE + 'under_heavy_fire.ogg', you_are_notgood=VOICE + 'not_good_enough.ogg',
             you_not_forjob=VOICE + 'not_cut_out_for_this.ogg',
             you_are_spotted=_lines('you_are_spotted', 'they_spotted_you'),
             generic_mission_fail=_lines('mission_failed', 'try_again'),
             spotted_sound='sounds/ui/alert_spotted.wav',
             wave_sounds=_lines('next_wave', 'reinforcements'),
             fire_sound='sounds/weapons/machinegun_shot.wav',
             generic_vol=1.0,
             barrel_blast='sounds/explosions/explosion_small.wav',
             fail_music=MUSIC + 'fail_sting.ogg', success_music=MUSIC + 'success_sting.ogg',
             enemy_die_sound=_lines('enemy_down', 'target_eliminated'),
             heli_destroy_sound=VOICE + 'helicopter_destroyed.ogg')])
