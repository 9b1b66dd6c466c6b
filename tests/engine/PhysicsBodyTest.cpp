// Rigid bodies: gravity, force modes, explosions, spin caps and locks, the kinematic switch of a jointed
// ragdoll chain, friction combine on a slope, bounce, capsule resizing, sleeping, activation, teleports.
#include "PhysicsTestSupport.h"

#include <cmath>

using namespace phystest;

namespace {

class PhysicsBody : public PhysicsTest {};

// Gravity is off, so the ball's velocity comes from what a test does to it. The defaults enter
// into the expected numbers below: 10 of impulse on 2 kg gives 5 m/s, and a blast reaches the
// surface 0.1 before the centre.
Rigidbody* FloatingBall(const std::string& name, const Vector3& at, float mass = 2, float radius = 0.1f) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<SphereCollider>()->radius = radius;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->mass = mass;
    rb->useGravity = false;
    return rb;
}

TEST_F(PhysicsBody, ABodyFallsUnderGravityAndWritesItsTransform) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 10, 0));
    rb->useGravity = true;
    Steps(50); // one second
    float y = rb->transform()->position().y;
    // Free fall gives 10 - 4.905 = 5.095. Fifty steps that update the velocity before the position
    // land at 10 - 9.81 * 0.0004 * 1275 = 4.997, and the tolerance of 0.15 takes in that
    // difference.
    EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
    EXPECT_TRUE(Near(rb->position(), rb->transform()->position(), 1e-4f));
    rb->useGravity = false;
    rb->setVelocity(Vector3::zero());
    Steps(10);
    EXPECT_NEAR(rb->transform()->position().y, y, 1e-3f);
}

TEST_F(PhysicsBody, GravityCanBeChanged) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 10, 0));
    rb->useGravity = true;
    // One second at 2 m/s^2 along x gives 2 m/s; the zero y speed shows that the old pull is
    // replaced, not added to.
    Physics::setGravity(Vector3(2, 0, 0));
    Steps(50);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 0.05f);
    EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-4f);
}

struct ModeCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed; // of a 2 kg body pushed with 10 along x, after one 0.02 s step
};

class PhysicsBodyModes : public PhysicsBody, public ::testing::WithParamInterface<ModeCase> {};

// Two routes to the same speed: a plain push, then one at the centre of mass, where there is no
// lever arm and so no spin. The second ball is pushed before it has been through a step, so the
// force must also reach a brand-new body.
TEST_P(PhysicsBodyModes, ForceModesScaleByMassAndStepAsTheySay) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 0, 0));
    Steps(1);
    rb->AddForce(Vector3(10, 0, 0), GetParam().mode);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-3f);
    Rigidbody* other = FloatingBall("Other", Vector3(5, 0, 0));
    other->AddForceAtPosition(Vector3(10, 0, 0), other->worldCenterOfMass(), GetParam().mode);
    Steps(1);
    EXPECT_NEAR(other->velocity().x, GetParam().expectedSpeed, 1e-3f);
    EXPECT_NEAR(other->angularVelocity().magnitude(), 0.0f, 1e-4f);
}

// Force and Impulse divide by the 2 kg, the other two ignore it; Force and Acceleration also
// multiply by the 0.02 s step. The speeds are 0.1, 0.2, 5 and 10 m/s, so a mix-up of modes can't
// hide in the tolerance.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBodyModes,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ModeCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ModeCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBody, RelativeForceFollowsTheBodysRotation) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 0, 0));
    rb->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // No step runs between turning the transform, pushing and reading the velocity, so the body
    // must take up the new rotation at once and a VelocityChange must show immediately.
    rb->AddRelativeForce(Vector3(0, 0, 4), ForceMode::VelocityChange);
    EXPECT_TRUE(Near(rb->velocity(), Vector3(4, 0, 0), 1e-3f)) << "forward of a body turned right is +x";
}

struct BlastCase {
    const char* name;
    float distance; // from the blast to the ball's centre; the ball's radius is 0.1
    // Share of the force left at the ball's near surface: 1 - (distance - 0.1) / 5, and zero once
    // that surface lies beyond the radius. At 2.6 this is 0.5, so an impulse of 10 gives 2 kg a
    // speed of 2.5.
    float falloff;
};

