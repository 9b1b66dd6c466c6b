/*
 * Switches the listed objects off on enable and again each LateUpdate, but records only the first
 * batch, which OnDisable switches back on.
 */
#include "game/combat/hud/HideWhileShown.h"

void HideWhileShown::Reflect(ClassBuilder<HideWhileShown>& c) { c.Field("hidden", &HideWhileShown::hidden); }

void HideWhileShown::HideShowing(bool remember) {
    for (const Ref<GameObject>& go : hidden) {
        // Pieces already off are not recorded, so OnDisable leaves them alone.
        if (!go || !go->activeSelf()) continue;
        go->SetActive(false);
        if (remember) restore_.push_back(go);
    }
}

void HideWhileShown::OnEnable() {
    restore_.clear();
    HideShowing(true);
}

void HideWhileShown::LateUpdate() { HideShowing(false); }

void HideWhileShown::OnDisable() {
    for (const Ref<GameObject>& go : restore_)
        if (go) go->SetActive(true);
    restore_.clear();
}
