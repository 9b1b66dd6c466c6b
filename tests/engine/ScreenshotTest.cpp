// Screenshots of the test range, drawn offscreen: in-process, and through harrow --screenshot.
#include "CoreTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureIO.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using coretest::CoreTest;

namespace {

// Draws the test_range scene offscreen and judges the picture by counting colours instead of
// comparing it with a stored image. Some tests open a window in this process, step frames and read
// the pixels back; others run the harrow program through the shell and examine the PNG, JSON
// report or error text it leaves. Both kinds of picture go through ExpectTheTestRange, which
// checks the Census made by Count. Tests that need a GL device take the HARROW_NO_GL path when
// none opens. The tests of a missing display remove the offscreen setting that the fixture makes,
// and skip when a display is present.
struct Census {
    float skyTop = 0;                  // share of the top tenth that is sky-coloured
    float groundBottom = 0;            // share of the bottom tenth that is ground-coloured
    int colours = 0;                   // distinct colours (in 4-bit steps)
    int yellow = 0, cyan = 0, red = 0; // pixels of the props' paint
};

bool Sky(const Color& c) { return c.b > c.r + 0.08f && c.b > 0.45f; }
bool Ground(const Color& c) { return c.g > c.r && c.g > c.b + 0.05f; }

Census Count(const Texture2D& t) {
    Census c;
    std::set<int> colours;
    // Row 0 is the bottom of the picture. At 360 rows the band is 36, so the top is y 324 and up
    // and the bottom is y 0 to 35. A picture under 10 rows high would give an empty band and a
    // division of 0 by 0 below.
    const int band = t.height() / 10;
    int top = 0, bottom = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            Color p = t.GetPixel(x, y);
            // Each channel is cut to 0..15 and packed into one key, so slight shading doesn't pass
            // for many colours: (1, 0.5, 0) becomes 15, 7, 0, which is 3952.
            colours.insert(int(p.r * 15) << 8 | int(p.g * 15) << 4 | int(p.b * 15));
            if (y >= t.height() - band) top += Sky(p);
            if (y < band) bottom += Ground(p);
            // The three tests exclude one another through their red and green limits, so a pixel
            // counts for one paint at most.
            if (p.r > 0.6f && p.g > 0.5f && p.b < 0.25f) ++c.yellow;
            if (p.r < 0.3f && p.g > 0.45f && p.b > 0.45f) ++c.cyan;
            if (p.r > 0.35f && p.g < 0.15f && p.b < 0.15f) ++c.red;
        }
    c.skyTop = float(top) / float(band * t.width());
    c.groundBottom = float(bottom) / float(band * t.width());
    c.colours = int(colours.size());
    return c;
}

void ExpectTheTestRange(const Texture2D& t) {
    Census c = Count(t);
    EXPECT_GT(c.skyTop, 0.7f) << "sky at the top";
    EXPECT_GT(c.groundBottom, 0.9f) << "ground at the bottom";
    EXPECT_GT(c.colours, 100) << "not a blank or flat picture";
    // The props: the yellow ball, the cyan ball and the red barrels, each some pixels.
    const int scale = t.width() * t.height() / (640 * 360);
    // The scale is a whole number: 1 at 640x360, but 129600 / 230400 gives 0 at 480x270, where
    // each paint needs just one pixel.
    EXPECT_GT(c.yellow, 100 * scale);
    EXPECT_GT(c.cyan, 300 * scale);
    EXPECT_GT(c.red, 60 * scale);
}

class ScreenshotTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Has to be set before the window opens. Programs started from these tests inherit it as
        // well.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // OpenOnTheTestRange installs another asset folder for the whole process, so TearDown
        // needs this one to put back.
        previous = SceneFiles::AssetDir();
    }
    void TearDown() override {
        Window::Close();
        SceneFiles::Install(previous);
        CoreTest::TearDown();
        Screen::SetSize(1280, 720);
    }
    // A 640x360 window showing the test range; false (with the reason) when no GL device opens.
    bool OpenOnTheTestRange(std::string& error) {
        WindowSettings ws;
        ws.width = 640;
        ws.height = 360;
        ws.vsync = false;
        if (!Window::Open(ws, error)) return false;
        SceneFiles::Install(HARROW_ASSET_DIR);
        // A failed load is recorded as a test failure but still returns true; false is kept for a
        // window that didn't open.
        EXPECT_TRUE(SceneManager::LoadSceneNow("test_range"));
        return true;
    }
    std::string previous;
};

} // namespace

TEST_F(ScreenshotTest, TheTestRangeShowsSkyGroundAndProps) {
    std::string error;
    if (!OpenOnTheTestRange(error)) HARROW_NO_GL(error);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    Frames(2);
    Texture2D frame;
    ASSERT_TRUE(FrameCapture::ReadPixels(frame));
    ASSERT_EQ(frame.width(), 640);
    ASSERT_EQ(frame.height(), 360);
    ExpectTheTestRange(frame);
    const RenderStats& stats = RenderStats::last();
    EXPECT_EQ(stats.cameras, 1);
    // The range's props draw in merged groups (scenery by look and cell, bodies by look).
    EXPECT_GT(stats.drawCalls, 10);
    // A ratio, so it still fits when props are added: 12 draws allow up to 23 changes.
    EXPECT_LT(stats.stateChanges, stats.drawCalls * 2);
    // A PNG of it reads back the same.
    fs::path png = fs::temp_directory_path() / ("harrow-shot-" + std::to_string(getpid()) + ".png");
    // No frame is stepped since ReadPixels, so the file and the pixels in memory should show the
    // same picture.
    ASSERT_TRUE(FrameCapture::SaveScreenshot(png.string(), error)) << error;
    auto back = TextureIO::ReadImage(png.string(), error);
    // Removed before the assertion, so a failed read leaves no file behind.
    fs::remove(png);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->pixels(), frame.pixels());
}

