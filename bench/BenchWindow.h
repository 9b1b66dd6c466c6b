// The benchmarks' window: 1280x720 offscreen (no display needed), no vsync, the GL backend ready.
#pragma once

#include "engine/platform/Window.h"
#include "engine/render/gl/GLBackend.h"
#include "engine/render/gl/GLFunctions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace bench {

// False (the benchmark skipped with the reason) when no GL device opens.
inline bool OpenWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings ws;
    ws.vsync = false;
    std::string error;
    if (!Window::Open(ws, error) || !gl_backend::EnsureReady(error)) {
        state.SkipWithError(("no GL device: " + error).c_str());
        return false;
    }
    return true;
}

// The engine's own CPU work for one frame, in ms: the frame drawn with every GL call doing nothing.
inline double NullDriverFrameMs() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
    glfn::UseNullDriver(true);
    gl_backend::RenderFrame();
    glfn::UseNullDriver(false);
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

} // namespace bench
