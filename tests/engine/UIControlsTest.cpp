// Tests of sliders (dragging, whole numbers, fill and handle, value bindings) and toggles with groups.
#include "UITestSupport.h"

#include <sstream>

using namespace uitest;
using coretest::Journal;
using coretest::Note;

namespace {

// What the scope slider drives: a field of view from the slider's value.
class UIControlsZoom : public Behaviour {
    HARROW_CLASS(UIControlsZoom, Behaviour)
public:
    float fov = 0;
    // Counts calls, because fov alone can't tell a repeated call with the same value from no call.
    int changes = 0;
    void OnValueChange(float v) {
        // Falls from 30 at value 0 to 5 at value 1, so 0.4 gives 20.
        fov = 30 - 25 * v;
        ++changes;
    }
    // Takes no argument, for the binding that leaves the slider's value out.
    void Refresh() { Note("refresh"); }
    static void Reflect(ClassBuilder<UIControlsZoom>& c) {
        // Bindings find an operation by this text, so it has to match the method name a test puts
        // in its PersistentCall.
        c.Op("OnValueChange", &UIControlsZoom::OnValueChange);
        c.Op("Refresh", &UIControlsZoom::Refresh);
    }
};

class UIControls : public UITest {
protected:
    Canvas* canvas = nullptr;
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;

