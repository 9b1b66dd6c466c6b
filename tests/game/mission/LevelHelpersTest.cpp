// The level scene helpers: the spinner's axes, the route follower's turn-back, the prop health bar.
#include "../../engine/CoreTestSupport.h"

#include "game/mission/helpers/health_bar_controller.h"
#include "game/mission/helpers/moving_car_script.h"
#include "game/mission/helpers/rotate.h"

#include <cmath>

using coretest::CoreTest;

namespace {

class LevelHelpersTest : public CoreTest {};

TEST_F(LevelHelpersTest, SpinnerReadsItsAxisWithoutCaseAndWarnsOnAnUnknownOne) {
    struct Case {
        const char* axis;
        bool turns;
    };
    // The engine is reset and the log cleared for each case, so neither the turn nor the warning
    // of one axis can count for the next.
    for (const Case& c : {Case{"Y", true}, Case{"y", true}, Case{"w", false}}) {
        Engine::Reset();
        log.Clear();
        GameObject* o = GameObject::Create("Dish");
        auto* r = o->AddComponent<rotate>();
        r->rotate_along = c.axis;
        r->speed = 3;
        // Ten frames at 3 degrees a frame give 30 degrees; taken as a rate per second, the same
        // speed would give only half a degree.
        Frames(10);
        const float yaw = o->transform()->eulerAngles().y;
        if (c.turns) {
            EXPECT_NEAR(yaw, 30, 0.01f) << c.axis << ": 3 degrees a frame, not a second";
        } else {
            EXPECT_NEAR(yaw, 0, 0.01f) << c.axis;
            EXPECT_TRUE(log.Contains("please! check your cordinate for rotating for Dish")) << c.axis;
        }
    }
}

TEST_F(LevelHelpersTest, MinusAxesTurnByRatePerSecondTheOtherWay) {
    GameObject* o = GameObject::Create("Wheel");
    auto* r = o->AddComponent<rotate>();
    r->rotate_along = "-X";
    r->speed = 60;
    // Thirty frames are half a second, so 60 degrees a second turn the wheel by 30, and the
    // forward vector's y reaches 0.5 in size.
    Frames(30);
    EXPECT_NEAR(std::fabs(o->transform()->forward().y), std::sin(30 * Mathf::Deg2Rad), 0.01f);
}

TEST_F(LevelHelpersTest, ThreePointRouteIsDrivenThereAndBackAgain) {
    std::vector<Ref<Transform>> points;
    std::vector<GameObject*> raw;
    // The points lie at x = 0, 10 and 20, in the order the route is to visit them.
    for (int i = 0; i < 3; ++i) {
        GameObject* p = GameObject::Create("Point" + std::to_string(i));
        p->transform()->SetPosition(Vector3(10.0f * i, 0, 5));
        points.push_back(p->transform());
        raw.push_back(p);
    }
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(Vector3(-5, 0, 0));
    auto* route = car->AddComponent<moving_car_script>();
    route->position = points;
    std::vector<int> visited;
    Transform* last = nullptr;
    // Whatever moves the car: here it jumps to each new target a little after it is given.
    for (int frame = 0; frame < 400 && visited.size() < 7; ++frame) {
        Frames(1);
        Transform* t = route->target_transform.get();
        // A target is noted only when it differs from the last one, so waiting several frames for
        // the next target does not fill the list with repeats.
        if (t && t != last) {
            last = t;
            for (int i = 0; i < 3; ++i)
                if (raw[i]->transform() == t) visited.push_back(i);
            car->transform()->SetPosition(t->position() + Vector3(0.1f, 0, 0));
        }
    }
    // At each end the car is already at the first point of the reversed route.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 1, 0, 1, 2}));
}

TEST_F(LevelHelpersTest, HealthBarShrinksFromItsRightEnd) {
    GameObject* bar = GameObject::Create("Bar");
    GameObject* fg = GameObject::Create("Foreground");
    fg->transform()->SetParent(bar->transform(), false);
    auto* c = bar->AddComponent<health_bar_controller>();
    c->fg_object = fg;
    struct Case {
        int health;
        float x, pos;
    };
    // The bar's width is health / 100 held between 0 and 1, and its position makes up for the lost
    // width: 70 gives 0.7 and -1.5 * 0.3 = -0.45. The cases 150 and -20 must end exactly like full
    // and empty.
    for (const Case& k : {Case{70, 0.7f, -0.45f}, Case{0, 0, -1.5f}, Case{150, 1, 0}, Case{-20, 0, -1.5f}}) {
        // The bar is driven by message name, so renaming the method in the controller breaks this
        // test without a compile error.
        bar->SendMessage("change_health", k.health);
        EXPECT_FLOAT_EQ(fg->transform()->localScale().x, k.x) << k.health;
        EXPECT_NEAR(fg->transform()->localPosition().x, k.pos, 1e-5f) << k.health;
    }
}

} // namespace
