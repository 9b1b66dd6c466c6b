// The player's movement: speeds by direction, sprint and stamina, stances and their headroom,
// jumping, falls and their damage, lean, friction and the first-level movement tutorial.
#include "FPSRigidBodyWalkerTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/input/InputScript.h"

using namespace walkertest;

// A level's moving platform: the movement only needs to know one is there.
class MovingPlatform : public Behaviour {
    HARROW_CLASS(MovingPlatform, Behaviour)
public:
    // The class has no fields to register. Its presence on an object is all that the platform test
    // below uses.
    static void Reflect(ClassBuilder<MovingPlatform>&) {}
};

namespace {

// SetUp lays the floor but makes no player, because the tests differ in start height, capsule and
// the settings they need before the first frame. A loop that calls Engine::Reset() has to call
// Floor() and then Settled() or MakePlayer() again, so that the fixture's pointers refer to the
// player of the current case.
class FPSRigidBodyWalkerTest : public WalkerTest {
protected:
    void SetUp() override {
        WalkerTest::SetUp();
        Floor();
    }
    // Standing on the floor, past the first half second in which the stance is left alone.
    void Settled(float capsuleHeight = 2) {
        MakePlayer(Vector3(0, 0, 0), capsuleHeight);
        // 0.8 s is 40 steps of 0.02 s, against the 25 steps of that first half second, so a stance
        // button pressed right after this call already counts.
        Seconds(0.8f);
    }
};

// ---------------------------------------------------------------- speeds

struct DirectionCase {
    const char* name;
    float x, y;
    float factor; // of the walking speed
};

// With the walking speed of 4 the cases expect 4 forward, 2.4 backward, 3.2 sideways, 2.83 on the
// diagonal and 1.70 on the backward diagonal. The sideways factor of 0.8 belongs to pure sideways
// input: the diagonals carry the stick's own deflection of 0.7071 and, going back, the 0.6.
TEST_F(FPSRigidBodyWalkerTest, SpeedFactorsByDirection) {
    const DirectionCase cases[] = {
        {"forward", 0, 1, 1},
        {"backward", 0, -1, 0.6f},
        {"sideways", 1, 0, 0.8f},
        {"diagonal at full deflection", 0.7071f, 0.7071f, 0.7071f},
        {"backward diagonal", -0.7071f, -0.7071f, 0.7071f * 0.6f},
    };
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Floor();
        Settled();
        pad->moveX = c.x;
        pad->moveY = c.y;
        Seconds(2);
        EXPECT_NEAR(HorizontalSpeed(), walker->walkSpeed * c.factor, 0.05f);
        Vector3 v = rb->velocity();
        // The body faces +z: forward input moves along +z, right input along +x.
        EXPECT_EQ(v.z > 0.1f, c.y > 0);
        // This compares two yes/no answers, so for zero or negative input it says that the body
        // does not move to the positive side, not that it moves to the negative one.
        EXPECT_EQ(v.x > 0.1f, c.x > 0);
    }
}

TEST_F(FPSRigidBodyWalkerTest, StillPlayerStopsAndKeepsItsPlace) {
    Settled();
    pad->moveY = 1;
    Seconds(1);
    pad->moveY = 0;
    Seconds(1);
    EXPECT_LT(HorizontalSpeed(), 0.01f);
    EXPECT_FALSE(walker->moving);
    // The place is noted after a full second without input, so the slowing down is over and what
    // remains to be measured is drift.
    Vector3 at = body->transform()->position();
    Seconds(1);
    EXPECT_TRUE(coretest::Near(body->transform()->position(), at, 0.01f));
}

