// The level's HUD controller: registration and the component's own start-up.
#include "game/mission/hud/InGameGUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/combat/hud/RadarHandler.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/HudPanels.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/powers/store_item_controller.h"
#include "game/mission/start/game_starter.h"
#include "game/frontend/startup/PrefKeys.h"

// Binds the HUD controller's fields and operations to text names and brings the component to its
// starting state. Awake settles the auto-shoot choice first, then hands the same value to the
// shooting script and the button, sets up the screen and finds the radar. Start hides the
// air-strike effect, takes over the level number and looks up the store controller. Radar,
// store_controller, level_no and Active are not bound to names: they are filled in by this
// start-up code, so they can't be set through the registered fields.
void InGameGUI::Reflect(ClassBuilder<InGameGUI>& c) {
    c.Field("medkit", &InGameGUI::medkit);
    c.Field("pause_panel", &InGameGUI::pause_panel);
    c.Field("scrath_panel", &InGameGUI::scrath_panel);
    c.Field("level_success_panel", &InGameGUI::level_success_panel);
    c.Field("level_fail_panel", &InGameGUI::level_fail_panel);
    c.Field("rate_us_panel", &InGameGUI::rate_us_panel);
    c.Field("want_to_rate", &InGameGUI::want_to_rate);
    c.Field("share_us_panel", &InGameGUI::share_us_panel);
    c.Field("share_added_coins", &InGameGUI::share_added_coins);
    c.Field("doubled_panel", &InGameGUI::doubled_panel);
    c.Field("double_coins_text", &InGameGUI::double_coins_text);
    c.Field("game_end_total_coins", &InGameGUI::game_end_total_coins);
    c.Field("game_end_enimies_killed_count", &InGameGUI::game_end_enimies_killed_count);
    c.Field("game_end_head_shot_count", &InGameGUI::game_end_head_shot_count);
    c.Field("death_effect", &InGameGUI::death_effect);
    c.Field("Cross_hair", &InGameGUI::Cross_hair);
    c.Field("Weapons", &InGameGUI::Weapons);
    c.Field("StarterScript", &InGameGUI::StarterScript);
    c.Field("TdmSuccessPanel", &InGameGUI::TdmSuccessPanel);
    c.Field("CompaignSuccessPanel", &InGameGUI::CompaignSuccessPanel);
    c.Field("TextsForFillingUp", &InGameGUI::TextsForFillingUp);
    c.Field("CharShowTexts", &InGameGUI::CharShowTexts);
    c.Field("CharShowPanel", &InGameGUI::CharShowPanel);
    c.Field("VictoryPanelAfterCharShow", &InGameGUI::VictoryPanelAfterCharShow);
    c.Field("VictoryTextOnCharShowPanel", &InGameGUI::VictoryTextOnCharShowPanel);
    c.Field("DefeatTextOnCharShowPanel", &InGameGUI::DefeatTextOnCharShowPanel);
    c.Field("VictoryTextOnVictoryPanelAfterCharShow", &InGameGUI::VictoryTextOnVictoryPanelAfterCharShow);
    c.Field("DefeatTextOnVictoryPanelAfterCharShow", &InGameGUI::DefeatTextOnVictoryPanelAfterCharShow);
    c.Field("PlayerDeaths", &InGameGUI::PlayerDeaths);
    c.Field("EnemyDeaths", &InGameGUI::EnemyDeaths);
    c.Field("VocalAudioSource", &InGameGUI::VocalAudioSource);
    c.Field("VictoryClip", &InGameGUI::VictoryClip);
    c.Field("GoodJobClip", &InGameGUI::GoodJobClip);
    c.Field("GamePlayCanvas", &InGameGUI::GamePlayCanvas);
    c.Field("GamePLayUiCanvas", &InGameGUI::GamePLayUiCanvas);
    // May be left empty in a scene; Awake tests it before handing over the auto-shoot setting.
    c.Field("AutoSHootScript", &InGameGUI::AutoSHootScript);

    c.Field("AirStrikeEnvImpact", &InGameGUI::AirStrikeEnvImpact);
    c.Field("HeadShotImage", &InGameGUI::HeadShotImage);
    c.Field("PlayerDeathsCount", &InGameGUI::PlayerDeathsCount);
    c.Field("EnemyDeathCount", &InGameGUI::EnemyDeathCount);
    c.Field("loading_obj", &InGameGUI::loading_obj);
    c.Field("store_panel", &InGameGUI::store_panel);
    c.Field("ingame_penel", &InGameGUI::ingame_penel);
    c.Field("air_strike_count", &InGameGUI::air_strike_count);
    c.Field("medi_kit_count", &InGameGUI::medi_kit_count);
    c.Field("enemies_killed_count", &InGameGUI::enemies_killed_count);
    c.Field("reward_panel", &InGameGUI::reward_panel);
    c.Field("not_enough_panel", &InGameGUI::not_enough_panel);
    c.Field("OffAutoShootSprite", &InGameGUI::OffAutoShootSprite);
    c.Field("OnAutoShootSprite", &InGameGUI::OnAutoShootSprite);
    c.Field("AutoShootImage", &InGameGUI::AutoShootImage);
    c.Field("FireButton", &InGameGUI::FireButton);
    c.Field("WaveSystem", &InGameGUI::WaveSystem);
    c.Field("WeaponButtons", &InGameGUI::WeaponButtons);

    // The strings are what a sender by name has to match, as "change_health" does between tester
    // and the health bar. Renaming a method while keeping its string leaves such senders working;
    // changing the string cuts them off, and the compiler doesn't notice.
    c.Op("game_is_ended", &InGameGUI::game_is_ended);
    c.Op("calculate_scores", &InGameGUI::calculate_scores);
    c.Op("failed_panel", &InGameGUI::failed_panel);
    c.Op("OffAllEnemies", &InGameGUI::OffAllEnemies);
    c.Op("failedOffAllEnemies", &InGameGUI::failedOffAllEnemies);
    c.Op("ContinuePressed", &InGameGUI::ContinuePressed);
    c.Op("oprn_rate_check", &InGameGUI::oprn_rate_check);
    c.Op("check_is_rate_avail", &InGameGUI::check_is_rate_avail);
    c.Op("yes_or_no", &InGameGUI::yes_or_no);
    c.Op("rate_us_pressed", &InGameGUI::rate_us_pressed);
    c.Op("success_effect_completed", &InGameGUI::success_effect_completed);
    c.Op("reward_video_add_coins", &InGameGUI::reward_video_add_coins);
    c.Op("share_game", &InGameGUI::share_game);
    c.Op("simple_share", &InGameGUI::simple_share);
    c.Op("share_close_btn", &InGameGUI::share_close_btn);
    c.Op("ok_pressed_doubled", &InGameGUI::ok_pressed_doubled);
    c.Op("ok_pressed_share_added_coins", &InGameGUI::ok_pressed_share_added_coins);
    c.Op("open_more_games", &InGameGUI::open_more_games);

    c.Op("PlayHeadShot", &InGameGUI::PlayHeadShot);
    c.Op("OffHeadShot", &InGameGUI::OffHeadShot);
    c.Op("UpdateDeathCounts", &InGameGUI::UpdateDeathCounts);
    c.Op("UpdateLoadOutGui", &InGameGUI::UpdateLoadOutGui);
    c.Op("paused_btn_pressed", &InGameGUI::paused_btn_pressed);
    c.Op("resume_pressed", &InGameGUI::resume_pressed);
    c.Op("restart_btn_pressed", &InGameGUI::restart_btn_pressed);
    c.Op("home_btn_pressed", &InGameGUI::home_btn_pressed);
    c.Op("next_button_pressed", &InGameGUI::next_button_pressed);
    c.Op("AutoShootButtonPressed", &InGameGUI::AutoShootButtonPressed);
    c.Op("air_strike_pressed", &InGameGUI::air_strike_pressed);
    c.Op("medi_kit_pressed", &InGameGUI::medi_kit_pressed);
    c.Op("buy_button_pressed", &InGameGUI::buy_button_pressed);
    c.Op("close_reward_panel", &InGameGUI::close_reward_panel);
    c.Op("coins_add_pressed", &InGameGUI::coins_add_pressed);
    c.Op("GiftOkPressed", &InGameGUI::GiftOkPressed);
    c.Op("update_soldier_killed", &InGameGUI::update_soldier_killed);
    c.Op("refresh_values", &InGameGUI::refresh_values);
    c.Op("start_play", &InGameGUI::start_play);
}

