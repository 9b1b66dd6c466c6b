// The coin-gift panel: hides the menu panel under it and shows it again on OK.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

// Takes the place of the open menu panel and gives it back afterwards. OnEnable switches off those
// of the four menu panels that are active and remembers one in prev_panel; ok_pressed hides this
// object and switches the remembered panel on again.
class reward_coins : public Behaviour {
    HARROW_CLASS(reward_coins, Behaviour)
public:
    Ref<GameObject> main_menu_panel, setting_menu_panel, level_selection_panel, character_Selection;
    Ref<GameObject> nec_panel;
    // Keeps its value when OnEnable finds none of the four panels active, so a panel given through
    // set_prev_panel is still the one ok_pressed shows.
    Ref<GameObject> prev_panel; // the panel to return to
    Ref<GameObject> ads_obj;

    void OnEnable() override;
    void set_prev_panel(GameObject* panel) { prev_panel = Ref<GameObject>(panel); }
    void ok_pressed();
    // Empty, as is Hide_Banner, yet both are registered as operations in Reflect.
    void Show_Banner(BANNERTYPE) {}
    void Hide_Banner() {}

    static void Reflect(ClassBuilder<reward_coins>& c) {
        c.Field("main_menu_panel", &reward_coins::main_menu_panel);
        c.Field("setting_menu_panel", &reward_coins::setting_menu_panel);
        c.Field("level_selection_panel", &reward_coins::level_selection_panel);
        c.Field("character_Selection", &reward_coins::character_Selection);
        c.Field("nec_panel", &reward_coins::nec_panel);
        c.Field("prev_panel", &reward_coins::prev_panel);
        c.Field("ads_obj", &reward_coins::ads_obj);
        c.Op("set_prev_panel", &reward_coins::set_prev_panel);
        c.Op("ok_pressed", &reward_coins::ok_pressed);
        c.Op("Show_Banner", &reward_coins::Show_Banner);
        c.Op("Hide_Banner", &reward_coins::Hide_Banner);
    }
};