TEST_F(FPSRigidBodyWalkerTest, FrictionDropsWhileMovingAndGripsWhenStill) {
    Settled();
    ASSERT_TRUE(capsule->sharedMaterial);
    EXPECT_FLOAT_EQ(capsule->sharedMaterial->staticFriction, 1);
    // Maximum takes the larger friction of the two touching surfaces, so the standing body grips
    // whatever the floor's own value is. While moving, Minimum lets the body's 0.01 win over the
    // floor in the same way.
    EXPECT_EQ(capsule->sharedMaterial->frictionCombine, PhysicMaterialCombine::Maximum);
    pad->moveY = 1;
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(capsule->sharedMaterial->dynamicFriction, 0.01f);
    EXPECT_EQ(capsule->sharedMaterial->frictionCombine, PhysicMaterialCombine::Minimum);
    pad->moveY = 0;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(capsule->sharedMaterial->dynamicFriction, 1);
}

TEST_F(FPSRigidBodyWalkerTest, NothingMovesWhileTheGameIsPaused) {
    Settled();
    pad->moveY = 1;
    Time::setTimeScale(0);
    Vector3 at = body->transform()->position();
    Seconds(1);
    EXPECT_TRUE(coretest::Near(body->transform()->position(), at, 1e-4f));
    // The pad still pushes moveY to 1 on the input component, so a zero here shows that the walker
    // itself takes no input at time scale 0.
    EXPECT_EQ(walker->inputY, 0);
    // The time scale is set through a static call and does not belong to the player, so the test
    // puts it back before it ends.
    Time::setTimeScale(1);
}

// ---------------------------------------------------------------- sprint and stamina

TEST_F(FPSRigidBodyWalkerTest, SprintPressRunsAtSprintSpeedWithForwardInput) {
    Settled();
    pad->moveY = 1;
    pad->sprint = true;
    // Two frames of the button are enough: sprintActive stays on after the release, and canRun
    // then says whether the present input and stance turn it into a run.
    Steps(2);
    pad->sprint = false;
    Seconds(1.5f);
    EXPECT_TRUE(walker->sprintActive);
    EXPECT_TRUE(walker->canRun);
    EXPECT_NEAR(HorizontalSpeed(), walker->sprintSpeed, 0.1f);
    // Backward input stops the run; sprinting stays on and the run resumes going forward again.
    pad->moveY = -1;
    Seconds(1);
    EXPECT_FALSE(walker->canRun);
    EXPECT_TRUE(walker->sprintActive);
    pad->moveY = 1;
    Seconds(1.5f);
    EXPECT_TRUE(walker->canRun);
    EXPECT_NEAR(HorizontalSpeed(), walker->sprintSpeed, 0.1f);
}

TEST_F(FPSRigidBodyWalkerTest, RunningSpendsStaminaAndRefillsAfterTheWait) {
    Settled();
    pad->moveY = 1;
    pad->sprint = true;
    Seconds(2);
    // Running costs one unit of stamina a second, so two seconds take 2 off the full amount. The
    // 3.5 s that follow bring the run to 5.5 s, by which time the amount rests at exactly 0 and
    // has not gone below it.
    EXPECT_NEAR(walker->staminaForSprintAmt, walker->staminaForSprint - 2, 0.1f);
    Seconds(3.5f);
    EXPECT_EQ(walker->staminaForSprintAmt, 0);
    EXPECT_TRUE(walker->staminaDepleted);
    EXPECT_TRUE(walker->breathFxState);
    // Out of breath but not zoomed: the run goes on.
    EXPECT_TRUE(walker->canRun);

    pad->moveY = 0;
    pad->sprint = false;
    Seconds(0.1f);
    EXPECT_FALSE(walker->canRun);
    // Counted from the release of the controls, this checks at 2.6 s and the next wait at 3.3 s.
    // The stamina is still short at the first and exactly full at the second, so the wait ends
    // between them.
    Seconds(2.5f);
    EXPECT_TRUE(walker->staminaDepleted);
    EXPECT_LT(walker->staminaForSprintAmt, walker->staminaForSprint);
    Seconds(0.7f);
    EXPECT_FALSE(walker->staminaDepleted);
    EXPECT_EQ(walker->staminaForSprintAmt, walker->staminaForSprint);
}

