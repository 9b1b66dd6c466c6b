// Tests of delayed calls: Invoke, InvokeRepeating, CancelInvoke and IsInvoking, in game time.
#include "CoreTestSupport.h"

#include <string>
#include <vector>

using namespace coretest;

namespace {

// Counts its calls and remembers the frame of each.
class Caller : public Behaviour {
    HARROW_CLASS(Caller, Behaviour)
public:
    std::vector<int> fireFrames, otherFrames;
    bool cancelOnThirdFire = false;
    bool cancelOtherOnFire = false;

    // The frame is recorded before either cancel, so the third call already sees a size of 3 and
    // still counts itself.
    void Fire() {
        fireFrames.push_back(Time::frameCount());
        if (cancelOnThirdFire && fireFrames.size() == 3) CancelInvoke("Fire");
        if (cancelOtherOnFire) CancelInvoke("Other");
    }
    void Other() { otherFrames.push_back(Time::frameCount()); }
    void NeedsArgument(int) {}

    // Invoke looks calls up by these strings. A name left out here, such as "Nope" in the bad-call
    // tests, is reported as an error instead of being scheduled.
    static void Reflect(ClassBuilder<Caller>& c) {
        c.Op("Fire", &Caller::Fire);
        c.Op("Other", &Caller::Other);
        c.Op("NeedsArgument", &Caller::NeedsArgument);
    }
};

class CoreInvoke : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        caller = Spawn<Caller>("Caller");
    }
    Caller* caller = nullptr;
};

using FrameList = std::vector<int>;

struct OneShot {
    // Used as the suffix of the generated test name, so it has to be unique within the suite and a
    // valid googletest name without spaces.
    const char* name;
    float timeScale;
    FrameList expected; // in 60 frames of 1/60 s
};

class CoreInvokeOneShot : public CoreInvoke, public ::testing::WithParamInterface<OneShot> {};

// 0.11 game seconds: frame 7 at full speed (0.117 s), frame 14 at half speed, never while paused.
TEST_P(CoreInvokeOneShot, InvokeCallsOnceAfterTheDelayInGameTime) {
    Time::setTimeScale(GetParam().timeScale);
    caller->Invoke("Fire", 0.11f);
    Frames(60);
    EXPECT_EQ(caller->fireFrames, GetParam().expected);
}

// At half speed each 1/60 s frame adds 1/120 s of game time: frame 13 reaches 0.108 s, still short
// of 0.11, and frame 14 reaches 0.117 s.
INSTANTIATE_TEST_SUITE_P(Core, CoreInvokeOneShot,
                         ::testing::Values(OneShot{"FullSpeed", 1.0f, {7}}, OneShot{"HalfSpeed", 0.5f, {14}},
                                           OneShot{"Paused", 0.0f, {}}),
                         [](const ::testing::TestParamInfo<OneShot>& info) { return info.param.name; });

TEST_F(CoreInvoke, InvokeRepeatingCallsAtItsRate) {
    caller->InvokeRepeating("Fire", 0.04f, 0.1f); // due 0.04, 0.14, 0.24 ...
    Frames(60);
    // The tenth call is due at 0.94 s and lands in frame 57. The eleventh, due at 1.04 s, lies
    // beyond the 1.0 s that 60 frames cover.
    ASSERT_EQ(caller->fireFrames.size(), 10u);
    // Each call runs in the first frame at or after its due time: 0.04 s in frame 3 (0.05 s), 0.14
    // s in frame 9 (0.15 s), 0.24 s in frame 15 (0.25 s).
    EXPECT_EQ(FrameList(caller->fireFrames.begin(), caller->fireFrames.begin() + 4), (FrameList{3, 9, 15, 21}));
}

TEST_F(CoreInvoke, IsInvokingAndCancelByNameOrAll) {
    caller->InvokeRepeating("Fire", 0.0f, 0.05f);
    caller->InvokeRepeating("Other", 0.0f, 0.05f);
    EXPECT_TRUE(caller->IsInvoking());
    EXPECT_TRUE(caller->IsInvoking("Fire"));
    EXPECT_FALSE(caller->IsInvoking("Nope"));
    Frames(10);

    caller->CancelInvoke("Fire");
    EXPECT_FALSE(caller->IsInvoking("Fire"));
    EXPECT_TRUE(caller->IsInvoking("Other"));
    EXPECT_TRUE(caller->IsInvoking());
    const size_t fired = caller->fireFrames.size(), other = caller->otherFrames.size();
    Frames(10);
    EXPECT_EQ(caller->fireFrames.size(), fired);
    // Ten frames are 0.167 s, room for about three calls at a 0.05 s rate, so the surviving repeat
    // must have added some.
    EXPECT_GT(caller->otherFrames.size(), other);

    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    const size_t otherAtCancel = caller->otherFrames.size();
    Frames(10);
    EXPECT_EQ(caller->otherFrames.size(), otherAtCancel);
}

