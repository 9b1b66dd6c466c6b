// Game time, real time and the frame counter. Everything timed in the game reads these.
#pragma once

#include <cstdint>

class Time {
public:
    // Game time at the start of this frame (in a fixed step: that step's time).
    static float time();
    static double timeAsDouble();
    // Game seconds of this frame: the real step, clamped to maximumDeltaTime, times timeScale;
    // inside FixedUpdate, fixedDeltaTime.
    static float deltaTime();
    static float smoothDeltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedTime();
    static int frameCount();
    static bool inFixedTimeStep();

    static float timeScale();
    static void setTimeScale(float scale); // 0 stops game time and fixed steps; real time runs on
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
};
