// Tests of scroll views: dragging the content, a set velocity coasting with inertia, elastic
// return past the ends, clamping, the wheel, normalised positions, and the viewport's clipping.
#include "UITestSupport.h"

using namespace uitest;

namespace {

class UIScroll : public UITest {
protected:
    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    Image* first = nullptr;

    // A 400 x 200 view at (100, 100) over a 1200 x 200 strip anchored at its left edge.
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        Image* view = Box("Scroll View", canvas, {100, 100}, {400, 200});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        viewport = Element("Viewport", view, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        viewport->gameObject()->AddComponent<RectMask2D>();
        content = Element("Content", viewport, {0, 0}, {0, 1}, {0, 0}, {1200, 0}, {0, 0.5f});
        for (int i = 0; i < 12; ++i) {
            Image* cell = Box("Cell" + std::to_string(i), content, {float(i * 100 + 5), 5}, {90, 190});
            if (i == 0) first = cell;
        }
        scroll->content = content;
        scroll->viewport = viewport;
        scroll->vertical = false;
        Frames(1);
    }
    float X() { return content->anchoredPosition().x; }
};

TEST_F(UIScroll, DraggingMovesTheContentWithTheFinger) {
    Touch(0, {400, 200}, true);
    Frames(1);
    Touch(0, {380, 205}, true); // past the drag threshold: the drag starts from here
    Frames(1);
    EXPECT_NEAR(X(), 0, 1e-3f);
    Touch(0, {300, 210}, true);
    Frames(1);
    EXPECT_NEAR(X(), -80, 1e-3f); // horizontal only: the y movement is ignored
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    EXPECT_TRUE(scroll->dragging());
    Touch(0, {300, 210}, false);
    Frames(1);
    EXPECT_FALSE(scroll->dragging());
}

TEST_F(UIScroll, ASetVelocityCoastsAndDeceleratesToAStop) {
    scroll->velocity = Vector2(-600, 0);
    Frames(1);
    const float afterOne = X();
    EXPECT_LT(afterOne, 0);
    EXPECT_NEAR(afterOne, -600 * std::pow(0.135f, 1.0f / 60) / 60, 0.05f);
    Frames(60);
    const float afterSecond = X();
    EXPECT_LT(afterSecond, afterOne);
    EXPECT_LT(std::fabs(scroll->velocity.x), 600 * 0.2f);
    Frames(600);
    EXPECT_EQ(scroll->velocity.x, 0);
    const float rest = X();
    Frames(10);
    EXPECT_EQ(X(), rest);
    // With a deceleration rate of 0.135 per second the coast covers about v / ln(1/0.135).
    EXPECT_NEAR(rest, -600 / std::log(1 / 0.135f), 12);
}

TEST_F(UIScroll, WithoutInertiaAVelocityIsDropped) {
    scroll->inertia = false;
    scroll->velocity = Vector2(-600, 0);
    Frames(2);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(scroll->velocity.x, 0);
}

TEST_F(UIScroll, FlingingLeavesAVelocityThatCarriesOn) {
    for (int i = 0; i <= 6; ++i) {
        Touch(0, {450.0f - 30 * i, 200}, true);
        Frames(1);
    }
    const float atRelease = X();
    Touch(0, {270, 200}, false);
    Frames(1);
    EXPECT_LT(scroll->velocity.x, -100);
    Frames(30);
    EXPECT_LT(X(), atRelease - 50);
}

TEST_F(UIScroll, ElasticContentSpringsBackPastItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->elasticity = 0.1f;
    // Dragged 150 to the right past the start: it follows less than the finger.
    Touch(0, {200, 200}, true);
    Frames(1);
    Touch(0, {215, 200}, true);
    Frames(1);
    Touch(0, {365, 200}, true);
    Frames(1);
    const float stretched = X();
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 150);
    Touch(0, {365, 200}, false);
    Frames(1);
    Frames(60);
    EXPECT_NEAR(X(), 0, 1e-3f); // landed, not creeping
    EXPECT_EQ(scroll->velocity.x, 0);
    // A velocity past the far end overshoots and returns to the end.
    scroll->velocity = Vector2(-5000, 0);
    Frames(120);
    EXPECT_NEAR(X(), -800, 1e-3f);
}

TEST_F(UIScroll, ClampedContentNeverLeavesItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->velocity = Vector2(-50000, 0);
    Frames(30);
    EXPECT_NEAR(X(), -800, 1e-3f);
    Touch(0, {200, 200}, true);
    Frames(1);
    Touch(0, {215, 200}, true);
    Frames(1);
    Touch(0, {480, 200}, true);
    Frames(1);
    EXPECT_NEAR(X(), -800 + 265, 1e-3f);
    Touch(0, {1200, 200}, true);
    Frames(1);
    EXPECT_NEAR(X(), 0, 1e-3f); // dragged far past the start: held at it
    Touch(0, {480, 200}, false);
    Frames(1);
}

