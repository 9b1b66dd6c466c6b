// Tests of what the UI hands the renderer: one list per canvas in drawing order, screen-space
// vertices, commands batched per texture, and what is left out (hidden, transparent, switched off).
#include "UITestSupport.h"

using namespace uitest;

namespace {

// Checks the lists the UI leaves for the renderer after a frame, without drawing anything. Each
// test builds canvases and elements, runs Frames so that layout and the draw queue are brought up
// to date, and then reads DrawLists. A change to an element shows up only after another call to
// Frames. Expected positions are worked out in screen pixels, on a 1280 x 720 screen unless a test
// sets another size.
class UIDraw : public UITest {};

TEST_F(UIDraw, OneListPerCanvasInSortingOrderWithScreenCameraCanvasesFirst) {
    Canvas* hud = MakeCanvas("Hud", 10);
    Canvas* back = MakeCanvas("Back", -3);
    Canvas* world = MakeCanvas("World", 50);
    GameObject* cam = GameObject::Create("Main Camera");
    // Its sorting order of 50 is the highest of the three, yet its list must come first: canvases
    // with a camera go ahead of overlays, and the order counts only among their own kind.
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = cam;
    // Each canvas gets an image, because a canvas with nothing to draw gives no list.
    for (Canvas* c : {hud, back, world}) Box(c->gameObject()->name + "Image", c, {0, 0}, {10, 10});
    Frames(1);
    ASSERT_EQ(DrawLists().size(), 3u);
    EXPECT_EQ(DrawLists()[0].sortOrder, 50);
    EXPECT_EQ(DrawLists()[0].cameraObject, cam);
    EXPECT_EQ(DrawLists()[1].sortOrder, -3);
    EXPECT_EQ(DrawLists()[1].cameraObject, nullptr);
    EXPECT_EQ(DrawLists()[2].sortOrder, 10);
    // A screen-camera canvas without its camera draws as an overlay.
    world->worldCamera = nullptr;
    Frames(1);
    EXPECT_EQ(DrawLists()[2].sortOrder, 50);
    EXPECT_EQ(DrawLists()[2].cameraObject, nullptr);
}

TEST_F(UIDraw, VerticesAreScreenPixelsAndTheQueueIsRebuiltEachFrame) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Half the screen in each direction, so the scale is 2: the corner 10, 20 becomes 20, 40 and
    // the far corner 40, 60 becomes 80, 120.
    scaler->referenceResolution = Vector2(640, 360);
    Image* img = Box("Img", canvas, {10, 20}, {30, 40});
    img->color = Color(0, 0, 1, 1);
    Frames(1);
    ASSERT_EQ(DrawLists().size(), 1u);
    // Refers into the queue, which the next frame rebuilds, so it is read only before the next
    // call to Frames; the later checks fetch the list again.
    const CanvasDrawList& list = DrawLists()[0];
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_TRUE(Near2(list.vertices[0].position, {20, 40}));
    EXPECT_TRUE(Near2(list.vertices[2].position, {80, 120}));
    EXPECT_EQ(list.vertices[0].color, Color32(0, 0, 255, 255));
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].texture, nullptr);
    // One rectangle is two triangles: six indices over four shared vertices.
    EXPECT_EQ(list.commands[0].indexCount, 6u);
    // Frames that only added to the queue would show up as more lists or more vertices.
    Frames(3);
    EXPECT_EQ(DrawLists().size(), 1u);
    EXPECT_EQ(DrawLists()[0].vertices.size(), 4u);
}

TEST_F(UIDraw, NeighboursWithTheSameTextureShareACommandAndOthersSplitIt) {
    Canvas* canvas = MakeCanvas();
    // Two sprites cut from one atlas share its texture, and batching goes by texture, not by
    // sprite.
    auto atlas = std::make_shared<Texture2D>(64, 64);
    auto a = Sprite::Create(atlas, Rect(0, 0, 32, 32));
    auto b = Sprite::Create(atlas, Rect(32, 0, 32, 32));
    auto other = Sprite::Create(std::make_shared<Texture2D>(8, 8), Rect(0, 0, 8, 8));
    Box("A", canvas, {0, 0}, {10, 10})->sprite = a;
    Box("B", canvas, {20, 0}, {10, 10})->sprite = b;
    Box("C", canvas, {40, 0}, {10, 10})->sprite = other;
    Box("D", canvas, {60, 0}, {10, 10})->sprite = a;
    Frames(1);
    const CanvasDrawList& list = DrawLists()[0];
    ASSERT_EQ(list.commands.size(), 3u);
    EXPECT_EQ(list.commands[0].texture, atlas);
    // A and B together: two rectangles of six indices each.
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    EXPECT_EQ(list.commands[1].texture, other->texture());
    EXPECT_EQ(list.commands[2].texture, atlas); // drawing order is kept over batching
    // The twelve indices of A and B and the six of C come before it. D can't join the first
    // command, or it would be drawn below C.
    EXPECT_EQ(list.commands[2].firstIndex, 18u);
    EXPECT_EQ(list.indices.size(), 24u);
}