TEST_F(FPSRigidBodyWalkerTest, StaminaGrowsBackGraduallyWithoutTheWait) {
    MakePlayer();
    // Set before the first frame, so the walker runs with this rule from its start.
    walker->sprintRegenWait = false;
    Seconds(0.8f);
    pad->moveY = 1;
    pad->sprint = true;
    Seconds(3);
    // The sprint button stays held here; ending the forward input is enough for stamina to grow
    // back. Three units spent and one regained leave the full amount less 2.
    pad->moveY = 0;
    Seconds(1);
    float after = walker->staminaForSprintAmt;
    EXPECT_NEAR(after, walker->staminaForSprint - 3 + 1, 0.15f);
    Seconds(1);
    EXPECT_NEAR(walker->staminaForSprintAmt, after + 1, 0.05f);
}

TEST_F(FPSRigidBodyWalkerTest, RunningNeedsForwardInputAndAnUprightStance) {
    Settled();
    pad->sprint = true;
    pad->moveX = 1;
    Seconds(1);
    EXPECT_FALSE(walker->canRun);
    EXPECT_NEAR(HorizontalSpeed(), walker->walkSpeed * walker->strafeSpeedPercentage, 0.05f);
    pad->moveX = 0;
    pad->moveY = 1;
    // Sprint is still held along with forward input, so the stance is the one thing left that
    // keeps canRun off.
    pad->crouch = true;
    Seconds(1);
    EXPECT_TRUE(walker->crouched);
    EXPECT_FALSE(walker->canRun);
}

// ---------------------------------------------------------------- stances and headroom

TEST_F(FPSRigidBodyWalkerTest, CrouchLastsWhileHeldOnceSprintingIsOn) {
    Settled();
    pad->crouch = true;
    Seconds(1);
    EXPECT_TRUE(walker->crouched);
    EXPECT_FLOAT_EQ(walker->midPos, walker->crouchingCamHeight);
    // MakePlayer sets the crouching height to 0.625 of the standing one, so the capsule of 2
    // shrinks to 1.25.
    EXPECT_NEAR(capsule->height, walker->crouchingCapsuleHeight, 1e-3f);
    // The sprint state decides what releasing the button means. With it on, the player stands up
    // as soon as crouch is let go; with it off, the crouch stays until the next press, as the
    // toggle test shows.
    walker->sprintActive = true;
    pad->crouch = false;
    Seconds(1);
    EXPECT_FALSE(walker->crouched);
    EXPECT_FLOAT_EQ(walker->midPos, walker->standingCamHeight);
    EXPECT_NEAR(capsule->height, walker->standingCapsuleheight, 1e-3f);
}

TEST_F(FPSRigidBodyWalkerTest, CrouchTogglesWithoutSprinting) {
    Settled();
    pad->crouch = true;
    Seconds(0.3f);
    pad->crouch = false;
    Seconds(0.6f);
    EXPECT_TRUE(walker->crouched);
    pad->crouch = true;
    Seconds(0.3f);
    EXPECT_FALSE(walker->crouched);
}

TEST_F(FPSRigidBodyWalkerTest, StandingUpIsRefusedUnderALowCeiling) {
    Settled();
    pad->crouch = true;
    Seconds(1.2f);
    pad->crouch = false;
    ASSERT_TRUE(walker->crouched);
    // A ceiling at 1.6 m: room to crouch, not to stand.
    GameObject* ceiling = Slab("Ceiling", Vector3(0, 1.85f, 0), Vector3(4, 0.5f, 4));
    // The slab's centre at 1.85 less half its thickness of 0.5 gives the underside at 1.6. The
    // crouched capsule of 1.25 fits below it and the standing one of 2 does not.
    Seconds(0.1f);
    pad->crouch = true;
    Seconds(0.3f);
    pad->crouch = false;
    EXPECT_TRUE(walker->crouched);
    // The second way of getting up: the button press has just been refused, and now the sprint
    // state asks for standing while crouch is released. The ceiling must hold back both.
    walker->sprintActive = true;
    Seconds(0.5f);
    EXPECT_TRUE(walker->crouched);
    // No button is pressed after this. The sprint state is still on, so the player rises by itself
    // once the room is there.
    Object::Destroy(ceiling);
    Seconds(0.5f);
    EXPECT_FALSE(walker->crouched);
}

