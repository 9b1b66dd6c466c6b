// The paged consumables store (med kits and air strikes for coins). One panel serves the menu and
// the level; in a level it pauses the game while open and returns to the panel that opened it.
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <vector>

class store_selection : public Behaviour {
    HARROW_CLASS(store_selection, Behaviour)
public:
    Ref<GameObject> nec_panel;                                           // the not-enough-coins panel
    Ref<GameObject> loading_panel;                                       // the loading panel with the scene loader
    bool is_game_play = false;                                           // the scene holds the player rig
    int total_coins = 0, total_medi_pack = 0, total_air_strike_pack = 0; // the counts last read
    Ref<GameObject> prev_panel;                                          // the panel to return to
    Ref<GameObject> prev_panel_for_header;
    int active_panel_no = 0;                 // page to open on: 0 med kits, any other value air strikes
    std::vector<Ref<GameObject>> storePanel; // the pages (0 unused)
    bool isclickon = true;                   // showing a page plays the click
    int counterPanel = 1;                    // the page shown

    // Pages the store opens on.
    static constexpr int kMedKitPage = 1;
    static constexpr int kAirStrikePage = 4;

    void Start() override;
    void OnEnable() override;

    // The panel to return to when the store closes.
    void set_prev_panel(GameObject* panel) { prev_panel = Ref<GameObject>(panel); }
    void Next();
    void Prev();
    void play_btn_pressed();
    void back_pressed();
    void buy_medic_pack(GameObject* obj_clicked);
    void buy_air_strike_pack(GameObject* obj_clicked);
    void buy_armour_pack(GameObject* obj_clicked);

    // Reads the counts, refreshes every wallet label and, in a level, the HUD's counts.
    void ReadCounts();
    // Shows page counterPanel alone.
    void ShowPage();

    static void Reflect(ClassBuilder<store_selection>& c);

private:
    int LastPage() const { return static_cast<int>(storePanel.size()) - 1; }
    void BuyConsumable(GameObject* obj_clicked, const char* countKey, int& field);
    // The button's offer; false (and a warning) when it has none or it would give coins away.
    bool Offer(GameObject* obj_clicked, int& items, int& price) const;
    void OpenNotEnoughCoins();
    static void Sound(const char* message, bool requireReceiver);
};
