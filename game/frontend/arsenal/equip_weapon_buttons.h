// The equip / equipped / play buttons beside a weapon card.
#pragma once

#include "engine/core/Core.h"

#include "game/frontend/arsenal/WeaponTypes.h"

class equip_weapon_buttons : public Behaviour {
    HARROW_CLASS(equip_weapon_buttons, Behaviour)
public:
    WeaponTypes MyWeaponType = WeaponTypes::Assault;
    Ref<GameObject> equip_btn_obj, equiped_btn_obj, play_button, gun;
    int my_weapon_no = -1; // this card's weapon
    int weapon_no = 0;     // the type's selected weapon

    void Start() override;
    void OnEnable() override;

    void activate_equip_btn();
    void btn_equip();

    static void Reflect(ClassBuilder<equip_weapon_buttons>& c);
};