TEST_F(FPSRigidBodyWalkerTest, ProneIsRefusedInTheAir) {
    MakePlayer(Vector3(0, 6, 0));
    // Longer than the half second in which stances are left alone, so the refusal below comes from
    // being in the air and not from that delay.
    Seconds(0.6f);
    ASSERT_FALSE(walker->grounded);
    pad->prone = true;
    Seconds(0.2f);
    EXPECT_FALSE(walker->prone);
}

TEST_F(FPSRigidBodyWalkerTest, ProneCrawlsSlowAndGetsUpOnlyWithHeadroom) {
    Settled();
    pad->prone = true;
    Seconds(0.5f);
    pad->prone = false;
    ASSERT_TRUE(walker->prone);
    EXPECT_FLOAT_EQ(walker->midPos, walker->proneCamHeight);
    // For the capsule of 2 this is 1.25 / 1.15, about 1.087, a little lower than the crouch.
    EXPECT_NEAR(capsule->height, walker->crouchingCapsuleHeight / 1.15f, 1e-4f);
    pad->moveY = 1;
    Seconds(2);
    EXPECT_NEAR(walker->proneSpeedAmt, walker->proneSpeedPercentage, 1e-4f);
    EXPECT_LT(HorizontalSpeed(), walker->walkSpeed * walker->proneSpeedPercentage + 0.05f);
    pad->moveY = 0;
    // The crawl has to come to rest first, because the bar is placed relative to where the body is
    // at that moment.
    Seconds(0.5f);

    GameObject* bar = Slab("Bar", body->transform()->position() + Vector3(0, 1.2f, 0), Vector3(4, 0.3f, 4));
    Seconds(0.1f);
    // Prone is a toggle: the first press lay down, this one asks to get up and is refused under
    // the bar, and the same press succeeds once the bar is gone.
    pad->prone = true;
    Seconds(0.3f);
    pad->prone = false;
    EXPECT_TRUE(walker->prone);
    Object::Destroy(bar);
    Seconds(0.1f);
    pad->prone = true;
    Seconds(0.3f);
    pad->prone = false;
    EXPECT_FALSE(walker->prone);
}

TEST_F(FPSRigidBodyWalkerTest, JumpFromCrouchStandsUpInstead) {
    Settled();
    pad->crouch = true;
    Seconds(0.3f);
    pad->crouch = false;
    Seconds(0.5f);
    ASSERT_TRUE(walker->crouched);
    float y = body->transform()->position().y;
    // The press is spent on standing up, within the same step, and no jump starts. The limits on
    // speed and height below would be broken by a real launch, which for this capsule is about 8.4
    // at a gravity of 9.81.
    PressJump();
    EXPECT_FALSE(walker->crouched);
    EXPECT_FALSE(walker->jumping);
    Seconds(0.1f);
    EXPECT_LT(rb->velocity().y, 2.0f);
    EXPECT_LT(body->transform()->position().y, y + 0.5f);
}

// ---------------------------------------------------------------- jumping

