// Developers' shortcuts drawn with the immediate-mode GUI, away from the arsenal screen.
#pragma once

#include "engine/core/Core.h"

class test_weapon_selection : public Behaviour {
    HARROW_CLASS(test_weapon_selection, Behaviour)
public:
    Ref<GameObject> weapon_sel_menu;

    void OnGUI() override;

    static void Reflect(ClassBuilder<test_weapon_selection>& c) {
        c.Field("weapon_sel_menu", &test_weapon_selection::weapon_sel_menu);
    }
};
