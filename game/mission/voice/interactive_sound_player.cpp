// The announcer and the level's stings.
#include "game/mission/voice/interactive_sound_player.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/frontend/sounds/GameManager1.h"

#include <map>
#include <string>

// Plays spoken lines, stings and effects through one audio source, each request first passing the
// sound-off switch. Callers can go through Announce, which spaces out repeats of an operation and
// sends its name to the object that Awake has tagged. Lines handed to generic_player take turns
// through a single queued slot, finished by the play_queued coroutine. The other sounds go
// straight to OneShot or OneOf and may overlap whatever is playing. Awake has to run before
// Announce can rely on the tag, and Start before the source is taken from this object.
void interactive_sound_player::Reflect(ClassBuilder<interactive_sound_player>& c) {
    c.Field("audio_player", &interactive_sound_player::audio_player);
    c.Field("mans_left", &interactive_sound_player::mans_left);
    c.Field("dont_waste_bullet", &interactive_sound_player::dont_waste_bullet);
    c.Field("telvar_bullet", &interactive_sound_player::telvar_bullet);
    c.Field("head_shot", &interactive_sound_player::head_shot);
    c.Field("kill_them_all", &interactive_sound_player::kill_them_all);
    c.Field("looser", &interactive_sound_player::looser);
    c.Field("mission_accom", &interactive_sound_player::mission_accom);
    c.Field("open_fire", &interactive_sound_player::open_fire);
    c.Field("random_military_sound", &interactive_sound_player::random_military_sound);
    c.Field("request_air_support", &interactive_sound_player::request_air_support);
    c.Field("shoot_for_head", &interactive_sound_player::shoot_for_head);
    c.Field("try_again", &interactive_sound_player::try_again);
    c.Field("try_some_time", &interactive_sound_player::try_some_time);
    c.Field("under_heavy_fire", &interactive_sound_player::under_heavy_fire);
    c.Field("you_are_notgood", &interactive_sound_player::you_are_notgood);
    c.Field("you_not_forjob", &interactive_sound_player::you_not_forjob);
    c.Field("you_are_spotted", &interactive_sound_player::you_are_spotted);
    c.Field("generic_mission_fail", &interactive_sound_player::generic_mission_fail);
    c.Field("spotted_sound", &interactive_sound_player::spotted_sound);
    c.Field("wave_sounds", &interactive_sound_player::wave_sounds);
    c.Field("fire_sound", &interactive_sound_player::fire_sound);
    c.Field("generic_vol", &interactive_sound_player::generic_vol);
    c.Field("barrel_blast", &interactive_sound_player::barrel_blast);
    c.Field("fail_music", &interactive_sound_player::fail_music);
    c.Field("success_music", &interactive_sound_player::success_music);
    c.Field("enemy_die_sound", &interactive_sound_player::enemy_die_sound);
    c.Field("heli_destroy_sound", &interactive_sound_player::heli_destroy_sound);
    // The string is registered separately from the C++ name, and Announce also receives its
    // operation as a string, so renaming a method should leave the string alone unless the callers
    // change with it.
    c.Op("play_open_fire", &interactive_sound_player::play_open_fire);
    c.Op("play_shoot_for_head", &interactive_sound_player::play_shoot_for_head);
    c.Op("play_try_again", &interactive_sound_player::play_try_again);
    c.Op("try_some_othertime", &interactive_sound_player::try_some_othertime);
    c.Op("play_youare_notforjob", &interactive_sound_player::play_youare_notforjob);
    c.Op("play_youare_notgood", &interactive_sound_player::play_youare_notgood);
    c.Op("play_mans_left", &interactive_sound_player::play_mans_left);
    c.Op("play_enemy_die_sound", &interactive_sound_player::play_enemy_die_sound);
    c.Op("play_mission_accomplished", &interactive_sound_player::play_mission_accomplished);
    c.Op("heli_destroy_sound_func", &interactive_sound_player::heli_destroy_sound_func);
    c.Op("play_generic_mission_fail", &interactive_sound_player::play_generic_mission_fail);
    c.Op("play_wave_sound", &interactive_sound_player::play_wave_sound);
    c.Op("play_you_spotted", &interactive_sound_player::play_you_spotted);
    c.Op("play_dont_waste_bulet", &interactive_sound_player::play_dont_waste_bulet);
    c.Op("play_kill_em_all", &interactive_sound_player::play_kill_em_all);
    c.Op("play_kill_them_all", &interactive_sound_player::play_kill_them_all);
    c.Op("play_telvar_shot", &interactive_sound_player::play_telvar_shot);
    c.Op("play_fail", &interactive_sound_player::play_fail);
    c.Op("play_success", &interactive_sound_player::play_success);
    c.Op("play_looser", &interactive_sound_player::play_looser);
    c.Op("play_random_military_sound", &interactive_sound_player::play_random_military_sound);
    c.Op("play_request_air_support", &interactive_sound_player::play_request_air_support);
    c.Op("play_head_shot", &interactive_sound_player::play_head_shot);
    c.Op("barrel_shot_sound", &interactive_sound_player::barrel_shot_sound);
    c.Op("play_under_heavyfire", &interactive_sound_player::play_under_heavyfire);
    c.Op("play_spotted_sound", &interactive_sound_player::play_spotted_sound);
    c.Op("play_fire_sound", &interactive_sound_player::play_fire_sound);
}

