// The level's HUD controller: the in-level buttons, counters and badge.
#include "game/mission/voice/interactive_sound_player.h"
#include "game/mission/hud/InGameGUI.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/store/show_values.h"
#include "game/frontend/store/store_selection.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/HudPanels.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/powers/store_item_controller.h"
#include "game/frontend/startup/PrefKeys.h"

using hudpanels::SetActive;
using hudpanels::SetText;

namespace {
constexpr float kHeadShotShown = 3.0f;
constexpr float kHeadShotVoiceGap = 4.0f; // game seconds between two spoken head shots
// Levels reached by Next before it goes back to the menu.
constexpr int kLastLevelOfScene = 4;
constexpr int kMedKitPage = 0;
constexpr int kAirStrikePage = 1;
} // namespace

// The voice comes before the image check, so a head shot is announced even when no badge is set.
void InGameGUI::PlayHeadShot() {
    interactive_sound_player::Announce("play_head_shot", {}, kHeadShotVoiceGap);
    if (!HeadShotImage) return;
    // Off and on again so the badge's animation restarts.
    GameObject* badge = HeadShotImage->gameObject();
    badge->SetActive(false);
    HeadShotImage->enabled = true;
    badge->SetActive(true);
    Invoke("OffHeadShot", kHeadShotShown);
}

void InGameGUI::OffHeadShot() {
    if (HeadShotImage) HeadShotImage->gameObject()->SetActive(false);
}

void InGameGUI::UpdateDeathCounts() {
    SetText(PlayerDeathsCount, GameManager::soldier_killed);
    SetText(EnemyDeathCount, GameManager::player_killed);
}

// Keeps the counts that air_strike_pressed and medi_kit_pressed test. Those methods do not lower
// them, so a used item shows once new values arrive here. The shield count is kept without a text.
void InGameGUI::set_items_gui_values(int air_strike_value, int medic_pack_value, int shield_count_value) {
    total_air_strikes = air_strike_value;
    total_medic_packs = medic_pack_value;
    total_shields = shield_count_value;
    SetText(air_strike_count, total_air_strikes);
    SetText(medi_kit_count, total_medic_packs);
}

// Switches all buttons off first so that at most one is left on. A stored index outside the list
// leaves none on and logs a warning.
void InGameGUI::UpdateLoadOutGui() {
    for (const Ref<GameObject>& button : WeaponButtons) SetActive(button, false);
    const int chosen = PlayerPrefs::GetInt(prefkeys::kSelectedLoadOut, 0);
    if (chosen >= 0 && chosen < int(WeaponButtons.size()))
        SetActive(WeaponButtons[chosen], true);
    else
        Log::Warning("InGameGUI: load-out ", chosen, " has no weapon button (", WeaponButtons.size(), " buttons)");
}

// Auto-shoot is blocked without touching Active or the stored preference, which lets
// resume_pressed restore the player's choice.
void InGameGUI::paused_btn_pressed() {
    if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = false;
    SetActive(GamePlayCanvas, false);
    SetActive(GamePLayUiCanvas, false);
    if (WaveSystem) WaveSystem->StopAllEnemies();
    SetActive(pause_panel, true);
    // The scale is global, so resume, restart, home and next each begin by setting it back to 1.
    Time::setTimeScale(0);
    hudpanels::Sound("PlayPauseClick");
}

void InGameGUI::resume_pressed() {
    Time::setTimeScale(1);
    SetActive(pause_panel, false);
    if (WaveSystem) WaveSystem->StartAllEnemies();
    // Takes the toggle's state rather than true: a player who had auto-shoot off gets it back off.
    if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = Active;
    SetActive(GamePlayCanvas, true);
    SetActive(GamePLayUiCanvas, true);
    hudpanels::Sound("Click");
}

void InGameGUI::restart_btn_pressed() {
    Time::setTimeScale(1);
    hudpanels::LoadThroughPanel(loading_obj, "");
    hudpanels::Sound("Click");
}

void InGameGUI::home_btn_pressed() {
    Time::setTimeScale(1);
    hudpanels::LoadThroughPanel(loading_obj, "main_menu");
    hudpanels::Sound("Click");
}

