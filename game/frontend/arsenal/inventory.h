// An upgrade row of the arsenal: one weapon and one kind (clip size, damage, stability): its level
// bar, its percentage and the price of the next level, sold for coins.
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <vector>

class Text;
class Image;

class inventory : public Behaviour {
    HARROW_CLASS(inventory, Behaviour)
public:
    Ref<Text> TextForPercent;   // the bar as a percentage
    std::string inventory_name; // "clipsize", "damage" or another kind
    int weapon_number = 1;
    int initial_value = 1;        // level written when the key is missing
    int final_value = 3;          // highest level
    Ref<Text> upgrade_price_text; // the next price, also the price charged
    Ref<GameObject> upgrade_btn;
    Ref<GameObject> not_enough_coinobj;
    Ref<Image> bar_image;            // the level bar
    std::vector<int> upgrade_prices; // entry k: the price of reaching level k
    std::string weapon_name;         // the key "weapon_" + n + "_" + kind
    int next_invent_no = 0;          // the level the next purchase sets
    Ref<GameObject> UpgradePartical; // the upgrade effect

    void Awake() override;
    void OnEnable() override;

    // Writes the initial level when the key is missing.
    void set_player_prefs();
    void fill_bar();
    void upgrade_pressed();
    void show_total_coins();

    // The effect child shown for a kind: 0 clip size, 1 damage, 2 any other kind.
    static int EffectChild(const std::string& kind);

    static void Reflect(ClassBuilder<inventory>& c);

private:
    Routine SwitchEffectOff();
    // The price text of the last level; the one place the translation marker is to be applied.
    void ShowUpgraded();
};
