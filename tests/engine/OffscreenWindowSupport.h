// The window the drawing tests open: offscreen (no display needed), of the given size, no vsync.
#pragma once

#include "engine/platform/Window.h"

#include <cstdlib>
#include <string>

namespace gltest {

// False, with the reason in `error`, where no GL device can be had.
inline bool OpenOffscreenWindow(int width, int height, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.vsync = false;
    return Window::Open(ws, error);
}

} // namespace gltest
