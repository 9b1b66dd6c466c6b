// The first-play tutorial in the gameplay scene "1" as shipped: a new player's first level holds the
// enemies' fire after the tap and coaches the look, the first finished level (even a lost one) ends
// the tutorial for good, and the knife tip comes with the first zoom of every level.
#include "LevelSceneSupport.h"

#include "engine/input/TouchControls.h"
#include "game/combat/ai/AI.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/director/EnemyWaveSystem.h"

#include <string>

namespace {

// Loads the shipped gameplay scene, plays it through scripted touch input and reads the outcome
// from which canvas objects are shown and from the soldiers' attack flags. A test picks its kind
// of player first, then taps to start, and steps frames before each check so the scene can react;
// 60 frames count as one second. PlayerPrefs carries the tutorial's progress between loads, so
// wiping it makes a new player and keeping it a returning one.
class FirstPlayTutorialSceneTest : public LevelSceneFixture {
protected:
    // A failed ASSERT can leave a test with the look axis deflected or Zoom held, so both are
    // released here and not left to the test bodies.
    void TearDown() override {
        Look(0, 0);
        TouchControls::SetButton("Zoom", false, TouchControls::Script);
        LevelSceneFixture::TearDown();
    }

    // Level 1 as a player who has never finished a level.
    ::testing::AssertionResult LoadFirstPlay(int level = 1) {
        // The wipe comes after LoadLevel so that nothing it stored survives, and the scene is then
        // loaded again to start with empty prefs.
        auto r = LoadLevel(level);
        if (!r) return r;
        PlayerPrefs::DeleteAll();
        if (!SceneManager::LoadSceneNow("1")) return ::testing::AssertionFailure() << "scene 1 did not reload";
        Frames(2);
        return ::testing::AssertionSuccess();
    }

