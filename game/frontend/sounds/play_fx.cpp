// The UI sound bus.
#include "game/frontend/sounds/play_fx.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/frontend/sounds/GameManager1.h"

// Maps named requests to one-shot clips on the object's audio source. Each public player picks a
// clip, a volume scale and one of two gates, and passes them to Play, which drops the request if
// the gate is shut, the clip is unset or there is no source. The gates read the static sound
// volume and mute flag in GameManager1, not the preference store, so those copies must be current
// for a sound to be let through.
void play_fx::Reflect(ClassBuilder<play_fx>& c) {
    c.Field("LastClick", &play_fx::LastClick);
    c.Field("click", &play_fx::click);
    c.Field("gift", &play_fx::gift);
    c.Field("back_btn", &play_fx::back_btn);
    c.Field("level_btn", &play_fx::level_btn);
    c.Field("NextPrev_btn", &play_fx::NextPrev_btn);
    c.Field("buy_btn", &play_fx::buy_btn);
    c.Field("upgrade_btn", &play_fx::upgrade_btn);
    c.Field("weapon_equip_btn", &play_fx::weapon_equip_btn);
    c.Field("medic_sound", &play_fx::medic_sound);
    c.Field("request_air_strike", &play_fx::request_air_strike);
    c.Field("open_fire", &play_fx::open_fire);
    c.Field("mission_accomplish", &play_fx::mission_accomplish);
    c.Field("under_heavy_fire", &play_fx::under_heavy_fire);
    c.Field("player_killed", &play_fx::player_killed);
    // A clip despite its name; play_btn_pressed is the method that plays it.
    c.Field("play_sound", &play_fx::play_sound);
    c.Field("Lock", &play_fx::Lock);
    c.Field("Purchase", &play_fx::Purchase);
    c.Field("ChapterClick", &play_fx::ChapterClick);
    c.Field("WeaponClick", &play_fx::WeaponClick);
    c.Field("PauseClick", &play_fx::PauseClick);
    // Callers reach these methods by message, so a quoted name has to stay as it is even if the
    // C++ method is renamed.
    c.Op("PlayPauseClick", &play_fx::PlayPauseClick);
    c.Op("PlayLastClick", &play_fx::PlayLastClick);
    c.Op("PlayChapterClick", &play_fx::PlayChapterClick);
    c.Op("PlayWeaponClick", &play_fx::PlayWeaponClick);
    c.Op("Click", &play_fx::Click);
    c.Op("Gift_Play", &play_fx::Gift_Play);
    c.Op("LevelBtn", &play_fx::LevelBtn);
    c.Op("NextPrev", &play_fx::NextPrev);
    c.Op("LockButton", &play_fx::LockButton);
    c.Op("PurchaseButton", &play_fx::PurchaseButton);
    c.Op("play_back_sound", &play_fx::play_back_sound);
    c.Op("play_buy_sound", &play_fx::play_buy_sound);
    c.Op("play_upgrade_sound", &play_fx::play_upgrade_sound);
    c.Op("play_equip_sound", &play_fx::play_equip_sound);
    c.Op("play_medic_sound", &play_fx::play_medic_sound);
    c.Op("play_btn_pressed", &play_fx::play_btn_pressed);
    c.Op("play_request_air_strike", &play_fx::play_request_air_strike);
    c.Op("play_open_fire_sound", &play_fx::play_open_fire_sound);
    c.Op("play_mission_accomplish_sound", &play_fx::play_mission_accomplish_sound);
    c.Op("play_under_heavy_fire", &play_fx::play_under_heavy_fire);
    c.Op("play_player_killed_sound", &play_fx::play_player_killed_sound);
    c.Op("play_click_sound", &play_fx::play_click_sound);
}

// Ignores the mute flag: at volume 0.4 it is open even while muted. The volume copy starts at 0,
// which keeps this gate shut until something raises it.
bool play_fx::GateA() { return GameManager1::sound_volume > 0; }

// Differs from gate A in one case: volume 0 without a mute is open here and shut there.
bool play_fx::GateB() { return GameManager1::sound_volume > 0 || !GameManager1::isSoundMute; }

// The gate arrives as a value already worked out by the caller, so it reflects the volume and mute
// at the moment of the request.
void play_fx::Play(const std::shared_ptr<AudioClip>& clip, float volumeScale, bool gate) {
    if (!gate || !clip) return;
    // One-shots, so a quick run of presses overlaps instead of cutting itself off.
    if (AudioSource* source = GetComponent<AudioSource>()) source->PlayOneShot(clip, volumeScale);
}

void play_fx::PlayPauseClick() { Play(PauseClick, 1.0f, GateA()); }
void play_fx::PlayLastClick() { Play(LastClick, 1.0f, GateA()); }
void play_fx::PlayChapterClick() { Play(ChapterClick, 1.0f, GateA()); }
void play_fx::PlayWeaponClick() { Play(WeaponClick, 1.0f, GateA()); }
// Shares its clip with play_click_sound but not its gate: at volume 0 and unmuted, this one is
// dropped and the other goes through to the source.
void play_fx::Click() { Play(click, 1.0f, GateA()); }
void play_fx::Gift_Play() { Play(gift, 1.0f, GateA()); }
void play_fx::LevelBtn() { Play(level_btn, 1.0f, GateA()); }
void play_fx::NextPrev() { Play(NextPrev_btn, 1.0f, GateA()); }
void play_fx::LockButton() { Play(Lock, 1.0f, GateA()); }
void play_fx::PurchaseButton() { Play(Purchase, 1.0f, GateA()); }
// The scale is per sound and comes on top of the source's own volume: 0.8 on a source at 0.5 is
// heard at 0.4.
void play_fx::play_back_sound() { Play(back_btn, 0.8f, GateB()); }
void play_fx::play_buy_sound() { Play(buy_btn, 0.8f, GateB()); }
void play_fx::play_upgrade_sound() { Play(upgrade_btn, 0.8f, GateB()); }
void play_fx::play_equip_sound() { Play(weapon_equip_btn, 0.8f, GateB()); }
// The medic and button-press sounds are held to 0.3, well below the 0.8 and 1.0 of the rest.
void play_fx::play_medic_sound() { Play(medic_sound, 0.3f, GateB()); }
void play_fx::play_btn_pressed() { Play(play_sound, 0.3f, GateB()); }
void play_fx::play_request_air_strike() { Play(request_air_strike, 1.0f, GateB()); }
void play_fx::play_open_fire_sound() { Play(open_fire, 1.0f, GateB()); }
void play_fx::play_mission_accomplish_sound() { Play(mission_accomplish, 1.0f, GateB()); }
void play_fx::play_under_heavy_fire() { Play(under_heavy_fire, 1.0f, GateB()); }
void play_fx::play_click_sound() { Play(click, 1.0f, GateB()); }

// An empty list has no valid index, so it returns before drawing and leaves the random sequence
// untouched.
void play_fx::play_player_killed_sound() {
    // The draw comes first, so the random sequence is the same whether or not anything plays.
    if (player_killed.empty()) return;
    // The pick indexes the list unchecked, which relies on Range leaving out its upper bound:
    // three clips give 0, 1 or 2.
    const int pick = Random::Range(0, static_cast<int>(player_killed.size()));
    // An unset entry can still be picked; Play then stays silent for that call instead of trying
    // another clip.
    Play(player_killed[static_cast<size_t>(pick)], 1.0f, GateB());
}
