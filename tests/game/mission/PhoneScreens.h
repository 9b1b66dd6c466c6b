// The phone screen shapes the level is drawn at in the screenshot tests, a window of each, and the
// fixture that draws scene "1" offscreen and puts the window, the screen size and the scripted
// input back after each test.
#pragma once

#include "LevelSceneSupport.h"
#include "OffscreenWindowSupport.h"

#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

#include <cstdlib>
#include <string>

struct PhoneScreen {
    const char* name;
    int width, height;
};

inline constexpr PhoneScreen kPhoneScreens[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};

// An offscreen window of the screen's size; false, with the reason, where no GL can be had.
inline bool OpenPhoneWindow(const PhoneScreen& s, std::string& error) {
    return gltest::OpenOffscreenWindow(s.width, s.height, error);
}

class PhoneScreenFixture : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    void TearDown() override {
        InputScript::Stop();
        Window::Close();
        Screen::SetSize(1280, 720);
        LevelSceneFixture::TearDown();
    }
};
