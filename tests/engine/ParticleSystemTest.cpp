// Particle systems without collision: emission, playback control, lifetimes, spaces, time scale,
// live-particle access, the billboard output and scene files.
#include "engine/core/Core.h"
#include "engine/data/SceneFiles.h"
#include "engine/physics/Physics.h"
#include "engine/render/BillboardQueue.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Sixty of these steps make one second; the frame counts in the tests are times in sixtieths.
constexpr double kFrame = 1.0 / 60.0;
using Particle = ParticleSystem::Particle;

::testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    // The tolerance applies to each axis on its own, not to the distance between the points.
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// Starting from an empty engine matters here because the billboard queue and the list of systems
// are shared: a system left over would add batches of its own.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Step(kFrame);
    }

    // A stopped, empty system at `position` that only plays when told: no shape, no emission, still
    // particles that live 10 s.
    static ParticleSystem* Make(const std::string& name, const Vector3& position = {}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Adding the component can already start it, as playOnAwake is on by default. Stopping
        // with a clear gives the tests a system with no particles and its clock at rest.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.playOnAwake = false;
        // Ten seconds are 600 frames, longer than these tests run, so particles are not lost to
        // age unless a test shortens the lifetime.
        ps->main.startLifetime = 10;
        ps->main.startSpeed = 0;
        // A long cycle keeps time() from wrapping in tests that compare clock values.
        ps->main.duration = 100;
        ps->emission.rateOverTime = 0;
        // Without a shape, particles start exactly at the emitter and fly along its forward, +z
        // when it is not turned.
        ps->shape.enabled = false;
        return ps;
    }

    // A copy of the live particles, oldest first: front() is the first emitted and back() the
    // latest. The copy does not change as the system steps on.
    static std::vector<Particle> Live(const ParticleSystem* ps) {
        std::vector<Particle> out(static_cast<size_t>(ps->particleCount()));
        ps->GetParticles(out);
        return out;
    }

    // Tests tell batches apart by giving each system a layer of its own, as the first match wins.
    // The pointer leads into the queue, which is rebuilt each frame, so fetch it again after
    // Frames.
    static const BillboardBatch* BatchOnLayer(int layer) {
        for (const BillboardBatch& b : BillboardQueue::Batches())
            if (b.layer == layer) return &b;
        // Null means that nothing was drawn on that layer this frame, which several tests check
        // for.
        return nullptr;
    }
};

// ---------------------------------------------------------------- emission

TEST_F(ParticleSystemTest, RateOverTimeEmitsTheRateInOneSecond) {
    // Most of the difficulty is in rates that do not fit the frame rate. At 7 a second each frame
    // owes 0.117 of a particle, and at 100 it owes 1.67; the fraction has to be carried over, or 7
    // would give 0 and 100 would give 60.
    for (int rate : {1, 7, 10, 30, 60, 100}) {
        SCOPED_TRACE(rate);
        Engine::Reset();
        ParticleSystem* ps = Make("Smoke");
        ps->emission.rateOverTime = static_cast<float>(rate);
        ps->Play();
        Frames(30);
        // Integer division turns 7 / 2 into 3, and the margin of 1 admits both 3 and 4 for the
        // true 3.5.
        EXPECT_NEAR(ps->particleCount(), rate / 2, 1);
        Frames(30);
        EXPECT_EQ(ps->particleCount(), rate);
    }
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimesAndRepeatEachCycle) {
    ParticleSystem* ps = Make("Explosion");
    ps->main.duration = 2;
    // Nothing may die during the two seconds, so the count is the running total of all that was
    // emitted.
    ps->main.startLifetime = 100;
    // The values are time, count, cycles and interval. The second burst therefore fires 10
    // particles at 0.5, 0.6 and 0.7 s.
    ps->emission.bursts = {ParticleSystem::Burst{0, 5, 1, 0}, ParticleSystem::Burst{0.5f, 10, 3, 0.1f}};
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(27); // t = 0.467
    EXPECT_EQ(ps->particleCount(), 5);
    Frames(3); // 0.517
    EXPECT_EQ(ps->particleCount(), 15);
    Frames(6); // 0.617
    EXPECT_EQ(ps->particleCount(), 25);
    Frames(6); // 0.717
    EXPECT_EQ(ps->particleCount(), 35);
    Frames(60); // 1.717: all three firings done
    EXPECT_EQ(ps->particleCount(), 35);
    // 121 frames pass the cycle's end at 2 s. The clock wraps to 0.017, which has reached the
    // burst at 0 but not the one at 0.5, so 35 becomes 40.
    Frames(18); // 2.017: the next cycle's burst at 0
    EXPECT_EQ(ps->particleCount(), 40);
    EXPECT_LT(ps->time(), 0.1f);
}

