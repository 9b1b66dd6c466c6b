// The player's input reader on a bare player object: the direction buttons, the sticks' dead zone
// and shaping, the trigger axes, presses and d-pad edges, and what a restart keeps.
#include "CoreTestSupport.h"

#include "engine/input/TouchControls.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/InputControl.h"

#include <cmath>
#include <string>

using coretest::CoreTest;

namespace {

// Hold and Axis both write under this one source, so a later release replaces the earlier press of
// the same name.
constexpr auto kScript = TouchControls::Script;

// Fixture that feeds the reader through TouchControls. A value written with Hold or Axis stays
// until it is written again, and it shows in the reader's fields after the next frame, so tests
// write, run Frames and then compare.
class InputControlTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        GameObject* body = GameObject::Create("FpsPlayer");
        // The reader needs this component on its own object: without one it takes in no movement,
        // as the test with the loose object shows.
        player = body->AddComponent<FPSPlayer>();
        // Only the reader is under test: the player component is there to be found, not to run.
        player->enabled = false;
        input = body->AddComponent<InputControl>();
    }

    static void Hold(const std::string& name, bool held) { TouchControls::SetButton(name, held, kScript); }
    static void Axis(const std::string& name, float value) { TouchControls::SetAxis(name, value, kScript); }

    FPSPlayer* player = nullptr;
    InputControl* input = nullptr;
};

// One combination of the four direction buttons and the movement it gives: right and forward are
// positive, left and back negative.
struct ButtonCase {
    bool left, right, forward, back;
    float x, y;
};

TEST_F(InputControlTest, OppositeDirectionButtonsCancelOut) {
    const ButtonCase cases[] = {
        {false, false, false, false, 0, 0}, {true, false, false, false, -1, 0}, {false, true, false, false, 1, 0},
        {true, true, false, false, 0, 0},   {false, false, true, false, 0, 1},  {false, false, false, true, 0, -1},
        {false, false, true, true, 0, 0},   {true, true, true, true, 0, 0},     {true, false, false, true, -1, -1},
    };
    // All four buttons are written in each round, since a button held in one case would otherwise
    // still be down in the next.
    for (const ButtonCase& c : cases) {
        Hold("Left", c.left);
        Hold("Right", c.right);
        Hold("Forward", c.forward);
        Hold("Back", c.back);
        Frames(1);
        SCOPED_TRACE(testing::Message() << c.left << c.right << c.forward << c.back);
        // moveXButton is the buttons' share and moveX the sum with the stick. No stick is moved
        // here, so the two must be equal.
        EXPECT_EQ(input->moveXButton, c.x);
        EXPECT_EQ(input->moveYButton, c.y);
        EXPECT_EQ(input->moveX, c.x);
        EXPECT_EQ(input->moveY, c.y);
    }
}

TEST_F(InputControlTest, StickStillAddsItsPartWhenBothSideButtonsAreHeld) {
    Hold("Left", true);
    Hold("Right", true);
    Axis("Joystick Move X", 0.6f);
    Frames(1);
    EXPECT_EQ(input->moveXButton, 0);
    // The buttons add -1 + 1 = 0 and the stick adds (0.6 - 0.2) / 0.8 = 0.5.
    EXPECT_NEAR(input->moveX, 0.5f, 1e-5f);
}

TEST_F(InputControlTest, ButtonAndStickTogetherStayWithinOne) {
    Hold("Right", true);
    Hold("Back", true);
    Axis("Joystick Move X", 1);
    Axis("Joystick Move Y", -1);
    Frames(1);
    // Button and stick would add up to 2 and are held at 1. Each axis is limited by itself: the
    // diagonal stays (1, -1) and is not shortened to length 1.
    EXPECT_EQ(input->moveX, 1);
    EXPECT_EQ(input->moveY, -1);
}

// A stick position and the value the reader should make of it; used for the move stick and the
// look stick.
struct StickCase {
    float deflection, expected;
};

TEST_F(InputControlTest, MoveStickDeadZoneIsRescaledNotCut) {
    // Past the dead zone the value is (deflection - 0.2) / 0.8, so it starts from 0 without a jump
    // and still reaches 1: 0.84 gives 0.64 / 0.8 = 0.8.
    const StickCase cases[] = {{0, 0}, {0.1f, 0}, {0.199f, 0}, {0.2f, 0}, {0.6f, 0.5f}, {0.84f, 0.8f}, {1, 1}};
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.deflection);
        Axis("Joystick Move X", 0);
        Axis("Joystick Move Y", c.deflection);
        Frames(1);
        EXPECT_EQ(input->moveInput.x, 0);
        EXPECT_NEAR(input->moveInput.y, c.expected, 1e-5f);
        EXPECT_NEAR(input->moveY, c.expected, 1e-5f);
    }
}

