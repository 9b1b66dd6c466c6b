// Tests of the rect layout: anchors, pivots, sizes and offsets against the parent at two screen sizes
// with the canvas scaler, world corners, and the Transform kept in step both ways.
#include "UITestSupport.h"

#include "engine/data/SceneFiles.h"

using namespace uitest;

namespace {

// Adds nothing to UITest. It gives these tests a suite name of their own and serves as the base of
// the parameterised fixture below, so the plain TEST_F cases need no parameter.
class UILayout : public UITest {};

// Records where its element stood when it woke, as slide-in tweens do.
class UILayoutWakeProbe : public Behaviour {
    // The scene text in the last test names this type as a string, so renaming the class means
    // changing that string as well.
    HARROW_CLASS(UILayoutWakeProbe, Behaviour)
public:
    // Filled once in Awake and never updated, so a placement made after waking can't hide a wrong
    // value at wake time.
    Vector3 atAwake;
    void Awake() override { atAwake = transform()->localPosition(); }
};

// One row of the anchor table. The rows are filled by position and nearly every field is a
// Vector2, so reordering the fields would still compile and silently swap their meaning. The
// expected corners are worked out by hand in screen pixels, while the inputs are in canvas units.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
    // Expected lower-left and upper-right corners on a 1280x720 and a 1920x1080 screen, with a
    // scaler matching the 1280x720 reference resolution by width.
    Vector2 lo720, hi720, lo1080, hi1080;
};

// Joins the UITest setup with a GetParam() that returns one AnchorCase, so each row of the table
// runs as a separate test on a fresh fixture.
class UILayoutAnchors : public UILayout, public ::testing::WithParamInterface<AnchorCase> {};

