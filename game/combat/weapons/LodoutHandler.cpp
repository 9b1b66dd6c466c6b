// The team-deathmatch load-out chooser: shows the stored choice, then equips it when it closes.
#include "game/combat/weapons/LodoutHandler.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/frontend/startup/PrefKeys.h"

// Opening clears PlayerCanGetDamage, shows the stored load-out and starts the closing timer. Each
// pick goes to PlayerPrefs at once, and closing reads it back from there, so running out of time
// equips the last pick just as closing by hand does.
void LodoutHandler::Reflect(ClassBuilder<LodoutHandler>& c) {
    c.Field("PlayerCanGetDamage", &LodoutHandler::PlayerCanGetDamage);
    c.Field("TimerForLoadOut", &LodoutHandler::TimerForLoadOut);
    c.Field("PanelsOfLoadOut", &LodoutHandler::PanelsOfLoadOut);
    c.Field("LoadOutButtons", &LodoutHandler::LoadOutButtons);
    c.Field("InGameGuiScript", &LodoutHandler::InGameGuiScript);
    c.Field("SelectedImage", &LodoutHandler::SelectedImage);
    c.Field("DeSelectedImage", &LodoutHandler::DeSelectedImage);
    c.Field("PlayerWeaponScript", &LodoutHandler::PlayerWeaponScript);
    c.Op("OnLoadOutsPanels", &LodoutHandler::OnLoadOutsPanels);
    c.Op("OFFLoadOut", &LodoutHandler::OFFLoadOut);
}

void LodoutHandler::OnEnable() {
    PlayerCanGetDamage = false;
    int stored = PlayerPrefs::GetInt(prefkeys::kSelectedLoadOut, 0);
    // A stored choice the panel no longer offers falls back to the first load-out.
    if (!PanelsOfLoadOut.empty() && (stored < 0 || stored >= static_cast<int>(PanelsOfLoadOut.size()))) stored = 0;
    // Runs the same path as a pick, so a corrected index is saved too: with 3 panels, a stored 5
    // becomes 0 in PlayerPrefs.
    OnLoadOutsPanels(stored);
    Invoke("OFFLoadOut", TimerForLoadOut);
}

void LodoutHandler::OnLoadOutsPanels(int PrNum) {
    for (const Ref<GameObject>& panel : PanelsOfLoadOut)
        if (panel) panel->SetActive(false);
    auto look = [](const Ref<GameObject>& button, const std::shared_ptr<Sprite>& sprite) {
        if (!button) return;
        if (auto* image = button->GetComponent<Image>()) {
            image->sprite = sprite;
            if (sprite) image->SetNativeSize();
        }
    };
    // Every button is reset before one is marked, so the previous pick never stays highlighted.
    for (const Ref<GameObject>& button : LoadOutButtons) look(button, DeSelectedImage);
    PlayerPrefs::SetInt(prefkeys::kSelectedLoadOut, PrNum);
    if (PrNum >= 0 && PrNum < static_cast<int>(PanelsOfLoadOut.size()) && PanelsOfLoadOut[static_cast<size_t>(PrNum)])
        PanelsOfLoadOut[static_cast<size_t>(PrNum)]->SetActive(true);
    if (PrNum >= 0 && PrNum < static_cast<int>(LoadOutButtons.size()))
        look(LoadOutButtons[static_cast<size_t>(PrNum)], SelectedImage);
    if (InGameGuiScript) InGameGuiScript->UpdateLoadOutGui();
}

void LodoutHandler::OFFLoadOut() {
    CancelInvoke("OFFLoadOut"); // the Ready button closes it before its time
    PlayerCanGetDamage = true;
    // Load-outs count from 0 but the weapon buttons are pressed from 1: load-out 2 presses button
    // 3.
    if (PlayerWeaponScript)
        PlayerWeaponScript->WeaponButtonPressed(PlayerPrefs::GetInt(prefkeys::kSelectedLoadOut, 0) + 1);
    // Switching the object off lets the next activation run OnEnable again, which restarts the
    // choice and its timer.
    gameObject()->SetActive(false);
}
