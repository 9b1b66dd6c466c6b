// Breakable props break once, burst and go when the burst is over; loose props fall when hit or
// touched.
#include "PropTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/objects/AppleFall.h"
#include "game/combat/objects/ArrowObject.h"

#include <string>
#include <vector>

using proptest::PropTest;

namespace {

// Breaks crates and shakes loose a hanging apple, then reads the result from the objects
// themselves and from the audio probe. SetUp starts the probe before a prop exists, and Clip names
// each short clip so that its plays can be counted by that name. The tests build a prop, let a
// frame or more pass, hit it through ApplyDamage and step the clock to the moment of interest. The
// apple cases reuse the crate fixture for its probe.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(4410, 0.1f), 1, 44100);
}

class BreakableTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        AudioTestProbe::Start();
    }

    // A crate on the breakable layer: its model a child, a break sound and, when asked, a burst of
    // particles that live `burstLife` seconds.
    static BreakableObject* Crate(bool burst, float burstLife = 0.5f) {
        GameObject* go = Box("Crate", Vector3(0, 0.5f, 0), proptest::kBreakableLayer);
        GameObject::Create("Model")->transform()->SetParent(go->transform(), false);
        go->transform()->GetChild(0)->gameObject()->AddComponent<MeshRenderer>();
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = Clip("crate_break");
        if (burst) {
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->main.playOnAwake = false;
            ps->main.startLifetime = burstLife;
            // 12.5 lies exactly between two whole numbers, so the burst size shows the rounding
            // rule: half to even gives 12, where rounding half up would give 13.
            ps->emission.rateOverTime = 12.5f;
            ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear); // the scene's own is never played
        }
        // The component goes on last, so the model, sound and particles are already in place when
        // it starts.
        return go->AddComponent<BreakableObject>();
    }
};

