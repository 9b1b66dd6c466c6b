// Animator: parameters, transitions, exit times, Any State, cross-fades, Play by name, speed and time.
#include "AnimTestSupport.h"

#include <cmath>
#include <limits>

using namespace animtest;

namespace {

// Builds small AnimatorControllers in code, runs them on a rigged object and checks the current
// state, its normalised time and the fields its clips drive. A test adds parameters, states and
// transitions, hands the controller to Rigged, sets parameters or calls Play or CrossFade, then
// steps Frames. Hold clips give each state its own amount and Ramp clips make amount the clip
// time, so the rig confirms what the state info says. Many expected values depend on the frame in
// which a change takes effect: a transition is taken during a frame, while Play and CrossFade act
// at once.
class AnimatorTest : public AnimTest {};

// Idle (holds 0) and Walk (holds 1), with the transition the test describes.
std::shared_ptr<AnimatorController> IdleWalk(AnimatorStateTransition*& idleToWalk) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Hold("idle", 0, 1, AnimationWrapMode::Loop));
    c->AddState("Walk", Hold("walk", 1, 1, AnimationWrapMode::Loop));
    // AddTransition returns a reference into the controller; its address goes out through the
    // parameter so that a test can add conditions afterwards.
    idleToWalk = &c->AddTransition("Idle", "Walk");
    // With no blend, the frame that takes the transition already ends in Walk, which lets the
    // tests look after a single frame.
    idleToWalk->duration = 0;
    return c;
}

TEST_F(AnimatorTest, DefaultStatePlaysFromTheFirstFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Hold("idle", 0.25f));
    c->AddState("Aim", Hold("aim", 0.75f));
    // The first state added would be the default, so naming the second one proves that this field
    // is used. It is written directly, and MarkChanged follows before an animator runs the
    // controller.
    c->layers[0].defaultState = "Aim";
    c->MarkChanged();
    Animator* a = Rigged(c);
    Frames(1);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // IsName accepts the bare state name and the name with its layer in front; shortNameHash is
    // made from the bare name alone.
    EXPECT_TRUE(info.IsName("Aim"));
    EXPECT_TRUE(info.IsName("Base Layer.Aim"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Aim"));
    EXPECT_EQ(a->GetCurrentStateName(0), "Aim");
    EXPECT_FLOAT_EQ(rig->amount, 0.75f);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_TRUE(a->isInitialized());
}

// One row of the condition table: a parameter of the given type, one condition on it, the value to
// set, and whether Walk must follow.
struct ConditionCase {
    const char* name;
    AnimatorControllerParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    float value; // the parameter's value (a bool: non-zero)
    bool taken;
};

class AnimatorConditionTest : public AnimTest, public ::testing::WithParamInterface<ConditionCase> {};

// Runs in two stages: first with the parameter at its default, where Idle must stay, then with the
// row's value, where the condition alone decides.
TEST_P(AnimatorConditionTest, TransitionFollowsItsCondition) {
    const ConditionCase& k = GetParam();
    AnimatorStateTransition* t = nullptr;
    auto c = IdleWalk(t);
    c->AddParameter("p", k.type);
    t->AddCondition(k.mode, "p", k.threshold);
    Animator* a = Rigged(c);
    // Each row's threshold has to fail for the default 0 or false, or the switch to Walk would
    // prove nothing. IntLess therefore uses 0 (0 < 0 fails) and FloatLess uses -0.1.
    Frames(2);
    ASSERT_EQ(a->GetCurrentStateName(0), "Idle") << "the default value must not take the transition";
    // The setter must match the parameter's type, since a mismatched one only logs a warning and
    // leaves the value alone. A trigger has no value to pass, so its row's value is not used.
    switch (k.type) {
    case AnimatorControllerParameterType::Float:
        a->SetFloat("p", k.value);
        break;
    case AnimatorControllerParameterType::Int:
        a->SetInteger("p", static_cast<int>(k.value));
        break;
    case AnimatorControllerParameterType::Bool:
        a->SetBool("p", k.value != 0);
        break;
    case AnimatorControllerParameterType::Trigger:
        a->SetTrigger("p");
        break;
    }
    // One frame is enough both to take the transition and to write the new state's pose.
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), k.taken ? "Walk" : "Idle");
    EXPECT_FLOAT_EQ(rig->amount, k.taken ? 1.0f : 0.0f);
}

