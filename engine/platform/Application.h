// The application's facts and settings: frame-rate cap, headless or windowed, platform, build kind, quit.
#pragma once

#include <string>
#include <vector>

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
    // Asks the system to show a web or store page. Logged and recorded (this desktop build opens no
    // browser); an empty address is ignored.
    static void OpenURL(const std::string& url);
    // The addresses asked for since the engine was last reset, oldest first.
    static const std::vector<std::string>& openedURLs();
};