class PhysicsBodyBlast : public PhysicsBody, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(PhysicsBodyBlast, ExplosionsFallOffLinearlyToTheirRadius) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(GetParam().distance, 0, 0), 2);
    Steps(1);
    rb->AddExplosionForce(10, Vector3(0, 0, 0), 5, 0, ForceMode::Impulse);
    Vector3 v = rb->velocity();
    EXPECT_NEAR(v.magnitude(), 10 * GetParam().falloff / 2, 0.01f);
    if (GetParam().falloff > 0) {
        EXPECT_TRUE(Near(v.normalized(), Vector3(1, 0, 0), 1e-3f));
    }
}

// The surface decides, not the centre. At 5.05 the centre is already outside the radius of 5 but
// the surface is at 4.95, which leaves a falloff of 0.01 and a speed of 0.05; at 5.2 the surface
// is at 5.1 and nothing arrives.
INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBodyBlast,
                         ::testing::Values(BlastCase{"Close", 0.6f, 1 - 0.5f / 5}, BlastCase{"Halfway", 2.6f, 0.5f},
                                           BlastCase{"AtTheEdge", 5.05f, 1 - 4.95f / 5},
                                           BlastCase{"Outside", 5.2f, 0.0f}, BlastCase{"Far", 20.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBody, TheUpwardModifierLiftsWhatTheBlastPushes) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(2, 0, 0), 1);
    // For the direction, the modifier of 2 places the blast 2 below its given centre: from (0, -2,
    // 0) to (2, 0, 0) is (2, 2, 0), so x and y get about 7.07 each.
    rb->AddExplosionForce(10, Vector3(0, 0, 0), 0, 2, ForceMode::VelocityChange);
    EXPECT_TRUE(Near(rb->velocity(), Vector3(1, 1, 0).normalized() * 10, 1e-3f)) << "no radius: no falloff";
    Rigidbody* still = FloatingBall("Still", Vector3(-2, 0, 0), 1);
    still->isKinematic = true;
    still->AddExplosionForce(10, Vector3(0, 0, 0), 5, 0, ForceMode::VelocityChange);
    EXPECT_TRUE(Near(still->velocity(), Vector3::zero()));
}

// The slow ball keeps the default cap, so 50 rad/s is cut to 7. The fast one has a cap of 100, and
// its angular drag is zeroed so that the step takes nothing off the 50.
TEST_F(PhysicsBody, SpinIsCappedPerBody) {
    Rigidbody* slow = FloatingBall("Slow", Vector3(0, 0, 0));
    Rigidbody* fast = FloatingBall("Fast", Vector3(5, 0, 0));
    fast->maxAngularVelocity = 100;
    fast->angularDrag = 0;
    slow->AddTorque(Vector3(0, 50, 0), ForceMode::VelocityChange);
    fast->AddTorque(Vector3(0, 50, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(slow->angularVelocity().magnitude(), 7.0f, 1e-3f);
    EXPECT_NEAR(fast->angularVelocity().magnitude(), 50.0f, 1e-2f);
    // A shell's spin: maximum angular velocity 1000, then spin impulses.
    fast->maxAngularVelocity = 1000;
    // 300 lies above the earlier cap of 100, so it survives only if the new maximum already
    // applies when the spin is set.
    fast->setAngularVelocity(Vector3(0, 0, 300));
    EXPECT_NEAR(fast->angularVelocity().z, 300.0f, 1e-2f);
}

TEST_F(PhysicsBody, FrozenAxesNeitherTurnNorMove) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 0, 0));
    rb->freezeRotation = true;
    // Assigning the constraints after freezeRotation must leave the rotation lock in force: both
    // the spin and the x movement are expected to be zero.
    rb->constraints = RigidbodyConstraints::FreezePositionX;
    Steps(1);
    rb->AddTorque(Vector3(5, 5, 5), ForceMode::VelocityChange);
    rb->AddForce(Vector3(3, 0, 3), ForceMode::VelocityChange);
    Steps(10);
    EXPECT_TRUE(Near(rb->angularVelocity(), Vector3::zero()));
    EXPECT_TRUE(Near(rb->transform()->rotation(), Quaternion::identity()));
    EXPECT_NEAR(rb->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_GT(rb->transform()->position().z, 0.5f);
}

TEST_F(PhysicsBody, DragSlowsABody) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 0, 0));
    rb->drag = 1;
    rb->setVelocity(Vector3(10, 0, 0));
    Steps(50);
    // (1 - drag * dt) per step.
    EXPECT_NEAR(rb->velocity().x, 10 * std::pow(1 - 0.02f, 50.0f), 0.05f);
}

