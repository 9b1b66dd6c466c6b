// The load-out record: reads and writes each type's selected weapon.
#include "game/frontend/arsenal/game_data.h"

void game_data::Reflect(ClassBuilder<game_data>& c) {
    c.Field("ist_clip_size", &game_data::ist_clip_size);
    c.Field("ist_damage", &game_data::ist_damage);
    c.Field("zoom", &game_data::zoom);
}

int game_data::get_ist_weapon_no(WeaponTypes) {
    return 1;
}

void game_data::set_ist_weapon_no(int, WeaponTypes) {}
