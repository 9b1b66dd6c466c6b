// A wallet label: shows the coins, the star total, the med kits or the air strikes.
// So far a shell: the refresh comes with the store.
#pragma once

#include "engine/core/Core.h"

class Text;

class show_values : public Behaviour {
    HARROW_CLASS(show_values, Behaviour)
public:
    enum class value_type : int { coins = 0, stars = 1, medic = 2, airstrike = 3 };

    value_type type = value_type::coins;
    int coins_count = 0, medic = 0, airstrike = 0; // the last values read
    Ref<Text> text;
    int total_str = 0; // the last star total

    // Refreshes this label.
    void show() {}
    // Refreshes every wallet label of the scene.
    static void ShowAll();

    static void Reflect(ClassBuilder<show_values>& c);
};
