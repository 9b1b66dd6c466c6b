// The vehicle weapon: its range check, its fire interval and the switch between bullets and rockets.
#include "game/combat/vehicles/guns/enemy_weapon_controller.h"

#include "engine/audio/AudioClip.h"
#include "game/mission/hud/InGameGUI.h"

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
    c.Field("SoundOfReached", &enemy_weapon_controller::SoundOfReached);
    c.Op("start_firing", &enemy_weapon_controller::start_firing);
    c.Op("can_fire_change", &enemy_weapon_controller::can_fire_change);
}

void enemy_weapon_controller::Start() {}

void enemy_weapon_controller::Update() {}

void enemy_weapon_controller::start_firing() { can_fire = true; }

void enemy_weapon_controller::can_fire_change(int) {}

void enemy_weapon_controller::Shoot() {}
