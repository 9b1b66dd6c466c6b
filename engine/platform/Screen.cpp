// Screen state shared by the window, the renderer, the UI and the input layer.
#include "engine/platform/Screen.h"

namespace {
int gWidth = 1280;
int gHeight = 720;
float gDpi = 96;
bool gFull = false;
int gSleep = 0;
Screen::Orientation gOrientation = Screen::Orientation::LandscapeLeft;
} // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }
bool Screen::fullScreen() { return gFull; }
void Screen::setFullScreen(bool full) { gFull = full; }
void Screen::SetSize(int width, int height) {
    // Each side is checked on its own: SetSize(800, 0) sets the width and keeps the old height.
    if (width > 0) gWidth = width;
    if (height > 0) gHeight = height;
}
void Screen::SetDpi(float dpi) {
    if (dpi > 0) gDpi = dpi;
}
int Screen::sleepTimeout() { return gSleep; }
void Screen::setSleepTimeout(int t) { gSleep = t; }
Screen::Orientation Screen::orientation() { return gOrientation; }
void Screen::setOrientation(Screen::Orientation o) { gOrientation = o; }
