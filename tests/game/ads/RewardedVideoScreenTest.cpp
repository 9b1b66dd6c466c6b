// The rewarded test video drawn in a window over a real level: it covers every canvas of the
// level, with its title, countdown and progress bar. HARROW_AD_SHOT=FILE keeps the frame as a PNG.
#include "RewardedTestSupport.h"
#include "OffscreenWindowSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>

using adstest::RewardedTest;

class RewardedVideoScreenTest : public RewardedTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        previous = SceneFiles::AssetDir();
        RewardedTest::SetUp();
    }
    void TearDown() override {
        Window::Close();
        SceneFiles::Install(previous);
        RewardedTest::TearDown();
        Screen::SetSize(1280, 720);
    }
    std::string previous;
};

TEST_F(RewardedVideoScreenTest, RewardedVideoCoversTheLevel) {
    std::string error;
    if (!gltest::OpenOffscreenWindow(960, 540, error)) HARROW_NO_GL(error);
    SceneFiles::Install(HARROW_ASSET_DIR);
    Object::DontDestroyOnLoad(ads);
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Loaded();
    manager->ShowRewardVideoAd_Victory();
    Seconds(TestAdNetwork::settings().skipButtonSeconds + 0.5f);
    ASSERT_TRUE(TestAdNetwork::IsShowing());
    ASSERT_TRUE(TestAdNetwork::SkipButtonShown());
    Texture2D frame;
    ASSERT_TRUE(FrameCapture::ReadPixels(frame));
    ASSERT_EQ(frame.width(), 960);
    if (const char* path = std::getenv("HARROW_AD_SHOT")) {
        EXPECT_TRUE(FrameCapture::SaveScreenshot(path, error)) << error;
    }
    // The ad's dark backdrop fills the screen; its amber title and bar show on it.
    int backdrop = 0, amber = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const Color c = frame.GetPixel(x, y);
            if (c.r < 0.1f && c.g < 0.14f && c.b > c.r && c.b < 0.2f) ++backdrop;
            if (c.r > 0.8f && c.g > 0.55f && c.g < 0.9f && c.b < 0.35f) ++amber;
        }
    const int all = frame.width() * frame.height();
    EXPECT_GT(backdrop, all * 7 / 10);
    EXPECT_GT(amber, all / 200);
}
