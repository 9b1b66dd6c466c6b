// The not-enough-coins panel.
#include "game/frontend/store/nec_selection.h"

#include "engine/render/Camera.h"

#include "game/frontend/startup/LogController.h"

// Pauses the level if a tagged player exists when the panel is enabled, and on OK swaps itself for
// the panel received through set_prev_panel. The store enables this panel before it sends that
// message, so OnEnable must not rely on prev_panel.
void nec_selection::Reflect(ClassBuilder<nec_selection>& c) {
    c.Field("prev_panel", &nec_selection::prev_panel);
    c.Field("is_game_play", &nec_selection::is_game_play);
    c.Op("set_prev_panel", &nec_selection::set_prev_panel);
    c.Op("ok_pressed", &nec_selection::ok_pressed);
}

void nec_selection::OnEnable() {
    if (LogController::can_show_logs) Log::Info("Enter");
    // Worked out afresh at each enabling, so a value set in the scene does not last.
    is_game_play = GameObject::FindWithTag("Player") != nullptr;
    if (!is_game_play) return;
    if (LogController::can_show_logs) Log::Info("Enter 1");
    Time::setTimeScale(0);
}

// The time scale stays: a store behind this panel keeps the level paused.
void nec_selection::ok_pressed() {
    if (Camera* cam = Camera::main()) cam->gameObject()->SendMessage("Click", SendMessageOptions::DontRequireReceiver);
    if (prev_panel) prev_panel->SetActive(true);
    gameObject()->SetActive(false);
}
