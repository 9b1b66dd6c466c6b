// The paged consumables store (med kits and air strikes for coins); in a level it pauses while open.
// So far a shell: the pages and purchases come with the store.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class store_selection : public Behaviour {
    HARROW_CLASS(store_selection, Behaviour)
public:
    Ref<GameObject> nec_panel;     // the not-enough-coins panel
    Ref<GameObject> loading_panel; // the loading panel with the scene loader
    bool is_game_play = false;     // the scene holds the player rig
    int total_coins = 0, total_medi_pack = 0, total_air_strike_pack = 0; // the counts last read
    Ref<GameObject> prev_panel;    // the panel to return to
    Ref<GameObject> prev_panel_for_header;
    int active_panel_no = 0;       // page to open on: 0 med kits, any other value air strikes
    std::vector<Ref<GameObject>> storePanel; // the pages
    bool isclickon = true;         // showing a page plays the click
    int counterPanel = 1;          // the page shown

    // The panel to return to when the store closes.
    void set_prev_panel(GameObject* panel) { prev_panel = Ref<GameObject>(panel); }
    void Next() {}
    void Prev() {}
    void play_btn_pressed() {}
    void back_pressed() {}
    void buy_medic_pack(GameObject*) {}
    void buy_air_strike_pack(GameObject*) {}
    void buy_armour_pack(GameObject*) {}

    static void Reflect(ClassBuilder<store_selection>& c);
};