TEST_F(BreakableTest, SurvivesAHundredAndBreaksOnTheNextHitOnlyOnce) {
    BreakableObject* crate = Crate(true);
    Frames(1);
    // The crate keeps its default hit points. A total of 100 leaves it whole with its collider on,
    // and the second 100 breaks it.
    crate->ApplyDamage(100);
    EXPECT_FALSE(crate->broken);
    EXPECT_TRUE(crate->GetComponent<BoxCollider>()->enabled());
    crate->ApplyDamage(100);
    EXPECT_TRUE(crate->broken);
    EXPECT_FALSE(crate->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(crate->transform()->GetChild(0)->GetComponent<MeshRenderer>()->enabled);
    EXPECT_EQ(crate->breakParticles->particleCount(), 12) << "the emission rate, halves to even";
    // at(0) throws when no play was recorded, so a silent break fails the test here and does not
    // read past the end of the list.
    const float pitch = AudioTestProbe::PlaysOf("crate_break").at(0).pitch;
    EXPECT_GE(pitch, 0.95f);
    EXPECT_LE(pitch, 1.0f);
    // No frame passes between these hits and the break, so the burst cannot have thinned out by
    // itself. A second break would show as a second play or as more than 12 particles.
    crate->ApplyDamage(100);
    crate->ApplyDamage(100);
    EXPECT_EQ(AudioTestProbe::PlaysOf("crate_break").size(), 1u) << "a second break never happens";
    EXPECT_EQ(crate->breakParticles->particleCount(), 12);
}

TEST_F(BreakableTest, BrokenCrateGoesWhenItsBurstIsOver) {
    // The crate is destroyed during the test. A Ref then reads as null, where a plain pointer
    // would dangle.
    Ref<BreakableObject> crate = Crate(true, 0.5f);
    Frames(1);
    crate->ApplyDamage(200);
    // 0.3 s is 18 frames, inside the 0.5 s the particles live. The next wait brings the total to
    // 48 frames, or 0.8 s, which is past it.
    Seconds(0.3f);
    EXPECT_NE(crate.get(), nullptr) << "particles still flying";
    Seconds(0.5f);
    EXPECT_EQ(crate.get(), nullptr);
}

TEST_F(BreakableTest, BrokenCrateWithoutABurstStaysHidden) {
    Ref<BreakableObject> crate = Crate(false);
    Frames(1);
    crate->ApplyDamage(200);
    // With no particle system there is no burst whose end could remove the crate, so after two
    // seconds it still exists, broken and with its model hidden.
    Seconds(2);
    ASSERT_NE(crate.get(), nullptr);
    EXPECT_TRUE(crate->broken);
    EXPECT_FALSE(crate->transform()->GetChild(0)->GetComponent<MeshRenderer>()->enabled);
}

TEST_F(BreakableTest, BrokenCrateDropsTheArrowsInItAndGivesBackItsMarks) {
    GameObject* mark = GameObject::Create("Mark");
    OrvObjectPool* pool = Pool(mark, 1);
    BreakableObject* crate = Crate(true);
    Frames(1);
    // The crate is one unit deep around z = 0, so z = -0.5 puts the mark on its front face.
    GameObject* placed = pool->SpawnPooledObj(1, Vector3(0, 0.5f, -0.5f), Quaternion::identity());
    placed->transform()->SetParent(crate->transform(), true);
    GameObject* arrowObj = GameObject::Create("Arrow");
    // Kinematic, with a trigger collider: the break has to undo both before the arrow can drop and
    // land.
    arrowObj->AddComponent<Rigidbody>()->isKinematic = true;
    arrowObj->AddComponent<BoxCollider>()->setIsTrigger(true);
    auto* arrow = arrowObj->AddComponent<ArrowObject>();
    arrowObj->transform()->SetParent(crate->transform(), true);
    crate->ApplyDamage(200);
    // 0.2 s is well inside the 0.5 s burst, so the crate still exists here. The mark and the arrow
    // must therefore have been let go by the break itself, not by the crate's removal.
    Seconds(0.2f);
    EXPECT_FALSE(placed->activeSelf());
    EXPECT_EQ(placed->transform()->parent(), pool->transform());
    EXPECT_EQ(arrowObj->transform()->parent(), nullptr);
    EXPECT_TRUE(arrow->falling);
    EXPECT_EQ(arrowObj->tag, "Usable");
    EXPECT_FALSE(arrowObj->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(arrowObj->GetComponent<BoxCollider>()->isTrigger());
}

struct FallCase {
    const char* name;
    bool shot; // shot, or touched by a falling box
};

class AppleFallTest : public BreakableTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(AppleFallTest, HangingPropFallsOnceWhenShotOrTouched) {
    const FallCase& c = GetParam();
    GameObject* go = Box("Apple", Vector3(0, 3, 0), proptest::kPropLayer, Vector3(0.2f, 0.2f, 0.2f));
    auto* body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    auto* source = go->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = Clip("apple_drop");
    auto* apple = go->AddComponent<AppleFall>();
    // Five frames without a touch show that the apple does not drop on its own.
    Frames(5);
    EXPECT_FALSE(body->useGravity);
    if (c.shot) {
        apple->ApplyDamage(10);
        // The second hit finds the apple already falling and must not play the drop sound again.
        apple->ApplyDamage(10);
    } else {
        // The stone's underside starts at 3.85 and the apple's top is at 3.1. Under normal gravity
        // the 0.75 gap closes in about 0.4 s, well within the second allowed.
        GameObject* stone = Box("Stone", Vector3(0, 4, 0), 5, Vector3(0.3f, 0.3f, 0.3f));
        stone->AddComponent<Rigidbody>();
        Seconds(1);
    }
    EXPECT_TRUE(body->useGravity);
    ASSERT_EQ(AudioTestProbe::PlaysOf("apple_drop").size(), 1u);
    EXPECT_GE(AudioTestProbe::PlaysOf("apple_drop")[0].pitch, 0.75f);
}

INSTANTIATE_TEST_SUITE_P(Ways, AppleFallTest, ::testing::Values(FallCase{"Shot", true}, FallCase{"Touched", false}),
                         [](const ::testing::TestParamInfo<FallCase>& i) { return std::string(i.param.name); });

} // namespace