using T = AnimatorControllerParameterType;
using M = AnimatorConditionMode;
// IntGreaterEqual pins the comparison as strict: 2 against a threshold of 2 does not pass. BoolIf
// and Trigger share the mode If, and the threshold has no bearing on them.
INSTANTIATE_TEST_SUITE_P(Kinds, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{"IntEquals", T::Int, M::Equals, 2, 2, true},
                                           ConditionCase{"IntEqualsOther", T::Int, M::Equals, 2, 3, false},
                                           ConditionCase{"IntNotEqual", T::Int, M::NotEqual, 0, 1, true},
                                           ConditionCase{"IntGreater", T::Int, M::Greater, 1, 2, true},
                                           ConditionCase{"IntGreaterEqual", T::Int, M::Greater, 2, 2, false},
                                           ConditionCase{"IntLess", T::Int, M::Less, 0, -1, true},
                                           ConditionCase{"FloatGreater", T::Float, M::Greater, 0.1f, 0.5f, true},
                                           ConditionCase{"FloatGreaterBelow", T::Float, M::Greater, 0.1f, 0.05f, false},
                                           ConditionCase{"FloatLess", T::Float, M::Less, -0.1f, -0.5f, true},
                                           ConditionCase{"BoolIf", T::Bool, M::If, 0, 1, true},
                                           ConditionCase{"BoolIfFalse", T::Bool, M::If, 0, 0, false},
                                           ConditionCase{"Trigger", T::Trigger, M::If, 0, 1, true}),
                         [](const ::testing::TestParamInfo<ConditionCase>& i) { return std::string(i.param.name); });

TEST_F(AnimatorTest, IfNotTakesTheTransitionWhileTheBoolIsFalse) {
    AnimatorStateTransition* t = nullptr;
    auto c = IdleWalk(t);
    // The default must be true here: a bool that starts false would satisfy IfNot before the test
    // has set anything.
    c->AddParameter("Grounded", T::Bool).defaultBool = true;
    t->AddCondition(M::IfNot, "Grounded");
    Animator* a = Rigged(c);
    Frames(3);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    a->SetBool("Grounded", false);
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
}

TEST_F(AnimatorTest, AllConditionsMustHold) {
    AnimatorStateTransition* t = nullptr;
    auto c = IdleWalk(t);
    c->AddParameter("Speed", T::Float);
    c->AddParameter("Alive", T::Bool);
    t->AddCondition(M::Greater, "Speed", 0.5f).AddCondition(M::If, "Alive");
    Animator* a = Rigged(c);
    // Speed passes its condition (1 > 0.5) while Alive is still false, so a machine that took the
    // transition on either condition would leave Idle here.
    a->SetFloat("Speed", 1);
    Frames(2);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    a->SetBool("Alive", true);
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
}

TEST_F(AnimatorTest, TriggerIsUsedUpByTheTransitionThatTakesIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Attack", T::Trigger);
    c->AddState("Idle", Hold("idle", 0));
    c->AddState("Attack", Hold("attack", 3, 0.5f));
    auto& go = c->AddTransition("Idle", "Attack");
    go.AddCondition(M::If, "Attack");
    go.duration = 0;
    auto& back = c->AddTransition("Attack", "Idle");
    back.hasExitTime = true;
    back.exitTime = 1;
    back.duration = 0;
    Animator* a = Rigged(c);
    Frames(1);
    a->SetTrigger("Attack");
    // GetBool also reads a trigger, which shows that it is pending before the frame and used up
    // after it.
    EXPECT_TRUE(a->GetBool("Attack"));
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Attack");
    EXPECT_FALSE(a->GetBool("Attack"));
    // Back to Idle after one play; the used trigger doesn't send it round again.
    Frames(40);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    Frames(60);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatTestsIt) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Fire", T::Trigger);
    c->AddParameter("Ready", T::Bool);
    c->AddState("Holster", Hold("holster", 0));
    c->AddState("Ready", Hold("ready", 1));
    c->AddState("Fire", Hold("fire", 2));
    c->AddTransition("Holster", "Ready").AddCondition(M::If, "Ready").duration = 0;
    c->AddTransition("Ready", "Fire").AddCondition(M::If, "Fire").duration = 0;
    Animator* a = Rigged(c);
    a->SetTrigger("Fire");
    // Holster has no transition that tests Fire, so the trigger is neither used nor dropped while
    // the machine waits there.
    Frames(5);
    EXPECT_EQ(a->GetCurrentStateName(0), "Holster");
    EXPECT_TRUE(a->GetBool("Fire"));
    a->SetBool("Ready", true);
    // Both conditions hold now, yet one frame moves only as far as Ready. Even transitions of zero
    // duration are taken one per frame, so Fire needs the next frame.
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Ready");
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Fire");
    EXPECT_FALSE(a->GetBool("Fire"));
}

