// The rotors: the main rotor spins about its own up axis, the tail rotor about its own forward
// axis, at rotationSpeed degrees per second of game time.
#include "CoreTestSupport.h"

#include "game/combat/vehicles/PropellerRotate.h"
#include "game/combat/vehicles/PropellerRotateAlt.h"

#include <string>

using coretest::CoreTest;
using coretest::kFrame;

namespace {

struct SpinCase {
    const char* label;
    bool alt;
    float speed;
    int frames;
};

class Propellers : public CoreTest, public ::testing::WithParamInterface<SpinCase> {
protected:
    // The time scale is global, and the pause test sets it to 0; without this reset the tests
    // after it would run with time standing still.
    void TearDown() override {
        Time::setTimeScale(1);
        CoreTest::TearDown();
    }
};

TEST_P(Propellers, SpinAboutTheirOwnAxis) {
    const SpinCase& c = GetParam();
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetRotation(Quaternion::Euler(0, 0, 20)); // a banked helicopter
    GameObject* rotor = GameObject::Create("Rotor");
    rotor->transform()->SetParent(body->transform(), false);
    // The body's bank makes the rotor's up axis differ from the world's, and this yaw makes its
    // forward axis differ from the body's, so a spin about the wrong one shows.
    rotor->transform()->SetLocalRotation(Quaternion::Euler(0, 10, 0));
    const Quaternion start = rotor->transform()->rotation();
    const Vector3 axis = c.alt ? Vector3::forward() : Vector3::up();
    if (c.alt)
        rotor->AddComponent<PropellerRotateAlt>()->rotationSpeed = c.speed;
    else
        rotor->AddComponent<PropellerRotate>()->rotationSpeed = c.speed;
    Frames(c.frames);
    const float degrees = c.speed * static_cast<float>(kFrame) * static_cast<float>(c.frames);
    // Multiplying on the right applies the turn in the rotor's own frame; on the left it would
    // turn about the world axis. Thirty frames at 90 degrees per second must add up to 90 * 30 *
    // kFrame degrees.
    EXPECT_TRUE(coretest::Near(rotor->transform()->rotation(), start * Quaternion::AngleAxis(degrees, axis), 1e-3f));
    EXPECT_TRUE(coretest::Near(rotor->transform()->rotation() * axis, start * axis, 1e-4f)) << "the axis stays put";
}

INSTANTIATE_TEST_SUITE_P(PropellerRotate, Propellers,
                         ::testing::Values(SpinCase{"MainOneFrame", false, 2500, 1},
                                           SpinCase{"MainSlow", false, 90, 30}, SpinCase{"TailOneFrame", true, 2500, 1},
                                           SpinCase{"TailSlow", true, 90, 30}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.label); });

TEST(PropellerRotateDefaults, SpinAtTwoThousandFiveHundredDegreesASecond) {
    EXPECT_EQ(PropellerRotate().rotationSpeed, 2500);
    EXPECT_EQ(PropellerRotateAlt().rotationSpeed, 2500);
}

TEST_F(Propellers, StandStillWhileTheGameIsPaused) {
    GameObject* rotor = GameObject::Create("Rotor");
    rotor->AddComponent<PropellerRotate>();
    // Both spinners sit on one rotor, so a single comparison covers them. The first frame runs at
    // normal speed, so `before` is taken once they have started.
    rotor->AddComponent<PropellerRotateAlt>();
    Frames(1);
    const Quaternion before = rotor->transform()->rotation();
    Time::setTimeScale(0);
    Frames(10);
    EXPECT_TRUE(coretest::Near(rotor->transform()->rotation(), before));
}

} // namespace
