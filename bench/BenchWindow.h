// The benchmarks' window: 1280x720 offscreen (no display needed), no vsync, the GL backend ready.
#pragma once

#include "engine/platform/Window.h"
#include "engine/render/gl/GLBackend.h"

#include <benchmark/benchmark.h>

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

} // namespace bench