// The gap is kept per operation name, so two different operations never hold each other back. With
// minInterval 5 and a last call at 12, a call at 15 is dropped and one at 17 goes through. An
// interval of zero or less neither checks nor records a time.
void interactive_sound_player::Announce(const char* operation, const Value& arg, float minInterval) {
    std::map<std::string, float>& last = announcedAt;
    const float now = Time::timeSinceLevelLoad();
    if (minInterval > 0) {
        auto it = last.find(operation);
        // A time earlier than the last one means a new level has started.
        if (it != last.end() && now >= it->second && now - it->second < minInterval) return;
        // Reached by accepted calls alone, so requests dropped inside the gap don't extend it. The
        // time is stored before the lookup below, so the gap starts even when no tagged object is
        // found.
        last[operation] = now;
    }
    if (GameObject* voice = GameObject::FindWithTag("interactive_sound"))
        voice->SendMessage(operation, arg, SendMessageOptions::DontRequireReceiver);
}

void interactive_sound_player::Awake() {
    // Announce finds the object by this exact tag; the two strings must stay the same.
    gameObject()->tag = "interactive_sound";
    // A new level's announcer starts with no line spoken: a gap left from the last level would
    // silence its first lines.
    announcedAt.clear();
}

// Replaces whatever was set in the registered audio_player field with the source on this same
// object. The result may be null, which OneShot checks for.
void interactive_sound_player::Start() { audio_player = GetComponent<AudioSource>(); }

// Read at each request, so a change of the setting affects the next sound and does not stop one
// already playing.
bool interactive_sound_player::Muted() { return GameManager1::isSoundMute; }

// The one place where clips reach the source. A missing source or clip gives silence, so callers
// need not check either.
void interactive_sound_player::OneShot(const Clip& clip, float volume) {
    if (audio_player && clip) audio_player->PlayOneShot(clip, volume);
}

void interactive_sound_player::OneOf(const Clips& clips, float volume) {
    // The scene gives every list it uses a clip; an empty one stays silent rather than failing.
    if (clips.empty()) return;
    // The upper bound of the integer Range is exclusive: three clips give index 0, 1 or 2. Picks
    // are independent, so the same clip can come twice in a row.
    OneShot(clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))], volume);
}

// Plays a line at once, or holds it back when an earlier line has been set, the source is busy and
// the slot is free. The slot holds one line: while is_queued is true, a further request skips this
// branch and plays immediately.
void interactive_sound_player::generic_player(Clip sound_name) {
    if (current_clip && audio_player && audio_player->isPlaying() && !is_queued) {
        queued_clip = std::move(sound_name);
        is_queued = true;
        // The wait is the whole length of the current clip, counted from this request. For a 4
        // second clip asked over at second 3, the queued line starts at about second 7. The length
        // is passed by value, so a later change of current_clip doesn't alter it.
        StartCoroutine(play_queued(current_clip->length()), "play_queued");
        return;
    }
    current_clip = sound_name;
    OneShot(current_clip, generic_vol);
}

// Finishes what generic_player queued. It plays directly instead of calling generic_player again,
// so the line can't be put off a second time if the source is still busy.
Routine interactive_sound_player::play_queued(float time_to_wait) {
    co_await WaitForSeconds(time_to_wait);
    // Frees the slot so that the next request can queue behind the line about to start.
    is_queued = false;
    current_clip = queued_clip;
    // Asked for while sound was on: it plays even if the player has muted meanwhile.
    OneShot(current_clip, generic_vol);
}

