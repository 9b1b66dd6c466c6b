// The small widgets: panel-following switches, the gradient mesh effect, the press highlight, the
// per-layer cull distance, random tips, the gold shine re-trigger and the sky spin.
#include "../../../engine/CoreTestSupport.h"

#include "engine/packs/GoldShine.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/widgets/CamFarHandler.h"
#include "game/frontend/widgets/ObjectsEnablingOrDisabling.h"
#include "game/frontend/widgets/_Lumo_GoldFX_Image.h"
#include "game/frontend/widgets/buttonAlpha.h"
#include "game/frontend/widgets/enable_disable.h"
#include "game/frontend/widgets/gradient_1.h"
#include "game/frontend/widgets/lookat.h"
#include "game/frontend/widgets/remove_parent.h"
#include "game/frontend/widgets/show_random_texts.h"
#include "game/frontend/widgets/skybox_rot.h"

using coretest::CoreTest;

namespace {

// Gives each widget a small scene of its own. Made() can return a sleeping object, so that a
// widget which acts on being enabled gets its fields first and runs when the test switches the
// object on.
class SmallWidgetsTest : public CoreTest {
protected:
    static GameObject* Made(const char* name, bool active = true) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(active);
        return o;
    }
};

TEST_F(SmallWidgetsTest, PanelSwitchesRunInOrderSoTheLaterListWins) {
    // The four middle flags say which slots of the widget hold the same target, so the slots
    // compete and the order in which they run decides the end state.
    struct Case {
        const char* name;
        bool inEnable, inDisable, inEnableMultiple, inDisableMultiple;
        bool startsOn, endsOn;
    };
    const Case cases[] = {
        {"in both lists", false, false, true, true, false, false},
        {"DisableWithThis and EnableWithThisMultiple", false, true, true, false, true, true},
        {"EnableWithThis only", true, false, false, false, false, true},
        {"DisableWithThisMultiple only", false, false, false, true, true, false},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        GameObject* target = Made("Target", c.startsOn);
        GameObject* panel = Made("Panel", false);
        auto* s = panel->AddComponent<ObjectsEnablingOrDisabling>();
        if (c.inEnable) s->EnableWithThis = target;
        if (c.inDisable) s->DisableWithThis = target;
        // The empty entry must be passed over without harm to the target beside it.
        if (c.inEnableMultiple) s->EnableWithThisMultiple = {target, nullptr};
        if (c.inDisableMultiple) s->DisableWithThisMultiple = {target};
        // The single slots run before the lists, and the enabling list before the disabling one. A
        // target in DisableWithThis and EnableWithThisMultiple therefore ends on, and one in both
        // lists ends off.
        panel->SetActive(true);
        EXPECT_EQ(target->activeSelf(), c.endsOn) << c.name;
    }
}

// Opening the panel switches the objects and moves the canvas to overlay in both passes. Closing
// it undoes all three changes when NeedOnDisable is set, and otherwise leaves them as they are.
TEST_F(SmallWidgetsTest, PanelSwitchesReverseOnCloseOnlyWhenAsked) {
    for (bool needOnDisable : {false, true}) {
        Engine::Reset();
        GameObject* on = Made("On", false);
        GameObject* off = Made("Off", true);
        GameObject* canvasObj = Made("Canvas");
        auto* canvas = canvasObj->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        GameObject* panel = Made("Panel", false);
        auto* s = panel->AddComponent<ObjectsEnablingOrDisabling>();
        s->EnableWithThis = on;
        s->DisableWithThisMultiple = {off};
        s->canvasChange = true;
        s->_canvas = canvas;
        s->NeedOnDisable = needOnDisable;
        panel->SetActive(true);
        EXPECT_TRUE(on->activeSelf());
        EXPECT_FALSE(off->activeSelf());
        EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
        panel->SetActive(false);
        EXPECT_EQ(on->activeSelf(), !needOnDisable);
        EXPECT_EQ(off->activeSelf(), needOnDisable);
        EXPECT_EQ(canvas->renderMode, needOnDisable ? RenderMode::ScreenSpaceCamera : RenderMode::ScreenSpaceOverlay);
    }
}

