// The equip buttons of a weapon card.
#include "game/frontend/arsenal/equip_weapon_buttons.h"

void equip_weapon_buttons::Reflect(ClassBuilder<equip_weapon_buttons>& c) {
    c.Field("MyWeaponType", &equip_weapon_buttons::MyWeaponType);
    c.Field("equip_btn_obj", &equip_weapon_buttons::equip_btn_obj);
    c.Field("equiped_btn_obj", &equip_weapon_buttons::equiped_btn_obj);
    c.Field("play_button", &equip_weapon_buttons::play_button);
    c.Field("gun", &equip_weapon_buttons::gun);
    c.Field("my_weapon_no", &equip_weapon_buttons::my_weapon_no);
    c.Field("weapon_no", &equip_weapon_buttons::weapon_no);
    c.Op("activate_equip_btn", &equip_weapon_buttons::activate_equip_btn);
    c.Op("btn_equip", &equip_weapon_buttons::btn_equip);
}

void equip_weapon_buttons::Start() {}
void equip_weapon_buttons::OnEnable() {}
void equip_weapon_buttons::activate_equip_btn() {}
void equip_weapon_buttons::btn_equip() {}
