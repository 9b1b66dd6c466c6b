// The phone screen shapes the level is drawn at in the screenshot tests, and a window of each.
#pragma once

#include "engine/platform/Window.h"

#include <string>

struct PhoneScreen {
    const char* name;
    int width, height;
};

inline constexpr PhoneScreen kPhoneScreens[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};

// An offscreen window of the screen's size; false, with the reason, where no GL can be had.
inline bool OpenPhoneWindow(const PhoneScreen& s, std::string& error) {
    WindowSettings ws;
    ws.width = s.width;
    ws.height = s.height;
    ws.vsync = false;
    return Window::Open(ws, error);
}
