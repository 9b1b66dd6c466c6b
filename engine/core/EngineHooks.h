// Points in the frame where the other engine folders (physics, animation, render, prefs...) join in.
#pragma once

#include <functional>

enum class EnginePhase {
    Input,          // start of a frame, before time advances
    FixedStep,      // each fixed step, after FixedUpdate and fixed-step routines (the physics step)
    AfterFixedStep, // each fixed step, after the physics step (contact and trigger callbacks)
    Animation,      // after Update, routines and delayed calls; before LateUpdate
    Render,         // after LateUpdate: drawing and OnGUI; must not change game state
    FrameEnd,       // after end-of-frame routines, destroys and scene activations
    Quit,           // the application is quitting
    Background,     // the application went to the background
    Reset,          // the engine is being reset (tests) or shut down: drop per-run state
};

class EngineHooks {
public:
    using Id = int;
    // Hooks of one phase run by ascending order, then by registration.
    static Id Add(EnginePhase phase, std::function<void()> hook, int order = 0);
    static void Remove(Id id);
    static void Run(EnginePhase phase);
};
