// The level's consumables: counts, the med kit and the call of an air strike.
#include "game/mission/powers/store_item_controller.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/powers/air_strike_movement.h"

void store_item_controller::Reflect(ClassBuilder<store_item_controller>& c) {
    c.Field("player", &store_item_controller::player);
    c.Field("gui_script", &store_item_controller::gui_script);
    c.Field("air_strike_count", &store_item_controller::air_strike_count);
    c.Field("medic_pack_count", &store_item_controller::medic_pack_count);
    c.Field("shield_count", &store_item_controller::shield_count);
    c.Field("jet", &store_item_controller::jet);
    c.Field("HeliAirStrikeSpawnPos", &store_item_controller::HeliAirStrikeSpawnPos);
    c.Field("HeliAirStrikeDestPos", &store_item_controller::HeliAirStrikeDestPos);
    c.Field("MedicMessagePanel", &store_item_controller::MedicMessagePanel);
    c.Op("calculate_variable_values", &store_item_controller::calculate_variable_values);
    c.Op("set_gui_values", &store_item_controller::set_gui_values);
    c.Op("bombard_enemies", &store_item_controller::bombard_enemies);
    c.Op("consume_air_strike", &store_item_controller::consume_air_strike);
    c.Op("use_medic_kit", &store_item_controller::use_medic_kit);
    c.Op("OffOanel", &store_item_controller::OffOanel);
}

void store_item_controller::Awake() {}
void store_item_controller::Start() {}
void store_item_controller::calculate_variable_values() {}
void store_item_controller::set_gui_values() {}
void store_item_controller::bombard_enemies() {}
void store_item_controller::consume_air_strike() {}
void store_item_controller::use_medic_kit() {}
void store_item_controller::OffOanel() {}
