// The three weapon types of the arsenal, one per level module, and what each type keeps in the
// preference store: its weapon numbers, its selected-weapon key and the key of the weapon it
// carries into its module.
#pragma once

#include <string>

enum class WeaponTypes : int { Assault = 0, Sniper = 1, Gunner = 2 };

namespace weapon_types {

inline constexpr int kWeaponsPerType = 3;
inline constexpr int kWeaponCount = 9;

// 0..2: one of the three types.
bool IsType(WeaponTypes type);
// Weapon numbers 1..9 belong to a type; false for any other number.
bool IsWeapon(int weapon_number);
// The type of weapon 1..9 (1-3 assault, 4-6 sniper, 7-9 gunner); Assault for any other number.
WeaponTypes TypeOfWeapon(int weapon_number);
bool IsOfType(int weapon_number, WeaponTypes type);
// The type's first weapon, owned from the start: 1, 4 or 7.
int FirstWeapon(WeaponTypes type);
// The weapon a type's screen shows at screen index 1..3 (0 for an index outside that range).
int WeaponOnScreen(WeaponTypes type, int screen_index);
// Where weapon n sits on its type's screen: 1..3 (n unchanged outside 1..9).
int ScreenIndex(int weapon_number);

// "weapon_sel_1", "Second_weapon_sel_1", "Gunner_weapon_sel_1".
const char* SelectedKey(WeaponTypes type);
// "MyWeapon", "Second_MyWeapon", "Gunner_MyWeapon".
const char* ModuleKey(WeaponTypes type);

// "weapons_unlocked_" + n.
std::string OwnedKey(int weapon_number);
// 1, 4 and 7 are owned from the start.
bool OwnedFromStart(int weapon_number);
// The stored ownership of weapon n, 1 meaning owned; a missing key means the first-run ownership.
bool IsOwned(int weapon_number);

} // namespace weapon_types