TEST_F(AnimatorTest, ResetTriggerCancelsIt) {
    AnimatorStateTransition* t = nullptr;
    auto c = IdleWalk(t);
    c->AddParameter("Go", T::Trigger);
    t->AddCondition(M::If, "Go");
    Animator* a = Rigged(c);
    a->SetTrigger("Go");
    // Set and reset come before any frame runs, so the machine never gets to see the trigger.
    a->ResetTrigger("Go");
    Frames(3);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheSourcesNormalisedTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Reload", Ramp("reload", 1));
    c->AddState("Idle", Hold("idle", -1));
    auto& t = c->AddTransition("Reload", "Idle");
    t.hasExitTime = true;
    t.exitTime = 0.75f;
    t.duration = 0;
    Animator* a = Rigged(c);
    Frames(44); // 0.733 s
    EXPECT_EQ(a->GetCurrentStateName(0), "Reload");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 44.0 / 60, 1e-4);
    // Frame 45 lands on 0.75 itself, where rounding of the summed frame times can fall either way.
    // The check therefore waits one more frame.
    Frames(1); // 0.75 s
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(rig->amount, -1);
}

TEST_F(AnimatorTest, ExitTimeWithAConditionHoldsFromTheExitTimeOfEachLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Stop", T::Bool);
    c->AddState("Run", Ramp("run", 1, AnimationWrapMode::Loop));
    c->AddState("Halt", Hold("halt", -1));
    auto& t = c->AddTransition("Run", "Halt");
    t.hasExitTime = true;
    t.exitTime = 0.5f;
    t.duration = 0;
    t.AddCondition(M::If, "Stop");
    Animator* a = Rigged(c);
    // The exit time of 0.5 already went by in the first loop, but Stop was false then. At 1.1 that
    // earlier pass must not count, or Run would end in the next frame.
    Frames(66); // 1.1 loops: inside the second loop, before its exit time
    a->SetBool("Stop", true);
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Run");
    Frames(20); // 1.45
    EXPECT_EQ(a->GetCurrentStateName(0), "Run");
    // 66 + 1 + 20 + 4 = 91 frames make 1.517 loops, past the second loop's exit point at 1.5.
    Frames(4); // past 1.5
    EXPECT_EQ(a->GetCurrentStateName(0), "Halt");
}

TEST_F(AnimatorTest, ExitTimeIsNotMissedByALongFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Loop", Ramp("loop", 1, AnimationWrapMode::Loop));
    c->AddState("Out", Hold("out", -1));
    auto& t = c->AddTransition("Loop", "Out");
    t.hasExitTime = true;
    t.exitTime = 0.9f;
    t.duration = 0;
    Animator* a = Rigged(c);
    Frames(48); // 0.8
    ASSERT_EQ(a->GetCurrentStateName(0), "Loop");
    // The frame ends 0.05 into the second loop, which is below 0.9. Looking only at the position
    // at the end of the frame would miss the exit, so the whole stretch covered has to be tested.
    Frames(1, 0.25); // 0.8 -> 1.05: the exit time went by inside the frame
    EXPECT_EQ(a->GetCurrentStateName(0), "Out");
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("State", T::Int);
    c->AddParameter("Die", T::Trigger);
    c->AddState("Idle", Hold("idle", 0));
    c->AddState("Walk", Hold("walk", 1));
    c->AddState("Dead", Hold("dead", 9));
    c->AddTransition("Idle", "Walk").AddCondition(M::Equals, "State", 1).duration = 0;
    auto& die = c->AddAnyStateTransition("Dead");
    die.AddCondition(M::If, "Die");
    die.duration = 0;
    // Without this, Dead could be re-entered from Any State, and the second Die would be used up
    // instead of staying set.
    die.canTransitionToSelf = false;
    for (bool walkFirst : {false, true}) {
        SCOPED_TRACE(walkFirst ? "from Walk" : "from Idle");
        // Both passes run on the same controller, each with a new animator whose parameters and
        // state start from the defaults. Rigged also points rig at the newest object.
        Animator* a = Rigged(c, walkFirst ? "Walker" : "Stander");
        if (walkFirst) a->SetInteger("State", 1);
        Frames(2);
        EXPECT_EQ(a->GetCurrentStateName(0), walkFirst ? "Walk" : "Idle");
        a->SetTrigger("Die");
        Frames(1);
        EXPECT_EQ(a->GetCurrentStateName(0), "Dead");
        EXPECT_FLOAT_EQ(rig->amount, 9);
        // Dead again: no transition to itself, so the trigger stays unused.
        a->SetTrigger("Die");
        Frames(1);
        EXPECT_TRUE(a->GetBool("Die"));
    }
}

