// The brain's share of the soldier templates: brain values, navigation agent, footsteps, and the
// animator whose states follow the brain's "AnimState" and "Attack" on the soldier model's parts.
#include "../../mission/LevelSceneSupport.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/combat/ai/AI.h"

#include <string>

namespace {

class AITemplate : public LevelSceneFixture {};

const char* const kSoldiers[] = {"EnemySoldier", "EnemySoldierSmg", "EnemySniper",
                                 "EnemyGunner",  "EnemySoldierTdm", "Companion"};

TEST_F(AITemplate, EverySoldierCarriesABrainAnAgentFootstepsAndAnAnimator) {
    for (const char* name : kSoldiers) {
        LoadReport report;
        // The report collects what went wrong while loading, so a template can load and still fail
        // the check for a clean report.
        GameObject* t = Templates::Load(name, report);
        ASSERT_TRUE(t) << name;
        EXPECT_TRUE(report.clean()) << name;
        AI* brain = t->GetComponent<AI>();
        ASSERT_TRUE(brain) << name;
        EXPECT_TRUE(t->GetComponent<NavMeshAgent>()) << name;
        EXPECT_FALSE(brain->footSteps.empty()) << name;
        // The list may be filled and still hold an empty reference, for instance from a sound that
        // was not found, so each entry is looked at too.
        for (const auto& clip : brain->footSteps) EXPECT_TRUE(clip) << name;
        EXPECT_GT(brain->runSpeed, brain->walkSpeed) << name;
        // Between the two ranges a soldier has a target but does not fire yet; that stretch is
        // where it closes in. With the ranges reversed it would be gone.
        EXPECT_GT(brain->attackRange, brain->shootRange) << name;
        Animator* animator = t->GetComponent<Animator>();
        ASSERT_TRUE(animator) << name;
        EXPECT_TRUE(animator->runtimeAnimatorController) << name;
    }
}

TEST_F(AITemplate, AnimatorPlaysTheStateTheBrainAsksForWithEveryPartFound) {
    // No ground: the brain stays idle (it never reaches a mesh) and leaves the animator to the test.
    for (const char* name : kSoldiers) {
        // Cleared for each soldier, so that the log entries read at the end of the loop belong to
        // the one named.
        log.Clear();
        GameObject* soldier = Object::Instantiate(Templates::Get(name), Vector3::zero(), Quaternion::identity());
        ASSERT_TRUE(soldier) << name;
        Animator* animator = soldier->GetComponent<Animator>();
        Frames(2);
        ASSERT_TRUE(animator->isInitialized()) << name;
        EXPECT_EQ(animator->GetCurrentStateName(0), "Idle") << name;

        // Each state is entered from the one before it, and the list ends by leaving the aim for
        // idle, so the way back is covered too.
        const std::pair<int, const char*> states[] = {{1, "Walk"}, {2, "Run"}, {3, "Aim"}, {0, "Idle"}};
        for (const auto& [value, state] : states) {
            animator->SetInteger("AnimState", value);
            Frames(30);
            EXPECT_EQ(animator->GetCurrentStateName(0), state) << name;
        }
        // AnimState stays at 3 throughout the shot. The trigger starts Fire, and the animator then
        // has to find its own way back to Aim without another order.
        animator->SetInteger("AnimState", 3);
        animator->SetTrigger("Attack");
        Frames(6);
        EXPECT_EQ(animator->GetCurrentStateName(0), "Fire") << name;
        Frames(30);
        EXPECT_EQ(animator->GetCurrentStateName(0), "Aim") << name << ": back to aiming after the shot";
        // Every entry counts as a failure whatever its level, except the one about the navigation
        // mesh, which is expected because there is no ground here.
        for (const auto& e : log.entries())
            if (e.message.find("navigation mesh") == std::string::npos) ADD_FAILURE() << name << ": " << e.message;
        Object::Destroy(soldier);
        // Destroy takes effect at the end of a frame, so one is stepped before the next soldier is
        // created.
        Frames(1);
    }
}

TEST_F(AITemplate, WalkingMovesTheLegs) {
    GameObject* soldier = Object::Instantiate(Templates::Get("EnemySoldier"), Vector3::zero(), Quaternion::identity());
    ASSERT_TRUE(soldier);
    Transform* thigh = soldier->transform()->Find("Hips/UpperLeg_L");
    ASSERT_TRUE(thigh);
    Animator* animator = soldier->GetComponent<Animator>();
    Frames(2);
    animator->SetInteger("AnimState", 1);
    // Started the wrong way round, so the first sample sets both bounds.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        // Euler angles may be given from 0 to 360. This folds them round zero, so 350 becomes -10;
        // otherwise a small swing between 10 and 350 would read as 340 degrees.
        const float x = Mathf::DeltaAngle(0, thigh->localEulerAngles().x);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(hi - lo, 30) << "the thigh swings through the stride";
}

} // namespace

namespace {

// The rifle's pitch (degrees above level) and how nearly its heading is the soldier's (1: straight ahead).
struct Muzzle {
    float pitch, ahead;
};
Muzzle MuzzleOf(GameObject* soldier) {
    Transform* gun = soldier->transform()->Find("Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R/GunHold");
    // A missing rifle gives values that fail the upper pitch limit and the heading check, instead
    // of a crash on a null transform.
    if (!gun) return {1e6f, -1};
    const Vector3 f = gun->forward();
    const Vector3 flat = Vector3(f.x, 0, f.z);
    const float length = flat.magnitude();
    // Height against level length gives the pitch: a forward of (0, -0.5, 0.866) has a level
    // length of 0.866 and a pitch of -30 degrees. A rifle pointing straight up or down has no
    // heading, so it gets 0 rather than a division by nearly zero.
    return {std::atan2(f.y, length) * Mathf::Rad2Deg,
            length > 1e-4f ? Vector3::Dot(flat / length, soldier->transform()->forward()) : 0};
}

TEST_F(AITemplate, SoldierCarriesHisRifleLowAndRaisesItLevelToAimAndFire) {
    GameObject* soldier = Object::Instantiate(Templates::Get("EnemySoldier"), Vector3::zero(), Quaternion::identity());
    ASSERT_TRUE(soldier);
    Animator* animator = soldier->GetComponent<Animator>();
    struct Case {
        int state;
        const char* name;
        float lowest, highest; // the muzzle's pitch
    } cases[] = {{0, "idle", -45, -10}, {1, "walk", -45, -10}, {2, "run", -45, -10}, {3, "aim", -10, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        animator->SetInteger("AnimState", c.state);
        // The same soldier goes through all the cases, so the blend from the previous pose has to
        // be over before the muzzle is measured.
        Frames(40);
        const Muzzle m = MuzzleOf(soldier);
        EXPECT_GE(m.pitch, c.lowest) << "not at the sky, nor the ground";
        EXPECT_LE(m.pitch, c.highest);
        EXPECT_GT(m.ahead, 0.85f) << "the rifle points where he faces";
    }
    animator->SetTrigger("Attack");
    // Measured a few frames into the shot, while the recoil is still in the pose; that is why the
    // limit below is 15 and not the 10 of the aim.
    Frames(3);
    const Muzzle shot = MuzzleOf(soldier);
    EXPECT_LE(shot.pitch, 15) << "the kick lifts the muzzle a little";
    EXPECT_GT(shot.ahead, 0.85f);
}

} // namespace
