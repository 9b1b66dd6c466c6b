// The end of a level: the coin reward and first-clear bonus, what a win stores (and a loss does
// not), the health raise every sixth win, the end panels and their waits, the team score board,
// the rate prompt and the end-panel rewards.
#include "HudTestSupport.h"

#include "engine/platform/Application.h"
#include "game/ads/links.h"
#include "game/mission/hud/LevelScore.h"

#include <array>
#include <cmath>
#include <numeric>

using hudtest::HudTest;

namespace {

// Seconds to frames on the tests' 60 Hz clock.
int FramesFor(double seconds) { return static_cast<int>(std::lround(seconds * 60.0)); }

// The draw the end sequence makes for the coins per soldier, from the same seed.
int SoldierCoinsFor(uint32_t seed) {
    // This resets the shared generator and then uses up a draw, so a caller must seed again before
    // running the code that should make the same draw.
    Random::InitState(seed);
    // The upper bound is exclusive, hence the + 1 that keeps kSoldierCoinsMax itself a possible
    // draw.
    return Random::Range(levelscore::kSoldierCoinsMin, levelscore::kSoldierCoinsMax + 1);
}

} // namespace

// --------------------------------------------------------------------------- the coin formula

struct CoinCase {
    const char* what;
    int headShots, humvees, soldiers, helis, coinsPerSoldier;
    // The bonus depends on comparing these two: it is paid when level is at least levelsUnlocked,
    // the highest open level.
    int level, levelsUnlocked;
    int expected; // before doubling
};

class LevelCoinsTable : public ::testing::TestWithParam<CoinCase> {};

TEST_P(LevelCoinsTable, CountsKillsAndTheFirstClearBonus) {
    const CoinCase& c = GetParam();
    // The kill coins and the bonus come from separate functions and are added here without
    // doubling. In the vehicle case 5 + 10 + 21 + 30 makes 66, with no bonus because level 2 is
    // below 5.
    const int coins = levelscore::LevelCoins(c.headShots, c.humvees, c.soldiers, c.helis, c.coinsPerSoldier) +
                      levelscore::FirstClearBonus(c.level, c.levelsUnlocked);
    EXPECT_EQ(coins, c.expected) << c.what;
}

// The expected values are written as sums to show their terms. For level 9 with 7 open, three
// soldiers at 22 give 66 and the bonus is 5 x 9 + 20 = 65, so 131 in total.
INSTANTIATE_TEST_SUITE_P(
    InGameGUI, LevelCoinsTable,
    ::testing::Values(
        // 5 per head shot, r per soldier, 5 per humvee, 10 per helicopter; bonus 5 x level + 20.
        CoinCase{"highest open level 7, 2 head shots, 10 soldiers", 2, 0, 10, 0, 20, 7, 7, 10 + 200 + 55},
        CoinCase{"the same at the top draw", 2, 0, 10, 0, 24, 7, 7, 10 + 240 + 55},
        CoinCase{"a level above the highest open still earns the bonus", 0, 0, 3, 0, 22, 9, 7, 66 + 65},
        CoinCase{"a replayed level earns no bonus", 2, 0, 10, 0, 20, 6, 7, 210},
        CoinCase{"nothing stored yet: every level earns the bonus", 0, 0, 0, 0, 20, 1, 0, 25},
        CoinCase{"vehicle terms", 1, 2, 1, 3, 21, 2, 5, 5 + 10 + 21 + 30}),
    [](const ::testing::TestParamInfo<CoinCase>& info) { return "Case" + std::to_string(info.index); });

// ---------------------------------------------------------------------- what a win stores

struct WinCase {
    const char* what;
    int level;
    int levelsUnlocked; // -1: not stored
    int walletBefore;
    int headShots, soldiers;
    // Whether the first-clear bonus is due. It is given by hand rather than worked out from the
    // levels, so the test does not repeat the rule it checks.
    bool bonus;
    // A win adds one to the stored number and does not jump to the level after the one played:
    // winning level 5 with 3 open gives 4.
    int levelsUnlockedAfter;
};