// Places one element from the row and checks its corners on the starting 1280x720 screen, then
// resizes the screen and checks the same element again. With the scaler, every expected corner at
// 1920x1080 is 1.5 times the one at 1280x720: "centre" goes from (540, 310) to (810, 465).
TEST_P(UILayoutAnchors, CornersFollowTheAnchorsAtEachScreenSize) {
    const AnchorCase& k = GetParam();
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1280, 720);
    // Zero takes the scale from the width alone. Both screens are 16:9, so the height would give
    // the same factor, 1920/1280 = 1080/720 = 1.5; the scaler test below is the one that tells the
    // two apart.
    scaler->matchWidthOrHeight = 0;
    RectTransform* rt = Element("E", canvas, k.anchorMin, k.anchorMax, k.anchoredPosition, k.sizeDelta, k.pivot);

    auto c = Corners(rt);
    // Corners come in world order starting at the lower left, so index 0 and the opposite index 2
    // are enough to pin down an unrotated rect.
    EXPECT_TRUE(Near2(c[0], k.lo720)) << k.name;
    EXPECT_TRUE(Near2(c[2], k.hi720)) << k.name;

    Screen::SetSize(1920, 1080);
    // Runs a frame after the resize, so the second set of corners reflects the new screen size.
    Frames(1);
    c = Corners(rt);
    EXPECT_TRUE(Near2(c[0], k.lo1080)) << k.name;
    EXPECT_TRUE(Near2(c[2], k.hi1080)) << k.name;
    // The author's numbers stay as set; only the screen placement scales.
    EXPECT_TRUE(Near2(rt->anchoredPosition(), k.anchoredPosition)) << k.name;
    EXPECT_TRUE(Near2(rt->sizeDelta(), k.sizeDelta)) << k.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, UILayoutAnchors,
                         ::testing::Values(AnchorCase{"centre",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {200, 100},
                                                      {0.5f, 0.5f},
                                                      {540, 310},
                                                      {740, 410},
                                                      {810, 465},
                                                      {1110, 615}},
                                           AnchorCase{"centre offset",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, -50},
                                                      {200, 100},
                                                      {0.5f, 0.5f},
                                                      {640, 260},
                                                      {840, 360},
                                                      {960, 390},
                                                      {1260, 540}},
                                           AnchorCase{"lower-left corner",
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 20},
                                                      {100, 50},
                                                      {0, 0},
                                                      {10, 20},
                                                      {110, 70},
                                                      {15, 30},
                                                      {165, 105}},
                                           AnchorCase{"upper-right corner",
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -10},
                                                      {100, 50},
                                                      {1, 1},
                                                      {1170, 660},
                                                      {1270, 710},
                                                      {1755, 990},
                                                      {1905, 1065}},
                                           AnchorCase{"top stretch",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0, 0},
                                                      {-40, 80},
                                                      {0.5f, 1},
                                                      {20, 640},
                                                      {1260, 720},
                                                      {30, 960},
                                                      {1890, 1080}},
                                           AnchorCase{"full stretch with margins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0, 0},
                                                      {-20, -20},
                                                      {0.5f, 0.5f},
                                                      {10, 10},
                                                      {1270, 710},
                                                      {15, 15},
                                                      {1905, 1065}},
                                           AnchorCase{"pivot at the top-left",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 100},
                                                      {0, 1},
                                                      {640, 260},
                                                      {740, 360},
                                                      {960, 390},
                                                      {1110, 540}}),
                         [](const ::testing::TestParamInfo<AnchorCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in a test
                             // name, so "lower-left corner" becomes "lower_left_corner". Names
                             // must also be unique, so two rows may not differ in punctuation or
                             // spaces alone. The cast matters because isalnum is undefined for
                             // negative char values.
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The screen is 2 times the reference width and 1 times its height, so each mode gives a distinct
// answer. The factor is read straight after each field change with no frame run between, so it has
// to be up to date on reading.
TEST_F(UILayout, ScalerMatchesWidthHeightOrBetweenInLogScale) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(800, 600);
    Screen::SetSize(1600, 600); // twice as wide, as tall
    scaler->matchWidthOrHeight = 0;
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    scaler->matchWidthOrHeight = 1;
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
    // Halfway is taken between the logarithms: 2^(0.5 * 1 + 0.5 * 0) = 1.414. A plain average of
    // the two ratios would give 1.5 and fail here.
    scaler->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(2.0f), 1e-5f);
    // Expand takes the smaller ratio, 1, and Shrink below takes the larger, 2. The match value is
    // still 0.5, so these results also show that neither mode uses it.
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-5f);
    scaler->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f, 1e-5f);
    // In this mode the factor is the field as set; the reference resolution and the screen size no
    // longer count.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 1.5f;
    EXPECT_NEAR(canvas->scaleFactor(), 1.5f, 1e-5f);
}

// The rect is measured in canvas units and the corners in pixels: 1280/640 = 720/360 = 2, so a
// 640x360 rect covers the 1280x720 screen. Both ratios agree, so the width or height match need
// not be set.
TEST_F(UILayout, RootCanvasFillsTheScreenInCanvasUnits) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(640, 360);
    auto* rt = canvas->GetComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(Near2(rt->rect().size(), Vector2(640, 360)));
    auto c = Corners(rt);
    EXPECT_TRUE(Near2(c[0], Vector2(0, 0)));
    EXPECT_TRUE(Near2(c[2], Vector2(1280, 720)));
    Frames(1);
    // The canvas object itself sits at the screen's centre at the canvas scale.
    EXPECT_TRUE(coretest::Near(canvas->transform()->position(), Vector3(640, 360, 0)));
    EXPECT_TRUE(coretest::Near(canvas->transform()->localScale(), Vector3(2, 2, 2)));
}

