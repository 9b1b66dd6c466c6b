// The weapon types' numbers and keys.
#include "game/frontend/arsenal/WeaponTypes.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/startup/PrefKeys.h"

namespace weapon_types {

// Maps weapon numbers 1 to 9 to a type and a screen position, and back, by arithmetic on
// kWeaponsPerType, and picks the preference keys that go with a type. No state is held here;
// IsOwned alone reads the preference store. Input out of range gets a fallback value instead of an
// error, so a caller that must tell a real weapon from a fallback asks IsWeapon or IsOfType first.
bool IsType(WeaponTypes type) {
    const int t = static_cast<int>(type);
    return t >= 0 && t <= 2;
}

bool IsWeapon(int weapon_number) { return weapon_number >= 1 && weapon_number <= kWeaponCount; }

WeaponTypes TypeOfWeapon(int weapon_number) {
    if (!IsWeapon(weapon_number)) return WeaponTypes::Assault;
    // Taking 1 off first keeps the third weapon in its own block: 3 gives 2 / 3 = 0, assault, and
    // 4 gives 3 / 3 = 1, sniper.
    return static_cast<WeaponTypes>((weapon_number - 1) / kWeaponsPerType);
}

bool IsOfType(int weapon_number, WeaponTypes type) {
    // IsWeapon is asked as well because TypeOfWeapon answers Assault for a number outside 1 to 9.
    return IsWeapon(weapon_number) && IsType(type) && TypeOfWeapon(weapon_number) == type;
}

int FirstWeapon(WeaponTypes type) { return IsType(type) ? static_cast<int>(type) * kWeaponsPerType + 1 : 1; }

int WeaponOnScreen(WeaponTypes type, int screen_index) {
    if (!IsType(type) || screen_index < 1 || screen_index > kWeaponsPerType) return 0;
    // Sniper at index 2 gives 1 * 3 + 2 = 5.
    return static_cast<int>(type) * kWeaponsPerType + screen_index;
}

int ScreenIndex(int weapon_number) {
    if (!IsWeapon(weapon_number)) return weapon_number;
    // Weapon 6 gives 5 % 3 + 1 = 3, the last place on its screen.
    return (weapon_number - 1) % kWeaponsPerType + 1;
}

const char* SelectedKey(WeaponTypes type) {
    switch (type) {
    case WeaponTypes::Sniper:
        return prefkeys::kSecondWeaponSel;
    case WeaponTypes::Gunner:
        return prefkeys::kGunnerWeaponSel;
    default:
        return prefkeys::kWeaponSel;
    }
}

const char* ModuleKey(WeaponTypes type) {
    switch (type) {
    case WeaponTypes::Sniper:
        return prefkeys::kSecondMyWeapon;
    case WeaponTypes::Gunner:
        return prefkeys::kGunnerMyWeapon;
    default:
        return prefkeys::kMyWeapon;
    }
}

std::string OwnedKey(int weapon_number) { return prefkeys::WeaponOwned(weapon_number); }

bool OwnedFromStart(int weapon_number) { return weapon_number == 1 || weapon_number == 4 || weapon_number == 7; }

bool IsOwned(int weapon_number) {
    // Before any card or menu has written the key, the first weapon of each type is owned.
    return PlayerPrefs::GetInt(OwnedKey(weapon_number), OwnedFromStart(weapon_number) ? 1 : 0) == 1;
}

} // namespace weapon_types