// A chain of three boxes along x, each a child of the one before, joined and kinematic.
struct Chain {
    // Index 0 is the root; each later link hangs from the one before it, both in the hierarchy and
    // by its joint.
    Rigidbody* links[3];
};

// The boxes are 1 long and 1.1 apart, so an anchor at local x = -0.55 lies in the middle of the
// 0.1 gap to the previous link. World positions are set before parenting, and the tests rely on
// parenting to keep them. The bodies start kinematic, so the chain holds its pose until a test
// moves or releases it.
Chain MakeChain() {
    Chain c{};
    Transform* parent = nullptr;
    for (int i = 0; i < 3; ++i) {
        GameObject* go = GameObject::Create("Link" + std::to_string(i));
        go->transform()->SetPosition(Vector3(1.1f * float(i), 5, 0));
        if (parent) go->transform()->SetParent(parent);
        go->AddComponent<BoxCollider>()->size = Vector3(1, 0.3f, 0.3f);
        c.links[i] = go->AddComponent<Rigidbody>();
        c.links[i]->isKinematic = true;
        if (i == 1) {
            auto* j = go->AddComponent<CharacterJoint>();
            j->connectedBody = c.links[0];
            j->anchor = Vector3(-0.55f, 0, 0);
        } else if (i == 2) {
            auto* j = go->AddComponent<HingeJoint>();
            j->connectedBody = c.links[1];
            j->anchor = Vector3(-0.55f, 0, 0);
            j->axis = Vector3(0, 0, 1);
        }
        parent = go->transform();
    }
    return c;
}

// Distance between a link's anchor and the matching point on the link before it: zero in the
// starting pose, as 1.1 - 0.55 = 0 + 0.55, and growing when a joint pulls apart. It reads links[i
// - 1], so i must be 1 or 2.
float AnchorGap(const Chain& c, int i) {
    Vector3 mine = c.links[i]->transform()->TransformPoint(Vector3(-0.55f, 0, 0));
    Vector3 theirs = c.links[i - 1]->transform()->TransformPoint(Vector3(0.55f, 0, 0));
    return Vector3::Distance(mine, theirs);
}

TEST_F(PhysicsBody, AKinematicRagdollChainHangsUntilSwitchedThenFallsTogether) {
    Chain c = MakeChain();
    Floor();
    Steps(20);
    for (Rigidbody* rb : c.links) EXPECT_NEAR(rb->transform()->position().y, 5.0f, 1e-4f);
    // The soldier dies: every body goes dynamic in the same frame.
    for (Rigidbody* rb : c.links) rb->isKinematic = false;
    // Half a second of free fall is 0.5 * 9.81 * 0.25 = 1.23 m, which takes the links from 5 to
    // about 3.8, just under the bound of 4.
    Steps(25);
    for (Rigidbody* rb : c.links) {
        EXPECT_LT(rb->transform()->position().y, 4.0f) << rb->gameObject()->name; // half a second of fall
        // Moving a parent transform moves its children too, so a child written before its parent
        // would end up away from its body.
        EXPECT_TRUE(Near(rb->position(), rb->transform()->position(), 1e-3f)) << "children written under their parents";
    }
    EXPECT_LT(AnchorGap(c, 1), 0.05f);
    EXPECT_LT(AnchorGap(c, 2), 0.05f);
    // Three more seconds bring the chain to rest. The boxes are 0.3 thick, so a link lying flat
    // has its centre at 0.15.
    Steps(150);
    for (Rigidbody* rb : c.links) EXPECT_NEAR(rb->transform()->position().y, 0.15f, 0.1f) << "on the floor";
    EXPECT_LT(AnchorGap(c, 1), 0.05f);
    EXPECT_LT(AnchorGap(c, 2), 0.05f);
}

// Only the root's transform is moved. The ray comes down at x = 2.2, where link 2 stands, and must
// find its top face at 7 + 0.15, so the children's colliders have to follow the pose they inherit.
TEST_F(PhysicsBody, AnAnimatedKinematicChainCarriesItsParentsPose) {
    Chain c = MakeChain();
    Steps(1);
    c.links[0]->transform()->SetPosition(Vector3(0, 7, 0)); // the animation moves the root bone
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(2.2f, 20, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, c.links[2]);
    EXPECT_NEAR(hit.point.y, 7.15f, 1e-3f);
}