class MissionWinTable : public HudTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(MissionWinTable, StoresTheDoubledCoinsAndOpensOneLevel) {
    const WinCase& c = GetParam();
    // For -1 the key stays absent, which is a different case from a stored 0.
    if (c.levelsUnlocked >= 0) PlayerPrefs::SetInt("levels_unlocked", c.levelsUnlocked);
    PlayerPrefs::SetInt("total_coins", c.walletBefore);
    GameManager::level_no = c.level;
    Build();
    Frames(1);
    GameManager::head_shot_count = c.headShots;
    GameManager::soldier_killed = c.soldiers;

    // The draw is taken first and the generator seeded again, so game_is_ended() gets the same r.
    // This holds as long as the soldier coins are the first random draw it makes; another draw
    // placed before it would break the match.
    const int r = SoldierCoinsFor(41);
    Random::InitState(41);
    gui->game_is_ended(true);

    // The doubling covers the kills and the bonus together. Two head shots, ten soldiers at r = 20
    // and the level 7 bonus give 2 x (10 + 200 + 55) = 530.
    const int expected = 2 * (5 * c.headShots + r * c.soldiers + (c.bonus ? 5 * c.level + 20 : 0));
    EXPECT_EQ(gui->total_coins, expected) << c.what;
    // Stored before the panel shows, so a kill of the process on the panel loses nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", -1), c.walletBefore + expected) << c.what;
    // A value that reads back correctly could still be waiting to be written, so this checks that
    // the win also saved the preferences.
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0) << "the reward is committed at once";
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked", -1), c.levelsUnlockedAfter) << c.what;
    // With no key stored, the win count starts from 1, so the first win leaves 2.
    EXPECT_EQ(PlayerPrefs::GetInt("RunningLevel", -1), 2) << c.what;
    for (const char* key : {"CombinedGameplayTut", "TutFirstLevel", "TutSecondLevel"})
        EXPECT_TRUE(PlayerPrefs::HasKey(key)) << key;
}

// The second case replays level 7 with 8 open: no bonus, and the number of open levels stays at 8.
// The fourth wins level 6 with nothing stored and must open 1, not 7.
INSTANTIATE_TEST_SUITE_P(
    InGameGUI, MissionWinTable,
    ::testing::Values(WinCase{"highest open level 7", 7, 7, 0, 2, 10, true, 8},
                      WinCase{"level 7 again once 8 is open", 7, 8, 500, 2, 10, false, 8},
                      WinCase{"first level, nothing stored", 1, -1, 0, 0, 4, true, 1},
                      WinCase{"nothing stored, a later level still opens one", 6, -1, 0, 0, 4, true, 1},
                      WinCase{"a level above the highest open opens one more", 5, 3, 40, 1, 6, true, 4}),
    [](const ::testing::TestParamInfo<WinCase>& info) { return "Case" + std::to_string(info.index); });

// No seed is set here, so the limits must hold for any draw. Coins per soldier run from 20 to 24:
// 2 x (10 + 200 + 55) = 530 and 2 x (10 + 240 + 55) = 610. The result is even because the whole
// sum is doubled.
TEST_F(HudTest, MissionWinOnHighestLevelSevenEarnsBetween530And610) {
    PlayerPrefs::SetInt("levels_unlocked", 7);
    GameManager::level_no = 7;
    Build();
    Frames(1);
    GameManager::head_shot_count = 2;
    GameManager::soldier_killed = 10;
    gui->game_is_ended(true);
    EXPECT_GE(gui->total_coins, 530);
    EXPECT_LE(gui->total_coins, 610);
    EXPECT_EQ(gui->total_coins % 2, 0);
}

