// The approach: straight at the attack point at `speed`, the gun off until within 2 units, then
// the vehicle stops there and is armed once.
#include "CoreTestSupport.h"

#include "game/combat/vehicles/HeliController.h"
#include "game/combat/vehicles/heli_controller.h"

#include <cmath>
#include <string>

using coretest::CoreTest;
using coretest::kFrame;

namespace {

// Each test builds its own small scene with Build, steps frames, and reads the position through
// Where() and the outcome from mover->StartMove and the gun's active flag. The mover clears
// StartMove on arrival, so while it is set the approach is still under way.
class HeliControllerTest : public CoreTest {
protected:
    // A vehicle at `from` heading for a point at `to`, with its gun object switched off.
    void Build(Vector3 from, Vector3 to, float speed = 10) {
        point = GameObject::Create("AttackPoint");
        point->transform()->SetPosition(to);
        vehicle = GameObject::Create("Vehicle");
        vehicle->transform()->SetPosition(from);
        // A yaw that matches no case's direction of travel, so a mover that turned the vehicle
        // along its path would be noticed by the rotation check after the approach.
        vehicle->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
        gun = GameObject::Create("Gun");
        gun->transform()->SetParent(vehicle->transform(), false);
        gun->SetActive(false);
        behaviour = vehicle->AddComponent<heli_controller>();
        behaviour->_AI = heli_controller::Ai_type::direct_attack; // no turning toward a player
        behaviour->weapon = gun;
        mover = vehicle->AddComponent<HeliController>();
        mover->speed = speed;
        mover->EndPOs = point;
        mover->StartMove = true;
    }
    Vector3 Where() const { return vehicle->transform()->position(); }

    GameObject* point = nullptr;
    GameObject* vehicle = nullptr;
    GameObject* gun = nullptr;
    heli_controller* behaviour = nullptr;
    HeliController* mover = nullptr;
};

struct ApproachCase {
    const char* label;
    Vector3 from, to;
    float speed;
};

class Approach : public HeliControllerTest, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(Approach, MovesStraightAtTheSpeedAndArmsWithinTwoUnits) {
    const ApproachCase& c = GetParam();
    Build(c.from, c.to, c.speed);
    const float distance = Vector3::Distance(c.from, c.to);
    const Vector3 heading = (c.to - c.from).normalized();
    // The limit of 2 is strict, which is why one frame is added after rounding down: a whole
    // quotient would leave the vehicle at exactly 2 units, not yet near. For the humvee 30.05 - 2
    // = 28.05 units at speed 10 take 2.805 s, and the count is the first whole frame past that.
    const float step = c.speed * static_cast<float>(kFrame);
    // Frames needed to come within 2 units.
    const int frames = static_cast<int>(std::floor((distance - 2) / step)) + 1;
    Frames(1); // starts; the first update already moves
    int moved = 1;
    // The state after `moved` frames is checked before one more frame runs, so the loop leaves
    // with exactly `frames` frames played.
    for (; moved < frames; ++moved) {
        ASSERT_TRUE(mover->StartMove) << "frame " << moved;
        EXPECT_FALSE(gun->activeSelf()) << "the gun stays off on the way, frame " << moved;
        EXPECT_TRUE(coretest::Near(Where(), c.from + heading * (step * static_cast<float>(moved)), 2e-3f));
        Frames(1);
    }
    EXPECT_FALSE(mover->StartMove);
    EXPECT_TRUE(gun->activeSelf());
    const Vector3 stop = Where();
    EXPECT_LT(Vector3::Distance(stop, c.to), 2.0f);
    // The last move may carry the vehicle past the 2-unit mark by at most one step, which gives
    // the lower bound; 0.001 absorbs rounding.
    EXPECT_GE(Vector3::Distance(stop, c.to), 2.0f - step - 1e-3f) << "it stops as soon as it is near";
    EXPECT_TRUE(coretest::Near(vehicle->transform()->rotation(), Quaternion::Euler(0, 30, 0)))
        << "the approach does not turn the vehicle";
    Frames(30);
    EXPECT_TRUE(coretest::Near(Where(), stop)) << "and it stays there";
}

INSTANTIATE_TEST_SUITE_P(HeliController, Approach,
                         ::testing::Values(ApproachCase{"HumveeOnTheRoad", {0, 0, 0}, {0, 0, 30.05f}, 10},
                                           ApproachCase{"HelicopterDescending", {40, 30, 40}, {10, 12, 5}, 10},
                                           ApproachCase{"FastAndDiagonal", {-20, 0, 15}, {20, 0, -15}, 25}),
                         [](const ::testing::TestParamInfo<ApproachCase>& info) {
                             return std::string(info.param.label);
                         });

TEST_F(HeliControllerTest, AVehicleSpawnedCloseToItsPointLandsOnItAndArmsAtOnce) {
    // The gap of 0.1 is already under 2, so the same frame that moves the vehicle must also end
    // the approach, and the move must end on the point and not beyond it.
    Build({0, 0, 0}, {0, 0, 0.1f});
    Frames(1);
    EXPECT_TRUE(coretest::Near(Where(), Vector3(0, 0, 0.1f)));
    EXPECT_FALSE(mover->StartMove);
    EXPECT_TRUE(gun->activeSelf());
}

TEST_F(HeliControllerTest, NothingMovesBeforeTheDirectorStartsTheApproach) {
    Build({0, 0, 0}, {0, 0, 30});
    mover->StartMove = false;
    Frames(60);
    EXPECT_TRUE(coretest::Near(Where(), Vector3::zero()));
    EXPECT_FALSE(gun->activeSelf());
    mover->StartMove = true;
    Frames(1);
    EXPECT_GT(Where().z, 0);
}

TEST_F(HeliControllerTest, WithoutAnAttackPointTheVehicleWaitsUnarmed) {
    Build({0, 0, 0}, {0, 0, 30});
    mover->EndPOs = nullptr;
    Frames(60);
    EXPECT_TRUE(coretest::Near(Where(), Vector3::zero()));
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(HeliControllerTest, AnAttackPointThatGoesAwayStopsTheApproachWhereItIs) {
    Build({0, 0, 0}, {0, 0, 30});
    Frames(30);
    Object::Destroy(point);
    Frames(1);
    // Read after the frame in which the point goes, so a last move within that frame is not held
    // against the mover.
    const Vector3 halfway = Where();
    Frames(30);
    EXPECT_TRUE(coretest::Near(Where(), halfway));
    EXPECT_FALSE(gun->activeSelf());
}

TEST_F(HeliControllerTest, ArrivalWithoutTheHelicopterBehaviourIsSaidAndNothingBreaks) {
    Build({0, 0, 0}, {0, 0, 1});
    // Gone before the first frame, so the mover arrives with nothing to arm; `behaviour` must not
    // be used from here on. The second frame shows that the warning comes once and is not repeated
    // after arrival.
    Object::DestroyImmediate(behaviour);
    Frames(2);
    EXPECT_FALSE(mover->StartMove);
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

} // namespace