TEST_F(UIScroll, UnrestrictedContentGoesWhereverItIsSent) {
    scroll->movementType = ScrollRect::MovementType::Unrestricted;
    scroll->velocity = Vector2(3000, 0);
    Frames(60);
    EXPECT_GT(X(), 500);
}

TEST_F(UIScroll, NormalisedPositionRunsFromStartToEnd) {
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4f);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(X(), -800, 1e-3f);
    scroll->SetHorizontalNormalizedPosition(0.25f);
    EXPECT_NEAR(X(), -200, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.25f, 1e-4f);
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddListener([&](Vector2 v) { seen.push_back(v); });
    scroll->velocity = Vector2(-300, 0);
    Frames(3);
    ASSERT_FALSE(seen.empty());
    EXPECT_GT(seen.back().x, 0.25f);
}

TEST_F(UIScroll, TheWheelScrollsAVerticalList) {
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->scrollSensitivity = 20;
    content->SetAnchorMin(Vector2(0, 1));
    content->SetAnchorMax(Vector2(1, 1));
    content->SetPivot(Vector2(0.5f, 1));
    content->SetSizeDelta(Vector2(0, 1000));
    content->SetAnchoredPosition(Vector2(0, 0));
    Input::SetMousePosition({300, 200});
    Frames(1);
    Input::AddScroll({0, -3}); // three steps towards the user: the list moves up
    Frames(1);
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 60.0f / 800, 1e-3f);
}

TEST_F(UIScroll, TheViewportClipsTheContentsDrawCommands) {
    Frames(1);
    ASSERT_EQ(DrawLists().size(), 1u);
    const CanvasDrawList& list = DrawLists()[0];
    // The view's own image first, unclipped; the visible cells clipped to the viewport.
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_FALSE(list.commands[0].clip);
    EXPECT_TRUE(list.commands[1].clip);
    EXPECT_EQ(list.commands[1].clipRect, Rect(100, 100, 400, 200));
    // Cells wholly outside it are not drawn at all: 4 visible of 12.
    EXPECT_EQ(list.commands[1].indexCount, 4u * 6u);
    EXPECT_EQ(list.vertices.size(), 4u + 4u * 4u);

    // Clipped content takes no pointers outside the view.
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll({650, 200}, hits); // over Cell5, which lies outside the view
    EXPECT_TRUE(hits.empty());
    EventSystem::RaycastAll({150, 200}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0].gameObject.get(), first->gameObject());
}

TEST_F(UIScroll, AMaskHidesItsOwnGraphicWhenAsked) {
    Image* panel = Box("Masked", canvas, {600, 100}, {100, 100});
    auto* mask = panel->gameObject()->AddComponent<Mask>();
    Box("Inside", panel, {-20, 0}, {200, 50});
    Frames(1);
    const CanvasDrawList& list = DrawLists()[0];
    const CanvasDrawCommand& last = list.commands.back();
    EXPECT_TRUE(last.clip);
    EXPECT_EQ(last.clipRect, Rect(600, 100, 100, 100));
    const size_t withGraphic = list.vertices.size();
    mask->showMaskGraphic = false;
    Frames(1);
    EXPECT_EQ(DrawLists()[0].vertices.size(), withGraphic - 4);
}

TEST_F(UIScroll, AParallaxLayerFollowsAnotherViewsVelocity) {
    // As the menu's background strip does: each frame it takes the main strip's velocity, scaled.
    Image* back = Box("Back", canvas, {100, 400}, {400, 200});
    auto* backScroll = back->gameObject()->AddComponent<ScrollRect>();
    RectTransform* backContent = Element("BackContent", back, {0, 0}, {0, 1}, {0, 0}, {1200, 0}, {0, 0.5f});
    backScroll->content = backContent;
    backScroll->vertical = false;
    auto* driver = Spawn<coretest::Driver>("Follower");
    driver->onUpdate = [&] { backScroll->velocity = scroll->velocity * 0.425f; };
    scroll->velocity = Vector2(-1000, 0);
    Frames(20);
    EXPECT_LT(backContent->anchoredPosition().x, 0);
    EXPECT_NEAR(backContent->anchoredPosition().x, X() * 0.425f, std::fabs(X()) * 0.1f);
}

} // namespace