TEST_F(HudTest, LostMissionStoresNothingAndShowsTheFailPanelLater) {
    // The level played is the highest open one, so a loss wrongly handled as a win would change
    // both stored numbers.
    PlayerPrefs::SetInt("levels_unlocked", 4);
    PlayerPrefs::SetInt("total_coins", 70);
    GameManager::level_no = 4;
    Build();
    Frames(1);
    GameManager::soldier_killed = 9;
    GameManager::head_shot_count = 3;
    // Switched on by hand, so the check below proves that the end of the level turns it off.
    autoShoot->IsAutoShootAllowed = true;

    gui->game_is_ended(false);
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", -1), 70);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked", -1), 4);
    // A loss must not move the win count, or it would bring the next health raise closer.
    EXPECT_FALSE(PlayerPrefs::HasKey("RunningLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerArmour"));
    EXPECT_TRUE(PlayerPrefs::HasKey("CombinedGameplayTut")) << "the tutorials end with any finished level";
    EXPECT_FALSE(autoShoot->IsAutoShootAllowed);
    EXPECT_FALSE(Shown("GamePlayCanvas"));
    EXPECT_FALSE(Shown("GamePLayUiCanvas"));
    EXPECT_TRUE(Shown("death_effect")) << "the death effect shows at once";
    EXPECT_FALSE(Shown("Cross_hair"));

    // The two waits bracket the delay: 126 frames (2.1 s) must be too early and 138 frames (2.3 s)
    // late enough. Changing the delay in the HUD means moving both.
    Frames(FramesFor(2.1));
    EXPECT_FALSE(Shown("level_fail_panel"));
    Frames(FramesFor(0.2));
    EXPECT_TRUE(Shown("level_fail_panel"));
    EXPECT_FALSE(Shown("death_effect"));
    EXPECT_FALSE(Shown("level_success_panel"));
}

TEST_F(HudTest, MissionWinShowsTheSuccessPanelHalfASecondLater) {
    GameManager::level_no = 2;
    PlayerPrefs::SetInt("levels_unlocked", 2);
    Build();
    Frames(1);
    GameManager::soldier_killed = 5;
    GameManager::head_shot_count = 1;
    // Opened by hand, so that the end of the level has a pause panel to close.
    panels["pause_panel"]->SetActive(true);

    gui->game_is_ended(true);
    EXPECT_FALSE(Shown("medkit"));
    EXPECT_FALSE(Shown("Weapons"));
    EXPECT_FALSE(Shown("TdmSuccessPanel"));
    EXPECT_FALSE(Shown("pause_panel"));
    // 27 frames are just short of half a second, and the 6 frames after the next check take the
    // total to 33, just past it.
    Frames(FramesFor(0.45));
    EXPECT_FALSE(Shown("level_success_panel"));
    Frames(FramesFor(0.1));
    EXPECT_TRUE(Shown("level_success_panel"));
    // The panel shows the coins of this level, not the wallet stored under "total_coins".
    EXPECT_EQ(TextOf(gui->game_end_total_coins), std::to_string(gui->total_coins));
    EXPECT_EQ(TextOf(gui->game_end_enimies_killed_count), "5");
    EXPECT_EQ(TextOf(gui->game_end_head_shot_count), "1");
    EXPECT_FALSE(Shown("level_fail_panel"));
}

TEST_F(HudTest, SecondEndCallInTheSameSceneChangesNothing) {
    Build();
    Frames(1);
    GameManager::soldier_killed = 3;
    gui->game_is_ended(true);
    const int stored = PlayerPrefs::GetInt("total_coins", -1);
    // Both a loss and a repeated win are tried, as either could overwrite the result or pay out
    // again.
    gui->game_is_ended(false);
    gui->game_is_ended(true);
    // Three seconds outlast the success wait and the longer fail wait, so a panel started by the
    // later calls would have appeared by now.
    Frames(FramesFor(3));
    EXPECT_TRUE(gui->game_status);
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", -1), stored);
    // A win counted twice would leave 3 here.
    EXPECT_EQ(PlayerPrefs::GetInt("RunningLevel", -1), 2);
    EXPECT_TRUE(Shown("level_success_panel"));
    EXPECT_FALSE(Shown("level_fail_panel"));
    EXPECT_FALSE(Shown("death_effect"));
}

// ------------------------------------------------------------- the health raise every sixth win

struct ArmourCase {
    const char* what;
    // The count before the win. StoreWin() adds one, and the raise comes when the new count is a
    // multiple of six, so a stored 5 triggers it and a stored 6 does not.
    int runningBefore;  // -1: not stored
    // With nothing stored, the raise starts from a default of 400, which is how the fifth win
    // arrives at 440.
    float armourBefore; // < 0: not stored
    float armourAfter;  // < 0: still not stored
};

class ArmourRaiseTable : public HudTest, public ::testing::WithParamInterface<ArmourCase> {};