TEST_F(PhysicsBody, AFixedJointCarriesItsBodyAlong) {
    GameObject* a = Box("Gun", Vector3(0, 5, 0));
    Rigidbody* ra = Body(a, 2);
    GameObject* b = Box("Scope", Vector3(0, 6.2f, 0), Vector3(0.5f, 0.5f, 0.5f));
    Rigidbody* rb = Body(b, 1);
    rb->useGravity = false; // only the joint can bring it down
    b->AddComponent<FixedJoint>()->connectedBody = ra;
    Steps(40);
    EXPECT_LT(a->transform()->position().y, 3.5f) << "two thirds of the pull of gravity on the pair";
    EXPECT_NEAR(b->transform()->position().y - a->transform()->position().y, 1.2f, 0.02f);
    EXPECT_NEAR(b->transform()->position().x - a->transform()->position().x, 0.0f, 0.02f);
}

TEST_F(PhysicsBody, AHingeToTheWorldSwingsWithinItsLimits) {
    // A bar hanging from a pin at its top end, pushed sideways: it may swing 30 degrees at most.
    GameObject* bar = Box("Bar", Vector3(0, 4, 0), Vector3(0.2f, 2, 0.2f));
    Rigidbody* rb = Body(bar, 1);
    auto* hinge = bar->AddComponent<HingeJoint>();
    hinge->anchor = Vector3(0, 1, 0);
    hinge->axis = Vector3(0, 0, 1);
    hinge->useLimits = true;
    hinge->limits.min = -30;
    hinge->limits.max = 30;
    Steps(1);
    // The push acts at the bar's lower end, 2 below the pin, and starts it turning at about 4.5
    // rad/s. Without limits that would carry it past the horizontal, so the widest angle measures
    // the limit and not the strength of the push.
    rb->AddForceAtPosition(Vector3(3, 0, 0), Vector3(0, 3, 0), ForceMode::Impulse);
    float widest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        widest = std::max(widest, std::fabs(hinge->angle()));
        Vector3 top = bar->transform()->TransformPoint(Vector3(0, 1, 0));
        ASSERT_TRUE(Near(top, Vector3(0, 5, 0), 0.05f)) << "the pin holds, step " << i;
    }
    EXPECT_GT(widest, 20.0f);
    EXPECT_LT(widest, 34.0f);
    EXPECT_NEAR(bar->transform()->position().z, 0.0f, 0.01f) << "it turns about z only";
}

// A bar hanging from the world by a character joint along its length, turned by a steady torque.
struct LimbCase {
    const char* name;
    Vector3 torque;
    float yaw;  // degrees turned about the bar's own axis, in the end
    float tilt; // degrees the bar swings away from the vertical, in the end
};

class PhysicsBodyLimb : public PhysicsBody, public ::testing::WithParamInterface<LimbCase> {};