TEST_F(ParticleSystemTest, EmitAddsExactlyThatManyAtTheEmitterPlayingOrNot) {
    ParticleSystem* ps = Make("Tracer", Vector3(1, 2, 3));
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    // Emit works on a stopped system and does not start it.
    EXPECT_FALSE(ps->isPlaying());
    for (const Particle& p : Live(ps)) {
        EXPECT_TRUE(Near(p.position, Vector3(1, 2, 3)));
        EXPECT_FLOAT_EQ(p.remainingLifetime, 10);
        EXPECT_FLOAT_EQ(p.startLifetime, 10);
    }
    ps->Emit(0);
    // Zero and negative counts are accepted and add nothing.
    ps->Emit(-3);
    EXPECT_EQ(ps->particleCount(), 7);
    // A stopped system still moves and ages what it emitted.
    ps->main.startSpeed = 6;
    // A yaw of 90 turns forward to +x: one second at 6 units a second takes the particle from x =
    // 1 to 7. The seven earlier ones keep their zero speed.
    ps->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    ps->Emit(1);
    Frames(60);
    const Particle last = Live(ps).back();
    EXPECT_TRUE(Near(last.position, Vector3(7, 2, 3), 1e-3f));
    EXPECT_NEAR(last.remainingLifetime, 9, 1e-3f);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryWayOfEmitting) {
    ParticleSystem* ps = Make("Sparks");
    // Pins the default limit, which the first Emit below then runs into.
    EXPECT_EQ(ps->main.maxParticles, 256);
    ps->Emit(1000);
    EXPECT_EQ(ps->particleCount(), 256);

    ps->Clear();
    ps->main.maxParticles = 20;
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 20);

    ps->Clear();
    // Rate and burst together would give 1500 particles in this second; both must stop at the same
    // limit.
    ps->emission.rateOverTime = 1000;
    ps->emission.bursts = {ParticleSystem::Burst{0, 500, 1, 0}};
    ps->Play();
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 20);

    // SetParticles cuts a longer list down to the limit instead of raising it.
    std::vector<Particle> many(40);
    ps->SetParticles(many, 40);
    EXPECT_EQ(ps->particleCount(), 20);

    // A system may ask for more than 256.
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    // The limit can also be raised on a system that has already been used, so its storage must be
    // able to grow.
    ps->main.maxParticles = 600;
    ps->Emit(1000);
    EXPECT_EQ(ps->particleCount(), 600);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSystem* ps = Make("Blood");
    ps->main.startLifetime = 0.5f;
    ps->Emit(3);
    // 29 frames are 0.483 s and 31 are 0.517 s. The frame at exactly 0.5 s is stepped over, since
    // rounding could put it on either side.
    Frames(29);
    EXPECT_EQ(ps->particleCount(), 3);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, RandomStartValuesStayWithinTheirRanges) {
    ParticleSystem* ps = Make("Debris");
    ps->main.startLifetime = MinMaxFloat(1, 2);
    ps->main.startSize = MinMaxFloat(0.1f, 0.3f);
    ps->main.startRotation = MinMaxFloat(0, 360);
    // Both end colours have red at 1, so a blend leaves red fixed and varies green between 0 and
    // 1.
    ps->main.startColor = MinMaxColor(Color(1, 0, 0, 1), Color(1, 1, 0, 1));
    ps->Emit(200);
    // Each starts beyond the far end of the range, so the first particle replaces both.
    float minLife = 10, maxLife = 0;
    for (const Particle& p : Live(ps)) {
        minLife = std::min(minLife, p.startLifetime);
        maxLife = std::max(maxLife, p.startLifetime);
        EXPECT_GE(p.startSize, 0.1f);
        EXPECT_LE(p.startSize, 0.3f);
        EXPECT_GE(p.rotation, 0);
        EXPECT_LE(p.rotation, 360);
        EXPECT_FLOAT_EQ(p.startColor.r, 1);
        EXPECT_GE(p.startColor.g, 0);
        EXPECT_LE(p.startColor.g, 1);
    }
    EXPECT_GE(minLife, 1);
    EXPECT_LE(maxLife, 2);
    // With 200 even draws, the chance that none lands in the lowest fifth is 0.8 to the power 200,
    // too small to matter.
    EXPECT_LT(minLife, 1.2f); // the draws spread over the range
    EXPECT_GT(maxLife, 1.8f);
}

TEST_F(ParticleSystemTest, EmissionSwitchedOffEmitsNothingUntilSwitchedOn) {
    ParticleSystem* ps = Make("Muzzle smoke");
    ps->emission.enabled = false;
    ps->emission.rateOverTime = 60;
    // This burst's time passes while the module is off. The final count shows that it is not
    // caught up later.
    ps->emission.bursts = {ParticleSystem::Burst{0.1f, 10, 1, 0}};
    ps->Play();
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 0);
    // isEmitting describes playback, not the module: a playing system within its cycle says true
    // even when it puts out nothing.
    EXPECT_TRUE(ps->isEmitting());
    ps->Emit(2); // direct emission does not go through the module
    EXPECT_EQ(ps->particleCount(), 2);

    ps->emission.enabled = true;
    Frames(30);
    // Two from Emit and 30 from half a second at 60 a second. The 60 that the first second would
    // have given are not made up.
    EXPECT_NEAR(ps->particleCount(), 2 + 30, 1);
}

TEST_F(ParticleSystemTest, StartDelayHoldsEmissionBack) {
    ParticleSystem* ps = Make("Late");
    ps->main.startDelay = 0.5f;
    ps->emission.bursts = {ParticleSystem::Burst{0, 4, 1, 0}};
    ps->Play();
    // The delay of 0.5 s is 30 frames, so the checks sit one frame to each side. The burst at time
    // 0 counts from the end of the delay, not from Play.
    Frames(29);
    EXPECT_EQ(ps->particleCount(), 0);
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 4);
}

TEST_F(ParticleSystemTest, RateOverDistanceFollowsTheEmittersPath) {
    ParticleSystem* ps = Make("Trail");
    ps->emission.rateOverDistance = 2;
    ps->Play();
    // A frame at rest before the first move, so the distance counted comes from the ten moves
    // alone.
    Frames(1);
    for (int i = 0; i < 10; ++i) {
        ps->transform()->Translate(Vector3(0.5f, 0, 0), Space::World);
        Frames(1);
    }
    EXPECT_EQ(ps->particleCount(), 10); // 5 units at 2 per unit
}