// Runs the effect on a hand-made quad, without a canvas, and reads the vertex colours back. As
// left by default the effect multiplies from black on the left to white on the right.
class GradientTest : public SmallWidgetsTest {
protected:
    // A quad from x = 0 to 100 (or a sliver with every x at 50) in one vertex colour.
    static VertexHelper Quad(Color32 colour, bool sliver = false) {
        VertexHelper vh;
        const float x0 = sliver ? 50.0f : 0.0f, x1 = sliver ? 50.0f : 100.0f;
        // Vertices go round from the bottom left: 0 and 1 are the left edge, 2 and 3 the right, 0
        // and 3 the bottom, 1 and 2 the top. The expectations rely on this order.
        vh.AddVert(Vector3(x0, 0, 0), colour, Vector2());
        vh.AddVert(Vector3(x0, 20, 0), colour, Vector2());
        vh.AddVert(Vector3(x1, 20, 0), colour, Vector2());
        vh.AddVert(Vector3(x1, 0, 0), colour, Vector2());
        return vh;
    }
    gradient_1* Effect() {
        GameObject* o = Made("Graphic");
        o->AddComponent<Image>();
        return o->AddComponent<gradient_1>();
    }
    static Color32 At(const VertexHelper& vh, int i) {
        UIVertex v;
        vh.PopulateUIVertex(v, i);
        return v.color;
    }
};