// The joint's axis runs along the bar, so turning about it is twist, with separate limits of 0 and
// 60. Swing about swingAxis, here x, may reach 40 degrees either way, and swing about the
// remaining axis z may reach 20.
TEST_P(PhysicsBodyLimb, ACharacterJointKeepsTwistAndSwingWithinTheirLimits) {
    GameObject* bar = Box("Arm", Vector3(0, 4, 0), Vector3(0.5f, 2, 0.2f));
    Rigidbody* rb = Body(bar, 1);
    rb->useGravity = false;
    auto* j = bar->AddComponent<CharacterJoint>();
    j->anchor = Vector3(0, 1, 0);
    j->axis = Vector3(0, 1, 0);
    j->swingAxis = Vector3(1, 0, 0);
    j->lowTwistLimit.limit = 0;
    j->highTwistLimit.limit = 60;
    j->swing1Limit.limit = 40;
    j->swing2Limit.limit = 20;
    Steps(1);
    for (int i = 0; i < 80; ++i) {
        // The default mode acts for one step, so the torque is given anew each time to keep the
        // bar leaning against its limit until it is measured.
        rb->AddTorque(GetParam().torque);
        Steps(1);
    }
    Vector3 f = bar->transform()->forward();
    // Yaw is read from where forward points in the xz plane: (0, 0, 1) gives 0 and (1, 0, 0) gives
    // 90. A 40 degree swing about x tips forward up or down but leaves f.x at 0 and f.z positive,
    // so the yaw stays 0.
    EXPECT_NEAR(std::atan2(f.x, f.z) * 180 / 3.14159265f, GetParam().yaw, 3.0f);
    EXPECT_NEAR(Vector3::Angle(bar->transform()->up(), Vector3::up()), GetParam().tilt, 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, PhysicsBodyLimb,
                         ::testing::Values(LimbCase{"TwistUpToTheHighLimit", Vector3(0, 2, 0), 60, 0},
                                           LimbCase{"TwistStopsAtTheLowLimit", Vector3(0, -2, 0), 0, 0},
                                           LimbCase{"SwingAboutTheSwingAxis", Vector3(3, 0, 0), 0, 40},
                                           LimbCase{"SwingTheOtherWay", Vector3(-3, 0, 0), 0, 40},
                                           LimbCase{"SwingAcross", Vector3(0, 0, 3), 0, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The range of 0 to 60 is not symmetric, so a joint that swapped the sense of its axis or limits
// would fail here, where -30 to 30 would not show it. Each sign gets a fresh world and a door in
// its starting pose.
TEST_F(PhysicsBody, AHingeKeepsToAnUnevenRangeAndReadsItsAngle) {
    for (float sign : {1.0f, -1.0f}) {
        Engine::Reset();
        GameObject* door = Box("Door", Vector3(0, 4, 0), Vector3(0.5f, 2, 0.2f));
        Rigidbody* rb = Body(door, 1);
        rb->useGravity = false;
        auto* hinge = door->AddComponent<HingeJoint>();
        hinge->anchor = Vector3(0, 1, 0);
        hinge->axis = Vector3(0, 0, 1);
        hinge->useLimits = true;
        hinge->limits.min = 0;
        hinge->limits.max = 60;
        Steps(1);
        for (int i = 0; i < 80; ++i) {
            rb->AddTorque(Vector3(0, 0, 3 * sign));
            Steps(1);
        }
        // The turn is measured from the transform, independently of the joint, and then compared
        // with the joint's own reading. Zero is the upright pose in which the hinge was made.
        float turned = Vector3::SignedAngle(Vector3::up(), door->transform()->up(), Vector3::forward());
        EXPECT_NEAR(turned, sign > 0 ? 60.0f : 0.0f, 2.0f) << sign;
        EXPECT_NEAR(hinge->angle(), turned, 0.5f);
    }
}

TEST_F(PhysicsBody, AJointWithoutABodyOfItsOwnSaysSo) {
    GameObject* go = Box("Loose", Vector3(0, 0, 0));
    go->AddComponent<HingeJoint>();
    Steps(3);
    // Three steps run but one message is expected: the missing body is reported once, not at each
    // step.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("needs a Rigidbody"));
}

TEST_F(PhysicsBody, KinematicSwitchedOffAndOnWithinAStepStaysAsItWas) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 10, 0));
    rb->useGravity = true;
    Steps(10);
    // About -1.96 after 10 steps. The flag goes on and off before the next step, so that step must
    // carry on from this speed instead of starting again from zero.
    float v = rb->velocity().y;
    rb->isKinematic = true;
    rb->isKinematic = false;
    Steps(1);
    EXPECT_LT(rb->velocity().y, v) << "still falling, faster";
    // A car settling: kinematic and at once not, then stopped by hand.
    rb->isKinematic = true;
    rb->isKinematic = false;
    rb->setVelocity(Vector3::zero());
    EXPECT_TRUE(Near(rb->velocity(), Vector3::zero()));
}

TEST_F(PhysicsBody, AKinematicBodyMovedByMovePositionPushesADynamicOne) {
    Floor();
    GameObject* crate = Box("Crate", Vector3(2, 0.5f, 0));
    Body(crate);
    GameObject* pusher = Box("Pusher", Vector3(0, 0.5f, 0));
    Rigidbody* kin = Body(pusher);
    kin->isKinematic = true;
    Steps(5);
    for (int i = 0; i < 50; ++i) {
        // The target is absolute, so each call builds on the position reached in the step before.
        // 50 moves of 0.05 make 2.5 m, and 0.05 / 0.02 s is the 2.5 m/s expected as velocity.
        kin->MovePosition(kin->position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform()->position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(kin->velocity().x, 2.5f, 0.01f) << "a kinematic body's velocity comes from its motion";
    EXPECT_GT(crate->transform()->position().x, 3.2f);
}

// On a dynamic body the move is a placement carried out by the next step, so the ball ends at the
// target itself.
TEST_F(PhysicsBody, MovePositionPlacesADynamicBody) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 0, 0));
    rb->MovePosition(Vector3(3, 0, 0));
    rb->MoveRotation(Quaternion::Euler(0, 90, 0));
    Steps(1);
    EXPECT_TRUE(Near(rb->transform()->position(), Vector3(3, 0, 0), 1e-4f));
    EXPECT_TRUE(Near(rb->transform()->rotation(), Quaternion::Euler(0, 90, 0), 1e-4f));
}

