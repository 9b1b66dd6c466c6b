// The not-enough-coins panel: returns to the panel that opened it; in a level it pauses.
#pragma once

#include "engine/core/Core.h"

class nec_selection : public Behaviour {
    HARROW_CLASS(nec_selection, Behaviour)
public:
    Ref<GameObject> prev_panel; // the panel to return to
    bool is_game_play = false;

    void OnEnable() override;

    void set_prev_panel(GameObject* panel) { prev_panel = Ref<GameObject>(panel); }
    void ok_pressed();

    static void Reflect(ClassBuilder<nec_selection>& c);
};