// Multiplying by black gives 0 in each colour channel, and by white leaves the channel as it was.
// Alpha stays 255 at both ends.
TEST_F(GradientTest, MultiplyDarkensTheLeftEdgeToBlackAndKeepsTheRightEdgeColour) {
    gradient_1* g = Effect();
    VertexHelper vh = Quad(Color32(200, 100, 50, 255));
    g->ModifyMesh(vh);
    EXPECT_EQ(At(vh, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(vh, 1), Color32(0, 0, 0, 255));
    EXPECT_EQ(At(vh, 2), Color32(200, 100, 50, 255));
    EXPECT_EQ(At(vh, 3), Color32(200, 100, 50, 255));
}

// Adding white takes 200 to 455, which must be held at 255 and not wrap round to 199.
TEST_F(GradientTest, AddSaturatesChannelsAndVerticalRunsBottomToTop) {
    gradient_1* g = Effect();
    g->_blendMode = gradient_1::Blend::Add;
    VertexHelper vh = Quad(Color32(200, 100, 50, 255));
    g->ModifyMesh(vh);
    EXPECT_EQ(At(vh, 2), Color32(255, 255, 255, 255)) << "white added saturates";
    EXPECT_EQ(At(vh, 0), Color32(200, 100, 50, 255)) << "black added changes nothing";
    g->_gradientType = gradient_1::Type::Vertical;
    g->_blendMode = gradient_1::Blend::Override;
    VertexHelper tall = Quad(Color32(10, 10, 10, 255));
    g->ModifyMesh(tall);
    EXPECT_EQ(At(tall, 0), Color32(0, 0, 0, 255)) << "bottom";
    EXPECT_EQ(At(tall, 1), Color32(255, 255, 255, 255)) << "top";
}

// With every x at 50 the width is zero, so a vertex's place along the gradient can't be found by
// dividing by it. Such a graphic counts as lying at the start.
TEST_F(GradientTest, GraphicWithNoExtentTakesTheStartColour) {
    gradient_1* g = Effect();
    g->_blendMode = gradient_1::Blend::Override;
    VertexHelper vh = Quad(Color32(90, 90, 90, 255), true);
    g->ModifyMesh(vh);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(At(vh, i), Color32(0, 0, 0, 255)) << i;
}

// An empty mesh has no vertex to measure an extent from, so it must come back empty, as a disabled
// effect's mesh comes back unchanged.
TEST_F(GradientTest, InactiveEffectOrEmptyMeshLeavesTheMeshAlone) {
    gradient_1* g = Effect();
    g->enabled = false;
    VertexHelper vh = Quad(Color32(90, 90, 90, 255));
    g->ModifyMesh(vh);
    EXPECT_EQ(At(vh, 0), Color32(90, 90, 90, 255));
    VertexHelper empty;
    g->enabled = true;
    g->ModifyMesh(empty);
    EXPECT_EQ(empty.currentVertCount(), 0);
}

TEST_F(SmallWidgetsTest, PressHighlightShowsOnlyWhileHeld) {
    GameObject* o = Made("Highlight");
    auto* image = o->AddComponent<Image>();
    auto* h = o->AddComponent<buttonAlpha>();
    // The image is hidden as soon as the component is added to an active object; no frame has run
    // yet.
    EXPECT_FLOAT_EQ(image->color.a, 0);
    PointerEventData e;
    h->OnPointerDown(e);
    EXPECT_FLOAT_EQ(image->color.a, 1);
    h->OnPointerUp(e);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(SmallWidgetsTest, LayerTwentyNineCullDistanceFollowsTheValue) {
    GameObject* o = Made("Camera");
    auto* cam = o->AddComponent<Camera>();
    auto* far = o->AddComponent<CamFarHandler>();
    Frames(1);
    EXPECT_FLOAT_EQ(cam->layerCullDistances[29], -20);
    // The value is copied again during a frame, so a change made while the game runs takes effect.
    // The neighbouring layer 28 keeps its 0.
    far->Val = 150;
    Frames(1);
    EXPECT_FLOAT_EQ(cam->layerCullDistances[29], 150);
    EXPECT_FLOAT_EQ(cam->layerCullDistances[28], 0);
}

TEST_F(SmallWidgetsTest, RandomTipShowsOneOfItsTexts) {
    GameObject* o = Made("Tip");
    auto* text = o->AddComponent<Text>();
    auto* tips = o->AddComponent<show_random_texts>();
    tips->texts = {"a", "b", "c"};
    Frames(1);
    // Compares with the index the widget kept, so the check holds whichever text is drawn.
    EXPECT_EQ(text->text, tips->texts[tips->random_number]);
}

TEST_F(SmallWidgetsTest, FollowerUnparentAndLookAt) {
    GameObject* shown = Made("Shown", false);
    GameObject* panel = Made("Panel", false);
    panel->AddComponent<enable_disable>()->Enable_obj = shown;
    panel->SetActive(true);
    EXPECT_TRUE(shown->activeSelf());
    panel->SetActive(false);
    EXPECT_FALSE(shown->activeSelf());

    GameObject* parent = Made("Parent");
    parent->transform()->SetPosition(Vector3(5, 0, 0));
    GameObject* child = Made("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<remove_parent>();
    GameObject* target = Made("Target");
    target->tag = "look";
    target->transform()->SetPosition(Vector3(5, 0, 10));
    child->AddComponent<lookat>();
    Frames(1);
    // The child sat at local zero under a parent at x = 5. Leaving the parent must keep its world
    // position, so x stays 5, and the tagged target straight ahead along z fixes the direction it
    // faces.
    EXPECT_EQ(child->transform()->parent(), nullptr);
    EXPECT_NEAR(child->transform()->position().x, 5, 1e-4f);
    EXPECT_NEAR(child->transform()->forward().z, 1, 1e-4f);
}

// The shine is added by the wrapper. A second showing must restart that one from 0 and not add
// another beside it, hence the count before and after.
TEST_F(SmallWidgetsTest, GoldShineStartsAgainEachShowing) {
    GameObject* o = Made("Badge", false);
    o->AddComponent<Image>();
    o->AddComponent<_Lumo_GoldFX_Image>();
    o->SetActive(true);
    Frames(30);
    ASSERT_EQ(o->GetComponents<GoldShine>().size(), 1u);
    EXPECT_GT(o->GetComponent<GoldShine>()->progress(), 0.3f);
    o->SetActive(false);
    o->SetActive(true);
    ASSERT_EQ(o->GetComponents<GoldShine>().size(), 1u);
    EXPECT_FLOAT_EQ(o->GetComponent<GoldShine>()->progress(), 0);
}

TEST_F(SmallWidgetsTest, SkyTurnsTwoDegreesASecond) {
    auto sky = std::make_shared<Material>();
    RenderSettings::setSkybox(sky);
    Made("Sky")->AddComponent<skybox_rot>();
    Frames(120);
    // Two degrees a second over 120 frames, or two seconds, make 4 degrees. The first check ties
    // the angle to the game clock, the second to the expected size.
    EXPECT_NEAR(sky->GetFloat("_Rotation"), 2 * Time::time(), 1e-3f);
    EXPECT_NEAR(sky->GetFloat("_Rotation"), 4, 0.1f);
    // The skybox is a global setting, so it is cleared before this material goes away.
    RenderSettings::setSkybox(nullptr);
}

} // namespace
