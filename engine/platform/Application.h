// The application's facts and settings: frame-rate cap, headless or windowed, platform, build kind, quit.
#pragma once

#include <string>

class Application {
public:
    // Frames per second the windowed loop sleeps to; 0 or less runs uncapped (vsync still applies).
    // Headless runs step a fixed clock and ignore it. Default 60; an engine reset restores it.
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);

    // No window is open: tests, benchmarks and --headless runs.
    static bool isHeadless();
    static std::string platform(); // "Linux"
    static bool isDebugBuild();    // built without NDEBUG

    // Ends the run after the current frame.
    static void Quit();
};
