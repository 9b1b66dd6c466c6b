// Tests of the clock: game and real time, the frame counter, the time scale, fixed steps and the clamp.
#include "CoreTestSupport.h"

#include <string>
#include <vector>

using namespace coretest;

namespace {

// Checks the clock by stepping frames of known length and comparing its readings with values
// worked out by hand. Driver callbacks take a snapshot of the clock from inside Start, Update or a
// fixed step, because the same calls answer differently depending on where they are made. Probe
// counters show how many updates and fixed steps ran. Settings such as the time scale are changed
// before the frames they should affect, and the fixture's engine reset keeps them from reaching
// the next test.
class CoreTime : public CoreTest {};

struct Reading {
    int frame = 0;
    float time = 0, deltaTime = 0, unscaledDeltaTime = 0, realtime = 0, sinceLoad = 0, fixedTime = 0;
    bool inFixedStep = false;
};

Reading Read() {
    Reading r;
    r.frame = Time::frameCount();
    r.time = Time::time();
    r.deltaTime = Time::deltaTime();
    r.unscaledDeltaTime = Time::unscaledDeltaTime();
    r.realtime = Time::realtimeSinceStartup();
    r.sinceLoad = Time::timeSinceLevelLoad();
    r.fixedTime = Time::fixedTime();
    r.inFixedStep = Time::inFixedTimeStep();
    return r;
}

// Readings are floats built up over many frames, so they are compared within this margin, not
// exactly.
constexpr float kTol = 1e-5f;

TEST_F(CoreTime, FirstFrameCountsOneAndItsTimeHasAlreadyAdvanced) {
    EXPECT_EQ(Time::frameCount(), 0);
    auto* d = Spawn<Driver>("Clock");
    std::vector<Reading> readings;
    d->onStart = [&] { readings.push_back(Read()); };
    d->onUpdate = [&] { readings.push_back(Read()); };
    Frames(3);
    // One reading from Start plus three from Update. Start's takes index 0, so readings[i] below
    // is the Update of frame i.
    ASSERT_EQ(readings.size(), 4u);
    const Reading& start = readings[0];
    EXPECT_EQ(start.frame, 1);
    // Time moves on before callbacks run: the first Start reads 1/60, not 0.
    EXPECT_NEAR(start.time, 1 / 60.0f, kTol);
    for (int i = 1; i <= 3; ++i) {
        const Reading& r = readings[i];
        EXPECT_EQ(r.frame, i);
        EXPECT_NEAR(r.time, i / 60.0f, kTol);
        EXPECT_NEAR(r.deltaTime, 1 / 60.0f, kTol);
        EXPECT_NEAR(r.unscaledDeltaTime, 1 / 60.0f, kTol);
        EXPECT_NEAR(r.realtime, i / 60.0f, kTol);
        // Equals game time here because no scene has been loaded since the reset.
        EXPECT_NEAR(r.sinceLoad, i / 60.0f, kTol);
        EXPECT_FALSE(r.inFixedStep);
    }
}

struct Scale {
    const char* name;
    float timeScale;
    int fixedSteps; // in 30 frames of 1/60 s
};

class CoreTimeScale : public CoreTime, public ::testing::WithParamInterface<Scale> {};

TEST_P(CoreTimeScale, TimeScaleScalesGameTimeAndFixedStepsButNotRealTimeOrUpdates) {
    auto* p = Spawn<Probe>("P");
    Time::setTimeScale(GetParam().timeScale);
    Reading last;
    auto* d = Spawn<Driver>("Clock");
    // Overwritten each frame, so the checks see frame 30.
    d->onUpdate = [&] { last = Read(); };
    Frames(30);

    const float scale = GetParam().timeScale;
    // Update runs once per frame whatever the scale, even when paused at 0.
    EXPECT_EQ(p->updates, 30);
    EXPECT_EQ(p->fixedUpdates, GetParam().fixedSteps);
    // 30 frames of 1/60 s are 0.5 real seconds, so Double reads 1.0 and Paused stays at 0.
    EXPECT_NEAR(last.time, 0.5f * scale, kTol);
    EXPECT_NEAR(last.deltaTime, scale / 60.0f, kTol);
    EXPECT_NEAR(last.unscaledDeltaTime, 1 / 60.0f, kTol);
    EXPECT_NEAR(last.realtime, 0.5f, kTol);
    EXPECT_EQ(last.frame, 30);
}

// Steps are whole multiples of 0.02 s of game time: Half covers 0.25 s, which is 12.5 steps, so 12
// have run.
INSTANTIATE_TEST_SUITE_P(Core, CoreTimeScale,
                         ::testing::Values(Scale{"Normal", 1.0f, 25}, Scale{"Half", 0.5f, 12},
                                           Scale{"Double", 2.0f, 50}, Scale{"Paused", 0.0f, 0}),
                         [](const ::testing::TestParamInfo<Scale>& info) { return info.param.name; });

struct FixedCount {
    int frames;
    int fixedSteps; // fixed steps of 0.02 s in that many frames of 1/60 s
};

class CoreTimeFixedCount : public CoreTime, public ::testing::WithParamInterface<FixedCount> {};

TEST_P(CoreTimeFixedCount, FixedStepsKeepUpWithGameTime) {
    auto* p = Spawn<Probe>("P");
    Frames(GetParam().frames);
    EXPECT_EQ(p->fixedUpdates, GetParam().fixedSteps);
}

// One frame (0.0167 s) is too short for a step, and three (0.05 s) hold two with 0.01 s left over.
// At 6, 60 and 600 frames game time lands exactly on a step, where rounding or drift would show up
// as a missing step.
INSTANTIATE_TEST_SUITE_P(Core, CoreTimeFixedCount,
                         ::testing::Values(FixedCount{1, 0}, FixedCount{2, 1}, FixedCount{3, 2}, FixedCount{6, 5},
                                           FixedCount{60, 50}, FixedCount{600, 500}));

TEST_F(CoreTime, InsideAFixedStepTheClockReadsTheStep) {
    Time::setFixedDeltaTime(0.01f);
    Time::setTimeScale(0.5f);
    auto* d = Spawn<Driver>("Clock");
    std::vector<Reading> fixed;
    Reading update;
    d->onFixedUpdate = [&] { fixed.push_back(Read()); };
    d->onUpdate = [&] { update = Read(); };
    Frames(6); // 0.05 game seconds: five steps of 0.01

    // Also guards the loop: with no steps recorded, its checks would pass without testing
    // anything.
    ASSERT_EQ(fixed.size(), 5u);
    for (size_t i = 0; i < fixed.size(); ++i) {
        EXPECT_TRUE(fixed[i].inFixedStep);
        // The time scale doesn't shrink the step; it makes steps come less often.
        EXPECT_NEAR(fixed[i].deltaTime, 0.01f, kTol) << "deltaTime in a fixed step is the fixed step";
        EXPECT_NEAR(fixed[i].time, 0.01f * (i + 1), kTol) << "time in a fixed step is that step's time";
        EXPECT_NEAR(fixed[i].fixedTime, 0.01f * (i + 1), kTol);
    }
    EXPECT_FALSE(update.inFixedStep);
    // Back in Update the frame's own scaled length returns, about 0.0083 s, although fixed steps
    // ran in between.
    EXPECT_NEAR(update.deltaTime, 0.5f / 60, kTol);
    EXPECT_NEAR(update.time, 0.05f, kTol);
}

TEST_F(CoreTime, MaximumDeltaTimeClampsALongFrame) {
    Time::setMaximumDeltaTime(0.1f);
    auto* p = Spawn<Probe>("P");
    Reading r;
    auto* d = Spawn<Driver>("Clock");
    d->onUpdate = [&] { r = Read(); };
    Frames(1, 1.0); // a one-second stall

    EXPECT_NEAR(r.deltaTime, 0.1f, kTol);
    EXPECT_NEAR(r.time, 0.1f, kTol);
    EXPECT_NEAR(r.unscaledDeltaTime, 1.0f, kTol);
    EXPECT_NEAR(r.realtime, 1.0f, kTol);
    // The clamped 0.1 s holds five steps of 0.02 s; the full second would have run 50.
    EXPECT_EQ(p->fixedUpdates, 5);
}

TEST_F(CoreTime, MaximumDeltaTimeAppliesBeforeTheTimeScale) {
    Time::setMaximumDeltaTime(0.1f);
    Time::setTimeScale(0.5f);
    Frames(1, 1.0);
    // Clamping first gives 0.1 * 0.5 = 0.05. Scaling first would give 0.5, clamped to 0.1.
    EXPECT_NEAR(Time::deltaTime(), 0.05f, kTol);
}

TEST_F(CoreTime, TimeSinceLevelLoadStartsAgainWithEachLoad) {
    // The builders make no objects; a scene only has to be found by name for its load to succeed.
    Scenes({{"A", [] {}}, {"B", [] {}}});
    Frames(30);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.5f, kTol);

