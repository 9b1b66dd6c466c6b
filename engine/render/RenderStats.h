// What the last drawn frame cost the GL backend: draws, state changes and culling (windowed runs only).
#pragma once

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int stateChanges = 0; // program, material and mesh switches
    int triangles = 0;
    int renderersDrawn = 0;
    int renderersCulled = 0;
    int billboards = 0;
    int canvasCommands = 0;
    double cpuMilliseconds = 0; // building and submitting, without waiting for the GPU

    // The last frame the backend drew.
    static const RenderStats& last();
    static void Set(const RenderStats& stats);
};
