// The upgrade screen showing one weapon model: its serialised fields and operations.
#include "game/frontend/arsenal/weapons_upgrade.h"


void weapons_upgrade::Reflect(ClassBuilder<weapons_upgrade>& c) {
    c.Field("current_weapon", &weapons_upgrade::current_weapon);
    c.Field("guns", &weapons_upgrade::guns);
    c.Field("weapons_selection_panel", &weapons_upgrade::weapons_selection_panel);
    c.Op("back_pressed", &weapons_upgrade::back_pressed);
    c.Op("show_total_coins", &weapons_upgrade::show_total_coins);
}
