// The weapon test range's start and way out.
#include "game/frontend/arsenal/Test_Weapon.h"

#include "game/combat/weapons/PlayerWeapons.h"

void Test_Weapon::Reflect(ClassBuilder<Test_Weapon>& c) {
    c.Field("PLayerWeaponScript", &Test_Weapon::PLayerWeaponScript);
    c.Field("loading_panel", &Test_Weapon::loading_panel);
    c.Field("weapon_no", &Test_Weapon::weapon_no);
    c.Op("back_pressed", &Test_Weapon::back_pressed);
}

void Test_Weapon::Start() {}
void Test_Weapon::back_pressed() {}