    // An object that does not exist counts as hidden, just like one under a switched-off parent.
    static bool Shown(const std::string& name) {
        GameObject* o = GameObject::Find("GamePlayCanvas/" + name);
        return o && o->activeInHierarchy();
    }
    static void Look(float x, float y) {
        TouchControls::SetAxis("Mouse X", x, TouchControls::Script);
        TouchControls::SetAxis("Mouse Y", y, TouchControls::Script);
    }
    // Whether every soldier of the latest spawn may shoot (false when there are none).
    static bool EnemiesMayAttack() {
        auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
        bool any = false;
        for (const Ref<GameObject>& e : director->EnemySpawned) {
            if (!e) continue;
            any = true;
            if (!e->GetComponent<AI>()->IsAllowToAttack) return false;
        }
        return any;
    }
    // Not the opposite of EnemiesMayAttack: with no soldiers, or with some held and some free,
    // both return false.
    static bool EnemiesHeld() {
        auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
        bool any = false;
        for (const Ref<GameObject>& e : director->EnemySpawned) {
            if (!e) continue;
            any = true;
            if (e->GetComponent<AI>()->IsAllowToAttack) return false;
        }
        return any;
    }
};

TEST_F(FirstPlayTutorialSceneTest, FirstLevelHoldsTheEnemiesEightSecondsAndCoachesTheLook) {
    ASSERT_TRUE(LoadFirstPlay());
    ASSERT_TRUE(TapToStart());
    Frames(2);
    ASSERT_FALSE(game_starter::IsSniperOn) << "level 1 starts on foot";
    EXPECT_TRUE(Shown("TutLook"));
    EXPECT_TRUE(Shown("FirstPlayHint"));
    EXPECT_TRUE(EnemiesHeld());
    // The hold is bracketed: 2 + 420 frames is 7.03 s, still held, and 70 more make 492 frames or
    // 8.2 s, already released.
    Frames(7 * 60);
    EXPECT_TRUE(EnemiesHeld()) << "still holding fire at 7 s";
    Frames(70);
    EXPECT_TRUE(EnemiesMayAttack());
}

TEST_F(FirstPlayTutorialSceneTest, LookingAroundFirstReleasesTheEnemiesAndMovesTheCoachOn) {
    ASSERT_TRUE(LoadFirstPlay());
    ASSERT_TRUE(TapToStart());
    Frames(60);
    ASSERT_TRUE(EnemiesHeld());
    // Only about one second has passed, so a release now comes from the look and not from the
    // eight-second limit.
    Look(0.4f, 0);
    Frames(2);
    Look(0, 0);
    EXPECT_TRUE(EnemiesMayAttack());
    EXPECT_FALSE(Shown("TutLook"));
    EXPECT_TRUE(Shown("TutFire"));
    Frames(7 * 60);
    EXPECT_FALSE(Shown("TutFire")) << "the fire tip hides itself";
}

TEST_F(FirstPlayTutorialSceneTest, AfterALostFirstLevelNothingShowsAndTheEnemiesAttackAtTheTap) {
    ASSERT_TRUE(LoadFirstPlay());
    ASSERT_TRUE(TapToStart());
    Frames(30);
    auto* player = Object::FindObjectOfType<FPSPlayer>();
    ASSERT_NE(player, nullptr);
    player->ApplyDamage(100000);
    // The end of the level follows the death with a delay, so this polls for up to 6 s and stops
    // once the key is written.
    for (int i = 0; i < 6 * 60 && !PlayerPrefs::HasKey("CombinedGameplayTut"); ++i) Frames(1);
    ASSERT_TRUE(PlayerPrefs::HasKey("CombinedGameplayTut")) << "the lost level ends the tutorial";

    // A plain reload keeps the prefs; LoadFirstPlay would wipe the key that was just earned.
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Frames(2);
    ASSERT_TRUE(TapToStart());
    Frames(2);
    EXPECT_TRUE(EnemiesMayAttack());
    for (const char* o : {"TutLook", "TutFire", "FirstPlayHint", "TutSniperZoom", "TutGunnerLook"})
        EXPECT_FALSE(Shown(o)) << o;
    // In a first play this same look brings up TutFire.
    Look(0.4f, 0);
    Frames(2);
    EXPECT_FALSE(Shown("TutFire"));
}

TEST_F(FirstPlayTutorialSceneTest, FirstZoomOfEveryLevelSwapsTheZoomTipForTheKnifeTip) {
    for (bool firstPlay : {true, false}) {
        SCOPED_TRACE(firstPlay ? "first play" : "returning player");
        if (firstPlay) {
            ASSERT_TRUE(LoadFirstPlay());
        } else {
            ASSERT_TRUE(LoadLevel(1));
        }
        ASSERT_TRUE(TapToStart());
        Frames(30);
        EXPECT_TRUE(Shown("ZoomTut"));
        EXPECT_FALSE(Shown("KillWithKnifeTut"));
        TouchControls::SetButton("Zoom", true, TouchControls::Script);
        Frames(20);
        TouchControls::SetButton("Zoom", false, TouchControls::Script);
        Frames(2);
        EXPECT_FALSE(Shown("ZoomTut"));
        EXPECT_TRUE(Shown("KillWithKnifeTut"));
        Frames(5 * 60);
        EXPECT_FALSE(Shown("KillWithKnifeTut")) << "the knife tip hides itself";
    }
}

TEST_F(FirstPlayTutorialSceneTest, SniperPostCoachesTheScopeThenTheAim) {
    ASSERT_TRUE(LoadFirstPlay(5));
    ASSERT_TRUE(TapToStart());
    Frames(2);
    ASSERT_TRUE(game_starter::IsSniperOn) << "level 5 starts at the sniper post";
    EXPECT_TRUE(Shown("SniperHint"));
    EXPECT_TRUE(Shown("TutSniperZoom"));
    EXPECT_TRUE(Shown("TutLook")) << "every post waits for the first look";
    // Zoom stays held through the remaining checks, since the aim tip is expected while scoped;
    // TearDown releases it.
    TouchControls::SetButton("Zoom", true, TouchControls::Script);
    Frames(30);
    EXPECT_FALSE(Shown("TutSniperZoom"));
    EXPECT_TRUE(Shown("TutSniperAim"));
}

} // namespace
