// The consumables store.
#include "game/frontend/store/store_selection.h"

// Registers the store's panels, counts, paging state and button operations, each under its member
// name. Of the operations, set_prev_panel stores the panel it is given, while paging, play, back
// and the three purchases have empty bodies and change nothing when called. The buy operations
// take an object argument, so their signatures must stay in step with whatever calls them by name.
void store_selection::Reflect(ClassBuilder<store_selection>& c) {
    c.Field("nec_panel", &store_selection::nec_panel);
    c.Field("loading_panel", &store_selection::loading_panel);
    c.Field("is_game_play", &store_selection::is_game_play);
    c.Field("total_coins", &store_selection::total_coins);
    c.Field("total_medi_pack", &store_selection::total_medi_pack);
    c.Field("total_air_strike_pack", &store_selection::total_air_strike_pack);
    c.Field("prev_panel", &store_selection::prev_panel);
    c.Field("prev_panel_for_header", &store_selection::prev_panel_for_header);
    c.Field("active_panel_no", &store_selection::active_panel_no);
    c.Field("storePanel", &store_selection::storePanel);
    c.Field("isclickon", &store_selection::isclickon);
    c.Field("counterPanel", &store_selection::counterPanel);
    c.Op("set_prev_panel", &store_selection::set_prev_panel);
    c.Op("Next", &store_selection::Next);
    c.Op("Prev", &store_selection::Prev);
    c.Op("play_btn_pressed", &store_selection::play_btn_pressed);
    c.Op("back_pressed", &store_selection::back_pressed);
    c.Op("buy_medic_pack", &store_selection::buy_medic_pack);
    c.Op("buy_air_strike_pack", &store_selection::buy_air_strike_pack);
    c.Op("buy_armour_pack", &store_selection::buy_armour_pack);
}