TEST_F(FPSRigidBodyWalkerTest, JumpSpeedFollowsTheCapsuleHeight) {
    struct Case {
        float height;
    } cases[] = {{2.24f}, {2}, {1.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Engine::Reset();
        Floor();
        Settled(c.height);
        // The formula reduces to 4 * height / 2.24: a capsule of 2.24 gives 4, one of 2 gives
        // about 3.57 and one of 1.8 about 3.21. jumpSpeed is thus a height, from which sqrt(2 * g
        // * height) makes the launch speed checked below.
        float expectedJump = 4 / (1 - (c.height - 2.24f) / c.height);
        EXPECT_NEAR(walker->jumpSpeed, expectedJump, 1e-4f);
        float before = rb->velocity().y;
        PressJump();
        EXPECT_TRUE(walker->jumping);
        // One step of the body's gravity and the extra pull has already acted on the jump.
        float g = Physics::gravity().magnitude();
        EXPECT_NEAR(rb->velocity().y - before, std::sqrt(2 * g * expectedJump), 2 * g * kStep + 0.05f);
    }
}

TEST_F(FPSRigidBodyWalkerTest, SecondJumpWaitsForTheButtonAndTheLandingPause) {
    Settled();
    PressJump();
    ASSERT_TRUE(walker->jumping);
    // Held through the landing: no second jump, and the button is not re-armed.
    pad->jump = true;
    // Ends the wait after 200 steps, which is 4 s, so a jump that never lands fails the assertion
    // below and does not hang the test.
    int guard = 0;
    while (walker->jumping && guard++ < 200) Steps(1);
    ASSERT_FALSE(walker->jumping);
    float landed = walker->landStartTime;
    // The press flag lasts for one frame, since the driver clears it in its late update. The
    // button itself has been down since the air, and that is what refuses this jump.
    pad->jumpPressed = true;
    Steps(1);
    EXPECT_FALSE(walker->jumping);
    pad->jump = false;
    // Released, but within the pause after landing.
    Steps(2);
    pad->jump = true;
    pad->jumpPressed = true;
    Steps(1);
    pad->jump = false;
    EXPECT_FALSE(walker->jumping);
    // Guards the test's own timing: the refused press must still lie inside the pause, or it would
    // prove nothing. It comes four steps, or 0.08 s, after the landing was seen.
    EXPECT_LT(Time::time(), landed + walker->antiBunnyHopFactor);
    // After the pause.
    Seconds(0.4f);
    PressJump();
    EXPECT_TRUE(walker->jumping);
}

TEST_F(FPSRigidBodyWalkerTest, NoJumpInTheAir) {
    MakePlayer(Vector3(0, 30, 0));
    Seconds(1);
    ASSERT_FALSE(walker->grounded);
    float vy = rb->velocity().y;
    PressJump();
    EXPECT_FALSE(walker->jumping);
    // The body keeps gaining downward speed through the step of the press, so the refused jump
    // gave it no upward push either.
    EXPECT_LT(rb->velocity().y, vy);
}

TEST_F(FPSRigidBodyWalkerTest, JumpEndsOnLandingAndRearmsTheJumpSound) {
    Settled();
    PressJump();
    Seconds(2);
    EXPECT_FALSE(walker->jumping);
    EXPECT_TRUE(walker->jumpfxstate);
    EXPECT_TRUE(walker->grounded);
}

// ---------------------------------------------------------------- falls

struct FallCase {
    float height;
    bool inWater;
    float damage; // what the fall hands to the player's damage rule
};

// What the player's damage rule makes of a hit of `damage`, on a player like the one that fell.
float HitPointsLostTo(float damage) {
    GameObject* g = GameObject::Create("Reference");
    FPSPlayer* p = g->AddComponent<FPSPlayer>();
    Engine::Step(0.02);
    float before = p->hitPoints;
    if (damage > 0) p->ApplyDamage(damage, nullptr, false);
    float lost = before - p->hitPoints;
    Object::Destroy(g);
    return lost;
}

TEST_F(FPSRigidBodyWalkerTest, FallDamageThresholds) {
    // The heights bracket the threshold: 5.4 costs nothing and 8 does. Past it the whole drop
    // counts, doubled, so 8 gives 16 and 10 gives 20, while the same 8 into water gives 0.
    const FallCase cases[] = {
        {2, false, 0}, {5.4f, false, 0}, {8, false, 16}, {10, false, 20}, {8, true, 0},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.height);
        Engine::Reset();
        Floor();
        MakePlayer(Vector3(0, c.height, 0));
        walker->inWater = c.inWater;
        // One step starts the components, so the hit points are read after their setup and well
        // before the body lands.
        Steps(1);
        float before = player->hitPoints;
        Seconds(3);
        EXPECT_TRUE(walker->grounded);
        EXPECT_FALSE(walker->falling);
        float lost = before - player->hitPoints;
        EXPECT_NEAR(lost, HitPointsLostTo(c.damage), 0.1f);
        if (c.damage == 0) {
            EXPECT_EQ(lost, 0);
        } else {
            EXPECT_GT(lost, 0);
        }
    }
}