void InGameGUI::Awake() {
    UpdateDeathCounts();

    // A first run (no stored choice) starts with auto-shoot on and remembers it.
    const bool off = PlayerPrefs::HasKey(prefkeys::kAutoShoot) && PlayerPrefs::GetInt(prefkeys::kAutoShoot, 1) == 0;
    // Three cases come out of the two tests. With no stored key, off is false, 1 is written and
    // auto-shoot is on. A stored 0 makes off true and is left as it is. Any other stored value
    // counts as on and is not rewritten. Writing only when the key is missing keeps a player's own
    // choice from being overwritten at the next level.
    if (!off && !PlayerPrefs::HasKey(prefkeys::kAutoShoot)) PlayerPrefs::SetInt(prefkeys::kAutoShoot, 1);
    Active = !off;
    // The script and the button both take their state from Active, so what the button shows agrees
    // with what the weapon does. Active therefore has to be set before these two steps.
    if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = Active;
    ShowAutoShoot(Active);

    // Keeps the display awake through stretches without a touch. Nothing in this start-up code
    // sets the timeout back, so it stays in force until other code changes it.
    Screen::setSleepTimeout(Screen::NeverSleep);
    Screen::setOrientation(Screen::Orientation::AutoRotation);

    // The radar is reached through the handler on the tagged canvas. If the canvas or the handler
    // is missing, Radar keeps the value it had.
    if (GameObject* hud = GameObject::FindWithTag("HudCanvas"))
        if (RadarHandler* radar = hud->GetComponent<RadarHandler>()) Radar = radar->Radar;
    // No test is needed here, since the helper ignores an empty reference.
    hudpanels::SetActive(Radar, true);
}

// Does the part of the set-up that doesn't touch auto-shoot or the radar; those are finished in
// Awake.
void InGameGUI::Start() {
    // The effect begins hidden even if the scene was saved with it switched on.
    hudpanels::SetActive(AirStrikeEnvImpact, false);
    // Read from a static member, so no GameManager object has to be found in the scene first.
    level_no = GameManager::level_no;
    // The lookup goes by tag and then by component. Without a tagged object store_controller is
    // left untouched, and a tagged object lacking the component yields no controller, so code that
    // uses it must allow for an empty one.
    if (GameObject* items = GameObject::FindWithTag("store_item_controller"))
        store_controller = items->GetComponent<store_item_controller>();
    // The same setting as in Awake, applied again in case something changed the orientation in
    // between.
    Screen::setOrientation(Screen::Orientation::AutoRotation);
    // Runs a second time so that death counts changed since Awake are picked up before play.
    UpdateDeathCounts();
}
