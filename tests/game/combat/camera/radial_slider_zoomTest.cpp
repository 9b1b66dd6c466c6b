// The radial drag slider: what it shows for a value and how a drag measures one.
#include "CoreTestSupport.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/camera/radial_slider_zoom.h"

using coretest::CoreTest;

namespace {

// Puts the slider on the same object as its bar, with the knob as a child, and links both by hand
// before the first frame runs.
class RadialSliderZoomTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        GameObject* control = GameObject::Create("RadialSlider");
        control->AddComponent<RectTransform>();
        bar = control->AddComponent<Image>();
        GameObject* knob = GameObject::Create("Knob");
        knob->transform()->SetParent(control->transform(), false);
        slider = control->AddComponent<radial_slider_zoom>();
        slider->_bar = bar;
        slider->button = knob->AddComponent<RectTransform>();
        Frames(1);
    }
    // Euler angles read back between 0 and 360, so the roll is brought into a signed range: 282.5
    // becomes -77.5.
    float KnobRoll() const { return Mathf::DeltaAngle(0, slider->button->transform()->localEulerAngles().z); }

    Image* bar = nullptr;
    radial_slider_zoom* slider = nullptr;
};

// Zero is shown, but 100 is not: the range stops just short of it, and values outside leave the
// bar as it was.
TEST_F(RadialSliderZoomTest, ShowsValuesFromZeroUpToAHundred) {
    struct Case {
        float value, fill;
        bool shown;
    };
    // The whole range spans 155 degrees of the circle. A value of 50 covers 77.5 degrees, a fill
    // of about 0.215, and rolls the knob by -77.5.
    const Case cases[] = {{0, 0, true},
                          {50, 0.5f * 155 / 360, true},
                          {99.9f, 0.999f * 155 / 360, true},
                          {100, 0, false},
                          {-1, 0, false},
                          {250, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A fill no accepted value can give, since the largest is below 155 / 360, about 0.43.
        // Finding it unchanged shows that the value was ignored.
        bar->fillAmount = 0.9f;
        slider->value_change(c.value);
        if (c.shown) {
            EXPECT_NEAR(bar->GetFillAmount(), c.fill, 1e-5f);
            EXPECT_NEAR(KnobRoll(), -360 * c.fill, 1e-2f);
        } else {
            EXPECT_FLOAT_EQ(bar->GetFillAmount(), 0.9f);
        }
    }
}

// Four pixels down make one unit: from 400 to 300 is a change of 100 and a value of 25, and from
// 400 to 100 a value of 75.
TEST_F(RadialSliderZoomTest, DragMeasuresFromTheFirstDragsStartHeight) {
    // The press comes before the touch, because the slider takes up a finger only after it has
    // been pressed.
    slider->OnPointerDown();
    Input::SetTouch(3, Vector2(100, 400), true);
    Frames(1);
    EXPECT_EQ(slider->slider_finger_id, 3);
    EXPECT_FLOAT_EQ(slider->start_pos_val, 400);
    Input::SetTouch(3, Vector2(100, 300), true);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->final_change, 100);
    EXPECT_FLOAT_EQ(slider->_value, 25);
    Input::SetTouch(3, Vector2(100, 300), false);
    Frames(1);
    EXPECT_FALSE(slider->can_save_value);
    EXPECT_EQ(slider->slider_finger_id, -1);
    Frames(1);

    // A second drag starting lower still measures from 400.
    slider->OnPointerDown();
    // A different finger id shows that the slider is not tied to the first finger it followed.
    Input::SetTouch(4, Vector2(100, 200), true);
    Frames(1);
    Input::SetTouch(4, Vector2(100, 100), true);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->start_pos_val, 400);
    EXPECT_FLOAT_EQ(slider->_value, 75);

    // Dragging up past the start gives a negative value: nothing changes.
    Input::SetTouch(4, Vector2(100, 500), true);
    // The finger is now 100 pixels above the start, which would give -25, so the value stays at
    // 75.
    Frames(1);
    EXPECT_FLOAT_EQ(slider->_value, 75);
}

// The finger travels 300 pixels, which would give 75 after a press. Without one the slider takes
// up no finger.
TEST_F(RadialSliderZoomTest, WithoutAPressTouchesAreIgnored) {
    Input::SetTouch(1, Vector2(10, 400), true);
    Frames(1);
    Input::SetTouch(1, Vector2(10, 100), true);
    Frames(1);
    EXPECT_EQ(slider->slider_finger_id, -1);
    EXPECT_EQ(slider->_value, 0);
}

// A press with no finger down must not stay open, or a later touch elsewhere would be taken for a
// drag. One frame without touches ends it.
TEST_F(RadialSliderZoomTest, NoTouchOnTheScreenReleasesTheSlider) {
    slider->OnPointerDown();
    Frames(1);
    EXPECT_FALSE(slider->can_save_value);
    EXPECT_EQ(slider->slider_finger_id, -1);
}

} // namespace