    SceneManager::LoadScene("A");
    Frames(1); // the load takes effect at the end of frame 31
    Reading r;
    // Spawned after the load, which would have destroyed it along with the old scene.
    auto* d = Spawn<Driver>("Clock");
    d->onUpdate = [&] { r = Read(); };
    Frames(1);
    EXPECT_NEAR(r.sinceLoad, 1 / 60.0f, kTol);
    EXPECT_NEAR(r.time, 32 / 60.0f, kTol) << "game time goes on";

    Frames(10);
    ASSERT_TRUE(SceneManager::LoadSceneNow("B"));
    // A synchronous load restarts the count at once, with no frame in between; it stood at 11/60 s
    // just before.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, kTol);
}

TEST_F(CoreTime, SmoothDeltaTimeSettlesOnASteadyFrameRate) {
    Frames(30, 1 / 30.0);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1 / 30.0f, 1e-4f);
    Frames(1, 0.25);
    const float afterSpike = Time::smoothDeltaTime();
    EXPECT_GT(afterSpike, 1 / 30.0f);
    EXPECT_LT(afterSpike, 0.25f) << "one long frame is smoothed, not taken whole";
    // Long enough for both the spike and the earlier 1/30 s rate to fade from the smoothed value.
    Frames(120);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1 / 60.0f, 1e-4f);
}

TEST_F(CoreTime, FixedDeltaTimeSetsTheStepRate) {
    Time::setFixedDeltaTime(0.01f);
    auto* p = Spawn<Probe>("P");
    Frames(60);
    // 60 frames make one game second, so 100 steps of 0.01 s, twice the count at the default step.
    EXPECT_EQ(p->fixedUpdates, 100);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
}

TEST_F(CoreTime, ResetGivesAFreshClock) {
    Time::setTimeScale(0.25f);
    Time::setFixedDeltaTime(0.05f);
    // Moves the counters off zero, so the checks below can tell a reset from a clock that never
    // ran.
    Frames(10);
    Engine::Reset();
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The default step, on which the fixed-step counts in the other tests depend.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
}

} // namespace
