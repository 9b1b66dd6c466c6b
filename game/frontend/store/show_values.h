// A wallet label: shows the coins, the star total, the med kits or the air strikes.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Text;

class show_values : public Behaviour {
    HARROW_CLASS(show_values, Behaviour)
public:
    enum class value_type : int { coins = 0, stars = 1, medic = 2, airstrike = 3 };

    value_type type = value_type::coins;
    int coins_count = 0, medic = 0, airstrike = 0; // the last values read
    Ref<Text> text;
    int total_str = 0; // the last star total

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    // Refreshes this label.
    void show();
    // Refreshes every wallet label of the scene.
    static void ShowAll();

    // The stars of the three star texts: the digits at positions 1 to 30 (anything else counts -1).
    static int StarTotal();
    // One star text's share; a text shorter than 31 characters counts only what it holds.
    static int StarsIn(const std::string& stars);

    static void Reflect(ClassBuilder<show_values>& c);
};