TEST_F(UILayout, NestedElementsStretchInsideTheirParent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Element("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200});
    // Stretched along the panel's bottom edge: 400 - 20 = 380 wide and 20 high, with its lower
    // edge 10 above the panel's. The panel spans 440 to 840 across and starts at 260, which puts
    // the bar at 450 to 830 and 270 to 290.
    RectTransform* bar = Element("Bar", panel, {0, 0}, {1, 0}, {0, 10}, {-20, 20}, {0.5f, 0});
    auto c = Corners(bar);
    EXPECT_TRUE(Near2(c[0], Vector2(450, 270)));
    EXPECT_TRUE(Near2(c[2], Vector2(830, 290)));
    // Growing the parent stretches the child with it.
    panel->SetSizeDelta(Vector2(600, 200));
    c = Corners(bar);
    EXPECT_TRUE(Near2(c[0], Vector2(350, 270)));
    EXPECT_TRUE(Near2(c[2], Vector2(930, 290)));
    EXPECT_TRUE(Near2(bar->rect().size(), Vector2(580, 20)));
}

// Offsets are the distances from the anchors to the rect's corners, so the upper-right ones are
// negative when the rect is inset: 1280 - 30 = 1250 and 720 - 40 = 680. Setting the maximum second
// must leave the minimum where it was, which the read-back checks.
TEST_F(UILayout, OffsetsAndSizeWithCurrentAnchors) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("E", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    rt->SetOffsetMin(Vector2(10, 20));
    rt->SetOffsetMax(Vector2(-30, -40));
    auto c = Corners(rt);
    EXPECT_TRUE(Near2(c[0], Vector2(10, 20)));
    EXPECT_TRUE(Near2(c[2], Vector2(1250, 680)));
    EXPECT_TRUE(Near2(rt->offsetMin(), Vector2(10, 20)));
    EXPECT_TRUE(Near2(rt->offsetMax(), Vector2(-30, -40)));

    RectTransform* point = Element("P", canvas);
    // Sets one axis only; the height keeps the 100 the element was made with.
    point->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    EXPECT_TRUE(Near2(point->rect().size(), Vector2(300, 100)));
    // On stretched anchors the requested size is the final height, not a sizeDelta. The anchors
    // span 720, so the delta has to become 100 - 720 = -620.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 100);
    EXPECT_NEAR(rt->rect().height, 100, 1e-3f);
}

TEST_F(UILayout, MovingTheTransformMovesTheElementAndItsAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("E", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0});
    // The anchors lie at the canvas centre, which is also the canvas pivot and so the origin of
    // local positions. That is why the anchored and local positions are equal in this test; with
    // other anchors they would differ.
    EXPECT_TRUE(coretest::Near(rt->transform()->localPosition(), Vector3(50, 0, 0)));
    // A slide tween writes localPosition directly.
    rt->transform()->SetLocalPosition(Vector3(-200, 30, 0));
    EXPECT_TRUE(Near2(rt->anchoredPosition(), Vector2(-200, 30)));
    Frames(1);
    auto c = Corners(rt);
    // Screen centre, plus the moved position, less half of the 100x100 size: (390, 340).
    EXPECT_TRUE(Near2(c[0], Vector2(640 - 200 - 50, 360 + 30 - 50)));
    // And the anchors keep following the parent afterwards, from the moved place.
    Screen::SetSize(1000, 500);
    Frames(1);
    c = Corners(rt);
    // The new centre is (500, 250), so the pivot lands at (300, 280) and the corner at (250, 230).
    // A return to the old anchored position of (50, 0) would give (500, 200) instead.
    EXPECT_TRUE(Near2(c[0], Vector2(500 - 250, 250 - 20)));
}

TEST_F(UILayout, ScaleAndRotationThroughTheTransformScaleAndTurnAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("E", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50});
    // The pivot is the centre, so doubling 100x50 grows it evenly to 200x100 around (640, 360).
    rt->transform()->SetLocalScale(Vector3(2, 2, 1));
    auto c = Corners(rt);
    EXPECT_TRUE(Near2(c[0], Vector2(540, 310)));
    EXPECT_TRUE(Near2(c[2], Vector2(740, 410)));
    // Undoes the scale so that the turn is checked alone; left at 2, the first corner below would
    // come out at (690, 260).
    rt->transform()->SetLocalScale(Vector3(1, 1, 1));
    rt->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    c = Corners(rt);
    // A quarter turn counter-clockwise: the lower-left corner goes to the lower right.
    EXPECT_TRUE(Near2(c[0], Vector2(665, 310)));
    // Corners keep their index as the rect turns. The offset (50, 25) from the pivot becomes (-25,
    // 50), so the former upper-right corner now has the smaller x.
    EXPECT_TRUE(Near2(c[2], Vector2(615, 410)));
}

