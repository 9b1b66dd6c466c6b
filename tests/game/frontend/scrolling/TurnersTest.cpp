// The two turners of the menu: the slow turn toward a target and the spin by dragging round an object.
#include "../../../engine/CoreTestSupport.h"

#include "engine/render/Camera.h"
#include "game/frontend/scrolling/DummyRotationScroller.h"
#include "game/frontend/scrolling/Level_Selection_Scroller_Controller.h"

#include <algorithm>
#include <cmath>

using coretest::CoreTest;

namespace {

// Measures how far two components turn an object, as the angle between its forward vector and a
// known direction. The slow turner is judged over many frames, because it closes a fixed share of
// the remaining angle in each. The spinner is judged by pointer calls placed around the model's
// projected screen position, which needs a main camera in the scene.
class TurnersTest : public CoreTest {
protected:
    static float AngleBetween(const Vector3& a, const Vector3& b) {
        // Rounding can push the dot product of unit vectors slightly past 1, where acos returns
        // NaN; the clamp prevents that.
        return std::acos(std::clamp(Vector3::Dot(a.normalized(), b.normalized()), -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
};

TEST_F(TurnersTest, SlowTurnerClosesAHundredthOfTheAngleEachFrame) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* o = GameObject::Create("Turner");
    auto* t = o->AddComponent<DummyRotationScroller>();
    t->target = target->transform();
    Frames(1);
    EXPECT_NEAR(AngleBetween(o->transform()->forward(), Vector3(1, 0, 0)), 90 * 0.99f, 0.05f);
    Frames(299);
    // With the first frame this makes 300, leaving 90 * 0.99^300, about 4.4 degrees.
    EXPECT_NEAR(AngleBetween(o->transform()->forward(), Vector3(1, 0, 0)), 90 * std::pow(0.99f, 300), 0.2f);
    target->transform()->SetPosition(o->transform()->position());
    Frames(1); // closer than the least distance: the goal is no turn at all
    EXPECT_TRUE(std::isfinite(o->transform()->rotation().w));
}

TEST_F(TurnersTest, DraggingRoundTheObjectSpinsItAboutTheVerticalAxis) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition(Vector3(0, 0, -10));
    cam->AddComponent<Camera>();
    GameObject* model = GameObject::Create("Model");
    GameObject* o = GameObject::Create("Spinner");
    auto* s = o->AddComponent<Level_Selection_Scroller_Controller>();
    s->Character = model;
    Frames(1);
    // The model sits at the origin, so this is the screen point the drag circles.
    const Vector3 centre = Camera::main()->WorldToScreenPoint(Vector3());
    s->PointerDown(Vector2(centre.x + 100, centre.y));
    EXPECT_TRUE(s->isMouseDown);
    s->Drag(Vector2(centre.x, centre.y + 100)); // a quarter turn round the object on screen
    EXPECT_NEAR(AngleBetween(model->transform()->forward(), Vector3(0, 0, 1)), 90, 0.1f);
    // A tilt could also turn forward by 90 degrees; an unchanged up vector shows the spin was
    // about the vertical.
    EXPECT_NEAR(model->transform()->up().y, 1, 1e-4f);
    s->Release();
    // Another quarter turn on screen, which would bring the angle to 180 if the drag still
    // counted.
    s->Drag(Vector2(centre.x - 100, centre.y));
    EXPECT_NEAR(AngleBetween(model->transform()->forward(), Vector3(0, 0, 1)), 90, 0.1f) << "no spin after release";
}

} // namespace
