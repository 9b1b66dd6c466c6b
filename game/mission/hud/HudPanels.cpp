// Small helpers of the level HUD.
#include "game/mission/hud/HudPanels.h"

#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/ads/Share.h"
#include "game/ads/links.h"
#include "game/ads/rate_us_check.h"

#include <string>

namespace hudpanels {

void SetActive(const Ref<GameObject>& panel, bool active) {
    if (panel) panel->SetActive(active);
}

void SetText(const Ref<Text>& label, int value) {
    if (label) label->text = std::to_string(value);
}

// With requireReceiver set, a missing camera is logged as an error and the message demands a
// receiver; otherwise both cases are let pass quietly.
void Sound(const char* message, bool requireReceiver) {
    Camera* cam = Camera::main();
    if (!cam) {
        if (requireReceiver) Log::Error("HUD: no main camera to play \"", message, "\"");
        return;
    }
    cam->gameObject()->SendMessage(message, Value{},
                                   requireReceiver ? SendMessageOptions::RequireReceiver
                                                   : SendMessageOptions::DontRequireReceiver);
}

void LoadThroughPanel(const Ref<GameObject>& loadingPanel, const std::string& scene) {
    if (!loadingPanel) {
        // Without the panel the player would be stuck on a paused screen: load directly.
        Log::Warning("HUD: no loading panel; loading ", scene.empty() ? "this scene again" : scene, " directly");
        // LoadScene needs a name, so an empty one is replaced by the active scene's own.
        SceneManager::LoadScene(scene.empty() ? SceneManager::GetActiveScene().name() : scene);
        return;
    }
    // The panel is switched on before the message goes out, so it is already active when told to
    // load.
    loadingPanel->SetActive(true);
    if (scene.empty())
        loadingPanel->SendMessage("start_loading_loaded");
    else
        loadingPanel->SendMessage("start_loading", Value(scene));
}

// Without a panel nothing opens and no message is sent.
void OpenPanelOver(const Ref<GameObject>& panel, const Ref<GameObject>& returnTo) {
    if (!panel) return;
    panel->SetActive(true);
    // Sent after the panel is shown; returnTo is passed on as it is, even when empty.
    panel->SendMessage("set_prev_panel", Value(returnTo));
}

void OpenRateLink() { links::Open(links::rate_us_link); }

void OpenMoreGamesLink() { links::Open(links::more_games_link1); }

// A scene without the component gets a warning in the log, so a press that shares nothing leaves a
// trace.
void ShareGame() {
    if (::Share* share = Object::FindObjectOfType<::Share>())
        share->share_game();
    else
        Log::Warning("HUD: no share component in the scene");
}

// Scenes without such a button are normal here, so nothing is logged for them.
void RefreshRateButton() {
    if (rate_us_check* button = Object::FindObjectOfType<rate_us_check>()) button->Do_Rate_Us_Things();
}

} // namespace hudpanels
