// The level's consumables: counts, the med kit and the call of an air strike.
#include "game/mission/powers/store_item_controller.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/powers/air_strike_movement.h"

// Keeps the player's consumable counts in step between PlayerPrefs, its own fields and the HUD.
// Awake fills in missing keys before Start reads them, and each use then lowers a field, stores it
// and refreshes the HUD. An air strike makes a jet and gives it a destination, while a med kit
// heals the player directly or shows a message when health is still high enough. Shields are only
// counted and shown here.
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

void store_item_controller::Awake() {
    // First run: one air strike and one med kit to try, no shield.
    if (!PlayerPrefs::HasKey(kAirStrikeKey)) PlayerPrefs::SetInt(kAirStrikeKey, 1);
    if (!PlayerPrefs::HasKey(kMedicPackKey)) PlayerPrefs::SetInt(kMedicPackKey, 1);
    if (!PlayerPrefs::HasKey(kShieldKey)) PlayerPrefs::SetInt(kShieldKey, 0);
}

void store_item_controller::Start() {
    calculate_variable_values();
    set_gui_values();
}

// Stored counts overwrite the fields, so a change to a field that was not written to PlayerPrefs
// is lost here.
void store_item_controller::calculate_variable_values() {
    air_strike_count = PlayerPrefs::GetInt(kAirStrikeKey, 0);
    medic_pack_count = PlayerPrefs::GetInt(kMedicPackKey, 0);
    shield_count = PlayerPrefs::GetInt(kShieldKey, 0);
    if (gui_script) set_gui_values();
}

void store_item_controller::set_gui_values() {
    if (gui_script) gui_script->set_items_gui_values(air_strike_count, medic_pack_count, shield_count);
}

// Launches the jet and then pays for it. The missing template is checked first, so that a strike
// that can't fly costs nothing.
void store_item_controller::bombard_enemies() {
    if (!jet) {
        // Nothing to fly: keep the strike and free the HUD's button again.
        Log::Error("store_item_controller: no air-strike jet template set on " + gameObject()->name);
        if (gui_script) gui_script->AirStrikePressed = false;
        return;
    }
    // With no spawn point set, the jet starts from this object's own position and rotation.
    Transform* from = HeliAirStrikeSpawnPos ? HeliAirStrikeSpawnPos->transform() : transform();
    GameObject* made = Object::Instantiate(jet.get(), from->position(), from->rotation());
    if (auto* flight = made ? made->GetComponent<air_strike_movement>() : nullptr)
        flight->MyDestPos = HeliAirStrikeDestPos.get();
    consume_air_strike();
}

// A count of 0 stays 0 and nothing is stored, so the saved number never goes negative through this
// call.
void store_item_controller::consume_air_strike() {
    if (air_strike_count > 0) {
        --air_strike_count;
        PlayerPrefs::SetInt(kAirStrikeKey, air_strike_count);
    }
    set_gui_values();
}

// Looks on the player object first and then through its children; true includes inactive ones, so
// health on a switched-off child is still found.
FPSPlayer* store_item_controller::PlayerHealth() const {
    if (!player) return nullptr;
    if (auto* p = player->GetComponent<FPSPlayer>()) return p;
    return player->GetComponentInChildren<FPSPlayer>(true);
}

bool store_item_controller::NeedsMedicKit(float hitPoints, float maximumHitPoints) {
    // Avoids dividing by zero, and treats a player without a valid maximum as not needing a kit.
    if (maximumHitPoints <= 0) return false;
    // Compares a percentage, so 100 of 400 hit points counts as 25. Health exactly at the
    // threshold does not qualify.
    return hitPoints / maximumHitPoints * 100 < kMedicThreshold;
}

void store_item_controller::use_medic_kit() {
    FPSPlayer* health = PlayerHealth();
    if (!health) {
        Log::Warning("store_item_controller: no player health to heal");
        return;
    }
    // The kit is spent only in this branch; a refused call leaves the count and the time scale
    // alone.
    if (NeedsMedicKit(health->hitPoints, health->maximumHitPoints)) {
        Time::setTimeScale(1);
        health->HealPlayer(kMedicHeal, false);
        // The HUD only calls this with a kit left; a stray call must not leave a debt.
        if (medic_pack_count > 0) --medic_pack_count;
        PlayerPrefs::SetInt(kMedicPackKey, medic_pack_count);
        set_gui_values();
        return;
    }
    if (MedicMessagePanel) MedicMessagePanel->SetActive(true);
    // Hides the message again after 2 seconds by calling OffOanel by name, so the name has to
    // match the operation registered in Reflect.
    Invoke("OffOanel", 2);
}

void store_item_controller::OffOanel() {
    if (MedicMessagePanel) MedicMessagePanel->SetActive(false);
}
