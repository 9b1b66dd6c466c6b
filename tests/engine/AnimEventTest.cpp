// Animation events: once per pass over their time, on long frames, loops and turns, with arguments.
#include "AnimTestSupport.h"

using namespace animtest;

namespace {

// Checks when animation events call operations on the animated object's components, and with which
// argument. A test builds an events-only clip with Beats, steps time with Frames, and compares the
// strings the rig's operations pushed into its calls list. Comparing the whole list checks the
// order as well as the number of calls. The two tests that use the legacy Animation player bypass
// Playing and set rig themselves, because Count reads calls through that shared pointer.
class AnimEventTest : public AnimTest {
protected:
    // An animator playing one state with the clip.
    Animator* Playing(const std::shared_ptr<AnimationClip>& clip, bool loop) {
        auto c = std::make_shared<AnimatorController>();
        // The state's loop flag is separate from the clip's wrap mode, so the looping tests pass
        // both Loop and true.
        c->AddState("S", clip).loop = loop;
        return Rigged(c);
    }
    // Matches whole strings, so a Hit needs its number: "Hit 0" counts events whose intParameter
    // was left unset.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(rig->calls.begin(), rig->calls.end(), call));
    }
};

TEST_F(AnimEventTest, EventFiresOnceWhenTheClipPassesIt) {
    Playing(Beats("steps", 1, {Event(0.5f, "Step")}), false);
    // 29 frames of 1/60 s reach 0.483 s, just short of the event; the next two reach 0.517 s.
    Frames(29);
    EXPECT_TRUE(rig->calls.empty());
    Frames(2);
    EXPECT_EQ(Count("Step"), 1);
    Frames(120); // the clip holds its end: no second pass
    EXPECT_EQ(Count("Step"), 1);
}

TEST_F(AnimEventTest, EventsAtTheStartAndTheEndFireOnce) {
    Playing(Beats("edges", 0.5f, {Event(0, "Hit"), Event(0.5f, "Step")}), false);
    // The first frame covers 0 to 1/60 s and has to include its start, or an event at time 0 would
    // be lost.
    Frames(1);
    EXPECT_EQ(rig->calls, std::vector<std::string>{"Hit 0"});
    Frames(60);
    EXPECT_EQ(rig->calls, (std::vector<std::string>{"Hit 0", "Step"}));
}

TEST_F(AnimEventTest, LongFrameFiresEverySkippedEventInOrder) {
    AnimationEvent a = Event(0.1f, "Hit");
    a.intParameter = 1;
    AnimationEvent b = Event(0.2f, "Hit");
    b.intParameter = 2;
    AnimationEvent c = Event(0.3f, "Hit");
    c.intParameter = 3;
    // Added out of order on purpose: the expected list shows that events fire by time, not by the
    // order they were added.
    Playing(Beats("burst", 1, {c, a, b}), false);
    Frames(1, 0.32);
    EXPECT_EQ(rig->calls, (std::vector<std::string>{"Hit 1", "Hit 2", "Hit 3"}));
}

TEST_F(AnimEventTest, LoopingStateFiresOncePerLoop) {
    Playing(Beats("walk", 0.5f, {Event(0.25f, "Step"), Event(0.5f, "Hit")}, AnimationWrapMode::Loop), true);
    // 91 frames are 1.517 s: Step passes at 0.25, 0.75 and 1.25 s, Hit at 0.5, 1.0 and 1.5 s.
    Frames(91); // three loops and a little
    EXPECT_EQ(Count("Step"), 3);
    EXPECT_EQ(Count("Hit 0"), 3);
}

TEST_F(AnimEventTest, LongFrameOverSeveralLoopsFiresInEachLoop) {
    Playing(Beats("spin", 0.1f, {Event(0.05f, "Step")}, AnimationWrapMode::Loop), true);
    // Step falls at 0.05, 0.15 and 0.25 s within this frame; the next one, at 0.35 s, is left for
    // the frame that ends at 0.36 s.
    Frames(1, 0.32); // 3.2 loops
    EXPECT_EQ(Count("Step"), 3);
    Frames(1, 0.04); // 3.6: the fourth loop's event
    EXPECT_EQ(Count("Step"), 4);
}

TEST_F(AnimEventTest, EventAtAStartOfEachLoopFiresAsTheLoopBegins) {
    Playing(Beats("pulse", 0.5f, {Event(0, "Step")}, AnimationWrapMode::Loop), true);
    Frames(1);
    EXPECT_EQ(Count("Step"), 1);
    Frames(60); // past 1 s: loops two and three have begun
    EXPECT_EQ(Count("Step"), 3);
}

TEST_F(AnimEventTest, LoopBoundariesOnFrameEdgesNeverFireTwice) {
    // Laps of exactly 30 frames: every lap boundary lands on a frame edge, give or take rounding.
    Playing(Beats("lap", 0.5f, {Event(0, "Step"), Event(0.5f, "Hit")}, AnimationWrapMode::Loop), true);
    // The extra frame carries time clear of the boundary at 10 s, so rounding can't change the
    // counts.
    Frames(601); // 10 s and a bit: 21 lap starts, 20 lap ends
    EXPECT_EQ(Count("Step"), 21);
    EXPECT_EQ(Count("Hit 0"), 20);
}