// ---------------------------------------------------------------- playback

TEST_F(ParticleSystemTest, StopEndsEmissionButLetsTheParticlesLiveOut) {
    ParticleSystem* ps = Make("Smoke");
    ps->main.startSpeed = 1;
    ps->main.startLifetime = 1;
    ps->emission.rateOverTime = 60;
    ps->Play();
    Frames(30);
    const int count = ps->particleCount();
    EXPECT_NEAR(count, 30, 1);

    // A plain Stop separates two things: playback ends at once, yet the particles already out keep
    // moving and ageing.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), count);
    const float z = Live(ps).front().position.z;
    // The oldest is now about 40 frames into its 60, so front() is the same particle in both
    // readings and its z can be compared.
    Frames(10);
    EXPECT_LE(ps->particleCount(), count);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_GT(Live(ps).front().position.z, z); // still moving
    // 70 frames after the stop even the youngest particle has passed its one second.
    Frames(60);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopEmittingAndClearRemovesTheParticlesAtOnce) {
    ParticleSystem* ps = Make("Smoke");
    ps->emission.rateOverTime = 60;
    ps->Play();
    Frames(20);
    ASSERT_GT(ps->particleCount(), 0);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    // An empty system could still be emitting, so time passes to show that it stays empty.
    Frames(20);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, AOneShotSystemStopsOnceItsCycleAndParticlesAreOver) {
    ParticleSystem* ps = Make("Flash");
    // Without looping the system goes through three states: emitting, playing while particles
    // remain, and stopped. Each is checked in turn.
    ps->main.loop = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = 0.5f;
    ps->emission.bursts = {ParticleSystem::Burst{0, 3, 1, 0}};
    ps->Play();
    Frames(1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
    // 11 frames are 0.18 s: past the cycle of 0.1 s but within the lifetime of 0.5 s. Emission has
    // ended while isPlaying stays true for the three still alive.
    Frames(10);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 3);
    // 41 frames are 0.68 s, so the particles are gone and the system stops by itself, with no call
    // to Stop.
    Frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    // Play again fires the burst again.
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleSystemTest, PlayOnAPlayingSystemChangesNothing) {
    ParticleSystem* ps = Make("Loop");
    ps->emission.rateOverTime = 60;
    ps->Play();
    Frames(30);
    const float t = ps->time();
    const int count = ps->particleCount();
    // A restart would throw the clock back from half a second to 0; the unchanged time shows that
    // the call is ignored.
    ps->Play();
    EXPECT_FLOAT_EQ(ps->time(), t);
    EXPECT_EQ(ps->particleCount(), count);
}

TEST_F(ParticleSystemTest, PauseFreezesEverythingUntilPlay) {
    ParticleSystem* ps = Make("Frozen");
    ps->main.startSpeed = 2;
    ps->emission.rateOverTime = 60;
    ps->Play();
    Frames(10);
    ps->Pause();
    // Paused is a state of its own, neither playing nor stopped.
    EXPECT_TRUE(ps->isPaused());
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->isStopped());
    const std::vector<Particle> before = Live(ps);
    const float t = ps->time();
    Frames(30);
    const std::vector<Particle> after = Live(ps);
    // An ASSERT, because the loop below indexes both lists by the same i.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_TRUE(Near(after[i].position, before[i].position));
        EXPECT_FLOAT_EQ(after[i].remainingLifetime, before[i].remainingLifetime);
    }
    EXPECT_FLOAT_EQ(ps->time(), t);
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Frames(10);
    // Play resumes rather than restarts. After a restart these ten frames would bring the clock
    // back to t, not beyond it.
    EXPECT_GT(ps->time(), t);
    EXPECT_GT(ps->particleCount(), static_cast<int>(before.size()));
}