TEST_P(ArmourRaiseTable, RaisesMaximumHealthOnEverySixthCount) {
    const ArmourCase& c = GetParam();
    if (c.runningBefore >= 0) PlayerPrefs::SetInt("RunningLevel", c.runningBefore);
    if (c.armourBefore >= 0) PlayerPrefs::SetFloat("PlayerArmour", c.armourBefore);
    // Called directly, without a HUD, because the raise depends on the stored values alone. The
    // arguments are the level and the coins to add.
    levelscore::StoreWin(3, 10);
    if (c.armourAfter < 0) {
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerArmour")) << c.what;
    } else {
        // The raise is a float multiplication by a tenth more, so the result is compared with a
        // tolerance.
        EXPECT_NEAR(PlayerPrefs::GetFloat("PlayerArmour", -1), c.armourAfter, 0.01f) << c.what;
    }
}

// A stored 11 becomes 12 and lifts 440 to 484; a stored 17 becomes 18 and lifts 500 to 550. The
// growth compounds on the stored value instead of adding a fixed 40.
INSTANTIATE_TEST_SUITE_P(
    InGameGUI, ArmourRaiseTable,
    ::testing::Values(ArmourCase{"first win", -1, -1, -1}, ArmourCase{"fifth win from the default", 5, -1, 440},
                      ArmourCase{"sixth win", 6, 440, 440}, ArmourCase{"eleventh win", 11, 440, 484},
                      ArmourCase{"a stored value grows", 17, 500, 550}),
    [](const ::testing::TestParamInfo<ArmourCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(HudTest, ElevenWinsRaiseHealthAtTheFifthAndTheEleventh) {
    std::vector<float> armour;
    for (int win = 1; win <= 11; ++win) {
        levelscore::StoreWin(win, 10);
        // Zero stands for "not stored yet" here, which the checks for the first four wins rely on.
        armour.push_back(PlayerPrefs::GetFloat("PlayerArmour", 0));
    }
    for (int win = 1; win <= 4; ++win) EXPECT_EQ(armour[win - 1], 0) << "win " << win;
    // The count starts from 1, so the fifth win brings it to 6 and the eleventh to 12. The raises
    // therefore fall on wins 5 and 11, not 6 and 12.
    for (int win = 5; win <= 10; ++win) EXPECT_NEAR(armour[win - 1], 440, 0.01f) << "win " << win;
    EXPECT_NEAR(armour[10], 484, 0.01f);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked", 0), 11)
        << "nothing stored: the first win opens 1, each next one more";
    // Eleven wins of 10 coins each. StoreWin() adds the amount as given, so the doubling must be
    // done before it is called.
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", 0), 110);
}

// ---------------------------------------------------------------------- the team score board

struct BoardCase {
    const char* what;
    int killsByPlayer, target, deaths;
    // Row 0 is the player, rows 1 to 3 the companions and rows 4 to 7 the enemies.
    std::array<int, 8> rows; // -1: any value (random), checked by the sum below
    // What the player left of the target, but not less than 0: 40 - 12 = 28, while 45 kills
    // against 40 give 0.
    int companionSum;
};

class TeamBoardTable : public ::testing::TestWithParam<BoardCase> {};

TEST_P(TeamBoardTable, SpreadsTheRestOverCompanionsAndTheDeathsOverEnemies) {
    const BoardCase& c = GetParam();
    // Larger rests are split at random, so several seeds are tried; the fixed rows and the sum
    // must hold for each of them.
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        Random::InitState(seed);
        const levelscore::TeamBoard board = levelscore::SpreadTeamScores(c.killsByPlayer, c.target, c.deaths);
        for (int i = 0; i < 8; ++i) {
            EXPECT_GE(board.rows[i], 0) << c.what << ", row " << i;
            if (c.rows[i] >= 0) {
                EXPECT_EQ(board.rows[i], c.rows[i]) << c.what << ", row " << i;
            }
        }
        // The rows may vary, but the sum catches a kill lost or counted twice in the split.
        EXPECT_EQ(board.rows[1] + board.rows[2] + board.rows[3], c.companionSum) << c.what;
    }
}

// The deaths fit a repeated halving, rounded down, with the remainder in the last row: 7 gives 3
// and leaves 4, then 2, 1 and 1. A rest of 3 or 5 has a fixed split; with 6 the outer companion
// rows may vary while the middle one stays at 1.
INSTANTIATE_TEST_SUITE_P(
    InGameGUI, TeamBoardTable,
    ::testing::Values(BoardCase{"12 of 40: 28 spread, each at least 1", 12, 40, 0, {12, -1, -1, -1, 0, 0, 0, 0}, 28},
                      BoardCase{"37 of 40", 37, 40, 0, {37, 1, 1, 1, 0, 0, 0, 0}, 3},
                      BoardCase{"all 40 by the player", 40, 40, 7, {40, 0, 0, 0, 3, 2, 1, 1}, 0},
                      BoardCase{"5 left", 35, 40, 1, {35, 2, 1, 2, 0, 0, 0, 1}, 5},
                      BoardCase{"6 left", 34, 40, 2, {34, -1, 1, -1, 1, 0, 0, 1}, 6},
                      // More kills than the target must not give the companions negative rows.
                      BoardCase{"45 of 40", 45, 40, 4, {45, 0, 0, 0, 2, 1, 0, 1}, 0}),
    [](const ::testing::TestParamInfo<BoardCase>& info) { return "Case" + std::to_string(info.index); });

TEST(InGameGUIBoard, CompanionRowsAreEachAtLeastOneFromSixLeft) {
    // The range starts at the smallest rest with a random split and ends at 40, where the player
    // has made no kill at all.
    for (int rest = 6; rest <= 40; ++rest)
        for (uint32_t seed = 1; seed <= 10; ++seed) {
            Random::InitState(seed);
            // With 40 - rest kills against a target of 40, exactly rest kills remain for the
            // companions.
            const levelscore::TeamBoard board = levelscore::SpreadTeamScores(40 - rest, 40, 0);
            EXPECT_GE(board.rows[1], 1) << rest;
            EXPECT_GE(board.rows[2], 1) << rest;
            EXPECT_GE(board.rows[3], 1) << rest;
            EXPECT_EQ(board.rows[1] + board.rows[2] + board.rows[3], rest);
        }
}

TEST_F(HudTest, TeamWinBuildsTheBoardWithVictoryHeadingsAfterItsWait) {
    // The team mode is set before Build(true), so that the HUD and the match are put together for
    // it.
    GameManager::ModeNum = 1;
    Build(true);
    Frames(1);
    // A rest of 3 has a fixed split, so the companion rows can be compared exactly without setting
    // a seed.
    GameManager::SoldiersKilledByPlayerTDM = 37;
    GameManager::soldier_killed = 40;
    GameManager::player_killed = 7;

    gui->game_is_ended(true);
    EXPECT_TRUE(match->GameEndedStopShooting);
    // 162 frames must be too early and 168 late enough, which places the team board's wait between
    // 2.7 and 2.8 s, longer than the half second of a normal win.
    Frames(FramesFor(2.7));
    EXPECT_FALSE(Shown("CharShowPanel"));
    Frames(FramesFor(0.1));
    EXPECT_TRUE(Shown("CharShowPanel"));
    EXPECT_TRUE(Shown("TdmSuccessPanel"));
    EXPECT_FALSE(Shown("VictoryPanelAfterCharShow"));
    EXPECT_TRUE(Shown("VictoryTextOnCharShowPanel"));
    EXPECT_TRUE(Shown("VictoryTextOnVictoryPanelAfterCharShow"));
    EXPECT_FALSE(Shown("DefeatTextOnCharShowPanel"));
    EXPECT_FALSE(Shown("DefeatTextOnVictoryPanelAfterCharShow"));
    EXPECT_FALSE(Shown("CompaignSuccessPanel"));
    EXPECT_TRUE(Shown("level_success_panel"));

    // The player has 37 of 40, the companions share the other 3, and the 7 in player_killed spread
    // over the enemies as 3, 2, 1 and 1.
    const std::vector<std::string> rows = {"37", "1", "1", "1", "3", "2", "1", "1"};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(TextOf(gui->TextsForFillingUp[i]), rows[i]) << "row " << i;
    // The four cards repeat the first four rows: the player and the companions.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(TextOf(gui->CharShowTexts[i]), rows[i]) << "card " << i;
    // As with the in-level counters, PlayerDeaths shows soldier_killed and EnemyDeaths shows
    // player_killed.
    EXPECT_EQ(TextOf(gui->PlayerDeaths), "40");
    EXPECT_EQ(TextOf(gui->EnemyDeaths), "7");
    EXPECT_GT(PlayerPrefs::GetInt("total_coins", 0), 0) << "a team win pays";

    gui->ContinuePressed();
    EXPECT_FALSE(Shown("CharShowPanel"));
    EXPECT_TRUE(Shown("VictoryPanelAfterCharShow"));
}

TEST_F(HudTest, TeamLossShowsTheBoardWithDefeatHeadingsAndPaysNothing) {
    GameManager::ModeNum = 1;
    Build(true);
    Frames(1);
    GameManager::SoldiersKilledByPlayerTDM = 12;
    GameManager::player_killed = 40;

    gui->game_is_ended(false);
    EXPECT_TRUE(match->GameEndedStopShooting);
    EXPECT_FALSE(Shown("death_effect")) << "a team match has no death effect";
    Frames(FramesFor(2.8));
    // A lost team match uses the same panel as a win; the headings alone tell the two apart, and
    // level_fail_panel stays closed.
    EXPECT_TRUE(Shown("level_success_panel"));
    EXPECT_TRUE(Shown("DefeatTextOnCharShowPanel"));
    EXPECT_TRUE(Shown("DefeatTextOnVictoryPanelAfterCharShow"));
    EXPECT_FALSE(Shown("VictoryTextOnCharShowPanel"));
    EXPECT_FALSE(Shown("level_fail_panel"));
    EXPECT_EQ(TextOf(gui->game_end_total_coins), "") << "no coin figures on a loss";
    EXPECT_FALSE(PlayerPrefs::HasKey("total_coins"));
    // The 40 deaths halve to 20, 10, 5 and 5, so the first enemy row shows 20 and the last 5. The
    // companion rows are left out because a rest of 28 is split at random.
    EXPECT_EQ(TextOf(gui->TextsForFillingUp[4]), "20");
    EXPECT_EQ(TextOf(gui->TextsForFillingUp[7]), "5");
}

TEST_F(HudTest, ShortScoreBoardListsAreFilledAsFarAsTheyGo) {
    GameManager::ModeNum = 1;
    Build(true);
    // Both lists are cut below the eight rows and four cards they need. Filling has to stop at the
    // end of each list, log a warning and still open the board.
    gui->TextsForFillingUp.resize(3);
    gui->CharShowTexts.resize(2);
    Frames(1);
    gui->game_is_ended(true);
    Frames(FramesFor(3));
    EXPECT_TRUE(Shown("CharShowPanel"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "team score board"));
}

// ---------------------------------------------------------------------------- the rate prompt

struct RateCase {
    const char* what;
    // -1 means not asked yet, 0 declined and 1 agreed.
    int answer;      // "yes_no_rate_us"
    int ratePressed; // "rate_us_pressed"
    int level;
    // The question is "want_to_rate" and the panel is "rate_us_panel"; no case expects both.
    bool question, ratePanel;
};

class RatePromptTable : public HudTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePromptTable, ShowsTheQuestionOrTheRatePanelAfterAWin) {
    const RateCase& c = GetParam();
    PlayerPrefs::SetInt("yes_no_rate_us", c.answer);
    PlayerPrefs::SetInt("rate_us_pressed", c.ratePressed);
    GameManager::level_no = c.level;
    Build();
    Frames(1);
    gui->game_is_ended(true);
    Frames(FramesFor(0.6));
    // The prompts come with the success panel. If it were not up yet, the cases that expect no
    // prompt would pass without testing anything.
    ASSERT_TRUE(Shown("level_success_panel"));
    EXPECT_EQ(Shown("want_to_rate"), c.question) << c.what;
    EXPECT_EQ(Shown("rate_us_panel"), c.ratePanel) << c.what;
}

