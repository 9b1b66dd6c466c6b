// The weapon test range's start and way out.
#include "game/frontend/arsenal/Test_Weapon.h"

#include "engine/platform/PlayerPrefs.h"

#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/frontend/arsenal/WeaponTypes.h"
#include "game/frontend/startup/PrefKeys.h"

// Puts the weapon on trial into the player's hands and leads back to the menu. Start settles the
// weapon number from the preferences, then HandOver waits a frame, finds that weapon in the
// inventory, marks it as held and switches to it. back_pressed works apart from this: it raises
// the loading panel and sends it the name of the menu scene.
void Test_Weapon::Reflect(ClassBuilder<Test_Weapon>& c) {
    c.Field("PLayerWeaponScript", &Test_Weapon::PLayerWeaponScript);
    c.Field("loading_panel", &Test_Weapon::loading_panel);
    c.Field("weapon_no", &Test_Weapon::weapon_no);
    c.Op("back_pressed", &Test_Weapon::back_pressed);
}

int Test_Weapon::WeaponOnTrial() {
    const int tried = PlayerPrefs::GetInt(prefkeys::kTestWeaponNo, 0);
    // Each stored number must pass IsWeapon before it is used, so a missing or outdated preference
    // falls through to the next choice.
    if (weapon_types::IsWeapon(tried)) return tried;
    const int carried = PlayerPrefs::GetInt(prefkeys::kMyWeapon, 0);
    return weapon_types::IsWeapon(carried) ? carried : 1;
}

void Test_Weapon::Start() {
    weapon_no = WeaponOnTrial();
    StartCoroutine(HandOver(), "HandOver");
}

// The inventory picks its first weapon when it starts; the trial weapon replaces it a frame later.
Routine Test_Weapon::HandOver() {
    co_await nullptr;
    PlayerWeapons* inventory = PLayerWeaponScript;
    if (!inventory) {
        Log::Error("Test_Weapon: no weapon inventory on the range to hand weapon ", weapon_no, " to");
        co_return;
    }
    const auto& slots = inventory->WeaponOrderNumber;
    // The weapon is found in two steps: WeaponOrderNumber turns its number into a slot, and
    // weaponOrder turns the slot into an object. If entry 3 of the first holds 5, weapon 3 is the
    // object in slot 5. A number past the end gives -1, which the slot check below turns into no
    // object.
    const int slot = weapon_no < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(weapon_no)] : -1;
    GameObject* held = slot >= 0 && slot < static_cast<int>(inventory->weaponOrder.size())
                           ? inventory->weaponOrder[static_cast<size_t>(slot)].get()
                           : nullptr;
    WeaponBehavior* weapon = held ? held->GetComponent<WeaponBehavior>() : nullptr;
    // A number without a slot, an empty slot and an object lacking WeaponBehavior all end here,
    // before the inventory has been changed.
    if (!weapon) {
        Log::Error("Test_Weapon: the range's inventory has no weapon ", weapon_no);
        co_return;
    }
    // On the range every weapon can be tried, bought or not.
    weapon->haveWeapon = true;
    // Both calls come after haveWeapon is set, so the inventory already counts the weapon as the
    // player's when it updates and switches.
    inventory->UpdateTotalWeapons();
    // Takes the weapon number, not the slot found above.
    inventory->SwitchWeaponAccordingToModule(weapon_no);
}

void Test_Weapon::back_pressed() {
    // Without the panel the player stays on the range and only the error is logged.
    if (!loading_panel) {
        Log::Error("Test_Weapon: no loading panel to go back to the menu with");
        return;
    }
    loading_panel->SetActive(true);
    loading_panel->SendMessage("start_loading", Value(std::string("main_menu")));
}
