// Debris pushed apart, and particles that show an effect and shake the camera when they hit.
#include "../../../engine/CoreTestSupport.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/effects/ScatterParts.h"
#include "game/combat/effects/particleCollision.h"
#include "game/mission/start/game_starter.h"

using coretest::CoreTest;

namespace {

// Checks ScatterParts by the velocity it gives to rigid bodies, and particleCollision by what a
// hit does to a child effect and to the camera shake. In both fixtures the object under test is
// inactive while its component is added and its fields are filled, and is then switched on, so the
// component is enabled with its settings in place. The scatter tests step frames before they look
// at the result; the particle tests call OnParticleCollision directly.
class ScatterPartsTest : public CoreTest {
protected:
    // Parts at (1, 1, 1) so that a scaled component reads its random factor; the force is
    // deterministic with min = max.
    Rigidbody* Part(const std::string& name) {
        GameObject* p = GameObject::Create(name);
        p->transform()->SetPosition(Vector3(1, 1, 1));
        auto* body = p->AddComponent<Rigidbody>();
        // Without gravity the velocity keeps the direction of the push, which is what the test
        // compares.
        body->useGravity = false;
        return body;
    }
};

TEST_F(ScatterPartsTest, TheAxisFlagsChooseWhichComponentsAreScaled) {
    struct Case {
        bool x, y, z;
        Vector3 scaled; // 1: scaled by the force factor 5, 0: left as is
    };
    // The flagged components are scaled, with one exception: x and z without y scales x alone, the
    // same result as x by itself.
    const Case cases[] = {{true, true, true, {1, 1, 1}},   {true, true, false, {1, 1, 0}},
                          {true, false, false, {1, 0, 0}}, {true, false, true, {1, 0, 0}},
                          {false, true, true, {0, 1, 1}},  {false, true, false, {0, 1, 0}},
                          {false, false, true, {0, 0, 1}}, {false, false, false, {0, 0, 0}}};
    for (const Case& c : cases) {
        Rigidbody* body = Part("Part");
        GameObject* debris = GameObject::Create("Debris");
        debris->SetActive(false);
        auto* scatter = debris->AddComponent<ScatterParts>();
        scatter->x = c.x, scatter->y = c.y, scatter->z = c.z;
        scatter->minimumForce = scatter->maximumForce = 5;
        scatter->partsToScatter = {body->gameObject()};
        debris->SetActive(true);
        Frames(3);
        // The push is the part's position (1, 1, 1) with the chosen components times 5.
        const Vector3 v = body->velocity();
        // An unflagged component keeps the position's 1 and is not zeroed: x and y together give
        // (5, 5, 1).
        const Vector3 expect(c.scaled.x ? 5.0f : 1.0f, c.scaled.y ? 5.0f : 1.0f, c.scaled.z ? 5.0f : 1.0f);
        // A zero velocity has no direction, so it is ruled out before the vectors are normalized.
        ASSERT_GT(v.magnitude(), 0) << c.x << c.y << c.z;
        // Comparing directions keeps the body's mass and the size of the push out of the result.
        EXPECT_NEAR((v.normalized() - expect.normalized()).magnitude(), 0, 1e-3f) << c.x << c.y << c.z;
        Object::Destroy(body->gameObject());
        Object::Destroy(debris);
        Frames(1);
    }
}

TEST_F(ScatterPartsTest, DebrisRemovesItselfAndSkipsPartsWithoutABody) {
    GameObject* loose = GameObject::Create("Plank");
    GameObject* debris = GameObject::Create("Debris");
    debris->SetActive(false);
    auto* scatter = debris->AddComponent<ScatterParts>();
    // One object without a Rigidbody and one null entry; neither may stop the debris from removing
    // itself.
    scatter->partsToScatter = {loose, nullptr};
    scatter->DestryAfterSeconds = 1;
    Ref<GameObject> alive = debris;
    debris->SetActive(true);
    // The one-second delay has to end after frame 55 and by frame 65.
    Frames(55);
    EXPECT_TRUE(alive);
    Frames(10);
    EXPECT_FALSE(alive);
}

class particleCollisionTest : public CoreTest {
protected:
    Kesh_CameraShake* shake = nullptr;
    particleCollision* hits = nullptr;
    GameObject* child = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        // The flag is static and outlives a test, so it is cleared here and again in TearDown.
        game_starter::IsSniperOn = false;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        shake = cam->AddComponent<Kesh_CameraShake>();
        // The shake starts disabled, so finding it enabled later means that a hit switched it on.
        shake->enabled = false;
        GameObject* o = GameObject::Create("Shells");
        o->SetActive(false);
        child = GameObject::Create("Burst");
        child->transform()->SetParent(o->transform());
        hits = o->AddComponent<particleCollision>();
        hits->child = child;
        // Enabling the parent hides the child, which makes its later active state a sign of a hit.
        o->SetActive(true);
    }
    void TearDown() override {
        game_starter::IsSniperOn = false;
        CoreTest::TearDown();
    }
};

TEST_F(particleCollisionTest, AHitShowsTheEffectAndShakesTheCamera) {
    EXPECT_FALSE(child->activeSelf()) << "hidden when enabled";
    hits->OnParticleCollision(GameObject::Create("Ground"));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(shake->enabled);
}

TEST_F(particleCollisionTest, AtTheSniperPostHitsDoNothing) {
    game_starter::IsSniperOn = true;
    hits->OnParticleCollision(GameObject::Create("Ground"));
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(shake->enabled);
}

} // namespace