TEST_F(AnimatorTest, AnyStateTransitionToItselfRestartsTheState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Fire", T::Trigger);
    c->AddState("Fire", Ramp("fire", 1));
    // canTransitionToSelf is left at its default, which lets the state restart itself.
    auto& fire = c->AddAnyStateTransition("Fire");
    fire.AddCondition(M::If, "Fire");
    fire.duration = 0;
    Animator* a = Rigged(c);
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
    a->SetTrigger("Fire");
    // The frame that takes the transition shows the state at time 0 and does not advance it; the
    // frame after it adds the first 1/60.
    Frames(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0, 1e-6);
    Frames(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f / 60, 1e-4);
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoStatesOverTheDuration) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", T::Trigger);
    c->AddState("A", Hold("a", 0));
    c->AddState("B", Hold("b", 10));
    auto& t = c->AddTransition("A", "B");
    t.AddCondition(M::If, "Go");
    t.duration = 0.5f; // seconds
    Animator* a = Rigged(c);
    Frames(2);
    a->SetTrigger("Go");
    // This frame only starts the blend. Until the blend ends, A stays the current state and B is
    // reported as the next one.
    Frames(1); // the blend begins
    EXPECT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("A"));
    EXPECT_TRUE(a->GetNextAnimatorStateInfo(0).IsName("B"));
    // 15 of the 30 blend frames give 0 x 0.5 + 10 x 0.5 = 5. The 16 after them pass the end by one
    // frame, when B becomes current and the next state's info is empty, with hash 0.
    Frames(15); // half way
    EXPECT_NEAR(rig->amount, 5, 0.05f);
    EXPECT_TRUE(a->IsInTransition(0));
    Frames(16);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentStateName(0), "B");
    EXPECT_EQ(a->GetNextAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_FLOAT_EQ(rig->amount, 10);
}

TEST_F(AnimatorTest, NormalisedDurationIsAFractionOfTheSourceLength) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", T::Trigger);
    c->AddState("A", Hold("a", 0, 2, AnimationWrapMode::Loop));
    c->AddState("B", Hold("b", 10));
    auto& t = c->AddTransition("A", "B");
    t.AddCondition(M::If, "Go");
    // Turns duration from seconds into a share of the source state's length.
    t.hasFixedDuration = false;
    t.duration = 0.25f; // of A's 2 s: half a second
    Animator* a = Rigged(c);
    a->SetTrigger("Go");
    // One frame to start the blend, then half of its 30 frames. If 0.25 were taken as seconds, the
    // blend would be over by now and amount would read 10.
    Frames(1 + 15);
    EXPECT_NEAR(rig->amount, 5, 0.05f);
}

TEST_F(AnimatorTest, TransitionOffsetStartsTheDestinationPartWay) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", T::Trigger);
    c->AddState("A", Hold("a", 0));
    c->AddState("B", Ramp("b", 2));
    auto& t = c->AddTransition("A", "B");
    t.AddCondition(M::If, "Go");
    t.duration = 0;
    // The offset is a fraction of the destination's length: 0.5 of B's 2 s starts the ramp at 1 s,
    // which is the value amount must show.
    t.offset = 0.5f;
    Animator* a = Rigged(c);
    a->SetTrigger("Go");
    Frames(1);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5);
    EXPECT_NEAR(rig->amount, 1, 1e-4);
}

TEST_F(AnimatorTest, LoopingStateCountsLoopsInItsNormalisedTime) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", Ramp("walk", 1, AnimationWrapMode::Loop));
    Animator* a = Rigged(c);
    Frames(90);
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // Normalised time is not wrapped: its whole part counts finished loops and its fraction is the
    // position in the current one.
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-3);
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 1);
    EXPECT_NEAR(rig->amount, 0.5f, 1e-3); // half way through the second loop
}