TEST_F(PhysicsBody, TeleportingTheTransformMovesTheBody) {
    Floor();
    GameObject* crate = Box("Crate", Vector3(0, 0.5f, 0));
    Rigidbody* rb = Body(crate);
    Steps(10);
    // At the next step this write must win over the body's old pose. That step also applies
    // gravity, so y ends slightly under 3.
    crate->transform()->SetPosition(Vector3(10, 3, 0));
    Steps(1);
    EXPECT_NEAR(crate->transform()->position().x, 10.0f, 1e-3f);
    EXPECT_LT(crate->transform()->position().y, 3.0f);
    // Placing the body shows in the transform and in queries without a step. The ray below stops
    // at y = 0.7, above the floor, so a hit can come only from the crate.
    rb->setPosition(Vector3(-10, 0.5f, 0));
    EXPECT_TRUE(Near(crate->transform()->position(), Vector3(-10, 0.5f, 0)));
    EXPECT_TRUE(Physics::Raycast(Vector3(-10, 5, 0), Vector3::down(), 4.3f));
}

struct SlopeCase {
    const char* name;
    float boxFriction;
    PhysicMaterialCombine boxCombine;
    float groundFriction;
    PhysicMaterialCombine groundCombine;
    bool slides; // the slope is 30 degrees: a combined friction below tan 30 = 0.577 slides
};

class PhysicsBodySlope : public PhysicsBody, public ::testing::WithParamInterface<SlopeCase> {};

std::shared_ptr<PhysicMaterial> Material(float friction, PhysicMaterialCombine combine) {
    auto m = std::make_shared<PhysicMaterial>();
    m->staticFriction = m->dynamicFriction = friction;
    m->frictionCombine = combine;
    return m;
}

TEST_P(PhysicsBodySlope, FrictionCombinesByTheHigherRankedMode) {
    Quaternion tilt = Quaternion::Euler(0, 0, 30);
    GameObject* slope = Box("Slope", Vector3(0, 0, 0), Vector3(40, 1, 10));
    slope->transform()->SetRotation(tilt);
    slope->GetComponent<BoxCollider>()->sharedMaterial = Material(GetParam().groundFriction, GetParam().groundCombine);
    Vector3 normal = tilt * Vector3::up();
    GameObject* crate = Box("Crate", normal * 1.0f);
    crate->transform()->SetRotation(tilt);
    crate->GetComponent<BoxCollider>()->sharedMaterial = Material(GetParam().boxFriction, GetParam().boxCombine);
    Body(crate);
    // The crate settles before its starting point is taken. The slowest sliding case, friction
    // 0.4, speeds up at 9.81 * (sin 30 - 0.4 * cos 30) = 1.5 m/s^2 and so covers well over 0.5 in
    // the following second.
    Steps(10);
    Vector3 start = crate->transform()->position();
    Steps(50);
    float moved = Vector3::Distance(crate->transform()->position(), start);
    if (GetParam().slides)
        EXPECT_GT(moved, 0.5f);
    else
        EXPECT_LT(moved, 0.05f);
}

