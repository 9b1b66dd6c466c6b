// The vehicle weapon: its range check, its fire interval and the switch between bullets and rockets.
#include "game/combat/vehicles/guns/enemy_weapon_controller.h"

#include "engine/audio/AudioClip.h"
#include "game/combat/vehicles/guns/enemy_bullet_mover.h"
#include "game/frontend/startup/LogController.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/voice/interactive_sound_player.h"

namespace {
constexpr float kRocketRate = 3; // seconds between rockets
constexpr int kCheckEvery = 5;   // frames between range checks
constexpr int kBulletsPerDraw = 50;
constexpr int kRocketsPerDraw = 1;
} // namespace

void enemy_weapon_controller::Reflect(ClassBuilder<enemy_weapon_controller>& c) {
    c.Field("player", &enemy_weapon_controller::player);
    c.Field("player_pos", &enemy_weapon_controller::player_pos);
    c.Field("heli", &enemy_weapon_controller::heli);
    c.Field("counter", &enemy_weapon_controller::counter);
    c.Field("can_fire", &enemy_weapon_controller::can_fire);
    c.Field("next_fire_time", &enemy_weapon_controller::next_fire_time);
    c.Field("simple_fire_rate", &enemy_weapon_controller::simple_fire_rate);
    c.Field("rocket_fire_rate", &enemy_weapon_controller::rocket_fire_rate);
    c.Field("fire_rocket_on", &enemy_weapon_controller::fire_rocket_on);
    c.Field("number_of_fire", &enemy_weapon_controller::number_of_fire);
    c.Field("gui_script", &enemy_weapon_controller::gui_script);
    c.Field("bullet_counter", &enemy_weapon_controller::bullet_counter);
    c.Field("fire_rate", &enemy_weapon_controller::fire_rate);
    c.Field("min_distance", &enemy_weapon_controller::min_distance);
    c.Field("bullet_prefab", &enemy_weapon_controller::bullet_prefab);
    c.Field("bullet_pos", &enemy_weapon_controller::bullet_pos);
    c.Field("has_rocket", &enemy_weapon_controller::has_rocket);
    c.Field("rocket_prefab", &enemy_weapon_controller::rocket_prefab);
    c.Field("sound_player", &enemy_weapon_controller::sound_player);
    c.Field("SoundOfReached", &enemy_weapon_controller::SoundOfReached);
    c.Op("start_firing", &enemy_weapon_controller::start_firing);
    c.Op("can_fire_change", &enemy_weapon_controller::can_fire_change);
}

void enemy_weapon_controller::Start() {
    // Spawned from a template, the gun finds the level's sound player itself.
    if (!sound_player)
        if (GameObject* voice = GameObject::FindWithTag("interactive_sound"))
            sound_player = voice->GetComponent<interactive_sound_player>();
    // Without a tagged player, player_pos keeps whatever it was given; if that is null, Update
    // neither turns nor fires.
    if (GameObject* p = GameObject::FindWithTag("Player")) {
        player = p->transform();
        player_pos = p->transform();
    }
    if (has_rocket) {
        // The configured interval is saved before anything overwrites fire_rate, since
        // can_fire_change needs it to go back to bullets after a rocket.
        simple_fire_rate = fire_rate;
        rocket_fire_rate = kRocketRate;
        if (Random::Range(0, 2) == 0) {
            fire_rocket_on = false;
            fire_rate = simple_fire_rate;
        }
    }
    if (GameObject* hud = GameObject::FindWithTag("ingamegui")) gui_script = hud->GetComponent<InGameGUI>();
}

void enemy_weapon_controller::Update() {
    if (!player_pos) return;
    transform()->LookAt(player_pos.get());
    // Nothing in this class clears can_fire, so once firing starts the range is no longer checked
    // and a player who walks away is still shot at.
    if (can_fire) {
        Shoot();
        return;
    }
    // The distance is measured on the 5th, 10th, 15th frame and so on, counting from zero, so
    // opening fire can lag a few frames behind the player's arrival.
    if (++counter % kCheckEvery != 0) return;
    // Range is taken from the top of the hierarchy, so it depends on the vehicle's position and
    // not on where the gun is mounted.
    if (Vector3::Distance(player_pos->position(), transform()->root()->position()) < min_distance) {
        can_fire = true;
        if (LogController::can_show_logs) Log::Info("Heli Reached Sound");
        Shoot();
    }
}

void enemy_weapon_controller::start_firing() { can_fire = true; }

// Shots accumulate until the limit, then the count restarts and the mode is drawn again. Bullets
// pass 50 and rockets 1, so bullets come in runs of at least 50 while each rocket is followed by a
// new draw. Mode and interval are set together, or rockets would leave at the bullet rate.
void enemy_weapon_controller::can_fire_change(int limit) {
    if (number_of_fire < limit) return;
    number_of_fire = 0;
    fire_rocket_on = Random::Range(0, 2) == 1;
    fire_rate = fire_rocket_on ? rocket_fire_rate : simple_fire_rate;
}

void enemy_weapon_controller::Shoot() {
    const float now = Time::time();
    // next_fire_time holds the last shot, so the interval is added here. With 0.04 and frames 1/60
    // s apart, a shot at 10.0 is followed by one at 10.05, the third frame after it.
    if (now <= next_fire_time + fire_rate || !player_pos) return;
    next_fire_time = now;
    const bool rocketShot = has_rocket && fire_rocket_on;
    const GameObject* prefab = rocketShot ? rocket_prefab.get() : bullet_prefab.get();
    // The time is already recorded, so a missing template uses up the interval without counting as
    // a shot.
    if (!prefab) return;
    const Transform* muzzle = transform();
    if (!bullet_pos.empty())
        if (Transform* picked = bullet_pos[static_cast<size_t>(Random::Range(0, static_cast<int>(bullet_pos.size())))])
            muzzle = picked;
    GameObject* shot = Object::Instantiate(prefab, muzzle->position(), Quaternion::identity());
    // Plain guns spray a little sideways and low; rocket-capable ones only low.
    const int side = has_rocket ? 0 : Random::Range(-1, 1);
    // The integer range leaves out its upper end, as the muzzle pick above relies on, so this
    // gives -1 or 0: a player at height 2 is aimed at 1 or 2.
    const int low = Random::Range(-1, 1);
    const Vector3 aim = player_pos->position() + Vector3(static_cast<float>(side), static_cast<float>(low), 0);
    if (auto* mover = shot->GetComponent<enemy_bullet_mover>()) {
        // The target goes in before FaceTarget, which reads it. It is a fixed point, so the shot
        // does not follow a player who moves after it leaves.
        mover->target = aim;
        mover->FaceTarget();
    }
    if (!has_rocket) return;
    ++number_of_fire;
    if (rocketShot) {
        can_fire_change(kRocketsPerDraw);
        return;
    }
    can_fire_change(kBulletsPerDraw);
    if (!heli && sound_player) sound_player->play_fire_sound();
    ++bullet_counter;
}