// The question is expected at level 3 but not at 2. After a yes, the rate panel comes at 3 and 6
// but not at 7, and a rating already given holds it back.
INSTANTIATE_TEST_SUITE_P(InGameGUI, RatePromptTable,
                         ::testing::Values(RateCase{"declined: never asked", 0, 0, 6, false, false},
                                           RateCase{"not asked yet, level 2", -1, 0, 2, false, false},
                                           RateCase{"not asked yet, level 3", -1, 0, 3, true, false},
                                           RateCase{"agreed, level 3", 1, 0, 3, false, true},
                                           RateCase{"agreed, level 6", 1, 0, 6, false, true},
                                           RateCase{"agreed, level 7", 1, 0, 7, false, false},
                                           RateCase{"agreed and rated", 1, 1, 9, false, false}),
                         [](const ::testing::TestParamInfo<RateCase>& info) {
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(HudTest, RateAnswersAreStoredAndRatingOpensTheLink) {
    Build();
    GameManager::level_no = 6;
    // The link is a global that outlives this test, so it is cleared again at the end.
    links::rate_us_link = "https://example.test/rate";
    panels["want_to_rate"]->SetActive(true);

    // 7 is neither yes (1) nor no (0), so the question must stay open and nothing may be stored.
    gui->yes_or_no(7);
    EXPECT_TRUE(Shown("want_to_rate")) << "an unknown answer changes nothing";
    EXPECT_FALSE(PlayerPrefs::HasKey("yes_no_rate_us"));

    gui->yes_or_no(1);
    EXPECT_FALSE(Shown("want_to_rate"));
    // The default of -9 cannot be mistaken for a stored answer of -1, 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us", -9), 1);
    EXPECT_TRUE(Shown("rate_us_panel"));

    gui->rate_us_pressed();
    EXPECT_EQ(PlayerPrefs::GetInt("rate_us_pressed", 0), 1);
    // Calling back() on an empty list is undefined, so the test has to stop here if no link was
    // opened.
    ASSERT_FALSE(Application::openedURLs().empty());
    EXPECT_EQ(Application::openedURLs().back(), "https://example.test/rate");

    // The first answer closed the question, so it is opened again to check that a no closes it
    // too.
    panels["want_to_rate"]->SetActive(true);
    gui->yes_or_no(0);
    EXPECT_FALSE(Shown("want_to_rate"));
    EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us", -9), 0);
    links::rate_us_link.clear();
}

// ------------------------------------------------------------------------ end-panel rewards

TEST_F(HudTest, RewardedVideoPaysTheLevelCoinsAgainAndShowsThemDoubled) {
    PlayerPrefs::SetInt("total_coins", 100);
    Build();
    Frames(1);
    GameManager::soldier_killed = 4;
    gui->game_is_ended(true);
    Frames(FramesFor(0.6));
    // Copied now, because reward_video_add_coins() doubles gui->total_coins itself.
    const int won = gui->total_coins;
    ASSERT_GT(won, 0);

    gui->reward_video_add_coins();
    // The win has already put won on top of the 100; the video adds the same amount once more and
    // must not pay the doubled figure in addition.
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", 0), 100 + 2 * won);
    EXPECT_EQ(gui->total_coins, 2 * won);
    EXPECT_TRUE(Shown("doubled_panel"));
    EXPECT_EQ(TextOf(gui->double_coins_text), std::to_string(2 * won));
    EXPECT_EQ(TextOf(gui->game_end_total_coins), std::to_string(2 * won));

    gui->ok_pressed_doubled();
    EXPECT_FALSE(Shown("doubled_panel"));
}

TEST_F(HudTest, SharingAddsAHundredCoins) {
    PlayerPrefs::SetInt("total_coins", 10);
    Build();
    // Set apart from the wallet so the two results can be told from each other: the wallet goes
    // from 10 to 110, while the panel shows 50 + 100 = 150.
    gui->total_coins = 50;
    panels["share_us_panel"]->SetActive(true);
    gui->share_game();
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", 0), 110);
    EXPECT_EQ(TextOf(gui->game_end_total_coins), "150");
    EXPECT_FALSE(Shown("share_us_panel"));
    EXPECT_TRUE(Shown("share_added_coins"));
    gui->ok_pressed_share_added_coins();
    EXPECT_FALSE(Shown("share_added_coins"));
}