TEST_F(ParticleSystemTest, ControlReachesTheSystemsBelowUnlessToldNot) {
    ParticleSystem* root = Make("Impact");
    ParticleSystem* child = Make("Sparks");
    ParticleSystem* grandchild = Make("Dust");
    // The three are nested one below the other, so reaching the grandchild shows that control goes
    // down the whole tree and not just one level.
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    for (ParticleSystem* ps : {root, child, grandchild}) ps->emission.rateOverTime = 60;

    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    Frames(10);
    EXPECT_GT(grandchild->particleCount(), 0);

    // Passing false keeps the call to this system; its child plays on.
    root->Stop(false);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(child->isPlaying());

    // The root has already stopped, but calls on it are still passed down to the systems below.
    root->Pause();
    EXPECT_TRUE(grandchild->isPaused());
    root->Clear();
    EXPECT_EQ(grandchild->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    root->Stop();
    EXPECT_TRUE(grandchild->isStopped());

    // Everything was stopped just before, so the child can only be playing if this call had
    // reached it.
    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsTheSystemEachTimeItIsEnabled) {
    GameObject* go = GameObject::Create("Fire");
    // Switched off before the component is added, so the system does not start until its settings
    // are in place.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->emission.rateOverTime = 60;
    ps->main.startLifetime = 10;
    EXPECT_FALSE(ps->isPlaying());
    go->SetActive(true);
    // Checked before any frame runs: activation itself starts the system.
    EXPECT_TRUE(ps->isPlaying());
    Frames(30);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Enabled again, it starts over.
    go->SetActive(false);
    // Being switched off and on discards the old particles and sets the clock back to 0, unlike a
    // pause. Pooled objects thus begin afresh each time.
    go->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FLOAT_EQ(ps->time(), 0);

    auto* quiet = GameObject::Create("Quiet")->AddComponent<ParticleSystem>();
    quiet->main.playOnAwake = false;
    quiet->gameObject()->SetActive(false);
    // The system was added to an active object and may have started before playOnAwake was
    // cleared. Stopping it here leaves reactivation as the one thing that could start it.
    quiet->Stop();
    quiet->gameObject()->SetActive(true);
    EXPECT_TRUE(quiet->isStopped());
}

TEST_F(ParticleSystemTest, InactiveOrDisabledSystemsNeitherSimulateNorDraw) {
    ParticleSystem* ps = Make("Pooled");
    ps->gameObject()->layer = 9;
    ps->main.startSpeed = 1;
    ps->Emit(4);
    Frames(1);
    // Shows that the system does draw on this layer, so the null results below come from switching
    // it off.
    ASSERT_NE(BatchOnLayer(9), nullptr);
    const Vector3 at = Live(ps).front().position;

    ps->gameObject()->SetActive(false);
    Frames(30);
    EXPECT_EQ(BatchOnLayer(9), nullptr);
    // The particles can still be read while the object is inactive, and have not moved.
    EXPECT_TRUE(Near(Live(ps).front().position, at));

    ps->gameObject()->SetActive(true);
    // The object is active again, so this time the component's own flag alone holds the system
    // back.
    ps->enabled = false;
    Frames(30);
    EXPECT_EQ(BatchOnLayer(9), nullptr);
    EXPECT_TRUE(Near(Live(ps).front().position, at));

    ps->enabled = true;
    Frames(1);
    EXPECT_NE(BatchOnLayer(9), nullptr);
    EXPECT_GT(Live(ps).front().position.z, at.z);
}

TEST_F(ParticleSystemTest, ADestroyedSystemGoesAway) {
    ParticleSystem* ps = Make("Gone");
    ps->gameObject()->layer = 4;
    ps->Emit(3);
    Frames(1);
    EXPECT_NE(BatchOnLayer(4), nullptr);
    Object::Destroy(ps->gameObject());
    // Destroy takes effect at the end of a frame. The second frame rebuilds the queue without the
    // system.
    Frames(2);
    EXPECT_TRUE(BillboardQueue::Batches().empty());

    ParticleSystem* component = Make("Stays");
    component->gameObject()->layer = 5;
    component->Emit(3);
    // Here the object stays and loses just its component, which must take the batch away just the
    // same.
    Object::Destroy(component);
    Frames(2);
    EXPECT_TRUE(BillboardQueue::Batches().empty());
}

// ---------------------------------------------------------------- motion and spaces

TEST_F(ParticleSystemTest, GravityModifierScalesPhysicsGravity) {
    // The negative value makes particles rise, as smoke does.
    for (float modifier : {1.0f, 0.5f, -0.2f}) {
        SCOPED_TRACE(modifier);
        Engine::Reset();
        ParticleSystem* ps = Make("Falling");
        ps->main.gravityModifier = modifier;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->Emit(1);
        Frames(60);
        const Particle p = Live(ps).front();
        const float g = Physics::gravity().y * modifier;
        EXPECT_NEAR(p.velocity.y, g, 1e-3f);
        // Semi-implicit Euler over 60 steps: g * dt^2 * (1 + 2 + ... + 60).
        EXPECT_NEAR(p.position.y, g * (1.0f / 3600) * 1830, 1e-3f);
    }
}

TEST_F(ParticleSystemTest, GravityPointsDownForALocalSystemOnATurnedEmitter) {
    ParticleSystem* ps = Make("Rolled");
    ps->main.gravityModifier = 1;
    // Rolled on its side, the emitter's own down no longer matches the world's. Gravity has to be
    // turned into local space for the simulation, and the result turned back for drawing.
    ps->transform()->SetRotation(Quaternion::Euler(0, 0, 90));
    ps->Emit(1);
    Frames(30);
    // The layer can be set this late because the batch is built anew each frame.
    ps->gameObject()->layer = 3;
    Frames(1);
    ASSERT_NE(BatchOnLayer(3), nullptr);
    const Billboard& b = BatchOnLayer(3)->items.front();
    // After 31 frames the fall is 496 / 3600 = 0.138 times gravity, about 1.35 units at 9.81.
    EXPECT_LT(b.position.y, -1);
    EXPECT_NEAR(b.position.x, 0, 1e-3f);
    EXPECT_TRUE(Near(b.velocity.normalized(), Vector3::down(), 1e-3f));
}

TEST_F(ParticleSystemTest, MovingTheEmitterDragsLocalParticlesButNotWorldOnes) {
    ParticleSystem* local = Make("Local", Vector3(0, 0, 0));
    ParticleSystem* world = Make("World", Vector3(0, 0, 0));
    local->gameObject()->layer = 1;
    world->gameObject()->layer = 2;
    world->main.simulationSpace = ParticleSystemSimulationSpace::World;
    local->Emit(1);
    world->Emit(1);
    Frames(1);
    local->transform()->SetPosition(Vector3(5, 0, 0));
    world->transform()->SetPosition(Vector3(5, 0, 0));
    Frames(1);

    // Stored positions are in the system's own space. Both read zero here, but for the local one
    // that now means the emitter's new place, which shows in the billboards.
    EXPECT_TRUE(Near(Live(local).front().position, Vector3::zero()));
    EXPECT_TRUE(Near(Live(world).front().position, Vector3::zero()));
    EXPECT_TRUE(Near(BatchOnLayer(1)->items.front().position, Vector3(5, 0, 0)));
    EXPECT_TRUE(Near(BatchOnLayer(2)->items.front().position, Vector3(0, 0, 0)));

    // Turning the emitter swings local particles and their velocities around it.
    local->main.startSpeed = 1;
    // Drops the motionless particle from before, so that front() below is the new one.
    local->Clear();
    local->shape.enabled = true;
    local->shape.shapeType = ParticleSystemShapeType::Box;
    // A box without size emits from a single point, straight forward. The position of 2 along z
    // gives the rotation something to swing.
    local->shape.scale = Vector3::zero();
    local->shape.position = Vector3(0, 0, 2);
    local->Emit(1);
    // Turned after Emit and before the frame. The local point (0, 0, 2 + 1/60) comes to lie along
    // the world's x, added to the emitter's 5.
    local->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    const Billboard& b = BatchOnLayer(1)->items.front();
    EXPECT_TRUE(Near(b.position, Vector3(5 + 2 + 1.0f / 60, 0, 0), 1e-3f));
    EXPECT_TRUE(Near(b.velocity, Vector3(1, 0, 0), 1e-4f));
}

TEST_F(ParticleSystemTest, WorldParticlesStartWhereTheEmitterIsAndGoWhereItFaces) {
    ParticleSystem* ps = Make("Muzzle", Vector3(3, 1, 0));
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.startSpeed = 10;
    // A yaw of -90 turns forward to -x. In world space the particle takes its place and direction
    // at the moment of Emit.
    ps->transform()->SetRotation(Quaternion::Euler(0, -90, 0));
    ps->Emit(1);
    const Particle p = Live(ps).front();
    EXPECT_TRUE(Near(p.position, Vector3(3, 1, 0)));
    EXPECT_TRUE(Near(p.velocity, Vector3(-10, 0, 0), 1e-4f));
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesUnlessTheSystemRunsOnRealTime) {
    ParticleSystem* ps = Make("Game time");
    ParticleSystem* ui = Make("Real time");
    // Both get the same settings, so the clock they run on is the one difference between them.
    for (ParticleSystem* s : {ps, ui}) {
        s->main.startSpeed = 1;
        s->emission.rateOverTime = 60;
        s->Play();
    }
    ui->main.useUnscaledTime = true;
    Frames(10);
    const std::vector<Particle> before = Live(ps);
    const int uiCount = ui->particleCount();
    const float t = ps->time();

    Time::setTimeScale(0);
    Frames(30);
    const std::vector<Particle> after = Live(ps);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_TRUE(Near(after[i].position, before[i].position));
        EXPECT_FLOAT_EQ(after[i].remainingLifetime, before[i].remainingLifetime);
    }
    EXPECT_FLOAT_EQ(ps->time(), t);
    // Real time goes on during the freeze: 30 frames are half a second, 30 more particles at 60 a
    // second.
    EXPECT_NEAR(ui->particleCount(), uiCount + 30, 1);

    Time::setTimeScale(0.5f);
    Frames(20);
    // Twenty frames at half speed are a sixth of a second, so 10 new particles, not 20. None are
    // added for the time spent frozen.
    EXPECT_NEAR(ps->particleCount(), static_cast<int>(before.size()) + 10, 1);
}