TEST_F(AnimEventTest, ArgumentFollowsTheOperationsKind) {
    AnimationEvent hit = Event(0.1f, "Hit");
    hit.intParameter = 7;
    AnimationEvent push = Event(0.1f, "Push");
    push.floatParameter = 2.5f;
    push.intParameter = 99; // not the kind Push takes
    AnimationEvent say = Event(0.1f, "Say");
    say.stringParameter = "Go";
    AnimationEvent toggle = Event(0.1f, "Toggle");
    toggle.intParameter = 1;
    AnimationEvent step = Event(0.1f, "Step");
    step.stringParameter = "ignored";
    // All five share one time, so the expected list also fixes that events at equal times fire in
    // the order they were added.
    Playing(Beats("args", 1, {hit, push, say, toggle, step}), false);
    Frames(10);
    EXPECT_EQ(rig->calls,
              (std::vector<std::string>{"Hit 7", "Push " + std::to_string(2.5f), "Say Go", "Toggle on", "Step"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnimEventTest, EventWithoutAReceiverIsAnError) {
    Playing(Beats("lost", 1, {Event(0.1f, "Nobody")}), false);
    Frames(10);
    // One pass gives one error, and its text must name the operation, the clip and the object so
    // the event can be traced.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnimationEvent 'Nobody'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'lost'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Body'"));
}

TEST_F(AnimEventTest, OperationTakingAnArgumentEventsCantCarryIsAnError) {
    Playing(Beats("aim", 1, {Event(0.1f, "Aim")}), false);
    Frames(10);
    // Aim takes a Vector3, which an event has no parameter for, so the call is refused, not made
    // with a default value.
    EXPECT_TRUE(rig->calls.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "AnimRig.Aim"));
}

TEST_F(AnimEventTest, EveryComponentWithTheOperationReceivesIt) {
    Playing(Beats("both", 1, {Event(0.1f, "Step")}), false);
    // rig still points at the first component, so Count reads that one and second->calls the
    // other.
    AnimRig* second = rig->gameObject()->AddComponent<AnimRig>();
    Frames(10);
    EXPECT_EQ(Count("Step"), 1);
    EXPECT_EQ(second->calls, std::vector<std::string>{"Step"});
}

TEST_F(AnimEventTest, RoutineOperationStartsARoutine) {
    Playing(Beats("wait", 1, {Event(0.1f, "Wait")}), false);
    // The event passes at 0.1 s and Wait then pauses 0.1 s: 0.167 s lies between its two halves,
    // and 0.333 s is after both.
    Frames(10);
    EXPECT_EQ(rig->calls, std::vector<std::string>{"Wait begins"});
    Frames(10);
    EXPECT_EQ(rig->calls, (std::vector<std::string>{"Wait begins", "Wait ends"}));
}

TEST_F(AnimEventTest, EventThatDestroysItsObjectEndsTheFrameQuietly) {
    Playing(Beats("vanish", 1, {Event(0.1f, "Vanish"), Event(0.1f, "Step")}), false);
    Frames(10);
    // rig belonged to the destroyed object, so the checks use Find and the log. The Step due at
    // the same time must be dropped without an error.
    EXPECT_EQ(GameObject::Find("Body"), nullptr);
    Frames(5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnimEventTest, BothStatesOfACrossFadeFireTheirEvents) {
    auto c = std::make_shared<AnimatorController>();
    AnimationEvent out = Event(0.15f, "Hit");
    out.intParameter = 1;
    AnimationEvent in = Event(0.1f, "Hit");
    in.intParameter = 2;
    c->AddState("From", Beats("from", 1, {out}));
    c->AddState("To", Beats("to", 1, {in}));
    Animator* a = Rigged(c);
    Frames(6); // 0.1 s
    // To starts its own clock here, at 0.1 s, so its event falls at 0.2 s overall, after From's at
    // 0.15 s. The fade is still running when the nine frames end at 0.25 s.
    a->CrossFadeInFixedTime("To", 0.5f);
    Frames(9);
    EXPECT_EQ(rig->calls, (std::vector<std::string>{"Hit 1", "Hit 2"}));
}

TEST_F(AnimEventTest, LegacyPingPongFiresOnTheWayOutAndBackAndAtEachTurnOnce) {
    GameObject* go = GameObject::Create("Door");
    rig = go->AddComponent<AnimRig>();
    auto* anim = go->AddComponent<Animation>();
    anim->clip = Beats("swing", 0.5f, {Event(0.25f, "Step"), Event(0.5f, "Hit")}, AnimationWrapMode::PingPong);
    anim->Play();
    // 2.017 s make four legs of 0.5 s. Step lies inside each leg, while the far end is reached at
    // 0.5 and 1.5 s and counts once per turn.
    Frames(121); // out, back, out, back: two turns at the far end
    EXPECT_EQ(Count("Step"), 4);
    EXPECT_EQ(Count("Hit 0"), 2);
}

TEST_F(AnimEventTest, PlayingBackwardsPassesEventsInReverse) {
    AnimationEvent a = Event(0.2f, "Hit");
    a.intParameter = 1;
    AnimationEvent b = Event(0.4f, "Hit");
    b.intParameter = 2;
    GameObject* go = GameObject::Create("Rewinder");
    rig = go->AddComponent<AnimRig>();
    auto* anim = go->AddComponent<Animation>();
    anim->clip = Beats("rewind", 0.5f, {a, b}, AnimationWrapMode::Loop);
    anim->Play();
    AnimationState* s = anim->GetState("rewind");
    ASSERT_NE(s, nullptr);
    s->time = 0.45f;
    s->speed = -1;
    // Time runs down, so 0.4 is passed before 0.2 and the later event fires first.
    Frames(18); // 0.45 -> 0.15
    EXPECT_EQ(rig->calls, (std::vector<std::string>{"Hit 2", "Hit 1"}));
    Frames(16); // wraps below 0 to 0.38: passes 0.4 again
    EXPECT_EQ(rig->calls, (std::vector<std::string>{"Hit 2", "Hit 1", "Hit 2"}));
}

} // namespace
