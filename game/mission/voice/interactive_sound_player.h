// The in-level sound player: announcer lines, end stings and a few battle sounds, through one
// source. Voice lines share a one-slot queue so that a line asked for mid-sentence waits its turn.
#pragma once

#include "engine/core/Core.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioSource;

class interactive_sound_player : public Behaviour {
    HARROW_CLASS(interactive_sound_player, Behaviour)
public:
    using Clip = std::shared_ptr<AudioClip>;
    using Clips = std::vector<Clip>;

    Ref<AudioSource> audio_player; // its own source, linked at start
    Clips mans_left;               // "N enemies left", by count
    Clips dont_waste_bullet, telvar_bullet;
    Clip head_shot;
    Clips kill_them_all;
    Clip looser;
    Clips mission_accom;
    Clip open_fire, random_military_sound, request_air_support, shoot_for_head, try_again, try_some_time,
        under_heavy_fire, you_are_notgood, you_not_forjob;
    Clips you_are_spotted, generic_mission_fail;
    Clip spotted_sound;
    Clips wave_sounds;
    Clip fire_sound;        // distant gunfire
    float generic_vol = 1;  // queued voice lines
    bool is_queued = false; // the one slot is taken
    Clip queued_clip;
    Clip current_clip; // the line last started through the queue
    Clip barrel_blast, fail_music, success_music;
    Clips enemy_die_sound;
    Clip heli_destroy_sound;

    void Awake() override;
    void Start() override;

    void play_open_fire();
    void play_shoot_for_head();
    void play_try_again();
    void try_some_othertime();
    void play_youare_notforjob();
    void play_youare_notgood();
    void play_mans_left(int no);
    void play_enemy_die_sound();
    void play_mission_accomplished();
    void heli_destroy_sound_func();
    void play_generic_mission_fail();
    void play_wave_sound();
    void play_you_spotted();
    void play_dont_waste_bulet();
    void play_kill_em_all();
    void play_kill_them_all();
    void play_telvar_shot();
    void play_fail();
    void play_success();
    void play_looser();
    void play_random_military_sound();
    void play_request_air_support();
    void play_head_shot();
    void barrel_shot_sound();
    void play_under_heavyfire();
    void play_spotted_sound();
    // Distant gunfire on about one call in three, at a random low volume.
    void play_fire_sound();

    void generic_player(Clip sound_name);
    Routine play_queued(float time_to_wait);

    // Asks the level's announcer (found by tag) for an operation; none in the scene, no voice.
    // `minInterval` keeps a line that many game seconds from its last announcement, so that events
    // that come in bursts (spotted by a squad, hit after hit) are announced once.
    static void Announce(const char* operation, const Value& arg = {}, float minInterval = 0);
    // When each spaced announcement last played, in the level time of its level (the game reset clears it).
    inline static std::map<std::string, float> announcedAt;

    static void Reflect(ClassBuilder<interactive_sound_player>& c);

private:
    static bool Muted();
    void OneShot(const Clip& clip, float volume);
    void OneOf(const Clips& clips, float volume);
};