TEST_F(FPSRigidBodyWalkerTest, FallingDamageIsTheDropTimesTheMultiplier) {
    MakePlayer();
    Steps(1);
    float before = player->hitPoints;
    walker->CalculateFallingDamage(8);
    float lost = before - player->hitPoints;
    EXPECT_NEAR(lost, HitPointsLostTo(16), 1e-3f);
    walker->fallDamageMultiplier = 0;
    // With a multiplier of 0 the second call takes nothing more, so the total lost since the start
    // is still that of the first call.
    walker->CalculateFallingDamage(8);
    EXPECT_FLOAT_EQ(before - player->hitPoints, lost);
}

TEST_F(FPSRigidBodyWalkerTest, LandingSoundOnlyAfterADropOfMoreThanTwoUnits) {
    AudioTestProbe::Start();
    struct Case {
        float height;
        bool heard;
    } cases[] = {{1.8f, false}, {3, true}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Engine::Reset();
        AudioTestProbe::Start();
        Floor();
        MakePlayer(Vector3(0, c.height, 0));
        Footsteps* steps = body->AddComponent<Footsteps>();
        // The counter gives the clips of the two cases different names, land_0 and land_1, so the
        // plays counted below belong to the current case.
        steps->dirtLand = Tone("land_" + std::to_string(n++));
        Seconds(2);
        EXPECT_EQ(AudioTestProbe::PlaysOf(steps->dirtLand->name).size(), c.heard ? 1u : 0u);
    }
}

// ---------------------------------------------------------------- lean

TEST_F(FPSRigidBodyWalkerTest, LeanMovesTheViewUnlessAWallIsThere) {
    Settled();
    pad->leanLeft = true;
    Seconds(1);
    // leanAmt is the target and takes its value at once, while leanPos glides towards it, hence
    // the exact check here and the tolerance on the next line.
    EXPECT_FLOAT_EQ(walker->leanAmt, -walker->leanDistance);
    EXPECT_NEAR(walker->leanPos, -walker->leanDistance, 0.01f);
    pad->leanLeft = false;
    pad->leanRight = true;
    Seconds(1);
    EXPECT_FLOAT_EQ(walker->leanAmt, walker->leanDistance);
    // Both held: no lean.
    pad->leanLeft = true;
    Seconds(0.1f);
    EXPECT_EQ(walker->leanAmt, 0);
    pad->leanLeft = false;
    // The body faces +z, so its right is +x. The wall's near face is 0.8 from the body's centre,
    // 0.4 beyond the capsule, and the right lean that is still held drops to 0.
    Slab("Wall", body->transform()->position() + Vector3(0.9f, 0, 0), Vector3(0.2f, 4, 4));
    Seconds(0.2f);
    EXPECT_EQ(walker->leanAmt, 0);
}

// ---------------------------------------------------------------- tutorial and speed setting

