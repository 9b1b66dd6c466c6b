// The level's HUD controller: the end of a level (coins, progress, end panels, rate prompt, rewards).
#include "game/mission/voice/interactive_sound_player.h"
#include "game/mission/hud/InGameGUI.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/mission/hud/HudPanels.h"
#include "game/mission/hud/LevelScore.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>
#include <string>

using hudpanels::SetActive;
using hudpanels::SetText;

namespace {
// Seconds between the stored result and the panels, leaving time for the voice after a win and for
// the death effect after a mission loss.
constexpr float kMissionWinWait = 0.5f;
constexpr float kTeamBoardWait = 2.75f;
constexpr float kFailPanelWait = 2.2f;
constexpr int kShareCoins = 100;
} // namespace

// Only the first result counts: a loss reported after a win returns at the flag, so the coroutine
// that pays the coins is started once.
void InGameGUI::game_is_ended(bool status) {
    if (is_game_ended) return;
    is_game_ended = true;
    game_status = status;
    interactive_sound_player::Announce(status ? "play_success" : "play_fail");
    Log::Info("level", status ? "level won" : "level lost");
    StartCoroutine(calculate_scores(), "calculate_scores");
}

// Runs in a fixed order: silence the HUD, copy the counters, work out the coins, store a win, then
// wait and show panels. A win is stored before the first wait, so leaving the scene during the
// pause does not lose it.
Routine InGameGUI::calculate_scores() {
    // The first-play tutorials end with the first finished level, won or lost.
    PlayerPrefs::SetInt(prefkeys::kCombinedGameplayTut, 1);
    PlayerPrefs::SetInt(prefkeys::kTutFirstLevel, 1);
    PlayerPrefs::SetInt(prefkeys::kTutSecondLevel, 1);

    if (AutoSHootScript) AutoSHootScript->IsAutoShootAllowed = false;
    SetActive(GamePlayCanvas, false);
    SetActive(GamePLayUiCanvas, false);

    head_shot_count = GameManager::head_shot_count;
    soldier_killed = GameManager::soldier_killed;
    infantry_units_killed = GameManager::humvee_destroyed;
    heli_destroyed = GameManager::heli_destroyed;

    // The upper bound is exclusive, hence the + 1: r is 20 to 24.
    const int r = Random::Range(levelscore::kSoldierCoinsMin, levelscore::kSoldierCoinsMax + 1);
    // With 3 head shots, 1 humvee, 10 soldiers, no helicopter and r = 22 this gives 15 + 5 + 220 =
    // 240.
    total_coins = levelscore::LevelCoins(head_shot_count, infantry_units_killed, soldier_killed, heli_destroyed, r);
    SetText(game_end_head_shot_count, head_shot_count);
    // Must read the unlocked level before StoreWin raises it. Winning level 4 with 4 unlocked adds
    // 5 * 4 + 20 = 40; read afterwards the value would be 5 and the bonus 0.
    total_coins += levelscore::FirstClearBonus(level_no, PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 0));

    const bool team = GameManager::ModeNum != 0;
    if (game_status) {
        // The bonus is doubled too: (240 + 40) * 2 = 560. This one figure goes to the wallet and
        // later to the success panel.
        total_coins *= 2;
        levelscore::StoreWin(level_no, total_coins);

        SetActive(pause_panel, false);
        SetActive(scrath_panel, false);
        if (!team) {
            SetActive(medkit, false);
            SetActive(Weapons, false);
            if (StarterScript) SetActive(StarterScript->FpsPlayer, false);
            SetActive(TdmSuccessPanel, false);
            if (!GoodJobClip.empty()) PlayVoice(GoodJobClip[Random::Range(0, int(GoodJobClip.size()))]);
            co_await WaitForSeconds(kMissionWinWait);
        } else {
            OffAllEnemies();
            PlayVoice(VictoryClip);
            StopMatchShooting();
            co_await WaitForSeconds(kTeamBoardWait);
            FillScoreBoard(true);
        }
        ShowSuccessPanel();
        co_return;
    }

    // A loss stores nothing.
    OffAllEnemies();
    SetActive(pause_panel, false);
    SetActive(scrath_panel, false);
    if (!team) {
        SetActive(death_effect, true);
        SetActive(Cross_hair, false);
        // The method is found by its name, so renaming failed_panel means changing this string as
        // well.
        Invoke("failed_panel", kFailPanelWait);
        co_return;
    }
    StopMatchShooting();
    co_await WaitForSeconds(kTeamBoardWait);
    FillScoreBoard(false);
    // A lost team match ends on this panel too, with the defeat titles set by FillScoreBoard.
    // ShowSuccessPanel is bypassed, so no coin total is written and no rate prompt opens.
    SetActive(level_success_panel, true);
}