TEST_F(CoreInvoke, OneShotIsNoLongerInvokingOnceCalled) {
    caller->Invoke("Fire", 0.05f);
    EXPECT_TRUE(caller->IsInvoking("Fire"));
    // Five frames reach 0.083 s, which leaves a margin past 0.05 s, so rounding at frame 3 cannot
    // decide the result.
    Frames(5);
    ASSERT_EQ(caller->fireFrames.size(), 1u);
    EXPECT_FALSE(caller->IsInvoking("Fire"));
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(CoreInvoke, RepeatingCallCanCancelItself) {
    caller->cancelOnThirdFire = true;
    caller->InvokeRepeating("Fire", 0.0f, 0.02f);
    // Half a second at this rate would give about 25 calls, so a count of 3 can only come from the
    // cancel made inside Fire.
    Frames(30);
    EXPECT_EQ(caller->fireFrames.size(), 3u);
    EXPECT_FALSE(caller->IsInvoking("Fire"));
}

TEST_F(CoreInvoke, CallCancelledByAnEarlierCallOfTheSameFrameDoesNotRun) {
    caller->cancelOtherOnFire = true;
    // Both calls fall due at the same moment, and the test relies on Fire, asked for first,
    // running first. Its cancel must then reach a call that is already due in this very frame.
    caller->Invoke("Fire", 0.05f);
    caller->Invoke("Other", 0.05f);
    Frames(10);
    EXPECT_EQ(caller->fireFrames.size(), 1u);
    EXPECT_TRUE(caller->otherFrames.empty());
}

TEST_F(CoreInvoke, CallsKeepComingWhileTheComponentIsDisabled) {
    caller->InvokeRepeating("Fire", 0.0f, 0.05f);
    caller->Invoke("Other", 0.19f); // frame 12 (0.2 s)
    caller->enabled = false;
    Frames(30);
    // Calls are due at 0, 0.05, 0.10 s and so on up to about 0.5 s. The lower bound of 9 leaves
    // room for rounding at both ends.
    EXPECT_GE(caller->fireFrames.size(), 9u);
    EXPECT_EQ(caller->otherFrames, (FrameList{12}));
}

TEST_F(CoreInvoke, DestroyedTargetGetsNoMoreCalls) {
    caller->InvokeRepeating("Fire", 0.0f, 0.05f);
    // The raw caller pointer must not be used once the object is gone. The Ref can still be asked,
    // and it turns null when its target is destroyed.
    Ref<Caller> handle = caller;
    Frames(2);
    Object::Destroy(caller->gameObject());
    Frames(30);
    EXPECT_TRUE(handle.IsNull()); // and nothing crashed calling into it
}

struct BadCall {
    const char* name;
    bool repeating;
    const char* op;
};

class CoreInvokeBad : public CoreInvoke, public ::testing::WithParamInterface<BadCall> {};

TEST_P(CoreInvokeBad, CallThatCannotBeMadeIsAnErrorAndNotScheduled) {
    if (GetParam().repeating)
        caller->InvokeRepeating(GetParam().op, 0.0f, 0.1f);
    else
        caller->Invoke(GetParam().op, 0.0f);
    // No frame has run yet, so the error has to come from the Invoke or InvokeRepeating call
    // itself. The same count after three frames shows that nothing was left behind to fail again.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().op));
    EXPECT_FALSE(caller->IsInvoking(GetParam().op));
    Frames(3);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once, when asked for";
}

INSTANTIATE_TEST_SUITE_P(Core, CoreInvokeBad,
                         ::testing::Values(BadCall{"UnknownOp", false, "Nope"},
                                           BadCall{"UnknownRepeating", true, "Nope"},
                                           BadCall{"OpNeedingAnArgument", false, "NeedsArgument"}),
                         [](const ::testing::TestParamInfo<BadCall>& info) { return info.param.name; });

} // namespace