// The combined frictions are, in order, 0.2, 1.0, 0.6, 0.1, 1.0, 0.4 and 0.9. Where the modes
// differ, Minimum and Multiply win over Average, and Maximum wins over both of them. The last case
// depends on that ranking: the product 0.5 * 0.9 = 0.45 would slide, the maximum of 0.9 holds.
INSTANTIATE_TEST_SUITE_P(
    Physics, PhysicsBodySlope,
    ::testing::Values(
        SlopeCase{"BothSlippery", 0.2f, PhysicMaterialCombine::Average, 0.2f, PhysicMaterialCombine::Average, true},
        SlopeCase{"BothRough", 1.0f, PhysicMaterialCombine::Average, 1.0f, PhysicMaterialCombine::Average, false},
        SlopeCase{"AverageHolds", 0.2f, PhysicMaterialCombine::Average, 1.0f, PhysicMaterialCombine::Average, false},
        SlopeCase{"MinimumSlides", 0.1f, PhysicMaterialCombine::Minimum, 1.0f, PhysicMaterialCombine::Average, true},
        SlopeCase{"MaximumHolds", 0.1f, PhysicMaterialCombine::Maximum, 1.0f, PhysicMaterialCombine::Minimum, false},
        SlopeCase{"MultiplySlides", 0.4f, PhysicMaterialCombine::Average, 1.0f, PhysicMaterialCombine::Multiply, true},
        SlopeCase{"MaximumBeatsMultiply", 0.5f, PhysicMaterialCombine::Maximum, 0.9f, PhysicMaterialCombine::Multiply,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBody, StaticFrictionHoldsWhatDynamicFrictionWouldLetSlide) {
    Quaternion tilt = Quaternion::Euler(0, 0, 30);
    GameObject* slope = Box("Slope", Vector3(0, 0, 0), Vector3(40, 1, 10));
    slope->transform()->SetRotation(tilt);
    auto sticky = std::make_shared<PhysicMaterial>();
    // Tan 30 = 0.577 lies between the two values: 0.9 holds a crate at rest, 0.1 can't stop one
    // that moves.
    sticky->staticFriction = 0.9f;
    sticky->dynamicFriction = 0.1f;
    slope->GetComponent<BoxCollider>()->sharedMaterial = sticky;
    GameObject* crate = Box("Crate", tilt * Vector3::up());
    crate->transform()->SetRotation(tilt);
    crate->GetComponent<BoxCollider>()->sharedMaterial = sticky;
    Rigidbody* rb = Body(crate);
    Steps(10);
    Vector3 start = crate->transform()->position();
    Steps(30);
    EXPECT_LT(Vector3::Distance(crate->transform()->position(), start), 0.05f) << "at rest it holds";
    // The slope rises towards +x, so -x along it is downhill. With friction 0.1 the crate covers
    // about 2.5 in 0.6 s; if 0.9 still applied it would be braked and get only about 1.3, short of
    // the 1.5 demanded.
    rb->setVelocity(tilt * Vector3(-3, 0, 0)); // shoved down the slope
    Steps(30);
    EXPECT_GT(Vector3::Distance(crate->transform()->position(), start), 1.5f) << "moving, it slides on";
}

TEST_F(PhysicsBody, BouncinessCombines) {
    Floor()->GetComponent<BoxCollider>()->sharedMaterial = std::make_shared<PhysicMaterial>();
    GameObject* ball = Ball("Ball", Vector3(0, 3, 0));
    auto bouncy = std::make_shared<PhysicMaterial>();
    bouncy->bounciness = 0.9f;
    // Maximum has to win over the floor's default mode so that 0.9 counts for the pair. A bounce
    // then keeps 0.81 of the height: 2.5 * 0.81 = 2.0 above the resting height of 0.5.
    bouncy->bounceCombine = PhysicMaterialCombine::Maximum;
    ball->GetComponent<SphereCollider>()->sharedMaterial = bouncy;
    Rigidbody* rb = Body(ball);
    float peakAfterBounce = 0;
    bool bounced = false;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // The peak is tracked once the ball moves upwards; otherwise the starting height of 3
        // would count as the peak.
        if (rb->velocity().y > 0.5f) bounced = true;
        if (bounced) peakAfterBounce = std::max(peakAfterBounce, ball->transform()->position().y);
    }
    EXPECT_TRUE(bounced);
    EXPECT_GT(peakAfterBounce, 1.8f) << "most of the 2.5 m drop comes back";
}

TEST_F(PhysicsBody, ACapsuleResizedAtRunTimeSettlesToItsNewHeight) {
    Floor();
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition(Vector3(0, 1, 0));
    auto* capsule = player->AddComponent<CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 2;
    Rigidbody* rb = Body(player, 70);
    rb->freezeRotation = true;
    Steps(20);
    EXPECT_NEAR(player->transform()->position().y, 1.0f, 0.03f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 0.03f);

    // The capsule shrinks about its centre, which leaves its bottom at 1 - 0.625 = 0.375 above the
    // floor, and the body falls until the centre is at 0.625.
    capsule->height = 1.25f; // crouch
    Steps(30);
    EXPECT_NEAR(player->transform()->position().y, 0.625f, 0.03f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 1.25f, 0.03f);
    EXPECT_EQ(hit.collider, capsule);

    // Growing about a centre at 0.625 puts the bottom 0.375 under the floor's surface, and the
    // body has to come back up to 1 without turning.
    capsule->height = 2; // stand up again: the floor pushes the grown capsule out
    Steps(30);
    EXPECT_NEAR(player->transform()->position().y, 1.0f, 0.05f);
    EXPECT_TRUE(Near(player->transform()->rotation(), Quaternion::identity(), 1e-3f));
}

TEST_F(PhysicsBody, ARestingBodySleepsAndWakesWhenPushed) {
    Floor();
    GameObject* crate = Box("Crate", Vector3(0, 0.5f, 0));
    Rigidbody* rb = Body(crate);
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    // The push must wake the body at once, before a step runs. Five steps at about 5 m/s then lift
    // it by more than 0.4.
    rb->AddForce(Vector3(0, 5, 0), ForceMode::VelocityChange);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(5);
    EXPECT_GT(crate->transform()->position().y, 0.6f);
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsBody, BodiesOnInactiveObjectsLeaveTheWorld) {
    Rigidbody* rb = FloatingBall("Ball", Vector3(0, 10, 0), 1, 0.5f);
    rb->useGravity = true;
    Steps(10);
    // Nothing else is in the scene, so the ray from 20 down to -10 hits the ball or nothing.
    // Queries must lose the ball while it is inactive and find it again on activation, before the
    // next step.
    rb->gameObject()->SetActive(false);
    float y = rb->transform()->position().y;
    Steps(10);
    EXPECT_NEAR(rb->transform()->position().y, y, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down(), 30));
    rb->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down(), 30));
    Steps(5);
    EXPECT_LT(rb->transform()->position().y, y);
}

