// The older clip-size row: one mark per level and the next price; it sells nothing itself.
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <vector>

class Text;

class clip_size_controller : public Behaviour {
    HARROW_CLASS(clip_size_controller, Behaviour)
public:
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Text> upgrade_price_text;
    Ref<GameObject> upgrade_btn;
    std::vector<Ref<GameObject>> blips; // one mark per level, element 0 unused
    std::vector<int> upgrade_prices;
    std::string weapon_name; // the number as text

    void Awake() override;
    void OnEnable() override;

    static void Reflect(ClassBuilder<clip_size_controller>& c);
};