    // Builds the hierarchy from the track down, since each element needs its parent, and connects
    // the slider to fill and handle once both exist.
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        // A 200 x 20 track from x 100 to 300, y 100 to 120, with a fill area and a handle area.
        Image* track = Box("Slider", canvas, {100, 100}, {200, 20});
        slider = track->gameObject()->AddComponent<Slider>();
        // Anchored to all four sides with no extra size, so it covers the track exactly and the
        // fill can be checked against the track's own coordinates.
        RectTransform* fillArea = Element("Fill Area", track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fill = Element("Fill", fillArea, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handleArea = Element("Handle Area", track, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        // Full height and 20 wide. At a given value the handle is centred on that point of the
        // track, so at 0 it covers x 90 to 110.
        handle = Element("Handle", handleArea, {0, 0}, {0, 1}, {0, 0}, {20, 0});
        handle->gameObject()->AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->targetGraphic = handle->GetComponent<Image>();
        // Sets the starting value after the wiring and without a notification.
        slider->SetValueWithoutNotify(0);
    }
};

TEST_F(UIControls, ValueIsClampedAndAChangeCallsTheBinding) {
    auto* zoom = Spawn<UIControlsZoom>("Scope");
    PersistentCall c;
    c.target = zoom->gameObject();
    c.component = "UIControlsZoom";
    c.method = "OnValueChange";
    // Dynamic passes on the value the slider has just taken, instead of one stored in the binding.
    c.argument = UIArgument::Dynamic;
    slider->onValueChanged.calls.push_back(c);
    slider->value = 0.4f;
    EXPECT_NEAR(zoom->fov, 20, 1e-4f);
    // Clamped to the maximum of 1 before the binding is called, so it receives 1 and gives 30 - 25
    // = 5. Unclamped, the result would be -45.
    slider->value = 3.0f;
    EXPECT_EQ(float(slider->value), 1.0f);
    EXPECT_NEAR(zoom->fov, 5, 1e-4f);
    slider->value = 1.0f; // unchanged: no call
    EXPECT_EQ(zoom->changes, 2);
    // The value changes but the count stays at 2. The assignment after it notifies again and makes
    // it 3.
    slider->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(zoom->changes, 2);
    EXPECT_NEAR(slider->value, 0.2f, 1e-6f);
    slider->value += 0.1f;
    EXPECT_NEAR(slider->value, 0.3f, 1e-6f);
    EXPECT_EQ(zoom->changes, 3);
}

TEST_F(UIControls, FillAndHandleFollowTheValue) {
    // A quarter of the 200 wide track is 50, so the fill runs from 100 to 150 and the handle, 20
    // wide, is centred on 150.
    slider->value = 0.25f;
    // Corners 0 and 2 lie diagonally opposite, here the ones with the smallest and the largest
    // coordinates, so the two fix the whole rectangle.
    auto c = Corners(fill);
    EXPECT_TRUE(Near2(c[0], {100, 100}));
    EXPECT_TRUE(Near2(c[2], {150, 120}));
    c = Corners(handle);
    EXPECT_TRUE(Near2(c[0], {140, 100}));
    EXPECT_TRUE(Near2(c[2], {160, 120}));

    // The fill now grows from the right edge: three quarters is 150 units, from 300 back to 150.
    slider->direction = Slider::Direction::RightToLeft;
    slider->value = 0.75f;
    c = Corners(fill);
    EXPECT_TRUE(Near2(c[0], {150, 100}));
    EXPECT_TRUE(Near2(c[2], {300, 120}));

    // A filled image shows the value as its fill amount instead.
    Image* img = fill->GetComponent<Image>();
    img->type = Image::Type::Filled;
    slider->value = 0.5f;
    EXPECT_FLOAT_EQ(img->fillAmount, 0.5f);
}

TEST_F(UIControls, DraggingAlongTheTrackSetsTheValue) {
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // At value 0 the handle ends at x 110, so this press lands on the bare track: (150 - 100) /
    // 200 = 0.25.
    Touch(0, {150, 110}, true); // a press on the track jumps there
    Frames(1);
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    Touch(0, {250, 112}, true);
    Frames(1);
    EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
    // Along the track this would be 1.5, which is clamped to 1.
    Touch(0, {400, 500}, true); // past the end, off the slider: still dragging it
    Frames(1);
    EXPECT_EQ(float(slider->value), 1.0f);
    // Releasing at the same place changes nothing, so the listener has heard exactly three values.
    Touch(0, {400, 500}, false);
    Frames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
    EXPECT_EQ(seen[2], 1.0f);
}

TEST_F(UIControls, TakingTheHandleKeepsItsGripPoint) {
    slider->value = 0.5f; // handle over x 190..210
    // The press is 5 left of the handle's centre at 200. Treated as a press on the track it would
    // give 0.475.
    Touch(0, {195, 110}, true);
    Frames(1);
    EXPECT_NEAR(slider->value, 0.5f, 1e-4f); // no jump under the finger
    // The 5 units of grip are kept, so the centre goes to 220 and the value is 120 / 200 = 0.6.
    // Without them it would be 0.575.
    Touch(0, {215, 110}, true);
    Frames(1);
    EXPECT_NEAR(slider->value, 0.6f, 1e-4f); // moved as far as the finger did
}

TEST_F(UIControls, WholeNumbersRoundTheValueAndTheDrag) {
    // The range comes before the values, which would otherwise be clamped to the default maximum
    // of 1.
    slider->minValue = 0;
    slider->maxValue = 6;
    slider->wholeNumbers = true;
    slider->value = 2.4f;
    EXPECT_EQ(float(slider->value), 2.0f);
    slider->value = 2.6f;
    EXPECT_EQ(float(slider->value), 3.0f);
    // The value 3 in a range of 0 to 6 is halfway.
    EXPECT_NEAR(slider->normalizedValue, 0.5f, 1e-6f);
    // The handle at 3 covers x 190 to 210, so a press at 240 is on the track and jumps, with 4.2
    // rounded to 4.
    Touch(0, {100 + 200 * 0.7f, 110}, true); // 4.2 of 6
    Frames(1);
    EXPECT_EQ(float(slider->value), 4.0f);
    slider->normalizedValue = 1.0f;
    EXPECT_EQ(float(slider->value), 6.0f);
}

TEST_F(UIControls, NonInteractableSliderIgnoresDrags) {
    slider->interactable = false;
    Touch(0, {250, 110}, true);
    Frames(1);
    // A move after the press, so both the jump and the drag are shown to be ignored.
    Touch(0, {280, 110}, true);
    Frames(1);
    EXPECT_EQ(float(slider->value), 0.0f);
}

TEST_F(UIControls, VerticalSliderRunsBottomToTop) {
    slider->direction = Slider::Direction::BottomToTop;
    // The track now runs from y 100 to 300, so y 150 is a quarter of the way up.
    slider->GetComponent<RectTransform>()->SetSizeDelta(Vector2(20, 200));
    Touch(0, {115, 150}, true); // beside the handle, which still stands where the horizontal value put it
    Frames(1);
    EXPECT_NEAR(slider->value, 0.25f, 1e-4f);
    slider->direction = Slider::Direction::TopToBottom;
    // The first finger is lifted and another one pressed, so the value is worked out anew in the
    // new direction: 1 - 60 / 200 = 0.7.
    Touch(0, {115, 150}, false);
    Frames(1);
    Touch(1, {115, 160}, true);
    Frames(1);
    EXPECT_NEAR(slider->value, 0.7f, 1e-4f);
}

TEST_F(UIControls, TogglesFlipOnClickAndReportTheirValue) {
    Image* box = Box("Sound", canvas, {400, 400}, {40, 40});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* mark = Box("Mark", box, {5, 5}, {30, 30});
    toggle->graphic = mark;
    // Switched on before the listener is added, so the list holds only what the taps cause.
    toggle->isOn = true;
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    // The check mark covers this point, so the click reaches the toggle from its child.
    Tap({420, 420});
    EXPECT_FALSE(toggle->isOn);
    EXPECT_EQ(mark->tint().a, 0.0f); // the check mark hides
    Tap({420, 420});
    EXPECT_TRUE(toggle->isOn);
    EXPECT_EQ(mark->tint().a, 1.0f);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(UIControls, AToggleGroupKeepsOneOn) {
    auto* group = Spawn<ToggleGroup>("Pages");
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        Image* img = Box("T" + std::to_string(i), canvas, {float(400 + 50 * i), 400}, {40, 40});
        auto* toggle = img->gameObject()->AddComponent<Toggle>();
        // All three are off before they join, so none brings an active state into the group.
        toggle->isOn = false;
        toggle->group = group;
        // Joins the group when enabled.
        toggle->enabled = false;
        toggle->enabled = true;
        t.push_back(toggle);
    }
    t[0]->isOn = true;
    // The toggles start at x 400, 450 and 500 and are 40 wide, so this hits the second one.
    // Turning it on must turn the first off.
    Tap({470, 420});
    EXPECT_FALSE(t[0]->isOn);
    EXPECT_TRUE(t[1]->isOn);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{t[1]}));
    Tap({470, 420}); // the only one on can't be switched off
    EXPECT_TRUE(t[1]->isOn);
    // The same tap that had no effect a moment ago now leaves the group with nothing on.
    group->allowSwitchOff = true;
    Tap({470, 420});
    EXPECT_FALSE(group->AnyTogglesOn());
    t[2]->isOn = true;
    group->SetAllTogglesOff();
    EXPECT_FALSE(t[2]->isOn);
}

TEST_F(UIControls, SliderBindingWithoutArgumentCallsTheOperationPlain) {
    auto* zoom = Spawn<UIControlsZoom>("Settings");
    PersistentCall c;
    c.target = zoom->gameObject();
    c.component = "UIControlsZoom";
    // The argument kind is left at its default, so the operation is called without one although
    // the event carries a float.
    c.method = "Refresh";
    slider->onValueChanged.calls.push_back(c);
    slider->value = 0.5f;
    EXPECT_EQ(Journal(), (std::vector<std::string>{"refresh"}));
}

} // namespace