TEST_F(PhysicsBody, APooledBodySwitchedOnTakesAnImpulseInTheSameFrame) {
    Rigidbody* rb = FloatingBall("Arrow", Vector3(0, 0, 0));
    rb->gameObject()->SetActive(false);
    Steps(2);
    rb->gameObject()->SetActive(true);
    rb->setVelocity(Vector3::zero());
    // 20 / 2 kg = 10 m/s, read without a step: a body that has just been switched on must already
    // take velocities and impulses.
    rb->AddForce(Vector3(0, 0, 20), ForceMode::Impulse);
    EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-3f);
}

TEST_F(PhysicsBody, TheCentreOfMassFollowsTheCollidersUnlessSet) {
    GameObject* go = GameObject::Create("Hammer");
    auto* head = go->AddComponent<BoxCollider>();
    head->center = Vector3(0, 2, 0);
    Rigidbody* rb = Body(go);
    rb->useGravity = false;
    Steps(1);
    EXPECT_TRUE(Near(rb->centerOfMass(), Vector3(0, 2, 0), 1e-4f));
    EXPECT_TRUE(Near(rb->worldCenterOfMass(), Vector3(0, 2, 0), 1e-4f));
    // A set value replaces the one derived from the box's centre until ResetCenterOfMass brings
    // that back.
    rb->setCenterOfMass(Vector3(0, 0.5f, 0));
    Steps(1);
    EXPECT_TRUE(Near(rb->worldCenterOfMass(), Vector3(0, 0.5f, 0), 1e-4f));
    EXPECT_TRUE(Near(go->transform()->position(), Vector3::zero(), 1e-4f)) << "the transform stays put";
    rb->ResetCenterOfMass();
    Steps(1);
    EXPECT_TRUE(Near(rb->centerOfMass(), Vector3(0, 2, 0), 1e-4f));
}

TEST_F(PhysicsBody, ARemovedBodyLeavesItsCollidersStatic) {
    GameObject* crate = Box("Crate", Vector3(0, 5, 0));
    Rigidbody* rb = Body(crate);
    Steps(5);
    // From here on rb is destroyed and must not be used. The collider stays behind as a static
    // one: it stops falling, and the ray still hits it but finds no body.
    Object::DestroyImmediate(rb);
    float y = crate->transform()->position().y;
    Steps(10);
    EXPECT_NEAR(crate->transform()->position().y, y, 1e-5f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 20, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.rigidbody, nullptr);
}

} // namespace
