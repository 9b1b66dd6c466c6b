// Runs the game: start-up, the frame loop (fixed clock headless, real clock otherwise), shut-down.
#pragma once

#include "harrow/Options.h"

#include <string>

// The run ended with changes the preference store could not take: progress was lost.
constexpr int kExitUnsaved = 4;

struct RunResult {
    int exitCode = 0;
    std::string fatal; // the reason, when the run could not go on
    long long frames = 0;
    std::string finalScene;
    float timeScale = 1;
    int errors = 0;
    int unsavedChanges = 0;     // changes that could not be saved when the run ended
    std::string autoplayFields; // the autoplay driver's report fields (JSON), when it played
    // What the drawn frames cost the renderer (windowed runs only): sums and the most in a frame.
    long long drawnFrames = 0;
    double drawCallsSum = 0, trianglesSum = 0;
    int drawCallsMax = 0, trianglesMax = 0;
};

RunResult RunGame(const Options& options);
std::string ReportJson(const RunResult& result);