TEST_F(FPSRigidBodyWalkerTest, MovementTutorialSwitchesItsObjectsOnceAfterTheFirstMove) {
    // The fixture's SetUp marks the tutorial as done; the mark has to go before the player is made
    // for the tutorial to run.
    PlayerPrefs::DeleteKey("CombinedGameplayTut");
    MakePlayer();
    GameObject* hint = GameObject::Create("MoveHint");
    GameObject* next = GameObject::Create("NextHint");
    next->SetActive(false);
    auto* probe = hint->AddComponent<coretest::Probe>();
    // The hint stands twice in the off list and also in the on list. Switching off an inactive
    // object adds no second OnDisable, and the on list wakes it again, so a repeated run of the
    // switch would show up as another entry in the journal.
    walker->ThingsToOffAfterMoveTut = {hint, hint};
    walker->ThingsToOnAfterMoveTut = {next, hint};
    Seconds(0.5f);
    pad->moveY = 1;
    Seconds(0.9f);
    EXPECT_FALSE(next->activeSelf());
    Seconds(3);
    EXPECT_TRUE(next->activeSelf());
    // Switched off and on again by one call only, though every physics step saw the move.
    EXPECT_EQ(coretest::JournalCount("MoveHint.OnDisable"), 1);
    (void)probe;
}

TEST_F(FPSRigidBodyWalkerTest, NoMovementTutorialOnceTheFirstLevelIsDone) {
    MakePlayer();
    GameObject* next = GameObject::Create("NextHint");
    next->SetActive(false);
    walker->ThingsToOnAfterMoveTut = {next};
    // The first-level mark that SetUp stored is still 1, so walking leaves the next hint switched
    // off.
    pad->moveY = 1;
    Seconds(2);
    EXPECT_FALSE(next->activeSelf());
}

TEST_F(FPSRigidBodyWalkerTest, SpeedSettingIsReadLaterAndChangesNothing) {
    Settled();
    PlayerPrefs::SetFloat("PlayerSen", 1);
    // AdjustSpeed only schedules Adjust. Within the 0.6 s below the call has run, and the speeds
    // still have their values of 4 and 1 in spite of the stored setting.
    walker->AdjustSpeed();
    EXPECT_TRUE(walker->IsInvoking("Adjust"));
    Seconds(0.6f);
    EXPECT_FALSE(walker->IsInvoking("Adjust"));
    EXPECT_EQ(walker->walkSpeed, 4);
    EXPECT_EQ(walker->moveSpeedMult, 1);
}

// ---------------------------------------------------------------- moving platforms

TEST_F(FPSRigidBodyWalkerTest, MovingPlatformCarriesThePlayerUntilItStepsOff) {
    GameObject* deck = Slab("Deck", Vector3(0, 0.25f, 0), Vector3(3, 0.5f, 3));
    deck->AddComponent<MovingPlatform>();
    auto* deckBody = deck->AddComponent<Rigidbody>();
    // A kinematic body is not pushed by contacts, so the deck stays in place under the landing
    // player.
    deckBody->isKinematic = true;
    // The deck's top is at 0.5 and the feet start at 0.6, so the player drops the last 0.1 onto
    // it.
    MakePlayer(Vector3(0, 0.6f, 0));
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetParent(root->transform(), false);
    walker->CameraObj = rig;
    Seconds(0.8f);
    ASSERT_TRUE(walker->playerParented);
    EXPECT_EQ(body->transform()->parent(), deck->transform());
    EXPECT_EQ(rig->transform()->parent(), deck->transform());
    // Off the deck: back under the rig's root.
    pad->moveY = 1;
    // Two seconds of walking cover about 8 units, and the deck's edge is 1.5 from its centre, so
    // the player ends on the floor beside it.
    Seconds(2);
    EXPECT_FALSE(walker->playerParented);
    EXPECT_EQ(body->transform()->parent(), root->transform());
    EXPECT_EQ(rig->transform()->parent(), root->transform());
}