TEST_F(InputControlTest, DeadZoneIsRadialOverBothAxes) {
    // Each axis alone is inside the dead zone; together they are not.
    Axis("Joystick Move X", 0.6f);
    // The stick's length is sqrt(0.36 + 0.64) = 1, a full deflection, which the rescaling leaves
    // at 1.
    Axis("Joystick Move Y", 0.8f);
    Frames(1);
    EXPECT_NEAR(input->moveInput.magnitude(), 1, 1e-5f);
    // The direction survives the dead zone. Cutting each axis by itself would give 0.5 and 0.75, a
    // ratio of about 0.67 instead of 0.75.
    EXPECT_NEAR(input->moveInput.x / input->moveInput.y, 0.75f, 1e-5f);

    // The length here is about 0.14, below 0.2, so both axes read exactly 0.
    Axis("Joystick Move X", 0.1f);
    Axis("Joystick Move Y", 0.1f);
    Frames(1);
    EXPECT_EQ(input->moveInput.x, 0);
    EXPECT_EQ(input->moveInput.y, 0);
}

TEST_F(InputControlTest, LookStickIsSquaredBeforeTheDeadZone) {
    // At 60 frames a second a full deflection reads 1. Half a deflection is squared to 0.25 and then
    // goes through the dead zone: (0.25 - 0.2) / 0.8, a sixteenth of the full turn.
    const StickCase cases[] = {{1, 1}, {-1, -1}, {0.5f, 0.0625f}, {0.4f, 0}, {0, 0}};
    // Squaring keeps the sign, so -1 stays -1. A deflection of 0.4 becomes 0.16, which is under
    // the dead zone of 0.2 and gives 0.
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.deflection);
        Axis("Joystick Look X", c.deflection);
        Frames(3);
        EXPECT_NEAR(input->lookInput.x, c.expected, 1e-4f);
        EXPECT_NEAR(input->lookX, c.expected, 1e-4f);
        EXPECT_EQ(input->lookY, 0);
    }
}

TEST_F(InputControlTest, LookStickFollowsTheFrameTime) {
    EXPECT_NEAR(input->AccelerateInput(0.5f), 0, 1e-6f); // no frame yet: no frame time
    Axis("Joystick Look Y", 1);
    Frames(30, 1.0 / 30);
    // Twice the frame time: twice the turn per frame, the same turn per second.
    EXPECT_NEAR(input->lookInput.y, 2, 1e-3f);
    // The sign is kept here too: 0.5 squared is 0.25, doubled by the longer frame to 0.5. The dead
    // zone is not part of this function.
    EXPECT_NEAR(input->AccelerateInput(-0.5f), -0.5f, 1e-3f);
}

// The dead zone works on the deflection, not on a value already scaled by the frame time: a
// stick held part way turns as fast per second at 30, 60 or 120 frames a second.
TEST_F(InputControlTest, LookTurnPerSecondIsTheSameAtAnyFrameRate) {
    // 0.45 is the telling case: its square, 0.2025, lies just outside the dead zone. Halved first
    // for a frame at 120 a second it would fall inside, and the turn would stop.
    for (float deflection : {0.45f, 0.7f, 1.0f}) {
        // A negative value means not measured yet. The first rate in the list below is 60, so its
        // result becomes the reference for the other two.
        float perSecondAt60 = -1;
        for (double fps : {60.0, 30.0, 120.0}) {
            SCOPED_TRACE(std::to_string(deflection) + " at " + std::to_string(fps) + " fps");
            Axis("Joystick Look X", deflection);
            Frames(int(fps), 1.0 / fps);
            // Turn per frame times frames per second. At full deflection that is 1 * 60, 2 * 30 or
            // 0.5 * 120, each time 60.
            const float perSecond = input->lookInput.x * float(fps);
            if (perSecondAt60 < 0) perSecondAt60 = perSecond;
            EXPECT_GT(perSecond, 0);
            // The tolerance is a thousandth of the reference, as the turn at 0.45 is hundreds of
            // times smaller than at full deflection.
            EXPECT_NEAR(perSecond, perSecondAt60, 1e-3f * perSecondAt60);
        }
    }
    // 0.3 squared is 0.09, well under 0.2.
    Axis("Joystick Look X", 0.3f);
    Frames(30, 1.0 / 30);
    EXPECT_EQ(input->lookInput.x, 0) << "inside the dead zone at any frame rate";
}