TEST_F(AnimatorTest, StateThatDoesNotLoopHoldsItsLastPoseAndCountsOn) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Jump", Ramp("jump", 0.5f));
    Animator* a = Rigged(c);
    Frames(45);
    // 45 frames are 0.75 s, which is 1.5 lengths of the 0.5 s clip. The time runs past 1 while the
    // pose stays at the ramp's last value.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3);
    EXPECT_FALSE(a->GetCurrentAnimatorStateInfo(0).loop);
    EXPECT_FLOAT_EQ(rig->amount, 0.5f);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    auto c = std::make_shared<AnimatorController>();
    // The multiplier's default has to be 1; at 0 the state would stand still during the first 60
    // frames.
    c->AddParameter("Mult", T::Float).defaultFloat = 1;
    AnimatorState& s = c->AddState("Walk", Ramp("walk", 10));
    s.speed = 2;
    s.speedParameter = "Mult";
    c->MarkChanged();
    Animator* a = Rigged(c);
    Frames(60);
    // 1 s at 2 x 1 covers 2 s of the 10 s clip, hence 0.2.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-3);
    a->speed = 0.5f;
    a->SetFloat("Mult", 3);
    Frames(60); // 2 x 3 x 0.5 = 3 per second
    // The second stretch adds 3 s to the first 2, so 5 of 10 s. speedMultiplier reports the
    // parameter's 3 alone, without the state's or the animator's speed.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).speedMultiplier, 3);
    EXPECT_NEAR(rig->amount, 5, 1e-2);
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesItAndUnscaledModeRunsOn) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", Ramp("walk", 10));
    Animator* game = Rigged(c, "Game");
    // The next Rigged call overwrites rig, so the first object's rig is kept here.
    AnimRig* gameRig = rig;
    Animator* menu = Rigged(c, "Menu");
    menu->updateMode = AnimatorUpdateMode::UnscaledTime;
    Frames(30);
    Time::setTimeScale(0);
    Frames(30);
    // The scaled animator stays at its 0.5 s of 10, while the unscaled one counts all 60 frames
    // and reaches 1 s.
    EXPECT_NEAR(game->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4);
    EXPECT_NEAR(gameRig->amount, 0.5f, 1e-3);
    EXPECT_NEAR(menu->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4);
    EXPECT_NEAR(rig->amount, 1, 1e-3);
}

TEST_F(AnimatorTest, DisabledAnimatorOrInactiveObjectDoesNotAdvance) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", Ramp("walk", 10));
    Animator* a = Rigged(c);
    Frames(30);
    a->enabled = false;
    Frames(30);
    // Still the 0.5 s from before the switch-off. After enabling, 30 more frames bring it to 1 s,
    // so the disabled time is neither counted nor made up.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4);
    a->enabled = true;
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4);

    GameObject* parent = GameObject::Create("Parent");
    // The object itself stays switched on; its inactive parent is enough to shut the animator
    // down. The field keeps the 1 it had reached and does not fall back to its starting 0.
    a->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    Frames(30);
    EXPECT_FALSE(a->isInitialized());
    EXPECT_NEAR(rig->amount, 1, 1e-3); // left where it was
}

TEST_F(AnimatorTest, ReactivatedObjectStartsOverFromTheDefaults) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Speed", T::Float).defaultFloat = 0.25f;
    c->AddParameter("Go", T::Trigger);
    c->AddState("Idle", Ramp("idle", 10));
    c->AddState("Walk", Hold("walk", 1));
    c->AddTransition("Idle", "Walk").AddCondition(M::If, "Go").duration = 0;
    Animator* a = Rigged(c);
    a->SetFloat("Speed", 4);
    a->SetTrigger("Go");
    Frames(5);
    ASSERT_EQ(a->GetCurrentStateName(0), "Walk");
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    // State and parameters are back at their defaults as soon as the object is active, before any
    // frame runs.
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.25f);
    Frames(6);
    // 6 frames are 0.1 s of the 10 s ramp, counted from the restart.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.01f, 1e-4);

    // Switching only the component off keeps the machine where it is.
    a->SetTrigger("Go");
    Frames(1);
    a->enabled = false;
    a->enabled = true;
    // Contrast with the object above: a component switched off and on keeps its current state,
    // here Walk instead of the default Idle.
    EXPECT_EQ(a->GetCurrentStateName(0), "Walk");
}

TEST_F(AnimatorTest, PlayJumpsToAStateByName) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Hold("idle", 0));
    c->AddState("CamReload", Ramp("reload", 2));
    Animator* a = Rigged(c);
    Frames(3);
    a->Play("CamReload");
    // Play switches at once, so the name is already new before the next frame.
    EXPECT_EQ(a->GetCurrentStateName(0), "CamReload");
    Frames(60);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
    // Playing the state that plays goes on from where it is...
    a->Play("CamReload");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
    // ...unless a time is given.
    a->Play("Base Layer.CamReload", 0, 0.25f);
    Frames(1);
    // The given time is a fraction: 0.25 of 2 s is 0.5 s. The following frame adds 1/60 s, which
    // is 1/120 of the length.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f + 1.0f / 120, 1e-4);
    EXPECT_NEAR(rig->amount, 0.5f + 1.0f / 60, 1e-3);
}

TEST_F(AnimatorTest, PlayOfAnUnknownStateIsReportedAndChangesNothing) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Ramp("idle", 1, AnimationWrapMode::Loop));
    Animator* a = Rigged(c);
    Frames(30);
    a->Play("Nope");
    a->CrossFade("Nope", 0.2f);
    // One error per call. The count is checked before the bad layer index below adds a third.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no state 'Nope'"));
    // "Body" is the name Rigged gives its object by default, so the message says which object
    // asked.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Body"));
    EXPECT_EQ(a->GetCurrentStateName(0), "Idle");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3);
    a->Play("Idle", 3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no layer 3"));
}