// The anchored position says where the pivot stands, so changing the pivot shifts the rect around
// that fixed point: the lower-left corner moves from (590, 310) to (640, 360).
TEST_F(UILayout, PivotChangeKeepsTheAnchoredPositionAndMovesTheRect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("E", canvas);
    rt->SetPivot(Vector2(0, 0));
    EXPECT_TRUE(Near2(rt->anchoredPosition(), Vector2(0, 0)));
    auto c = Corners(rt);
    EXPECT_TRUE(Near2(c[0], Vector2(640, 360)));
}

// At scale 2 the element's pivot is at 640 + 10 * 2 = 660 across and 360 up, and its 100x100 units
// cover 560 to 760 by 260 to 460 pixels. The screen point (680, 380) is 20 pixels from the pivot
// on both axes, hence (10, 10) in local units.
TEST_F(UILayout, ScreenPointsConvertToLocalPoints) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2;
    RectTransform* rt = Element("E", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {100, 100});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, Vector2(680, 380), local));
    EXPECT_TRUE(Near2(local, Vector2(10, 10)));
    // The y of 460 lies exactly on the top edge, so this also requires that edge to count as
    // inside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(740, 460)));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, Vector2(500, 360)));
    EXPECT_TRUE(Near2(rt->LocalToScreen(Vector2(-50, -50)), Vector2(560, 260)));
}

// Loads a canvas and panel from scene text and checks two moments: the local position the probe
// saw in Awake, and the final corners. Layout must therefore be done with the loaded fields before
// any Awake runs, or a tween that stores its start position would store the wrong one.
TEST_F(UILayout, SceneFileFieldsAreLaidOutBeforeTheElementsWake) {
    LoadReport report;
    ASSERT_TRUE(SceneFiles::BuildSceneFromText(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 3},
                                        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [640, 360]}],
       "children": [
         {"name": "Panel", "components": [
           {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
            "anchoredPosition": [-10, 20], "sizeDelta": [100, 40]},
           {"type": "Image", "color": [1, 0, 0, 1]},
           {"type": "UILayoutWakeProbe"}]}
       ]}
    ]})",
                                               "ui.json", report));
    // Building can succeed and still record problems, so the report is checked too; the first
    // problem is printed only when there is one.
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems[0].what);
    GameObject* panel = GameObject::Find("Canvas/Panel");
    ASSERT_NE(panel, nullptr);
    // The scene lists a RectTransform next to an Image, and the panel must end up with a single
    // one. A second would leave it unclear which holds the loaded fields.
    EXPECT_EQ(panel->GetComponents<RectTransform>().size(), 1u);
    auto* probe = panel->GetComponent<UILayoutWakeProbe>();
    ASSERT_NE(probe, nullptr);
    // The canvas is 640x360 units; the panel's pivot sits 10 units left of the right edge, 20 up.
    EXPECT_TRUE(coretest::Near(probe->atAwake, Vector3(320 - 10, -180 + 20, 0)));
    auto c = Corners(panel->GetComponent<RectTransform>());
    // The pivot is the panel's lower-right corner at (630, 20) units, so the left edge is at 630 -
    // 100 = 530. Doubled to pixels, the panel runs from (1060, 40) to (1260, 120).
    EXPECT_TRUE(Near2(c[0], Vector2((640 - 110) * 2, 40)));
    EXPECT_TRUE(Near2(c[2], Vector2((640 - 10) * 2, 120)));
}

} // namespace