TEST_F(UIDraw, HiddenTransparentAndSwitchedOffGraphicsAreLeftOut) {
    Canvas* canvas = MakeCanvas();
    Image* shown = Box("Shown", canvas, {0, 0}, {10, 10});
    Image* clear = Box("Clear", canvas, {0, 0}, {10, 10});
    // Only the alpha is zero; the object and the component stay active, so this case differs from
    // the two below.
    clear->color = Color(1, 1, 1, 0);
    Image* off = Box("Off", canvas, {0, 0}, {10, 10});
    off->gameObject()->SetActive(false);
    Image* disabled = Box("Disabled", canvas, {0, 0}, {10, 10});
    disabled->enabled = false;
    GameObject* sub = Element("Sub", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
    auto* nested = sub->AddComponent<Canvas>();
    Box("InSub", sub->GetComponent<RectTransform>(), {0, 0}, {10, 10});
    Frames(1);
    ASSERT_EQ(DrawLists().size(), 1u); // the nested canvas draws with its root
    // Four vertices each for Shown and InSub; the other three images add none.
    EXPECT_EQ(DrawLists()[0].vertices.size(), 8u);
    // Switching a nested canvas off takes its whole subtree out, which leaves the four vertices of
    // Shown.
    nested->enabled = false;
    Frames(1);
    EXPECT_EQ(DrawLists()[0].vertices.size(), 4u);
    shown->enabled = false;
    Frames(1);
    // With its last graphic gone the canvas hands over no list at all, not an empty one.
    EXPECT_TRUE(DrawLists().empty());
}

TEST_F(UIDraw, CanvasGroupAlphaFadesItsSubtree) {
    Canvas* canvas = MakeCanvas();
    GameObject* panel = Element("Panel", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Image* img = Box("Img", panel->GetComponent<RectTransform>(), {0, 0}, {10, 10});
    img->color = Color(1, 1, 1, 0.5f);
    Frames(1);
    // The group's 0.5 times the image's 0.5 is 0.25, and 0.25 * 255 = 63.75 rounds to 64.
    EXPECT_EQ(DrawLists()[0].vertices[0].color, Color32(255, 255, 255, 64));
    group->alpha = 0;
    Frames(1);
    EXPECT_TRUE(DrawLists().empty());
}

TEST_F(UIDraw, TheCanvasScalerFollowsScreenChanges) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(1280, 720);
    // At 1 only the height sets the scale: 1440 / 720 = 2 for both screen sizes in this test.
    scaler->matchWidthOrHeight = 1;
    RectTransform* rt = Element("Crosshair", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
    rt->gameObject()->AddComponent<Image>();
    Screen::SetSize(2560, 1440);
    Frames(1);
    // The 64 wide element is 128 pixels on screen, so its corner lies 64 from the centre at 1280,
    // 720.
    EXPECT_TRUE(Near2(DrawLists()[0].vertices[0].position, {1280 - 64, 720 - 64}));
    Screen::SetSize(1000, 1440); // narrower: still matched by height
    Frames(1);
    // Matching by width would shrink it to 1000 / 1280; here only the centre moves, to x 500.
    EXPECT_TRUE(Near2(DrawLists()[0].vertices[0].position, {500 - 64, 720 - 64}));
}

TEST_F(UIDraw, ElementsAnchoredAtViewportPointsFollowIt) {
    // As the crosshair is anchored at a viewport position every frame.
    Canvas* canvas = MakeCanvas();
    RectTransform* rt = Element("Crosshair", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    rt->gameObject()->AddComponent<Image>();
    // Equal minimum and maximum anchors pin the element to one point: a quarter of 1280 is 320 and
    // three quarters of 720 is 540. Half its size of 20 comes off for the corner.
    rt->SetAnchorMin(Vector2(0.25f, 0.75f));
    rt->SetAnchorMax(Vector2(0.25f, 0.75f));
    Frames(1);
    EXPECT_TRUE(Near2(DrawLists()[0].vertices[0].position, {320 - 10, 540 - 10}));
}

} // namespace