TEST_F(AnimatorTest, CrossFadeByNameBlendsOverAFractionOfTheCurrentState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Hold("idle", 0, 2, AnimationWrapMode::Loop));
    c->AddState("Sprint", Hold("sprint", 8, 1, AnimationWrapMode::Loop));
    Animator* a = Rigged(c);
    Frames(2);
    a->CrossFade("Sprint", 0.25f); // of Idle's 2 s
    EXPECT_TRUE(a->IsInTransition(0));
    // CrossFade starts the blend in the call itself, with no frame spent on starting it as in a
    // transition taken by a condition. 15 frames are thus exactly half of 0.5 s, and 8 x 0.5 = 4.
    Frames(15);
    EXPECT_NEAR(rig->amount, 4, 0.05f);
    // Asking again for the state it is fading into changes nothing.
    a->CrossFade("Sprint", 0.25f);
    // 31 frames after the first call the blend is over. Had the repeated call started it again, it
    // would still be running.
    Frames(16);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_FLOAT_EQ(rig->amount, 8);
    // Sprint is now the current state, and fading to the state that already plays starts nothing.
    a->CrossFade("Sprint", 0.25f);
    EXPECT_FALSE(a->IsInTransition(0));
}

TEST_F(AnimatorTest, CrossFadeInFixedTimeTakesSeconds) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", Hold("idle", 0, 4, AnimationWrapMode::Loop));
    c->AddState("Land", Ramp("land", 2));
    Animator* a = Rigged(c);
    Frames(1);
    // Both the fade length and the start time are in seconds here. Taken as a fraction of Idle's 4
    // s, 0.2 would last 48 frames instead of 12.
    a->CrossFadeInFixedTime("Land", 0.2f, 0, 1.0f);
    Frames(6); // half way; Land started at 1 s and ran 0.1 s
    // Land stands at 1.1 s of 2, so 0.55. Blended at half weight against Idle's 0, its 1.1 gives
    // amount 0.55 as well.
    EXPECT_NEAR(a->GetNextAnimatorStateInfo(0).normalizedTime, 0.55f, 1e-3);
    EXPECT_NEAR(rig->amount, 0.5f * 1.1f, 0.02f);
    Frames(7);
    EXPECT_EQ(a->GetCurrentStateName(0), "Land");
}

// Fifteen calls make three different mistakes, and each is logged once: a name whose case differs,
// a name that does not exist, and a float set on an int parameter. None of them changes AnimState.
TEST_F(AnimatorTest, UnknownParameterIsReportedOncePerName) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("AnimState", T::Int);
    c->AddState("Idle");
    Animator* a = Rigged(c);
    for (int i = 0; i < 5; ++i) {
        a->SetInteger("Animstate", 1);
        a->SetTrigger("Attack");
        a->SetFloat("AnimState", 1); // the wrong kind
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter 'Animstate'"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "wrong type of parameter 'AnimState'"));
    EXPECT_EQ(a->GetInteger("AnimState"), 0);
}

TEST_F(AnimatorTest, WithoutAControllerCallsAreHarmless) {
    Animator* a = Rigged(nullptr);
    a->SetTrigger("Fire");
    // SetTrigger and Play both lack a controller to work on, yet together they log a single
    // warning and no error. The getters answer with empty values.
    a->Play("Idle");
    Frames(2);
    EXPECT_FALSE(a->isInitialized());
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).shortNameHash, 0);
    EXPECT_EQ(a->GetCurrentStateName(0), "");
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AnimatorTest, AssigningAnotherControllerStartsIt) {
    auto first = std::make_shared<AnimatorController>();
    first->AddState("One", Hold("one", 1));
    auto second = std::make_shared<AnimatorController>();
    second->AddState("Two", Hold("two", 2));
    Animator* a = Rigged(first);
    Frames(2);
    EXPECT_FLOAT_EQ(rig->amount, 1);
    // Plain assignment is enough: the next frame runs the new controller from its default state,
    // with no call to Rebind.
    a->runtimeAnimatorController = second;
    Frames(1);
    EXPECT_EQ(a->GetCurrentStateName(0), "Two");
    EXPECT_FLOAT_EQ(rig->amount, 2);
}

