// The window's event pump (quit, resize, focus, full screen) and the application's facts.
#include "CoreTestSupport.h"
#include "OffscreenWindowSupport.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <cstdlib>

using coretest::CoreTest;

namespace {

class WindowPauseProbe : public Behaviour {
    HARROW_CLASS(WindowPauseProbe, Behaviour)
public:
    // Each call in order, so tests can check how many there were as well as the last state.
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class WindowTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        std::string error;
        // Without a window the tests here have nothing to pump; the macro receives the reason that
        // opening failed.
        if (!gltest::OpenOffscreenWindow(320, 240, error)) HARROW_NO_GL(error);
    }
    void TearDown() override {
        Window::Close();
        CoreTest::TearDown();
        // The screen size and full-screen wish outlive the window. They are put back after it is
        // closed, so a test that resized to 400 by 300 does not hand that on to the next.
        Screen::SetSize(1280, 720);
        Screen::setFullScreen(false);
    }
    static void Push(const SDL_Event& e) {
        // SDL_PushEvent takes a pointer to a non-const event, hence the copy. It returns 1 for an
        // event that was queued, 0 for one filtered out and a negative number on error.
        SDL_Event copy = e;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    static void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        // The event must carry the open window's id, because the pump disregards events for other
        // windows.
        e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        Push(e);
    }
    static void PushKey(SDL_Keycode key, Uint16 mod = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Push(e);
    }
};

} // namespace

TEST_F(WindowTest, QuitEventRequestsQuit) {
    EXPECT_FALSE(Engine::QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // The pushed event just waits in SDL's queue; the frame's pump is what turns it into the quit
    // request.
    Frames(1);
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(WindowTest, ResizingSetsTheScreenSize) {
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 240);
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    ASSERT_NE(w, nullptr);
    SDL_SetWindowSize(w, 400, 300);
    Frames(2);
    EXPECT_EQ(Window::width(), 400);
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
}

TEST_F(WindowTest, FocusLossAndMinimisingPauseUntilBothAreOver) {
    auto* probe = GameObject::Create("Probe")->AddComponent<WindowPauseProbe>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frames(1);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Frames(1);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frames(1);
    EXPECT_TRUE(Window::minimized());
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frames(1);
    // Four events give two calls. Losing focus pauses, minimising adds nothing, regaining focus
    // changes nothing because the window is still minimised, and restoring resumes.
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Window::minimized());
}

TEST_F(WindowTest, EventsOfAnotherWindowAreIgnored) {
    auto* probe = GameObject::Create("Probe")->AddComponent<WindowPauseProbe>();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    // An id that is not the open window's, with the same event that does count as minimising in
    // the test above.
    e.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow()) + 100;
    Push(e);
    Frames(1);
    EXPECT_FALSE(Window::minimized());
    EXPECT_TRUE(probe->pauses.empty());
}

TEST_F(WindowTest, F11AndAltEnterSwitchFullScreen) {
    EXPECT_FALSE(Screen::fullScreen());
    PushKey(SDLK_F11);
    Frames(1);
    EXPECT_TRUE(Screen::fullScreen());
    // Full screen was switched on by F11, and the other shortcut must switch it off: both act on
    // one shared state.
    PushKey(SDLK_RETURN, KMOD_LALT);
    Frames(1);
    EXPECT_FALSE(Screen::fullScreen());
    PushKey(SDLK_RETURN); // Enter alone is a key like any other
    Frames(1);
    EXPECT_FALSE(Screen::fullScreen());
}

TEST_F(WindowTest, TheGameAsksForFullScreenThroughScreen) {
    Screen::setFullScreen(true);
    Frames(1);
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    ASSERT_NE(w, nullptr);
    // Setting it on Screen is a wish that the next frame carries out, so the test looks at SDL's
    // own flags after a frame. This SDL constant is made of two bits; the check after switching
    // back needs both cleared.
    EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    Screen::setFullScreen(false);
    Frames(1);
    EXPECT_FALSE(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(WindowTest, OpeningTwiceIsRefusedAndReopeningWorks) {
    std::string error;
    // SetUp has already opened a window, so this call must fail and leave that one as it is.
    EXPECT_FALSE(Window::Open(WindowSettings(), error));
    EXPECT_NE(error.find("already open"), std::string::npos);
    Window::Close();
    EXPECT_FALSE(Window::IsOpen());
    EXPECT_TRUE(Application::isHeadless());
    WindowSettings ws;
    ws.width = 200;
    ws.height = 100;
    ASSERT_TRUE(Window::Open(ws, error)) << error;
    EXPECT_FALSE(Application::isHeadless());
    EXPECT_EQ(Screen::width(), 200);
    Texture2D frame;
    // A frame has to be drawn in the new window before its pixels are read back.
    Frames(1);
    EXPECT_TRUE(FrameCapture::ReadPixels(frame));
    EXPECT_EQ(frame.width(), 200);
}

TEST(Application, FactsAndSettings) {
    // This test has no fixture, so it resets the engine itself, before its checks and again after
    // them.
    Engine::Reset();
    EXPECT_EQ(Application::platform(), "Linux");
    EXPECT_TRUE(Application::isHeadless());
#ifdef NDEBUG
    EXPECT_FALSE(Application::isDebugBuild());
#else
    EXPECT_TRUE(Application::isDebugBuild());
#endif
    EXPECT_EQ(Application::targetFrameRate(), 60);
    Application::setTargetFrameRate(30);
    EXPECT_EQ(Application::targetFrameRate(), 30);
    Engine::Reset();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_FALSE(Engine::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Engine::QuitRequested());
    // Clears the quit request made just above, which would otherwise reach the tests that follow
    // in the same process.
    Engine::Reset();
}
