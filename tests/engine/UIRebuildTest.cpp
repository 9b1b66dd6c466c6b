// Tests that the UI frame rebuilds only what changed: placements and meshes are kept for
// elements whose fields, Transform and parent are as they were, and the draw lists still show
// every change.
#include "UITestSupport.h"

#include <functional>

using namespace uitest;

namespace {

class UIRebuild : public UITest {
public:
    // A small HUD: a panel with a label and an icon, and a second label beside it.
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        panel = Element("Panel", canvas, {0, 1}, {0, 1}, {20, -20}, {300, 120}, {0, 1});
        panel->gameObject()->AddComponent<Image>();
        label = Element("Label", panel, {0, 0}, {1, 1}, {0, 0}, {-20, -20})->gameObject()->AddComponent<Text>();
        label->text = "AMMO 30";
        label->fontSize = 24;
        icon =
            Element("Icon", panel, {1, 1}, {1, 1}, {-10, -10}, {32, 32}, {1, 1})->gameObject()->AddComponent<Image>();
        other =
            Element("Score", canvas, {1, 1}, {1, 1}, {-20, -20}, {200, 40}, {1, 1})->gameObject()->AddComponent<Text>();
        other->text = "0";
        other->fontSize = 24;
        Frames(2);
    }

    struct Counts {
        uint64_t layouts, meshes;
    };
    static Counts Now() { return {Canvas::layoutCount(), Canvas::meshBuildCount()}; }

    // The first draw list's vertices, to check that what is kept still draws the same.
    static std::vector<CanvasVertex> Drawn() {
        return DrawLists().empty() ? std::vector<CanvasVertex>() : DrawLists().front().vertices;
    }

    Canvas* canvas = nullptr;
    RectTransform* panel = nullptr;
    Text* label = nullptr;
    Image* icon = nullptr;
    Text* other = nullptr;
};

bool SameVertices(const std::vector<CanvasVertex>& a, const std::vector<CanvasVertex>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].position.x != b[i].position.x || a[i].position.y != b[i].position.y || a[i].uv.x != b[i].uv.x ||
            a[i].uv.y != b[i].uv.y || !(a[i].color == b[i].color))
            return false;
    return true;
}

TEST_F(UIRebuild, FramesWithNothingChangedPlaceAndBuildNothingAndDrawTheSame) {
    const std::vector<CanvasVertex> before = Drawn();
    ASSERT_FALSE(before.empty());
    const Counts c = Now();
    Frames(5);
    EXPECT_EQ(Canvas::layoutCount(), c.layouts);
    EXPECT_EQ(Canvas::meshBuildCount(), c.meshes);
    EXPECT_TRUE(SameVertices(Drawn(), before));
}

TEST_F(UIRebuild, AChangedTextRebuildsOnlyItsOwnMeshAndPlacesNothing) {
    const Counts c = Now();
    const int labelBuilds = label->meshBuildCount(), otherBuilds = other->meshBuildCount();
    const int iconBuilds = icon->meshBuildCount();
    other->text = "1250";
    Frames(1);
    EXPECT_EQ(Canvas::meshBuildCount(), c.meshes + 1);
    EXPECT_EQ(other->meshBuildCount(), otherBuilds + 1);
    EXPECT_EQ(label->meshBuildCount(), labelBuilds);
    EXPECT_EQ(icon->meshBuildCount(), iconBuilds);
    EXPECT_EQ(Canvas::layoutCount(), c.layouts);
    // The same string again is no change.
    other->text = "1250";
    Frames(2);
    EXPECT_EQ(Canvas::meshBuildCount(), c.meshes + 1);
}

TEST_F(UIRebuild, AMovedParentPlacesItselfAndItsChildrenAndNothingElse) {
    const Counts c = Now();
    const Vector2 iconCorner = Corners(icon->rectTransform())[2];
    panel->SetAnchoredPosition(Vector2(60, -20));
    Frames(1);
    // The panel, its label and its icon; the score beside them stays where it was.
    EXPECT_EQ(Canvas::layoutCount(), c.layouts + 3);
    // Moving draws the same meshes elsewhere.
    EXPECT_EQ(Canvas::meshBuildCount(), c.meshes);
    EXPECT_TRUE(Near2(Corners(icon->rectTransform())[2], iconCorner + Vector2(40, 0)));
    Frames(3);
    EXPECT_EQ(Canvas::layoutCount(), c.layouts + 3);
}

TEST_F(UIRebuild, KeptPlacementsFollowEveryKindOfChange) {
    struct Case {
        const char* name;
        std::function<void(UIRebuild&)> change;
        int placed; // elements placed anew by the change
    };
    const std::vector<Case> cases = {
        {"transform moved", [](UIRebuild& t) { t.icon->transform()->SetLocalPosition(Vector3(100, 5, 0)); }, 1},
        {"transform turned", [](UIRebuild& t) { t.panel->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 10)); },
         3},
        {"transform scaled", [](UIRebuild& t) { t.panel->transform()->SetLocalScale(Vector3(2, 2, 1)); }, 3},
        {"size", [](UIRebuild& t) { t.panel->SetSizeDelta(Vector2(320, 100)); }, 3},
        {"pivot", [](UIRebuild& t) { t.icon->rectTransform()->SetPivot(Vector2(0.5f, 0.5f)); }, 1},
        {"anchors", [](UIRebuild& t) { t.label->rectTransform()->SetAnchorMax(Vector2(0.5f, 1)); }, 1},
        {"screen size", [](UIRebuild&) { Screen::SetSize(1920, 1080); }, 5},
    };
    for (const Case& k : cases) {
        const Counts c = Now();
        const std::vector<CanvasVertex> before = Drawn();
        k.change(*this);
        Frames(1);
        EXPECT_EQ(Canvas::layoutCount(), c.layouts + uint64_t(k.placed)) << k.name;
        EXPECT_FALSE(SameVertices(Drawn(), before)) << k.name;
        const Counts after = Now();
        Frames(2);
        EXPECT_EQ(Canvas::layoutCount(), after.layouts) << k.name;
        EXPECT_EQ(Canvas::meshBuildCount(), after.meshes) << k.name;
    }
}

TEST_F(UIRebuild, AnElementShownAgainAfterItsParentMovedIsPlacedWhereTheParentIsNow) {
    icon->gameObject()->SetActive(false);
    Frames(1);
    panel->SetAnchoredPosition(Vector2(120, -40));
    Frames(1);
    icon->gameObject()->SetActive(true);
    Frames(1);
    // The icon's top-right corner sits 10 units in from the panel's.
    const Vector2 panelTopRight = Corners(panel)[2];
    EXPECT_TRUE(Near2(Corners(icon->rectTransform())[2], panelTopRight - Vector2(10, 10)));
    bool drawnThere = false;
    for (const CanvasVertex& v : Drawn()) drawnThere = drawnThere || Near2(v.position, panelTopRight - Vector2(10, 10));
    EXPECT_TRUE(drawnThere);
}

} // namespace
