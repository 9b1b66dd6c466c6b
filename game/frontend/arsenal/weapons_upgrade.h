// The upgrade screen showing one weapon model, picked by GameManager::weapon_upgrade_no.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class weapons_upgrade : public Behaviour {
    HARROW_CLASS(weapons_upgrade, Behaviour)
public:
    int current_weapon = 0;
    std::vector<Ref<GameObject>> guns; // weapon models by number, element 0 used too
    Ref<GameObject> weapons_selection_panel;

    void OnEnable() override;

    void back_pressed();
    void show_total_coins();

    static void Reflect(ClassBuilder<weapons_upgrade>& c);
};