// Covers the property spellings a curve may use: a component's field, one part of a vector or
// colour, and transform properties with or without the Transform prefix. The path picks the
// object, with "" meaning the animator's own.
TEST_F(AnimatorTest, ClipAnimatesFieldsAndChildTransformsByPath) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "bob";
    clip->SetCurve("", "AnimRig.amount", AnimationCurve::Linear(0, 0, 1, 2));
    clip->SetCurve("", "AnimRig.offset.y", AnimationCurve::Linear(0, 0, 1, -1));
    clip->SetCurve("", "AnimRig.level", AnimationCurve::Linear(0, 0, 1, 10));
    // This curve ends at 0.25 s and the check comes at 0.5 s, so the flag depends on the last
    // key's value being held.
    clip->SetCurve("", "AnimRig.flag", AnimationCurve::Linear(0, 0, 0.25f, 1));
    clip->SetCurve("", "AnimRig.tint.g", AnimationCurve::Linear(0, 1, 1, 0));
    clip->SetCurve("Arm/Hand", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 4));
    clip->SetCurve("Arm/Hand", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90));
    clip->SetCurve("Arm", "Transform.localScale.y", AnimationCurve::Linear(0, 1, 1, 3));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Bob", clip);
    Animator* a = Rigged(c);
    // The children are made after the controller is assigned but before the first frame, which is
    // early enough for their paths to be found.
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(a->transform(), false);
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->SetParent(arm->transform(), false);
    hand->transform()->SetLocalPosition(Vector3(9, 8, 7));
    Frames(30);
    EXPECT_NEAR(rig->amount, 1, 1e-3);
    EXPECT_TRUE(coretest::Near(rig->offset, Vector3(0, -0.5f, 0), 1e-3f));
    EXPECT_EQ(rig->level, 5);
    EXPECT_TRUE(rig->flag);
    EXPECT_NEAR(rig->tint.g, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(rig->tint.r, 1);
    // Only x has a curve; the hand's 8 and 7 must come through untouched.
    EXPECT_TRUE(coretest::Near(hand->transform()->localPosition(), Vector3(2, 8, 7), 1e-3f));
    EXPECT_TRUE(coretest::Near(hand->transform()->localRotation(), Quaternion::Euler(0, 0, 45), 1e-3f));
    EXPECT_NEAR(arm->transform()->localScale().y, 2, 1e-3);
    EXPECT_FLOAT_EQ(arm->transform()->localScale().x, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(AnimatorTest, QuaternionCurvesSetTheLocalRotation) {
    const Quaternion q = Quaternion::Euler(0, 90, 0);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "turn";
    // Each part of the quaternion has its own curve. Constant curves keep the target the same at
    // any time, so the check needs no particular frame.
    clip->SetCurve("", "localRotation.x", AnimationCurve::Constant(0, 1, q.x));
    clip->SetCurve("", "localRotation.y", AnimationCurve::Constant(0, 1, q.y));
    clip->SetCurve("", "localRotation.z", AnimationCurve::Constant(0, 1, q.z));
    clip->SetCurve("", "localRotation.w", AnimationCurve::Constant(0, 1, q.w));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Turn", clip);
    Animator* a = Rigged(c);
    Frames(2);
    EXPECT_TRUE(coretest::Near(a->transform()->localRotation(), q));
}

TEST_F(AnimatorTest, RebindFindsAChildMadeAfterTheFirstFrame) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Slide", Clip("slide", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1), 1,
                              AnimationWrapMode::Once, "Door"));
    Animator* a = Rigged(c);
    Frames(1);
    // Paths are looked up when the animator binds. A missing child is reported then and not looked
    // for again, so the Door made below stays still for 10 frames.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Door' localPosition.x: no such child"));
    GameObject* door = GameObject::Create("Door");
    door->transform()->SetParent(a->transform(), false);
    Frames(10);
    EXPECT_FLOAT_EQ(door->transform()->localPosition().x, 0);
    a->Rebind();
    Frames(1);
    // 1 + 10 + 1 frames: the state's time ran on while the door was missing, and Rebind did not
    // reset it.
    EXPECT_NEAR(door->transform()->localPosition().x, 12.0f / 60, 1e-4);
}

TEST_F(AnimatorTest, ClipSwitchesAChildOnAndOff) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "blink";
    clip->SetCurve("Lamp", "activeSelf", AnimationCurve{Keyframe(0, 1), Keyframe(0.5f, 0), Keyframe(1, 0)});
    clip->length = 1;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Blink", clip);
    Animator* a = Rigged(c);
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetParent(a->transform(), false);
    // The lamp starts switched off, so the path lookup must find inactive children too, or the
    // clip could never switch it on.
    lamp->SetActive(false);
    Frames(1);
    EXPECT_TRUE(lamp->activeSelf());
    // 41 frames are 0.683 s, past the key at 0.5 s where the curve has come down to 0.
    Frames(40);
    EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(AnimatorTest, CurvesThatFindNoTargetAreReportedOnceAndSkipped) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "broken";
    // Six curves that must fail, each for its own reason: no such child, no such class, no such
    // field, a field of a type that can't be animated, and two vector parts that don't exist. The
    // seventh is valid and must still run.
    clip->SetCurve("Missing", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "NoSuchClass.amount", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "AnimRig.nothing", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "AnimRig.text", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "AnimRig.offset.q", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "localPosition.w", AnimationCurve::Linear(0, 0, 1, 1));
    clip->SetCurve("", "AnimRig.amount", AnimationCurve::Linear(0, 0, 1, 1));
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Broken", clip);
    Rigged(c);
    Frames(30);
    // 30 frames but only six warnings, one for each bad curve and not one for each frame.
    EXPECT_EQ(log.Count(LogLevel::Warning), 6);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Missing' localPosition.x: no such child"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no such component class"));
    EXPECT_NEAR(rig->amount, 0.5f, 1e-3);
}

