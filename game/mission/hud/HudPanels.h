// Small helpers of the level HUD: switching panels and labels that may be missing from a scene,
// the UI sounds, the scene loader's messages and the outward links.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Text;

namespace hudpanels {

void SetActive(const Ref<GameObject>& panel, bool active);
void SetText(const Ref<Text>& label, int value);
// A UI sound message to the main camera's sound bus.
void Sound(const char* message, bool requireReceiver = false);
// Shows the loading panel and hands it a scene change: "start_loading" with a scene name, or
// "start_loading_loaded" (reload this scene) when `scene` is empty.
void LoadThroughPanel(const Ref<GameObject>& loadingPanel, const std::string& scene);
// Opens the store panel and tells it which panel to show again when it closes.
void OpenPanelOver(const Ref<GameObject>& panel, const Ref<GameObject>& returnTo);

void OpenRateLink();
void OpenMoreGamesLink();
// The share sheet of the scene's share component.
void ShareGame();
// Refreshes the scene's first rate/more-games button after the rate answer.
void RefreshRateButton();

} // namespace hudpanels