TEST_F(InputControlTest, MouseAxesAddToTheLookStickUnshaped) {
    Axis("Mouse X", 0.3f);
    Axis("Mouse Y", -0.05f);
    Axis("Joystick Look X", 1);
    Frames(2);
    // 0.3 from the mouse plus 1 from the stick. The small -0.05 on the other axis comes through
    // unchanged, so the mouse has neither dead zone nor squaring.
    EXPECT_NEAR(input->lookX, 1.3f, 1e-4f);
    EXPECT_NEAR(input->lookY, -0.05f, 1e-6f);
}

TEST_F(InputControlTest, TriggersFireAndZoomPastATenth) {
    // Exactly 0.1 must not count yet; the threshold has to be passed, as 0.11 does below.
    Axis("Xbox R Trigger", 0.1f);
    Axis("Xbox L Trigger", 0.1f);
    Frames(1);
    EXPECT_FALSE(input->fireHold);
    EXPECT_FALSE(input->zoomHold);
    Axis("Xbox R Trigger", 0.11f);
    Axis("Xbox L Trigger", 0.5f);
    Frames(1);
    EXPECT_TRUE(input->fireHold);
    EXPECT_TRUE(input->zoomHold);
    EXPECT_FALSE(input->firePress); // a trigger holds, it doesn't press
}

TEST_F(InputControlTest, PressesLastOneFrameHoldsLastTheHold) {
    Hold("Fire", true);
    Hold("Jump", true);
    Hold("Use", true);
    Frames(1);
    EXPECT_TRUE(input->fireHold);
    EXPECT_TRUE(input->firePress);
    EXPECT_TRUE(input->jumpHold);
    EXPECT_TRUE(input->jumpPress);
    EXPECT_TRUE(input->useHold);
    EXPECT_TRUE(input->usePress);
    // The buttons are still down in this second frame: the holds go on, the presses are over, and
    // usePressUp waits for the release.
    Frames(1);
    EXPECT_TRUE(input->fireHold);
    EXPECT_FALSE(input->firePress);
    EXPECT_TRUE(input->jumpHold);
    EXPECT_FALSE(input->jumpPress);
    EXPECT_FALSE(input->usePress);
    EXPECT_FALSE(input->usePressUp);
    Hold("Use", false);
    Frames(1);
    EXPECT_FALSE(input->useHold);
    EXPECT_TRUE(input->usePressUp);
    Frames(1);
    EXPECT_FALSE(input->usePressUp);
}

TEST_F(InputControlTest, EveryNamedButtonReachesItsField) {
    // A button name and the reader's field it should set, kept as a pointer to member so that one
    // loop can test them all.
    struct Named {
        const char* action;
        bool InputControl::*field;
    };
    const Named named[] = {
        {"Reload", &InputControl::reloadPress},
        {"Fire Mode", &InputControl::fireModePress},
        {"Crouch", &InputControl::crouchHold},
        {"Prone", &InputControl::proneHold},
        {"Sprint", &InputControl::sprintHold},
        {"Zoom", &InputControl::zoomPress},
        {"Lean Left", &InputControl::leanLeftHold},
        {"Lean Right", &InputControl::leanRightHold},
        {"Toggle Camera", &InputControl::toggleCameraDown},
        {"Throw Grenade", &InputControl::grenadeHold},
        {"Toggle Deadzone Aiming", &InputControl::deadzonePress},
        {"Melee Attack", &InputControl::meleePress},
        {"Toggle Flashlight", &InputControl::flashlightPress},
        {"Holster Weapon", &InputControl::holsterPress},
        {"Drop Weapon", &InputControl::dropPress},
        {"Bullet Time", &InputControl::bulletTimePress},
        {"Help", &InputControl::helpPress},
        {"Main Menu", &InputControl::menuPress},
        {"Pause", &InputControl::pausePress},
        {"Select Next Weapon", &InputControl::selectNextPress},
        {"Select Previous Weapon", &InputControl::selectPrevPress},
        {"Select Next Grenade", &InputControl::selectGrenPress},
        {"Select Weapon 0", &InputControl::selectWeap0Press},
        {"Select Weapon 1", &InputControl::selectWeap1Press},
        {"Select Weapon 5", &InputControl::selectWeap5Press},
        {"Select Weapon 9", &InputControl::selectWeap9Press},
        {"Forward", &InputControl::forwardHold},
    };
    for (const Named& n : named) {
        SCOPED_TRACE(n.action);
        Hold(n.action, true);
        // One frame is enough for both kinds of field, since a press shows in the first frame of a
        // hold. The two frames after the release let the field fall back to false before the next
        // button.
        Frames(1);
        EXPECT_TRUE(input->*n.field);
        Hold(n.action, false);
        Frames(2);
        EXPECT_FALSE(input->*n.field);
    }
}

