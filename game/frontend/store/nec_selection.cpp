// The not-enough-coins panel.
#include "game/frontend/store/nec_selection.h"

// Registers the panel's fields and operations under their member names; ok_pressed is registered
// although its body is empty.
void nec_selection::Reflect(ClassBuilder<nec_selection>& c) {
    c.Field("prev_panel", &nec_selection::prev_panel);
    c.Field("is_game_play", &nec_selection::is_game_play);
    c.Op("set_prev_panel", &nec_selection::set_prev_panel);
    c.Op("ok_pressed", &nec_selection::ok_pressed);
}