// The mute test comes before generic_player, so a line asked for while muted is dropped, not
// queued for later. The five methods that follow work the same way.
void interactive_sound_player::play_open_fire() {
    if (!Muted()) generic_player(open_fire);
}
void interactive_sound_player::play_shoot_for_head() {
    if (!Muted()) generic_player(shoot_for_head);
}
void interactive_sound_player::play_try_again() {
    if (!Muted()) generic_player(try_again);
}
void interactive_sound_player::try_some_othertime() {
    if (!Muted()) generic_player(try_some_time);
}
void interactive_sound_player::play_youare_notforjob() {
    if (!Muted()) generic_player(you_not_forjob);
}
void interactive_sound_player::play_youare_notgood() {
    if (!Muted()) generic_player(you_are_notgood);
}

// The number is used directly as the index: a list of five clips serves 0 to 4, and entry 0
// belongs to zero. A number outside the list or an entry without a clip is logged and nothing
// plays; while muted, the check isn't reached.
void interactive_sound_player::play_mans_left(int no) {
    if (Muted()) return;
    if (no < 0 || no >= static_cast<int>(mans_left.size()) || !mans_left[static_cast<size_t>(no)]) {
        Log::Info("check mans left array! there is a problem");
        return;
    }
    generic_player(mans_left[static_cast<size_t>(no)]);
}

// Goes past the queue, so it can sound over a spoken line, and uses its own volume instead of
// generic_vol. The same holds for the other methods that call OneOf or OneShot directly.
void interactive_sound_player::play_enemy_die_sound() {
    if (!Muted()) OneOf(enemy_die_sound, 5);
}

void interactive_sound_player::play_mission_accomplished() {
    if (!Muted() && !mission_accom.empty()) OneOf(mission_accom, 5);
}

void interactive_sound_player::heli_destroy_sound_func() {
    if (!Muted()) OneShot(heli_destroy_sound, 3);
}
void interactive_sound_player::play_generic_mission_fail() {
    if (!Muted()) OneOf(generic_mission_fail, 2);
}
void interactive_sound_player::play_wave_sound() {
    if (!Muted()) OneOf(wave_sounds, 2);
}
void interactive_sound_player::play_you_spotted() {
    if (!Muted()) OneOf(you_are_spotted, 2);
}
void interactive_sound_player::play_dont_waste_bulet() {
    if (!Muted()) OneOf(dont_waste_bullet, 2);
}
void interactive_sound_player::play_kill_em_all() {
    if (!Muted()) OneOf(kill_them_all, 2);
}
// Shares its clips and volume with play_kill_em_all; both names are registered, so a change to one
// normally belongs in the other.
void interactive_sound_player::play_kill_them_all() {
    if (!Muted()) OneOf(kill_them_all, 2);
}

// Dropped, not queued, when the source is already playing, so it never covers another sound from
// that source.
void interactive_sound_player::play_telvar_shot() {
    if (Muted() || (audio_player && audio_player->isPlaying())) return;
    OneOf(telvar_bullet, 2);
}

void interactive_sound_player::play_fail() {
    if (!Muted()) OneShot(fail_music, 1);
}
void interactive_sound_player::play_success() {
    if (!Muted()) OneShot(success_music, 1);
}
void interactive_sound_player::play_looser() {
    if (!Muted()) OneShot(looser, 1);
}
void interactive_sound_player::play_random_military_sound() {
    if (!Muted()) OneShot(random_military_sound, 1);
}
void interactive_sound_player::play_request_air_support() {
    if (!Muted()) OneShot(request_air_support, 1);
}
void interactive_sound_player::play_head_shot() {
    if (!Muted()) OneShot(head_shot, 1);
}
void interactive_sound_player::barrel_shot_sound() {
    if (!Muted()) OneShot(barrel_blast, 1);
}

void interactive_sound_player::play_under_heavyfire() {
    if (Muted()) return;
    generic_player(you_not_forjob);
    OneShot(under_heavy_fire, 1);
}

void interactive_sound_player::play_spotted_sound() {
    if (Muted()) return;
    generic_player(spotted_sound);
    OneShot(spotted_sound, 1);
}

// Plays about one request in three: Range(0, 3) yields 0, 1 or 2 and just 0 goes on. The volume is
// drawn anew each time between 0.01 and 0.5, so repeated shots vary in loudness.
void interactive_sound_player::play_fire_sound() {
    if (Muted()) return;
    if (Random::Range(0, 3) != 0) return;
    OneShot(fire_sound, Random::Range(0.01f, 0.5f));
}