TEST_F(InputControlTest, DpadPressesOnlyInTheFirstFrameOfAHold) {
    Axis("Xbox Dpad X", 1);
    Frames(1);
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_TRUE(input->xboxDpadRightPress);
    EXPECT_FALSE(input->xboxDpadLeftHold);
    Frames(1);
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_FALSE(input->xboxDpadRightPress);

    // Straight across to the other side: a new hold, a new press.
    Axis("Xbox Dpad X", -1);
    // The axis went from 1 to -1 with no frame at 0 between, so the press has to be noticed per
    // direction, not by the axis leaving 0.
    Frames(1);
    EXPECT_FALSE(input->xboxDpadRightHold);
    EXPECT_TRUE(input->xboxDpadLeftHold);
    EXPECT_TRUE(input->xboxDpadLeftPress);

    Axis("Xbox Dpad X", 0);
    Axis("Xbox Dpad Y", -1);
    Frames(1);
    EXPECT_FALSE(input->xboxDpadLeftHold);
    EXPECT_FALSE(input->xboxDpadLeftPress);
    EXPECT_TRUE(input->xboxDpadDownPress);
    EXPECT_FALSE(input->xboxDpadUpHold);

    // Released and pressed again: pressed again.
    Axis("Xbox Dpad Y", 0);
    // This frame at 0 is needed: going from -1 to -1 without it, the reader would see one long
    // hold and no second press.
    Frames(1);
    EXPECT_FALSE(input->xboxDpadDownHold);
    Axis("Xbox Dpad Y", -1);
    Frames(1);
    EXPECT_TRUE(input->xboxDpadDownPress);
}

TEST_F(InputControlTest, RestartStopsFiringButKeepsHeldMovement) {
    Hold("Fire", true);
    Hold("Forward", true);
    Axis("Joystick Move X", 1);
    Frames(1);
    ASSERT_TRUE(input->fireHold);
    ASSERT_EQ(input->moveY, 1);

    player->restarting = true;
    // Released only after the restart has begun. That moveX and moveY still read 1 shows that
    // movement isn't read during a restart, while firing is forced off although Fire is still
    // held.
    Hold("Forward", false);
    Axis("Joystick Move X", 0);
    Frames(1);
    EXPECT_FALSE(input->fireHold);
    EXPECT_EQ(input->moveY, 1);
    EXPECT_EQ(input->moveX, 1);
    EXPECT_TRUE(input->forwardHold);

    player->restarting = false;
    Frames(1);
    // Fire was held the whole time, so it counts again in the first frame after the restart, and
    // the released Forward button is noticed in the same frame.
    EXPECT_TRUE(input->fireHold);
    EXPECT_EQ(input->moveY, 0);
}

TEST_F(InputControlTest, WithoutThePlayerComponentOnlyFiringStops) {
    GameObject* loose = GameObject::Create("Loose");
    InputControl* alone = loose->AddComponent<InputControl>();
    // Set by hand, so that the false below shows the reader clearing it rather than a default
    // value.
    alone->fireHold = true;
    Hold("Forward", true);
    Frames(1);
    EXPECT_FALSE(alone->fireHold);
    EXPECT_EQ(alone->moveY, 0);
}

TEST_F(InputControlTest, ReadsBeforeTheOtherPlayerComponentsInTheSameFrame) {
    const ClassInfo* reader = ClassRegistry::Find("InputControl");
    const ClassInfo* look = ClassRegistry::Find("SmoothMouseLook");
    ASSERT_TRUE(reader && look);
    // The lower order runs first, so the camera turns by this frame's look values and not by those
    // of the frame before.
    EXPECT_LT(reader->executionOrder, look->executionOrder);
    EXPECT_EQ(reader->executionOrder, -100);
}

} // namespace
