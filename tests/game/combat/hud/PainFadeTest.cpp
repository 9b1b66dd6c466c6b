// The screen overlays: the pain flash fades from its colour's alpha to clear, a new flash
// restarts it; the level fade clears the screen at the start and a fade-out reloads the scene.
#include "CoreTestSupport.h"

#include "engine/ui/UI.h"
#include "game/combat/hud/LevelLoadFade.h"
#include "game/combat/hud/PainFade.h"

using coretest::CoreTest;

namespace {

class PainFadeTest : public CoreTest {};

TEST_F(PainFadeTest, FlashFadesFromItsAlphaToClearOverItsLength) {
    Image* image = Spawn<Image>("Pain");
    PainFade* fade = image->gameObject()->AddComponent<PainFade>();
    fade->FadeIn(Color(1, 0, 0, 1.4f), 1.0f); // alpha above 1 starts at 1
    Frames(1);
    EXPECT_NEAR(image->color.a, 1 - 1.15f / 60, 1e-3f);
    Frames(25); // the fade runs 1.15 times faster than game time
    EXPECT_NEAR(image->color.a, 1 - 1.15f * 26 / 60, 1e-2f);
    Frames(30);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FLOAT_EQ(image->color.r, 1);
}

TEST_F(PainFadeTest, SecondFlashRestartsTheFade) {
    Image* image = Spawn<Image>("Pain");
    PainFade* fade = image->gameObject()->AddComponent<PainFade>();
    fade->FadeIn(Color(1, 0, 0, 0.5f), 0.75f);
    Frames(30);
    fade->FadeIn(Color(1, 0, 0, 0.5f), 0.75f);
    Frames(1);
    EXPECT_GT(image->color.a, 0.45f);
}

TEST_F(PainFadeTest, LevelFadeClearsTheScreenThenGetsOutOfTheWay) {
    Image* image = Spawn<Image>("Fade");
    LevelLoadFade* fade = image->gameObject()->AddComponent<LevelLoadFade>();
    // The level may still wait on its start panel with the game stopped.
    Time::setTimeScale(0);
    fade->FadeAndLoadLevel(Color::black(), 1.5f, true);
    Frames(1);
    EXPECT_GT(image->color.a, 0.95f);
    EXPECT_TRUE(image->enabled);
    Frames(90);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    EXPECT_FALSE(image->enabled);
    Time::setTimeScale(1);
}

TEST_F(PainFadeTest, LevelFadeOutReloadsTheActiveScene) {
    int builds = 0;
    Scenes({{"Range", [&] {
                 ++builds;
                 Spawn<Image>("Fade")->gameObject()->AddComponent<LevelLoadFade>();
             }}});
    SceneManager::LoadSceneNow("Range");
    Frames(1);
    ASSERT_EQ(builds, 1);
    LevelLoadFade* fade = Object::FindObjectOfType<LevelLoadFade>();
    fade->FadeAndLoadLevel(Color::black(), 0.5f, false);
    Frames(20);
    EXPECT_EQ(builds, 1);
    Frames(20);
    EXPECT_EQ(builds, 2);
}

// Hidden with their canvas (a team match's respawn): no routine is tried (and no error logged),
// a fade in leaves the screen clear, a fade out still reloads.
TEST_F(PainFadeTest, HiddenOverlaysLogNothingAndAReloadStillHappens) {
    int builds = 0;
    Scenes({{"Range", [&] {
                 ++builds;
                 GameObject* canvas = GameObject::Create("Canvas");
                 Image* pain = Spawn<Image>("Pain");
                 Image* fade = Spawn<Image>("Fade");
                 pain->transform()->SetParent(canvas->transform(), false);
                 fade->transform()->SetParent(canvas->transform(), false);
                 pain->gameObject()->AddComponent<PainFade>();
                 fade->gameObject()->AddComponent<LevelLoadFade>();
             }}});
    SceneManager::LoadSceneNow("Range");
    Frames(1);
    GameObject::Find("Canvas")->SetActive(false);
    LogCapture log;
    Object::FindObjectOfType<PainFade>(true)->FadeIn(Color(1, 0, 0, 0.5f), 0.75f);
    LevelLoadFade* fade = Object::FindObjectOfType<LevelLoadFade>(true);
    fade->FadeAndLoadLevel(Color::black(), 1.5f, true);
    EXPECT_FALSE(fade->GetComponent<Image>()->enabled);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    fade->FadeAndLoadLevel(Color::black(), 0.5f, false);
    Frames(1);
    EXPECT_EQ(builds, 2);
}

} // namespace