TEST_F(FPSRigidBodyWalkerTest, OrdinaryGroundCarriesNobody) {
    Settled();
    EXPECT_FALSE(walker->playerParented);
    EXPECT_EQ(body->transform()->parent(), root->transform());
}

// ---------------------------------------------------------------- a walk

TEST_F(FPSRigidBodyWalkerTest, ScriptedWalkEndsWhereThePathLeads) {
    MakePlayer();
    GameObject* rig = GameObject::Create("CameraRig");
    rig->transform()->SetParent(root->transform(), false);
    walker->CameraObj = rig;
    Seconds(0.8f);
    Vector3 start = body->transform()->position();
    // 2 s forward along +z, a quarter turn right, 2 s forward along +x, 1 s back.
    pad->moveY = 1;
    Seconds(2);
    pad->moveY = 0;
    Seconds(0.5f);
    // The camera rig sets the walking direction: turned 90 degrees about the vertical axis, its
    // forward is +x, and the same stick input now leads there.
    rig->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    pad->moveY = 1;
    Seconds(2);
    pad->moveY = -1;
    Seconds(1);
    pad->moveY = 0;
    Seconds(1);
    Vector3 end = body->transform()->position();
    // Each leg's distance is its walking time at speed, with the ramp up and down of the input smoothing.
    EXPECT_NEAR(end.z - start.z, 8, 0.6f);
    // The way back is walked at 0.6 of the speed of 4, so one second takes 2.4 off the 8 walked
    // forward.
    EXPECT_NEAR(end.x - start.x, 8 - 2.4f, 0.9f);
    EXPECT_NEAR(end.y, start.y, 0.05f);
    EXPECT_TRUE(walker->grounded);
}

TEST_F(FPSRigidBodyWalkerTest, ScriptedControlsWalkStrafeAndJumpAlongThePath) {
    // The last argument leaves out the driver, so the pad has no effect here and the input
    // component reads the named controls that the script sets.
    MakePlayer(Vector3(0, 0, 0), 2, 0.4f, false);
    Seconds(0.8f);
    const Vector3 start = body->transform()->position();
    // The script counts in absolute frames, starting with the next one. At 50 frames a second, 100
    // frames are the two seconds forward.
    const int f = Time::frameCount() + 1;
    InputScript script;
    script
        .Axis(f, "Joystick Move Y", 1) // 2 s forward
        .Axis(f + 100, "Joystick Move Y", 0)
        .Button(f + 100, "Right", true) // 1 s to the right
        .Button(f + 150, "Right", false)
        .Button(f + 175, "Jump", true) // a jump on the spot
        .Button(f + 177, "Jump", false);
    InputScript::Play(script);
    Seconds(2);
    // Frames f to f + 99 have run, so this reads the stick in its last frame before the release at
    // f + 100. The check of moveX lies just before f + 150 in the same way.
    EXPECT_NEAR(input->moveY, 1, 1e-4f);
    EXPECT_TRUE(walker->moving);
    Seconds(1);
    EXPECT_NEAR(input->moveX, 1, 1e-4f);
    // These 30 frames end at f + 179, a few frames after the jump press at f + 175, so the body is
    // still rising.
    Seconds(0.6f);
    EXPECT_TRUE(walker->jumping);
    EXPECT_GT(body->transform()->position().y, start.y + 0.2f);
    Seconds(2);
    InputScript::Stop();
    const Vector3 end = body->transform()->position();
    EXPECT_FALSE(walker->jumping);
    EXPECT_TRUE(walker->grounded);
    // 2 s at walking speed less the ramps of the input smoothing; 1 s sideways at 0.8 of it.
    EXPECT_NEAR(end.z - start.z, 7.6f, 0.6f);
    EXPECT_NEAR(end.x - start.x, 2.9f, 0.6f);
    EXPECT_NEAR(end.y, start.y, 0.05f);
}

} // namespace