void InGameGUI::PlayVoice(const std::shared_ptr<AudioClip>& clip) {
    if (VocalAudioSource && clip) VocalAudioSource->PlayOneShot(clip);
}

void InGameGUI::StopMatchShooting() {
    if (GameManager* match = GetComponent<GameManager>()) match->GameEndedStopShooting = true;
}

// Fills the board while level_success_panel is still off; the caller switches that on afterwards.
// The mission branch does the reverse with TdmSuccessPanel.
void InGameGUI::FillScoreBoard(bool won) {
    if (StarterScript) SetActive(StarterScript->FpsPlayer, false);
    SetActive(CompaignSuccessPanel, false);

    // Part of the spread is random. With 10 kills, a target of 30 and 9 deaths, 20 kills are left
    // to share: rows 1 to 3 could be 8, 5 and 7, and rows 4 to 7 are 4, 2, 1 and 2.
    const levelscore::TeamBoard board = levelscore::SpreadTeamScores(GameManager::SoldiersKilledByPlayerTDM,
                                                                     GameManager::EnemiesTdm,
                                                                     GameManager::player_killed);
    // The player's side, rows 0 to 3, appears on the cards as well as on the board. A short text
    // list leaves rows out and logs a warning instead of reading past its end.
    for (size_t i = 0; i < board.rows.size(); ++i) {
        if (i < TextsForFillingUp.size()) SetText(TextsForFillingUp[i], board.rows[i]);
        if (i < 4 && i < CharShowTexts.size()) SetText(CharShowTexts[i], board.rows[i]);
    }
    if (TextsForFillingUp.size() < board.rows.size() || CharShowTexts.size() < 4)
        Log::Warning("InGameGUI: the team score board needs 8 row texts and 4 card texts (has ",
                     TextsForFillingUp.size(), " and ", CharShowTexts.size(), ")");

    SetActive(VictoryTextOnCharShowPanel, won);
    SetActive(VictoryTextOnVictoryPanelAfterCharShow, won);
    SetActive(DefeatTextOnCharShowPanel, !won);
    SetActive(DefeatTextOnVictoryPanelAfterCharShow, !won);
    SetActive(TdmSuccessPanel, true);
    SetActive(VictoryPanelAfterCharShow, false);
    SetActive(CharShowPanel, true);
    // Each side's text shows the other's losses: PlayerDeaths gets the enemy soldiers killed,
    // EnemyDeaths the deaths on the player's side.
    SetText(PlayerDeaths, soldier_killed);
    SetText(EnemyDeaths, GameManager::player_killed);
}

void InGameGUI::ShowSuccessPanel() {
    SetActive(level_success_panel, true);
    SetText(game_end_total_coins, total_coins);
    SetText(game_end_enimies_killed_count, GameManager::soldier_killed);
    SetText(game_end_head_shot_count, GameManager::head_shot_count);
    if (GameManager::level_no >= 3) oprn_rate_check();
}

// Invoked by calculate_scores after the death effect has had its time. Until then the enemies are
// only disabled by OffAllEnemies; here their objects are switched off whole.
void InGameGUI::failed_panel() {
    failedOffAllEnemies();
    SetActive(death_effect, false);
    SetActive(level_fail_panel, true);
}

// Stops the enemies from acting but leaves their objects active. Either component may be absent on
// a tagged object.
void InGameGUI::OffAllEnemies() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Flesh")) {
        if (AI* ai = go->GetComponent<AI>()) {
            ai->IsAllowToAttack = false;
            ai->enabled = false;
        }
        if (NPCAttack* attack = go->GetComponent<NPCAttack>()) attack->enabled = false;
    }
}

