// The weapon test range: hands the player the weapon the arsenal sent him to try, and takes him
// back to the menu.
#pragma once

#include "engine/core/Core.h"

class PlayerWeapons;

class Test_Weapon : public Behaviour {
    HARROW_CLASS(Test_Weapon, Behaviour)
public:
    Ref<PlayerWeapons> PLayerWeaponScript;
    Ref<GameObject> loading_panel; // the scene loader's panel
    int weapon_no = 0;             // the weapon on trial, from "test_weapon_no"

    void Start() override;

    // The weapon to try: the stored trial weapon, else the assault module's weapon, else weapon 1.
    static int WeaponOnTrial();

    // Back to the menu through the loading panel.
    void back_pressed();

    static void Reflect(ClassBuilder<Test_Weapon>& c);

private:
    Routine HandOver();
};