TEST_F(AnimatorTest, AFieldNoStateAnimatesGoesBackToItsRestValue) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", T::Trigger);
    c->AddState("Kick", Hold("kick", 5));
    // A state without a clip drives nothing, so amount has no source there but its rest value.
    c->AddState("Empty");
    auto& t = c->AddTransition("Kick", "Empty");
    t.AddCondition(M::If, "Go");
    t.duration = 0.5f;
    Animator* a = Rigged(c);
    rig->amount = 1; // the rest value, taken when the animator binds
    Frames(2);
    EXPECT_FLOAT_EQ(rig->amount, 5);
    a->SetTrigger("Go");
    Frames(1 + 15);
    // Half way, the clip's 5 blends with the rest value: 5 x 0.5 + 1 x 0.5 = 3.
    EXPECT_NEAR(rig->amount, 3, 0.05f);
    Frames(16);
    EXPECT_FLOAT_EQ(rig->amount, 1);
}

TEST_F(AnimatorTest, UpperLayerOverridesByItsWeight) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Base", Hold("base", 2));
    AnimatorControllerLayer& upper = c->AddLayer("Upper");
    upper.AddState("Aim", Hold("aim", 10));
    // The upper layer mixes over the result below it by this weight: 2 + (10 - 2) x 0.5 = 6.
    upper.defaultWeight = 0.5f;
    Animator* a = Rigged(c);
    Frames(1);
    EXPECT_EQ(a->layerCount(), 2);
    EXPECT_EQ(a->GetLayerName(1), "Upper");
    EXPECT_FLOAT_EQ(rig->amount, 6);
    // SetLayerWeight changes this animator's own weight from the next frame: 1 hides the base
    // layer and 0 shows it alone.
    a->SetLayerWeight(1, 1);
    Frames(1);
    EXPECT_FLOAT_EQ(rig->amount, 10);
    a->SetLayerWeight(1, 0);
    Frames(1);
    EXPECT_FLOAT_EQ(rig->amount, 2);
    // Play by name finds the layer that has the state.
    a->Play("Aim");
    // The layer was found from the state name, even though its weight is 0 at this point. The full
    // name begins with the layer's own name.
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(1).IsName("Upper.Aim"));
    EXPECT_TRUE(a->HasState(1, "Aim"));
    EXPECT_FALSE(a->HasState(0, "Aim"));
}

// The controller holds only the description, while parameters and current state belong to each
// animator. A trigger set on one must not move the other.
TEST_F(AnimatorTest, AnimatorsOnSeveralObjectsShareOneController) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", T::Trigger);
    c->AddState("Idle", Hold("idle", 0));
    c->AddState("Walk", Hold("walk", 1));
    c->AddTransition("Idle", "Walk").AddCondition(M::If, "Go").duration = 0;
    Animator* first = Rigged(c, "First");
    AnimRig* firstRig = rig;
    Animator* second = Rigged(c, "Second");
    first->SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(first->GetCurrentStateName(0), "Walk");
    EXPECT_EQ(second->GetCurrentStateName(0), "Idle");
    EXPECT_FLOAT_EQ(firstRig->amount, 1);
    EXPECT_FLOAT_EQ(rig->amount, 0);
}

TEST_F(AnimatorTest, CopiedObjectGetsItsOwnMachine) {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Walk", Ramp("walk", 10));
    Animator* a = Rigged(c);
    Frames(30);
    GameObject* copy = Object::Instantiate(a->gameObject());
    Animator* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    // The copy points at the same controller object but runs its own machine from the start: 30
    // frames give it 0.05, while the original has had 60 and stands at 0.1.
    EXPECT_EQ(b->runtimeAnimatorController, c);
    Frames(30);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.1f, 1e-4);
    EXPECT_NEAR(b->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f, 1e-4);
    EXPECT_NEAR(copy->GetComponent<AnimRig>()->amount, 0.5f, 1e-3);
}

} // namespace
