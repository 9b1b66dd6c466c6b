// The load-out record: reads and writes each type's selected weapon.
#include "game/frontend/arsenal/game_data.h"

#include "engine/platform/PlayerPrefs.h"

#include "game/frontend/startup/LogController.h"

// Reads and writes one selected weapon per type in the preference store. Reading fills in a
// missing key, while writing first checks type and ownership and leaves the old selection on
// refusal. The level fields are separate from this and are filled by weapon_selection when it
// equips.
void game_data::Reflect(ClassBuilder<game_data>& c) {
    c.Field("ist_clip_size", &game_data::ist_clip_size);
    c.Field("ist_damage", &game_data::ist_damage);
    c.Field("zoom", &game_data::zoom);
}

int game_data::get_ist_weapon_no(WeaponTypes MyWeapon) {
    if (!weapon_types::IsType(MyWeapon)) return 1;
    const char* key = weapon_types::SelectedKey(MyWeapon);
    // The 1 is written for every type; for Sniper or Gunner it is no weapon of the type, and
    // weapon_selection then takes it as screen index 1.
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetInt(key, 1);
        if (MyWeapon == WeaponTypes::Assault && LogController::can_show_logs) Log::Info("UnDer Check");
    }
    return PlayerPrefs::GetInt(key, 1);
}

void game_data::set_ist_weapon_no(int weapon_number, WeaponTypes MyWeapon) {
    if (!weapon_types::IsType(MyWeapon)) return;
    // The level equips whatever these keys hold, so they only ever take an owned weapon of the type.
    if (!weapon_types::IsOfType(weapon_number, MyWeapon)) {
        Log::Warning("game_data: weapon ", weapon_number, " is no weapon of type ", static_cast<int>(MyWeapon),
                     "; the selection stays as it was");
        return;
    }
    if (!weapon_types::IsOwned(weapon_number)) {
        Log::Warning("game_data: weapon ", weapon_number, " is not owned; the selection stays as it was");
        return;
    }
    // The selection and module keys are written together so they name the same weapon.
    PlayerPrefs::SetInt(weapon_types::SelectedKey(MyWeapon), weapon_number);
    PlayerPrefs::SetInt(weapon_types::ModuleKey(MyWeapon), weapon_number);
}
