// The overlay timer: its object goes off a set number of real seconds after each showing.
#include "../../engine/CoreTestSupport.h"

#include "game/frontend/widgets/MakeDisableAfterSomeTime.h"

using coretest::CoreTest;

namespace {

// Checks a timer that switches its own object off, by counting frames at 60 a second. Overlay
// hands back a hidden object with its wait already set, and the test starts the wait by showing
// it. The later tests pause the game or interrupt the wait, which must then begin again from zero.
class MakeDisableAfterSomeTimeTest : public CoreTest {
protected:
    // 60 frames a second: this many frames make the seconds.
    static int FramesFor(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

    MakeDisableAfterSomeTime* Overlay(float wait) {
        GameObject* o = GameObject::Create("Overlay");
        // Hidden before the timer is added, so the component is not enabled until WaitTime has its
        // value.
        o->SetActive(false);
        auto* timer = o->AddComponent<MakeDisableAfterSomeTime>();
        timer->WaitTime = wait;
        return timer;
    }
};

TEST_F(MakeDisableAfterSomeTimeTest, ObjectGoesOffOnceTheWaitIsOver) {
    MakeDisableAfterSomeTime* timer = Overlay(2.5f);
    timer->gameObject()->SetActive(true);
    // 2.5 seconds are 150 frames: at 148 the object is still on, and at 151 it must be off.
    Frames(FramesFor(2.5) - 2);
    EXPECT_TRUE(timer->gameObject()->activeSelf());
    Frames(3);
    EXPECT_FALSE(timer->gameObject()->activeSelf());
}

TEST_F(MakeDisableAfterSomeTimeTest, WaitRunsInRealTimeWhileTheGameIsPaused) {
    MakeDisableAfterSomeTime* timer = Overlay(1.0f);
    // At time scale 0 the scaled clock stands still, so only a wait on real time can end.
    Time::setTimeScale(0);
    timer->gameObject()->SetActive(true);
    Frames(FramesFor(1.0) + 1);
    EXPECT_FALSE(timer->gameObject()->activeSelf());
}

TEST_F(MakeDisableAfterSomeTimeTest, EveryShowingWaitsAFreshWholeTime) {
    MakeDisableAfterSomeTime* timer = Overlay(2.0f);
    GameObject* o = timer->gameObject();
    o->SetActive(true);
    Frames(FramesFor(1.5));
    o->SetActive(false);
    o->SetActive(true);
    // 180 frames have now passed since the first showing, more than its 120, but only 90 since the
    // second. The 31 frames below bring that to 121.
    Frames(FramesFor(1.5));
    EXPECT_TRUE(o->activeSelf()) << "the first showing's wait was cut short by hiding it";
    Frames(FramesFor(0.5) + 1);
    EXPECT_FALSE(o->activeSelf());
}

TEST_F(MakeDisableAfterSomeTimeTest, ReenablingTheComponentRestartsTheWait) {
    MakeDisableAfterSomeTime* timer = Overlay(2.0f);
    GameObject* o = timer->gameObject();
    o->SetActive(true);
    Frames(FramesFor(1.5));
    // Here the object stays active throughout; toggling the component alone must drop the old
    // wait.
    timer->enabled = false;
    timer->enabled = true;
    Frames(FramesFor(1.5));
    EXPECT_TRUE(o->activeSelf()) << "the wait from before the re-enable still ran";
    Frames(FramesFor(0.5) + 1);
    EXPECT_FALSE(o->activeSelf());
}

} // namespace
