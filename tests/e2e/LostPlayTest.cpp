// A passive player loses: a mission, and a team match at its death limit.
#include "E2eSupport.h"

#include "game/mission/match/GameManager.h"

#include <algorithm>

using e2e::PlayTest;

namespace {
constexpr int kMinute = 60 * 60; // frames
constexpr float kFrailBody = 1;  // stored maximum health: the first hit fells him

// A player who switched the crosshair's auto-fire off in an earlier game: standing still, he
// fires at nothing.
void AutoFireSwitchedOff() { PlayerPrefs::SetInt("AutoShoot", 0); }

// Whether an object whose path ends so is active in the scene.
bool Shown(const std::string& suffix) {
    for (Transform* t : Object::FindObjectsOfType<Transform>()) {
        if (!t->gameObject()->activeInHierarchy()) continue;
        std::string path = t->gameObject()->name;
        for (Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return true;
    }
    return false;
}
} // namespace

// A player who stands in the open is brought down within a minute or so: the first death loses the
// mission.
TEST_F(PlayTest, LostMissionStoresNothingButTheTutorialKeys) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    AutoFireSwitchedOff();
    AutoplayOptions passive;
    passive.fight = false;
    Autoplay::Start(passive);
    ASSERT_TRUE(StepUntil([] { return Active() == "1" && Autoplay::Report().level_reached == 1; }, kMinute)) << Steps();
    // The level's own first writes (its defaults when missing) happen as it starts.
    StepUntil([] { return false; }, 60);
    const auto before = Autoplay::StoreSnapshot();
    ASSERT_TRUE(StepUntil([] { return Autoplay::Report().outcome != "none"; }, 3 * kMinute)) << Steps();
    EXPECT_EQ(Autoplay::Report().outcome, "lost");
    EXPECT_EQ(GameManager::player_killed, 0) << "a mission has no respawn to count";
    StepUntil([] { return false; }, 5 * 60); // the fail panel and its 2.2 s
    EXPECT_TRUE(Shown("HudPanelsCanvas/FailPanel"));
    EXPECT_FALSE(Shown("HudPanelsCanvas/SuccessPanel"));
    const std::vector<std::string> tutorial = {"CombinedGameplayTut", "TutFirstLevel", "TutSecondLevel", "tut"};
    for (const std::string& key : Autoplay::ChangedKeys(before, Autoplay::StoreSnapshot()))
        EXPECT_NE(std::find(tutorial.begin(), tutorial.end(), key), tutorial.end()) << key << " changed on a loss";
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked"), 1);
}

// Forty deaths of a player who takes what a full body takes (about a minute each) would play for
// well over half an hour; a player whose stored body falls to one hit plays the same rule through.
TEST_F(PlayTest, TeamMatchIsLostAtTheFortiethDeath) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    PlayerPrefs::SetFloat("PlayerArmour", kFrailBody);
    AutoFireSwitchedOff();
    AutoplayOptions passive;
    passive.fight = false;
    passive.mode = 1;
    Autoplay::Start(passive);
    ASSERT_TRUE(StepUntil([] { return Active() == "1" && Autoplay::Report().level_reached >= 1; }, kMinute)) << Steps();
    EXPECT_EQ(GameManager::ModeNum, 1);
    StepUntil([] { return false; }, 60);
    const auto before = Autoplay::StoreSnapshot();
    int deathsAtEnd = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            if (Autoplay::Report().outcome == "none") return false;
            deathsAtEnd = GameManager::player_killed;
            return true;
        },
        8 * kMinute))
        << Steps() << "deaths " << GameManager::player_killed;
    EXPECT_EQ(Autoplay::Report().outcome, "lost");
    EXPECT_EQ(deathsAtEnd, GameManager::EnemiesTdm);
    EXPECT_EQ(deathsAtEnd, 40);

    // The score board, with the defeat heading, after its 2.75 s; the mission panels stay hidden.
    StepUntil([] { return false; }, 4 * 60);
    EXPECT_EQ(GameManager::player_killed, 40) << "no death is counted once the match is over";
    EXPECT_TRUE(Shown("SuccessPanel/TdmSuccessPanel/CharShowPanel/Defeat"));
    EXPECT_FALSE(Shown("SuccessPanel/TdmSuccessPanel/CharShowPanel/Victory"));
    EXPECT_FALSE(Shown("SuccessPanel/CompaignSuccessPanel"));
    EXPECT_FALSE(Shown("HudPanelsCanvas/FailPanel"));

    // Nothing is earned or opened by a loss; besides the first-play keys only the load-out taken at
    // each respawn (its weapon is the one carried) may have been written.
    const std::vector<std::string> allowed = {"CombinedGameplayTut", "TutFirstLevel", "TutSecondLevel", "tut",
                                              "SelectedLoadOut",     "MyWeapon"};
    for (const std::string& key : Autoplay::ChangedKeys(before, Autoplay::StoreSnapshot()))
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), key), allowed.end()) << key << " changed on a loss";
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::Open((dir / "prefs.db").string()));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerArmour"), kFrailBody);
}
