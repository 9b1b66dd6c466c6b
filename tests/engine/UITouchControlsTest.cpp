// Tests of the on-screen controls: a move stick, a look pad and a fire button feeding the named
// buttons and axes, each following its own finger, several at once.
#include "UITestSupport.h"

using namespace uitest;

namespace {

class UITouchControls : public UITest {
protected:
    Canvas* canvas = nullptr;
    TouchStick* stick = nullptr;
    RectTransform* stickBase = nullptr;
    RectTransform* knob = nullptr;
    TouchPad* pad = nullptr;
    TouchButton* fire = nullptr;

    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas("Controls");
        // Stick zone: the lower-left 400 x 400; its base centred at (200, 200).
        Image* zone = Box("MoveZone", canvas, {0, 0}, {400, 400});
        zone->color = Color(1, 1, 1, 0);
        stick = zone->gameObject()->AddComponent<TouchStick>();
        stickBase = Element("Base", zone, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
        stickBase->gameObject()->AddComponent<Image>();
        knob = Element("Knob", stickBase, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
        knob->gameObject()->AddComponent<Image>();
        stick->stickBase = stickBase;
        stick->knob = knob;
        stick->radius = 100;
        // Look pad: the right half of the screen.
        Image* look = Box("LookPad", canvas, {640, 0}, {640, 720});
        look->color = Color(1, 1, 1, 0);
        pad = look->gameObject()->AddComponent<TouchPad>();
        pad->sensitivity = 0.05f;
        // Fire button over the pad.
        Image* button = Box("Fire", canvas, {1100, 100}, {120, 120});
        fire = button->gameObject()->AddComponent<TouchButton>();
        fire->action = "Fire";
        Frames(1);
    }
    static float Axis(const char* name) { return TouchControls::GetAxisRaw(name); }
};

TEST_F(UITouchControls, TheStickReadsTheKnobOffsetOverItsRadius) {
    Touch(0, {200, 200}, true);
    Frames(1);
    EXPECT_EQ(Axis("Joystick Move X"), 0);
    Touch(0, {250, 200}, true);
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Move X"), 0.5f, 1e-4f);
    EXPECT_NEAR(Axis("Joystick Move Y"), 0, 1e-4f);
    EXPECT_TRUE(Near2(knob->anchoredPosition(), {50, 0}));
    // Beyond the radius the knob stops at the rim and the value at full deflection.
    Touch(0, {200, 500}, true);
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Move Y"), 1, 1e-4f);
    EXPECT_TRUE(Near2(knob->anchoredPosition(), {0, 100}));
    Touch(0, {200 - 300, 200 - 300}, true);
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Move X"), -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(Axis("Joystick Move Y"), -std::sqrt(0.5f), 1e-4f);
    // Let go: back to the centre.
    Touch(0, {0, 0}, false);
    Frames(1);
    EXPECT_EQ(Axis("Joystick Move X"), 0);
    EXPECT_EQ(Axis("Joystick Move Y"), 0);
    EXPECT_TRUE(Near2(knob->anchoredPosition(), {0, 0}));
}

TEST_F(UITouchControls, ADynamicStickStartsWhereTheFingerLands) {
    stick->dynamicOrigin = true;
    Touch(0, {80, 300}, true);
    Frames(1);
    EXPECT_EQ(Axis("Joystick Move X"), 0);
    auto c = Corners(stickBase);
    EXPECT_TRUE(Near2(c[0], {80 - 100, 300 - 100}));
    Touch(0, {80, 260}, true);
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Move Y"), -0.4f, 1e-4f);
    Touch(0, {80, 260}, false);
    Frames(1);
    EXPECT_TRUE(Near2(stickBase->anchoredPosition(), {0, 0})); // the base goes back to rest
}

TEST_F(UITouchControls, ThePadReadsTheFingersMovementEachFrameAndNothingWhenStill) {
    Touch(1, {900, 400}, true);
    Frames(1);
    EXPECT_EQ(Axis("Joystick Look X"), 0);
    Touch(1, {920, 390}, true);
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Look X"), 20 * 0.05f, 1e-4f);
    EXPECT_NEAR(Axis("Joystick Look Y"), -10 * 0.05f, 1e-4f);
    Frames(1); // held still
    EXPECT_EQ(Axis("Joystick Look X"), 0);
    EXPECT_EQ(Axis("Joystick Look Y"), 0);
    Touch(1, {940, 390}, true);
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Look X"), 1, 1e-4f);
    Touch(1, {940, 390}, false);
    Frames(1);
    EXPECT_EQ(Axis("Joystick Look X"), 0);
}

TEST_F(UITouchControls, ThePadMeasuresInCanvasUnits) {
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 0.5f; // everything at half size: the pad covers screen x 320..640
    Frames(1);
    Touch(1, {500, 200}, true);
    Frames(1);
    Touch(1, {510, 200}, true);
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Look X"), 20 * 0.05f, 1e-4f); // 10 pixels are 20 canvas units
}

TEST_F(UITouchControls, TheButtonIsHeldWhileAFingerIsDownOnIt) {
    Touch(2, {1160, 160}, true);
    Frames(1);
    EXPECT_TRUE(TouchControls::GetButtonDown("Fire"));
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    Touch(2, {1000, 500}, true); // slid off: still held until lifted
    Frames(1);
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    EXPECT_FALSE(TouchControls::GetButtonDown("Fire"));
    Touch(2, {1000, 500}, false);
    Frames(1);
    EXPECT_FALSE(TouchControls::GetButton("Fire"));
    EXPECT_TRUE(TouchControls::GetButtonUp("Fire"));
    // The button lies over the pad: a tap on it does not turn the view.
    Touch(3, {1160, 160}, true);
    Frames(1);
    Touch(3, {1180, 170}, true);
    Frames(1);
    EXPECT_EQ(Axis("Joystick Look X"), 0);
}

TEST_F(UITouchControls, MoveLookAndFireWithThreeFingersAtOnce) {
    Touch(0, {200, 200}, true); // move thumb
    Touch(1, {800, 400}, true); // look thumb
    Frames(1);
    Touch(0, {200, 280}, true);
    Touch(1, {830, 400}, true);
    Touch(2, {1150, 150}, true); // a third finger fires
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Move Y"), 0.8f, 1e-4f);
    EXPECT_NEAR(Axis("Joystick Look X"), 1.5f, 1e-4f);
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    EXPECT_EQ(stick->pointerId(), 0);
    EXPECT_EQ(pad->pointerId(), 1);
    EXPECT_EQ(fire->pointerId(), 2);
    // The look finger lifts; the other two go on.
    Touch(1, {830, 400}, false);
    Touch(0, {260, 280}, true);
    Frames(1);
    EXPECT_EQ(Axis("Joystick Look X"), 0);
    EXPECT_NEAR(Axis("Joystick Move X"), 0.6f, 1e-4f);
    EXPECT_TRUE(TouchControls::GetButton("Fire"));
    // A second finger on the stick's zone does not take it over.
    Touch(4, {100, 100}, true);
    Frames(1);
    EXPECT_EQ(stick->pointerId(), 0);
    EXPECT_NEAR(Axis("Joystick Move X"), 0.6f, 1e-4f);
}

TEST_F(UITouchControls, AToggleButtonFlipsOnEachPress) {
    fire->action = "Crouch";
    fire->toggle = true;
    Tap({1160, 160});
    EXPECT_TRUE(TouchControls::GetButton("Crouch"));
    Frames(3);
    EXPECT_TRUE(TouchControls::GetButton("Crouch"));
    Tap({1160, 160}, 5);
    EXPECT_FALSE(TouchControls::GetButton("Crouch"));
}

TEST_F(UITouchControls, SwitchingAControlOffLetsGoOfItsValues) {
    Touch(0, {200, 200}, true);
    Touch(2, {1160, 160}, true);
    Frames(1);
    Touch(0, {300, 200}, true);
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Move X"), 1, 1e-4f);
    stick->gameObject()->SetActive(false);
    fire->enabled = false;
    Frames(1);
    EXPECT_EQ(Axis("Joystick Move X"), 0);
    EXPECT_FALSE(TouchControls::GetButton("Fire"));
    EXPECT_FALSE(stick->pressed());
}

TEST_F(UITouchControls, TheMouseDrivesTheControlsOnTheDesktop) {
    Input::SetMousePosition({200, 200});
    Input::SetMouseButton(0, true);
    Frames(1);
    Input::SetMousePosition({200, 150});
    Frames(1);
    EXPECT_NEAR(Axis("Joystick Move Y"), -0.5f, 1e-4f);
    EXPECT_EQ(stick->pointerId(), -1);
    Input::SetMouseButton(0, false);
    Frames(1);
    EXPECT_EQ(Axis("Joystick Move Y"), 0);
}

} // namespace
