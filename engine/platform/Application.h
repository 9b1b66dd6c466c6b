// The application's facts and settings: frame-rate cap, headless or windowed, platform, build kind, quit.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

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
    // The game's application identifier (its store package name).
    static std::string identifier();

    // Asks the system to show a web or store page: in a window through the desktop's opener
    // (xdg-open); headless runs and tests only log and record it. Only an https address, or one in
    // the store's app scheme (network setting "store_app_scheme"), with no spaces, is opened;
    // anything else is ignored with a warning.
    static void OpenURL(const std::string& url);
    static bool IsOpenableURL(const std::string& url);
    // The addresses opened since the engine was last reset, oldest first.
    static const std::vector<std::string>& openedURLs();

    // Whether the device has a network connection: none while network use is off or no interface
    // other than loopback is up.
    static NetworkReachability internetReachability();
    // Tests: the answer until cleared (an engine reset clears it).
    static void SetReachabilityForTests(std::optional<NetworkReachability> r);
};