TEST_F(ScreenshotTest, HarrowWritesTheFrameItWasAskedFor) {
    fs::path dir = fs::temp_directory_path() / ("harrow-screenshot-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path png = dir / "range.png";
    // Data and preferences go under the test's folder, so the run neither reads nor changes the
    // user's own.
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen XDG_DATA_HOME='") + (dir / "data").string() + "' '" +
                      HARROW_BINARY + "' --scene test_range --frames 3 --width 480 --height 270 --screenshot '" +
                      png.string() + "' --prefs '" + (dir / "p.db").string() + "' >'" + (dir / "out.txt").string() +
                      "' 2>&1";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    std::string error;
    // Exit code 3 is taken as having no GL device and is handled before the check for 0; other
    // codes fail the test.
    if (WEXITSTATUS(raw) == 3) HARROW_NO_GL("harrow exited with 3");
    ASSERT_EQ(WEXITSTATUS(raw), 0);
    auto shot = TextureIO::ReadImage(png.string(), error);
    ASSERT_NE(shot, nullptr) << error;
    EXPECT_EQ(shot->width(), 480);
    EXPECT_EQ(shot->height(), 270);
    ExpectTheTestRange(*shot);
    // A failed assertion returns before this, leaving the folder with out.txt to look at.
    fs::remove_all(dir);
}

TEST_F(ScreenshotTest, HarrowReportsTheDrawCallsAndTrianglesOfTheFramesItDrew) {
    fs::path dir = fs::temp_directory_path() / ("harrow-drawreport-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path out = dir / "out.txt";
    // Error output is dropped here, so out.txt holds only what the program prints to standard
    // output.
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen XDG_DATA_HOME='") + (dir / "data").string() + "' '" +
                      HARROW_BINARY +
                      "' --scene test_range --frames 4 --width 320 --height 180 --report json --prefs '" +
                      (dir / "p.db").string() + "' >'" + out.string() + "' 2>/dev/null";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    if (WEXITSTATUS(raw) == 3) HARROW_NO_GL("harrow exited with 3");
    ASSERT_EQ(WEXITSTATUS(raw), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    const std::string report = text.str();
    // The range draws its sky, ground and props every frame: a mean and a most above nothing.
    for (const char* field : {"\"draw_calls\": {\"mean\": ", "\"triangles\": {\"mean\": "}) {
        // A plain text search, so the report's spacing matters as much as its field names.
        const size_t at = report.find(field);
        ASSERT_NE(at, std::string::npos) << report;
        // stod stops at the first character that isn't part of the number, so the rest of the
        // report may follow it.
        EXPECT_GT(std::stod(report.substr(at + std::string(field).size())), 1.0) << report;
    }
    EXPECT_NE(report.find("\"max\": "), std::string::npos) << report;
    fs::remove_all(dir);
}

TEST_F(ScreenshotTest, HarrowWithoutADisplaySaysSoAndFails) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) GTEST_SKIP() << "a display is present";
    fs::path dir = fs::temp_directory_path() / ("harrow-nodisplay-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // env -u drops the offscreen driver inherited from SetUp; with it the program could open a
    // window without a display. The frame limit ends the run if a window opens after all.
    std::string cmd = std::string("env -u SDL_VIDEODRIVER XDG_DATA_HOME='") + (dir / "data").string() + "' '" +
                      HARROW_BINARY + "' --scene test_range --frames 2 --prefs '" + (dir / "p.db").string() +
                      "' >/dev/null 2>'" + (dir / "err.txt").string() + "'";
    int raw = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_NE(WEXITSTATUS(raw), 0);
    std::ifstream in(dir / "err.txt");
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(err.find("can't open the window"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << err;
    fs::remove_all(dir);
}

// The same refusal as above, asked of Window directly. The variable removed here is set again by
// the next test's SetUp.
TEST_F(ScreenshotTest, WithoutADisplayTheWindowRefusesWithAReason) {
    // No display and no offscreen request: SDL would fall back to drawing nowhere.
    unsetenv("SDL_VIDEODRIVER");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((display && *display) || (wayland && *wayland)) GTEST_SKIP() << "a display is present";
    std::string error;
    EXPECT_FALSE(Window::Open(WindowSettings(), error));
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_FALSE(Window::IsOpen());
}

namespace {
// Near-white pixels in the top-left corner, where the range's title is written.
int TitlePixels(const Texture2D& t) {
    int n = 0;
    // Multiplying before dividing keeps the whole-number percentages from becoming 0. At 640x360
    // this covers y 316 to 348 and x 12 to 255.
    for (int y = t.height() * 88 / 100; y < t.height() * 97 / 100; ++y)
        for (int x = t.width() * 2 / 100; x < t.width() * 40 / 100; ++x) {
            Color p = t.GetPixel(x, y);
            n += p.r > 0.92f && p.g > 0.92f && p.b > 0.92f;
        }
    return n;
}
} // namespace

TEST_F(ScreenshotTest, TheTestRangeDrawsItsTextOverTheScene) {
    std::string error;
    if (!OpenOnTheTestRange(error)) HARROW_NO_GL(error);
    GameObject* hud = GameObject::Find("HUD");
    ASSERT_NE(hud, nullptr);

    // The same view is drawn with the HUD off and then on, so white already in the scene counts
    // equally in both pictures. Frames have to be stepped after each switch, before the pixels are
    // read.
    hud->SetActive(false);
    Frames(2);
    Texture2D without;
    ASSERT_TRUE(FrameCapture::ReadPixels(without));
    hud->SetActive(true);
    Frames(2);
    Texture2D with;
    ASSERT_TRUE(FrameCapture::ReadPixels(with));

    // The white title's glyphs add pixels the sky alone doesn't have (about a hundred at this size).
    EXPECT_GT(TitlePixels(with), TitlePixels(without) + 50);
    // The text mustn't cover the scene: the picture with the HUD still has to pass the colour
    // checks.
    ExpectTheTestRange(with);
}
