// Command-line options of the harrow program.
#pragma once

#include <optional>
#include <string>

struct Options {
    bool headless = false;
    double fixedDt = 1.0 / 60.0;
    long long frames = -1; // -1: until the game quits
    std::string scene = "preload";
    std::optional<unsigned> seed;
    std::string prefs;       // empty: the default store in the data directory
    std::string assets;      // empty: the built-in asset folder
    std::string inputScript; // a scripted-input file to play from the first frame
    bool reportJson = false;
    bool autoplay = false;       // the autoplay driver plays (see game/devtools/Autoplay.h)
    bool offline = false;        // no network use at all (also HARROW_OFFLINE=1)
    std::string networkSettings; // empty: network.json of the asset folder
    int width = 1280;            // window size in pixels
    int height = 720;
    bool fullScreen = false;
    std::string screenshot; // PNG written after frame `frames` is drawn; empty: none
    bool help = false;
    bool version = false;
};

// Parses argv; false with a message in `error` on a bad command line.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();