TEST_F(ParticleSystemTest, SimulationSpeedScalesTheSystemsClock) {
    ParticleSystem* ps = Make("Fast");
    ps->main.simulationSpeed = 2;
    ps->emission.rateOverTime = 30;
    ps->Play();
    Frames(60);
    // Sixty frames at double speed are two seconds on the system's clock, and 30 a second over
    // that time makes 60.
    EXPECT_EQ(ps->particleCount(), 60);
    EXPECT_NEAR(ps->time(), 2, 1e-3f);
}

TEST_F(ParticleSystemTest, EveryShapeEmitsWithinItsBounds) {
    struct Case {
        ParticleSystemShapeType type;
        float angle, radius, thickness;
        Vector3 scale;
        // The check each particle's start position and direction must pass.
        bool (*ok)(const Vector3& position, const Vector3& direction);
    };
    const Case cases[] = {
        {ParticleSystemShapeType::Cone, 0, 0, 1, Vector3::one(),
         [](const Vector3& p, const Vector3& d) { return p == Vector3::zero() && d == Vector3::forward(); }},
        {ParticleSystemShapeType::Cone, 30, 0, 1, Vector3::one(),
         [](const Vector3& p, const Vector3& d) {
             // All start at the tip, and directions spread up to the angle on each side of
             // forward. The extra 0.01 allows for rounding.
             return p == Vector3::zero() && Vector3::Angle(d, Vector3::forward()) <= 30.01f;
         }},
        {ParticleSystemShapeType::Cone, 20, 2, 1, Vector3::one(),
         [](const Vector3& p, const Vector3& d) {
             // A radius turns the tip into a disc across the z axis, so z stays 0 while the
             // distance from the centre goes up to 2.
             return std::fabs(p.z) < 1e-5f && p.magnitude() <= 2.0001f &&
                    Vector3::Angle(d, Vector3::forward()) <= 20.01f;
         }},
        {ParticleSystemShapeType::Sphere, 0, 2, 0, Vector3::one(),
         [](const Vector3& p, const Vector3& d) {
             // Thickness 0 leaves only the surface, so each particle starts exactly 2 from the
             // centre and flies straight outward. The case after it has thickness 1 and may fill
             // the ball.
             return std::fabs(p.magnitude() - 2) < 1e-4f && Near(d, p.normalized(), 1e-4f);
         }},
        {ParticleSystemShapeType::Sphere, 0, 2, 1, Vector3::one(),
         [](const Vector3& p, const Vector3&) { return p.magnitude() <= 2.0001f; }},
        {ParticleSystemShapeType::Hemisphere, 0, 1, 1, Vector3::one(),
         [](const Vector3& p, const Vector3& d) { return p.magnitude() <= 1.0001f && d.z >= 0; }},
        {ParticleSystemShapeType::Box, 0, 0, 1, Vector3(2, 4, 6),
         [](const Vector3& p, const Vector3& d) {
             // The scale is the box's full size: 2, 4, 6 reaches 1, 2 and 3 to either side of the
             // centre.
             return std::fabs(p.x) <= 1 && std::fabs(p.y) <= 2 && std::fabs(p.z) <= 3 && d == Vector3::forward();
         }},
        {ParticleSystemShapeType::Edge, 0, 3, 1, Vector3::one(),
         [](const Vector3& p, const Vector3& d) {
             // For an edge the radius is half the length, here from -3 to 3 along x.
             return std::fabs(p.x) <= 3 && p.y == 0 && p.z == 0 && d == Vector3::forward();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Engine::Reset();
        ParticleSystem* ps = Make("Shape");
        // At speed 1 the velocity equals the direction, which lets the checks take p.velocity as
        // their direction.
        ps->main.startSpeed = 1;
        ps->shape.enabled = true;
        ps->shape.shapeType = c.type;
        ps->shape.angle = c.angle;
        ps->shape.radius = c.radius;
        ps->shape.radiusThickness = c.thickness;
        ps->shape.scale = c.scale;
        ps->Emit(100);
        for (const Particle& p : Live(ps)) {
            // Local space with the emitter at the origin and no frame run: the values are exactly
            // those that the shape produced.
            ASSERT_TRUE(c.ok(p.position, p.velocity)) << p.position << " " << p.velocity;
        }
    }
}

TEST_F(ParticleSystemTest, TheShapeIsPlacedAndTurnedInTheEmittersSpace) {
    ParticleSystem* ps = Make("Offset", Vector3(10, 0, 0));
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.startSpeed = 2;
    ps->shape.enabled = true;
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 0;
    ps->shape.radius = 0;
    ps->shape.position = Vector3(0, 1, 0);
    // Turning -90 about x takes +z to +y. Emitter and shape positions add up to (10, 1, 0), and
    // the speed of 2 goes upward.
    ps->shape.rotation = Vector3(-90, 0, 0); // pointing up
    ps->Emit(1);
    const Particle p = Live(ps).front();
    EXPECT_TRUE(Near(p.position, Vector3(10, 1, 0)));
    EXPECT_TRUE(Near(p.velocity, Vector3(0, 2, 0)));
}

// ---------------------------------------------------------------- live particles

TEST_F(ParticleSystemTest, GetAndSetParticlesMoveParticlesByAnOffset) {
    ParticleSystem* ps = Make("Recentred");
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.startSpeed = 1;
    // Each particle is emitted at its own x, from 800 to 804, so a lost or reordered one would be
    // noticed after the round trip.
    for (int i = 0; i < 5; ++i) {
        ps->transform()->SetPosition(Vector3(800.0f + i, 0, 10));
        ps->Emit(1);
    }
    const Vector3 offset(-800, 0, -10);

    // Every particle, through a buffer as large as the system.
    std::vector<Particle> all(5);
    ASSERT_EQ(ps->GetParticles(all), 5);
    const std::vector<Particle> before = all;
    for (Particle& p : all) p.position += offset;
    ps->SetParticles(all, 5);
    ASSERT_EQ(ps->particleCount(), 5);
    const std::vector<Particle> moved = Live(ps);
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(Near(moved[i].position, Vector3(static_cast<float>(i), 0, 0)));
        EXPECT_TRUE(Near(moved[i].velocity, before[i].velocity));
        EXPECT_FLOAT_EQ(moved[i].remainingLifetime, before[i].remainingLifetime);
        // The whole particle has to survive being read and written back, not just the parts that
        // were changed.
        EXPECT_EQ(moved[i].randomSeed, before[i].randomSeed);
    }

    // A buffer of length 1 takes the oldest; written back, the system holds just that one.
    Particle one[1];
    ASSERT_EQ(ps->GetParticles(one, 1), 1);
    EXPECT_TRUE(Near(one[0].position, Vector3(0, 0, 0)));
    one[0].position += Vector3(2, 0, 0);
    // SetParticles replaces the full set: a count of 1 drops the other four.
    ps->SetParticles(one, 1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_TRUE(Near(Live(ps).front().position, Vector3(2, 0, 0)));
    // The particle written back goes on being simulated with its old velocity: one second at speed
    // 1 takes z from 0 to 1.
    Frames(60);
    EXPECT_TRUE(Near(Live(ps).front().position, Vector3(2, 0, 1), 1e-3f));

    // A missing buffer or a length of 0 yields 0 particles instead of failing.
    EXPECT_EQ(ps->GetParticles(nullptr, 4), 0);
    EXPECT_EQ(ps->GetParticles(one, 0), 0);
    // Writing zero particles empties the system.
    ps->SetParticles(one, 0);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TheLastParticlesAfterEmitAreTheNewOnes) {
    ParticleSystem* ps = Make("Tracer");
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.startSpeed = 50;
    // These three fly for five frames at 50 a second, to about z = 4.2, which sets them clearly
    // apart from the later shot at z = -3.
    ps->Emit(3);
    Frames(5);
    ps->transform()->SetPosition(Vector3(0, 0, -3));
    ps->Emit(1);
    std::vector<Particle> buffer(256);
    const int n = ps->GetParticles(buffer);
    ASSERT_EQ(n, 4);
    // The buffer holds 256 but just the first n entries are filled, so the newest particle is at n
    // - 1 and not at the buffer's end.
    EXPECT_TRUE(Near(buffer[n - 1].position, Vector3(0, 0, -3)));
    buffer[n - 1].velocity = Vector3(0, 0, -50);
    // Passing n matters: the whole buffer would turn its 252 untouched entries into particles too.
    ps->SetParticles(buffer, n);
    Frames(1);
    // Turned round, the newest goes from -3 to about -3.83 in one frame, while the others keep
    // flying forward.
    EXPECT_LT(Live(ps).back().position.z, -3);
    EXPECT_GT(Live(ps).front().position.z, 0);
}

// ---------------------------------------------------------------- billboards

TEST_F(ParticleSystemTest, TheQueueHoldsOneBatchPerLiveSystemWithItsLiveCount) {
    ParticleSystem* smoke = Make("Smoke");
    ParticleSystem* sparks = Make("Sparks");
    // A third system without particles, which must not produce an empty batch: the queue holds
    // two.
    Make("Idle");
    smoke->gameObject()->layer = 1;
    sparks->gameObject()->layer = 2;
    sparks->renderer.additive = true;
    smoke->Emit(3);
    sparks->Emit(5);
    Frames(1);
    ASSERT_EQ(BillboardQueue::Batches().size(), 2u);
    EXPECT_EQ(BatchOnLayer(1)->items.size(), 3u);
    EXPECT_FALSE(BatchOnLayer(1)->additive);
    // With no material set, the batch passes on null, and whoever draws it has to cope with that.
    EXPECT_EQ(BatchOnLayer(1)->material, nullptr);
    EXPECT_EQ(BatchOnLayer(2)->items.size(), 5u);
    EXPECT_TRUE(BatchOnLayer(2)->additive);

    // Batches last one frame: the next frame's are rebuilt, not added to.
    sparks->Emit(2);
    Frames(1);
    ASSERT_EQ(BillboardQueue::Batches().size(), 2u);
    EXPECT_EQ(BatchOnLayer(2)->items.size(), 7u);
}

TEST_F(ParticleSystemTest, SteadyFramesReuseTheBillboardBuffers) {
    ParticleSystem* ps = Make("Steady");
    ps->gameObject()->layer = 8;
    ps->Emit(100);
    Frames(1);
    // Kept for its address alone and not read through later.
    const Billboard* first = BatchOnLayer(8)->items.data();
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        ASSERT_NE(BatchOnLayer(8), nullptr);
        // The same address in each frame means that the storage was kept and refilled, so a steady
        // effect costs no new allocation per frame.
        EXPECT_EQ(BatchOnLayer(8)->items.data(), first);
        EXPECT_EQ(BatchOnLayer(8)->items.size(), 100u);
    }
}

TEST_F(ParticleSystemTest, BillboardsCarrySizeColourAndRotationOverTheLifetime) {
    ParticleSystem* ps = Make("Smoke puff");
    ps->gameObject()->layer = 7;
    ps->main.startLifetime = 1;
    ps->main.startSize = 2;
    ps->main.startRotation = 45;
    ps->main.startColor = Color(1, 0.5f, 0.5f, 1);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.startColor = Color(1, 1, 1, 1);
    ps->colorOverLifetime.endColor = Color(1, 1, 1, 0);
    ps->sizeOverLifetime.enabled = true;
    // The size factor climbs in a straight line from 1 at birth to 3 at death.
    ps->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 3);
    ps->Emit(1);
    // Halfway the size factor is 2, so 2 * 2 = 4, and alpha has faded from 1 to 0.5. The lifetime
    // colour multiplies the start colour, which leaves green at 0.5 * 1.
    Frames(30); // half its life
    const Billboard& b = BatchOnLayer(7)->items.front();
    EXPECT_NEAR(b.size, 2 * 2, 0.05f);
    EXPECT_NEAR(b.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(b.color.g, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(b.rotation, 45);
    // Ordinary billboards carry no stretch; the next test covers the mode that does.
    EXPECT_FLOAT_EQ(b.stretch, 0);
}

TEST_F(ParticleSystemTest, StretchedParticlesLieAlongTheirVelocity) {
    ParticleSystem* ps = Make("Tracer");
    ps->gameObject()->layer = 6;
    ps->main.startSize = 0.1f;
    ps->main.startSpeed = 100;
    ps->renderer.renderMode = ParticleSystemRenderMode::Stretch;
    ps->renderer.lengthScale = 3;
    ps->renderer.velocityScale = 0.02f;
    ps->Emit(1);
    Frames(1);
    const Billboard& b = BatchOnLayer(6)->items.front();
    const float speed = b.velocity.magnitude();
    EXPECT_NEAR(speed, 100, 1e-3f);
    // The drawn length is size plus speed times stretch. Wanted are 0.1 * 3 from the size and 100
    // * 0.02 from the speed, 2.3 in all, however the two fields share it.
    EXPECT_NEAR(b.size + speed * b.stretch, 0.1f * 3 + 100 * 0.02f, 1e-4f);
    EXPECT_TRUE(Near(b.velocity, Vector3(0, 0, 100), 1e-3f));
}

TEST_F(ParticleSystemTest, ResetDropsEverySystemAndTheQueue) {
    ParticleSystem* ps = Make("Left over");
    ps->Emit(10);
    Frames(1);
    ASSERT_FALSE(BillboardQueue::Batches().empty());
    Engine::Reset();
    // The queue is empty straight after the reset, without waiting for a frame to rebuild it.
    EXPECT_TRUE(BillboardQueue::Batches().empty());
    EXPECT_TRUE(Object::FindObjectsOfType<ParticleSystem>(true).empty());
    // A system still registered somewhere would put its batch back on this step.
    Frames(1);
    EXPECT_TRUE(BillboardQueue::Batches().empty());
}

// ---------------------------------------------------------------- scene files and copies

TEST_F(ParticleSystemTest, ModulesReadFromSceneFilesAndCopyWithTheObject) {
    // Has to come before the build, as the scene names a material by its path under this folder.
    SceneFiles::Install(HARROW_ASSET_DIR);
    LoadReport report;
    ASSERT_TRUE(SceneFiles::BuildSceneFromText(R"({"objects": [
      {"name": "Tracers", "layer": 12, "components": [{"type": "ParticleSystem",
        "main": {"duration": 1, "loop": false, "playOnAwake": false, "maxParticles": 64,
                 "startSpeed": {"constant": 300}, "startLifetime": {"mode": 1, "constantMin": 0.2, "constantMax": 0.4},
                 "startColor": {"color": [1, 0.8, 0.2, 1]}, "simulationSpace": 1, "gravityModifier": 0.5},
        "emission": {"enabled": true, "rateOverTime": {"constant": 0},
                     "bursts": [{"time": 0.25, "count": {"constant": 3}, "cycleCount": 2, "repeatInterval": 0.1}]},
        "shape": {"shapeType": 2, "angle": 0, "radius": 0},
        "collision": {"enabled": true, "collidesWith": 256, "lifetimeLoss": 1, "sendCollisionMessages": true},
        "sizeOverLifetime": {"enabled": true, "size": [[0, 1], [1, 0]]},
        "renderer": {"renderMode": 1, "lengthScale": 4, "additive": true, "material": "materials/orange.json"}}]}
    ]})",
                                               "particles.json", report));
    // On failure the first problem found in the text is printed, which says more than a bare
    // false.
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems.front().what);
    GameObject* go = GameObject::Find("Tracers");
    ASSERT_NE(go, nullptr);
    auto* ps = go->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);

    // Run on both the loaded system and its copy, so a field that is read but not copied fails the
    // second time. An ASSERT inside leaves just this function, not the test.
    auto check = [](const ParticleSystem* s) {
        EXPECT_FLOAT_EQ(s->main.duration, 1);
        EXPECT_FALSE(s->main.loop);
        EXPECT_FALSE(s->main.playOnAwake);
        EXPECT_EQ(s->main.maxParticles, 64);
        EXPECT_FLOAT_EQ(s->main.startSpeed.constant, 300);
        // The file gives the mode as the number 1. The start speed has no mode, and its single
        // constant is read.
        EXPECT_EQ(s->main.startLifetime.mode, ParticleSystemCurveMode::TwoConstants);
        EXPECT_FLOAT_EQ(s->main.startLifetime.constantMax, 0.4f);
        EXPECT_EQ(s->main.startColor.color, Color(1, 0.8f, 0.2f, 1));
        EXPECT_EQ(s->main.simulationSpace, ParticleSystemSimulationSpace::World);
        EXPECT_FLOAT_EQ(s->main.gravityModifier, 0.5f);
        // Must hold before bursts[0] is touched below.
        ASSERT_EQ(s->emission.bursts.size(), 1u);
        EXPECT_FLOAT_EQ(s->emission.bursts[0].time, 0.25f);
        EXPECT_FLOAT_EQ(s->emission.bursts[0].count.constant, 3);
        EXPECT_EQ(s->emission.bursts[0].cycleCount, 2);
        EXPECT_EQ(s->shape.shapeType, ParticleSystemShapeType::Cone);
        EXPECT_FLOAT_EQ(s->shape.angle, 0);
        EXPECT_TRUE(s->collision.enabled);
        // 256 is 1 << 8, so the mask names layer 8 alone.
        EXPECT_EQ(s->collision.collidesWith, 256);
        EXPECT_FLOAT_EQ(s->collision.lifetimeLoss, 1);
        EXPECT_TRUE(s->collision.sendCollisionMessages);
        EXPECT_TRUE(s->sizeOverLifetime.enabled);
        EXPECT_EQ(s->sizeOverLifetime.size.length(), 2);
        EXPECT_EQ(s->renderer.renderMode, ParticleSystemRenderMode::Stretch);
        EXPECT_FLOAT_EQ(s->renderer.lengthScale, 4);
        EXPECT_TRUE(s->renderer.additive);
        EXPECT_NE(s->renderer.material, nullptr);
    };
    check(ps);
    EXPECT_TRUE(ps->isStopped()); // playOnAwake off

    GameObject* copy = Object::Instantiate(go);
    auto* copied = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(copied, nullptr);
    check(copied);
    EXPECT_TRUE(copied->isStopped());

    // The copy plays on its own; the original stays quiet.
    copied->Play();
    Frames(25);
    // 25 frames are 0.417 s. The burst fired 3 at 0.25 s and 3 at 0.35 s, and with a lifetime of
    // at least 0.2 s the earliest can die at 0.45 s, so all 6 are alive.
    EXPECT_EQ(copied->particleCount(), 6);
    EXPECT_EQ(ps->particleCount(), 0);
}

} // namespace