void InGameGUI::failedOffAllEnemies() {
    for (GameObject* go : GameObject::FindGameObjectsWithTag("Flesh")) go->SetActive(false);
}

void InGameGUI::ContinuePressed() {
    SetActive(CharShowPanel, false);
    SetActive(VictoryPanelAfterCharShow, true);
    hudpanels::Sound("Click");
}

// A stored -1 means the question is still to be asked, 1 that the player agreed. 0, which is also
// the result when nothing is stored, shows nothing.
void InGameGUI::oprn_rate_check() {
    switch (PlayerPrefs::GetInt(prefkeys::kYesNoRateUs, 0)) {
    case -1:
        SetActive(want_to_rate, true);
        break;
    case 1:
        check_is_rate_avail();
        break;
    default:
        break;
    }
}

// Until the rate button has been pressed, the panel opens on level 1 and on multiples of 3, such
// as 3, 6 and 9. Otherwise both the rate and the share panel are closed.
void InGameGUI::check_is_rate_avail() {
    const int level = GameManager::level_no;
    if (PlayerPrefs::GetInt(prefkeys::kRateUsPressed, 0) == 0 && (level == 1 || level % 3 == 0)) {
        SetActive(rate_us_panel, true);
    } else {
        SetActive(rate_us_panel, false);
        SetActive(share_us_panel, false);
    }
}

void InGameGUI::success_effect_completed() {
    if (GameManager::level_no > 3) oprn_rate_check();
}

// 0 is no and 1 is yes; other values just click. A yes on level 4 is remembered, but the rate
// panel waits for level 6.
void InGameGUI::yes_or_no(int temp) {
    if (temp == 0) {
        SetActive(want_to_rate, false);
        PlayerPrefs::SetInt(prefkeys::kYesNoRateUs, 0);
        hudpanels::RefreshRateButton();
    } else if (temp == 1) {
        SetActive(want_to_rate, false);
        PlayerPrefs::SetInt(prefkeys::kYesNoRateUs, 1);
        check_is_rate_avail();
    }
    hudpanels::Sound("Click");
}

void InGameGUI::rate_us_pressed() {
    hudpanels::OpenRateLink();
    PlayerPrefs::SetInt(prefkeys::kRateUsPressed, 1);
    hudpanels::Sound("Click");
}

// After a win worth 560, already in the wallet, this adds another 560 and the panel shows 1120,
// the sum of both payments.
void InGameGUI::reward_video_add_coins() {
    // The wallet gets the figure shown, then the panel shows it doubled.
    PlayerPrefs::SetInt(prefkeys::kTotalCoins, PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0) + total_coins);
    PlayerPrefs::Save();
    SetActive(doubled_panel, true);
    total_coins *= 2;
    SetText(double_coins_text, total_coins);
    SetText(game_end_total_coins, total_coins);
}

void InGameGUI::share_game() {
    hudpanels::ShareGame();
    PlayerPrefs::SetInt(prefkeys::kTotalCoins, PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0) + kShareCoins);
    PlayerPrefs::Save();
    // Raised with the wallet so that the panel matches what was paid: 560 becomes 660, and a
    // reward video watched afterwards adds 660.
    total_coins += kShareCoins;
    SetText(game_end_total_coins, total_coins);
    hudpanels::Sound("Click");
    SetActive(share_us_panel, false);
    SetActive(share_added_coins, true);
    hudpanels::Sound("Click");
}

// Shares without the coins that share_game pays.
void InGameGUI::simple_share() {
    hudpanels::ShareGame();
    hudpanels::Sound("Click");
}

void InGameGUI::share_close_btn() {
    SetActive(share_us_panel, false);
    hudpanels::Sound("Click");
}

void InGameGUI::ok_pressed_doubled() {
    SetActive(doubled_panel, false);
    hudpanels::Sound("Click");
}

void InGameGUI::ok_pressed_share_added_coins() {
    SetActive(share_us_panel, false);
    SetActive(share_added_coins, false);
    hudpanels::Sound("Click");
}

void InGameGUI::open_more_games() { hudpanels::OpenMoreGamesLink(); }
