// The developers' test scene "dev_test" as shipped: every test behaviour and spare level helper loads
// and runs there without disturbing anything.
#include "../mission/LevelSceneSupport.h"

#include "engine/render/CanvasDrawList.h"
#include "engine/ui/GUI.h"
#include "game/frontend/arsenal/weapon_selection.h"

#include <algorithm>
#include <cmath>

namespace {

// Each test loads "dev_test" itself through LoadSceneNow and then steps it with Frames, so no
// scene state passes from one test to the next.
class DevTestSceneTest : public LevelSceneFixture {
protected:
    void TearDown() override {
        // The flag is static and outlives the scene, so it is put back here even when the test
        // that raised it stops early. Left true, it would carry over into later tests.
        weapon_selection::is_weapon_selection = false;
        LevelSceneFixture::TearDown();
    }
    static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
};

TEST_F(DevTestSceneTest, SceneLoadsAndRunsWithoutAnError) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("dev_test"));
    Frames(60 * 11);
    // The run has to be free of errors and still log the "hello" warning. The warning shows that
    // the scene's scripts really ran, which a count of zero errors alone would not.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "hello"));
}

TEST_F(DevTestSceneTest, EnvironmentLoaderPlacesExactlyOneCopy) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("dev_test"));
    Frames(3);
    GameObject* loader = Find("DeveloperTools/EnvironmentLoader");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->transform()->childCount(), 1);
    // Switching the loader off and on enables it a second time. A loader that placed its copy on
    // each enabling would have two children here.
    loader->SetActive(false);
    loader->SetActive(true);
    EXPECT_EQ(loader->transform()->childCount(), 1) << "a copy already there is kept";
}

TEST_F(DevTestSceneTest, SpinnerTurnsAHundredDegreesEveryFrameOnceToldTo) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("dev_test"));
    Frames(2);
    Transform* spinner = Find("DeveloperTools/Spinner")->transform();
    // The two steps differ by a factor of four. A turn scaled by frame time that gave 100 degrees
    // at 1/30 would give 25 at 1/120, so only a fixed turn per frame passes both.
    for (double step : {1.0 / 30, 1.0 / 120}) {
        const Vector3 before = spinner->forward();
        Frames(1, step);
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos yields
        // NaN, hence the clamp. The angle found lies between 0 and 180 degrees and says nothing
        // about the direction of the turn.
        const float turned = std::acos(std::clamp(Vector3::Dot(before, spinner->forward()), -1.0f, 1.0f)) *
                             Mathf::Rad2Deg;
        EXPECT_NEAR(turned, 100, 0.1f) << "per frame, whatever the frame's length: " << step;
    }
}

TEST_F(DevTestSceneTest, HealthBarDriverStepsTheBarDown) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("dev_test"));
    Transform* fg = Find("Helpers/HealthBar/Foreground")->transform();
    // The frames add up over the test, as the scene is not reloaded: the three checks come after
    // 125, 305 and 605 frames.
    Frames(60 * 2 + 5);
    EXPECT_NEAR(fg->localScale().x, 0.7f, 1e-4f);
    Frames(60 * 3);
    EXPECT_NEAR(fg->localScale().x, 0.35f, 1e-4f);
    Frames(60 * 5);
    EXPECT_NEAR(fg->localScale().x, 0, 1e-4f);
    EXPECT_TRUE(log.Contains("called 3"));
}

TEST_F(DevTestSceneTest, WeaponShortcutsDrawNothingOnTheArsenalScreen) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("dev_test"));
    Frames(2);
    // The flag changes while the scene runs, so the same buttons must vanish and come back without
    // a reload. The frames after each change let a new draw list replace the old one.
    weapon_selection::is_weapon_selection = true;
    Frames(2);
    EXPECT_TRUE(GUI::LastDrawList().commands.empty());
    weapon_selection::is_weapon_selection = false;
    Frames(2);
    EXPECT_FALSE(GUI::LastDrawList().commands.empty()) << "three buttons away from the arsenal";
}

} // namespace
