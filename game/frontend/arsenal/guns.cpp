// The weapon card's owned or locked look.
#include "game/frontend/arsenal/guns.h"

void guns::Reflect(ClassBuilder<guns>& c) {
    c.Field("MyWeaponType", &guns::MyWeaponType);
    c.Field("this_weapon_no", &guns::this_weapon_no);
    c.Field("locked_obj", &guns::locked_obj);
    c.Field("unlocked_obj", &guns::unlocked_obj);
    c.Field("weapon_string", &guns::weapon_string);
}

void guns::OnEnable() {}