// The new number goes into the static GameManager::level_no, which the next scene's HUD reads at
// its start. From level 3 it becomes 4 and scene "1" loads; from level 4 it becomes 5 and the menu
// loads.
void InGameGUI::next_button_pressed() {
    Time::setTimeScale(1);
    level_no = level_no + 1;
    GameManager::level_no = level_no;
    GameManager1::make_weapon_selection = true;
    hudpanels::LoadThroughPanel(loading_obj, GameManager::level_no <= kLastLevelOfScene ? "1" : "main_menu");
    hudpanels::Sound("Click");
}

// Only the icon depends on the state; the fire button is shown with auto-shoot on or off.
void InGameGUI::ShowAutoShoot(bool on) {
    if (AutoShootImage) AutoShootImage->sprite = on ? OnAutoShootSprite : OffAutoShootSprite;
    SetActive(FireButton, true);
}

// Script, preference and icon must change together. Active flips even without the script, so the
// button still works as a toggle.
void InGameGUI::AutoShootButtonPressed() {
    if (Active) {
        if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = false;
        PlayerPrefs::SetInt(prefkeys::kAutoShoot, 0);
    } else {
        PlayerPrefs::SetInt(prefkeys::kAutoShoot, 1);
        if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = true;
    }
    Active = !Active;
    ShowAutoShoot(Active);
    hudpanels::Sound("Click");
}

// The page is set before the panel opens, so the choice is in place when the store appears.
void InGameGUI::OpenStoreOn(int page) {
    if (store_panel)
        if (store_selection* store = store_panel->GetComponent<store_selection>()) store->active_panel_no = page;
    hudpanels::OpenPanelOver(store_panel, ingame_penel);
}

// The stock is tested before the running strike: with none left a press opens the store, even
// while the last strike is under way.
void InGameGUI::air_strike_pressed() {
    if (total_air_strikes <= 0) {
        OpenStoreOn(kAirStrikePage);
        return;
    }
    // One strike at a time: the director clears the flag once the strike has done its work.
    if (AirStrikePressed) return;
    AirStrikePressed = true;
    SetActive(AirStrikeEnvImpact, true);
    if (store_controller)
        store_controller->bombard_enemies();
    else
        Log::Warning("InGameGUI: no store_item_controller in the scene to call the air strike");
    hudpanels::Sound("play_request_air_strike");
}

void InGameGUI::medi_kit_pressed() {
    if (total_medic_packs > 0) {
        if (store_controller)
            store_controller->use_medic_kit();
        else
            Log::Warning("InGameGUI: no store_item_controller in the scene to use the med kit");
        return;
    }
    OpenStoreOn(kMedKitPage);
}

// Reached from the fail panel, so the store is told to return there and not to ingame_penel as in
// OpenStoreOn.
void InGameGUI::buy_button_pressed() {
    hudpanels::OpenPanelOver(store_panel, level_fail_panel);
    SetActive(level_fail_panel, false);
    hudpanels::Sound("play_click_sound");
}

// Leads back to the store, not to the level; the shown values are refreshed last, with the store
// panel already active.
void InGameGUI::close_reward_panel() {
    SetActive(reward_panel, false);
    if (not_enough_panel && not_enough_panel->activeSelf()) not_enough_panel->SetActive(false);
    SetActive(store_panel, true);
    hudpanels::Sound("Click", true);
    show_values::ShowAll();
}

void InGameGUI::coins_add_pressed() { SetActive(not_enough_panel, true); }

void InGameGUI::GiftOkPressed(GameObject* obj) {
    if (obj) obj->SetActive(false);
    hudpanels::Sound("Click");
}

// Writes the kill count to the HUD and the end panel at once, so both show the same figure.
void InGameGUI::update_soldier_killed() {
    SetText(enemies_killed_count, GameManager::soldier_killed);
    SetText(game_end_enimies_killed_count, GameManager::soldier_killed);
}

void InGameGUI::refresh_values() {
    if (store_controller) store_controller->calculate_variable_values();
}

// Reloads the running scene directly, without the loading panel that restart_btn_pressed goes
// through.
void InGameGUI::start_play() {
    Time::setTimeScale(1);
    SceneManager::LoadScene(SceneManager::GetActiveScene().name());
}
