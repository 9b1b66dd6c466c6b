// The frame loop and the engine's run state.
#pragma once

#include <cstdint>

class Engine {
public:
    // Runs one frame that took `realSeconds` of real time: input, time, fixed steps, Start,
    // Update, routines and delayed calls, animation, LateUpdate, render and OnGUI, end-of-frame
    // routines, destroys and scene activations.
    static void Step(double realSeconds);

    // Destroys every object, template and scene, and resets time, the generator's seed, routines
    // and delayed calls: a fresh engine for the next test or run.
    static void Reset();

    static void RequestQuit();
    static bool QuitRequested();
    // Tells behaviours and the engine folders that the app quits (OnApplicationQuit, quit hooks).
    static void NotifyQuit();
    // The app went to (true) or came back from (false) the background.
    static void NotifyPause(bool paused);

    // Objects alive right now, templates included (for tests and reports).
    static int ObjectCount();
};
