// Time: read from the frame loop's clock.
#include "engine/core/Time.h"

#include "engine/core/internal/World.h"

// Narrowing costs precision as the time grows: from 16384 seconds on, neighbouring floats lie
// about 0.002 seconds apart. Long-running sums are better taken from timeAsDouble().
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() {
    const World& w = World::Get();
    return w.inFixedStep ? w.fixedTime : w.time;
}
float Time::deltaTime() {
    const World& w = World::Get();
    return w.inFixedStep ? w.fixedDeltaTime : w.deltaTime;
}
float Time::smoothDeltaTime() { return World::Get().smoothDeltaTime; }
float Time::unscaledDeltaTime() { return World::Get().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(World::Get().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(World::Get().realtime); }
float Time::timeSinceLevelLoad() {
    const World& w = World::Get();
    // Reads the frame's time even inside a fixed step, where time() would give the step's own.
    return static_cast<float>(w.time - w.levelLoadTime);
}
float Time::fixedTime() { return static_cast<float>(World::Get().fixedTime); }
int Time::frameCount() { return World::Get().frame; }
bool Time::inFixedTimeStep() { return World::Get().inFixedStep; }
float Time::timeScale() { return World::Get().timeScale; }
void Time::setTimeScale(float scale) { World::Get().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return World::Get().fixedDeltaTime; }
// Values of 0.0001 and below, zero and negatives included, become 0.0001, so the step is always
// above zero.
void Time::setFixedDeltaTime(float seconds) { World::Get().fixedDeltaTime = seconds > 0.0001f ? seconds : 0.0001f; }
float Time::maximumDeltaTime() { return World::Get().maximumDeltaTime; }
// Unlike the fixed step, small positive values pass: 0.00005 is kept, while 0 becomes 0.0001.
void Time::setMaximumDeltaTime(float seconds) { World::Get().maximumDeltaTime = seconds > 0 ? seconds : 0.0001f; }
