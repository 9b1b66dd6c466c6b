// Particle collision against real colliders: the callback on both objects, collision events, the
// layer mask, lifetime loss and bounce, and receivers that destroy things mid-dispatch.
#include "engine/core/Core.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// At 60 steps a second the gun's speed of 60 is one unit per frame, so frame counts below read as
// distances along the beam.
constexpr double kFrame = 1.0 / 60.0;
// A layer number, not a mask: collidesWith takes the bit 1 << 8.
constexpr int kWallLayer = 8;
using Particle = ParticleSystem::Particle;

// Every OnParticleCollision it receives, as "<own object> <- <other object>".
std::vector<std::string>& Received() {
    // One log for all recorders keeps the order of calls across different objects. It outlives
    // Engine::Reset, so the fixture and the looping tests clear it themselves.
    static std::vector<std::string> log;
    return log;
}

class ParticleCollisionRecorder : public Behaviour {
    HARROW_CLASS(ParticleCollisionRecorder, Behaviour)
public:
    // An optional hook run after the entry is logged, so a hit is on record even when the hook
    // destroys the wall, the system or the recorder's own object.
    std::function<void(ParticleCollisionRecorder&, GameObject*)> then;
    void OnParticleCollision(GameObject* other) override {
        Received().push_back(gameObject()->name + " <- " + (other ? other->name : std::string("null")));
        if (then) then(*this, other);
    }
};

// Has no particle callback of its own: never called, and harmless beside the recorder.
class ParticleCollisionBystander : public Behaviour {
    HARROW_CLASS(ParticleCollisionBystander, Behaviour)
public:
    int updates = 0;
    void Update() override { ++updates; }
};

// Engine and log are emptied both before and after each test, so neither objects nor entries leak
// from one test into the next.
class ParticleCollisionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Received().clear();
    }
    void TearDown() override {
        Engine::Reset();
        Received().clear();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::Step(kFrame);
    }

    // A wall one unit thick facing the emitter, its near face at z = 9.5.
    static GameObject* Wall(const std::string& name = "Wall", int layer = kWallLayer) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        // The box is 1 deep around z = 10, so its faces lie at 9.5 and 10.5. It reaches 5 units to
        // each side, enough to catch shots fired a little off the axis.
        go->transform()->SetPosition(Vector3(0, 0, 10));
        auto* box = go->AddComponent<BoxCollider>();
        box->size = Vector3(10, 10, 1);
        return go;
    }

    // A tracer gun at the origin: a straight beam along +z at 60 units a second (one a frame),
    // colliding with the wall layer, killed on a hit, reporting hits.
    static ParticleSystem* Gun(const std::string& name = "Gun") {
        GameObject* go = GameObject::Create(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        // The system may have begun playing when it was added, before playOnAwake was cleared, so
        // it is also stopped and emptied here.
        ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->main.startSpeed = 60;
        // Five seconds are 300 frames, far longer than these tests run: a particle that vanishes
        // was killed by a hit, not by age.
        ps->main.startLifetime = 5;
        ps->main.startSize = 0.1f;
        ps->emission.rateOverTime = 0;
        ps->shape.shapeType = ParticleSystemShapeType::Cone;
        // With no angle and no radius the cone shrinks to a single line, so each particle leaves
        // the same point in the same direction.
        ps->shape.angle = 0;
        ps->shape.radius = 0;
        ps->collision.enabled = true;
        ps->collision.collidesWith = 1 << kWallLayer;
        // A loss of 1 takes the whole lifetime, which is what makes a hit fatal.
        ps->collision.lifetimeLoss = 1;
        ps->collision.sendCollisionMessages = true;
        return ps;
    }

    // Lets the physics world take in the colliders just made.
    static void Settle() { Frames(2); }

    // The buffer has to be sized first, since GetParticles fills the room it is given. Particles
    // come out oldest first.
    static std::vector<Particle> Live(const ParticleSystem* ps) {
        std::vector<Particle> out(static_cast<size_t>(ps->particleCount()));
        ps->GetParticles(out);
        return out;
    }
};

TEST_F(ParticleCollisionTest, AHitReachesTheBehavioursOfBothObjectsNamingTheOther) {
    GameObject* wall = Wall();
    ParticleSystem* gun = Gun();
    gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
    gun->gameObject()->AddComponent<ParticleCollisionBystander>();
    // Two recorders on the wall show that each behaviour on an object is told, not just the first.
    // The bystander on the gun adds nothing to the log.
    wall->AddComponent<ParticleCollisionRecorder>();
    wall->AddComponent<ParticleCollisionRecorder>();
    Settle();

    gun->Emit(1);
    Frames(8); // z = 8: not there yet
    EXPECT_TRUE(Received().empty());
    // Eleven frames would put the particle at z = 11, so it must have met the face at 9.5 on the
    // way.
    Frames(3);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Gun <- Wall", "Wall <- Gun", "Wall <- Gun"}));
    EXPECT_EQ(gun->particleCount(), 0);
    // The long wait shows that one hit is reported once and not again on later frames.
    Frames(30);
    EXPECT_EQ(Received().size(), 3u);
}

TEST_F(ParticleCollisionTest, CollisionEventsTellWhereAndHowTheParticleHit) {
    GameObject* wall = Wall();
    ParticleSystem* gun = Gun();
    std::vector<ParticleCollisionEvent> seen;
    auto* recorder = gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
    // The events are fetched inside the callback, which is where a game would read them; seen then
    // outlives the dispatch for the checks below.
    recorder->then = [&](ParticleCollisionRecorder& self, GameObject* other) {
        self.GetComponent<ParticleSystem>()->GetCollisionEvents(other, seen);
    };
    Settle();
    gun->transform()->SetPosition(Vector3(2, 1, 0));
    gun->Emit(1);
    // Stops on the very frame of the hit. One more step would discard the events that are queried
    // further down.
    for (int i = 0; i < 20 && Received().empty(); ++i) Frames(1);

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].intersection.x, 2, 1e-3f);
    EXPECT_NEAR(seen[0].intersection.y, 1, 1e-3f);
    EXPECT_NEAR(seen[0].intersection.z, 9.5f, 1e-3f);
    // The normal points out of the wall, back at the gun, while the velocity is the one from
    // before the hit: still +60 although the particle dies.
    EXPECT_NEAR(seen[0].normal.z, -1, 1e-3f);
    EXPECT_NEAR(seen[0].velocity.z, 60, 1e-3f);
    EXPECT_EQ(seen[0].colliderComponent(), wall->GetComponent<BoxCollider>());

    // The events last until the system steps again, and name only that object.
    std::vector<ParticleCollisionEvent> again;
    EXPECT_EQ(gun->GetCollisionEvents(wall, again), 1);
    EXPECT_EQ(gun->GetCollisionEvents(gun->gameObject(), again), 0);
    EXPECT_EQ(gun->GetCollisionEvents(nullptr, again), 0);
    Frames(1);
    EXPECT_EQ(gun->GetCollisionEvents(wall, again), 0);
}

TEST_F(ParticleCollisionTest, OnlyLayersInCollidesWithAreHit) {
    struct Case {
        int mask;
        bool hits;
    };
    // The wall is on layer 8. The masks are its own bit, all bits, its bit together with layer 0,
    // a neighbouring bit alone, and no bits.
    for (const Case& c : {Case{1 << kWallLayer, true}, Case{-1, true}, Case{(1 << kWallLayer) | 1, true},
                          Case{1 << 9, false}, Case{0, false}}) {
        SCOPED_TRACE(c.mask);
        // The fixture resets between tests, not between cases, so the wall, gun and log of the
        // last case are removed here.
        Engine::Reset();
        Received().clear();
        Wall();
        ParticleSystem* gun = Gun();
        gun->collision.collidesWith = c.mask;
        gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
        Settle();
        gun->Emit(1);
        Frames(20);
        EXPECT_EQ(Received().size(), c.hits ? 1u : 0u);
        if (c.hits) {
            EXPECT_EQ(gun->particleCount(), 0);
        } else {
            ASSERT_EQ(gun->particleCount(), 1);
            // Twenty frames carry a free particle to z = 20, well behind the wall's far face at
            // 10.5.
            EXPECT_GT(Live(gun).front().position.z, 15); // went through
        }
    }
}

TEST_F(ParticleCollisionTest, LifetimeLossOfOneKillsLessShortensAndTheRestBounces) {
    Wall();
    ParticleSystem* gun = Gun();
    // Three effects are set apart by their numbers: a quarter of the lifetime is lost, bounce 1
    // reverses the speed in full, and dampen 0.5 halves it.
    gun->collision.lifetimeLoss = 0.25f;
    gun->collision.bounce = 1;
    gun->collision.dampen = 0.5f;
    Settle();
    gun->Emit(1);
    Frames(12);
    ASSERT_EQ(gun->particleCount(), 1);
    const Particle p = Live(gun).front();
    EXPECT_NEAR(p.velocity.z, -30, 1e-3f); // turned round, half the speed
    EXPECT_LT(p.position.z, 9.5f);
    // The loss is a share of the starting lifetime, not of what remains: 5 - 0.2 - 1.25 = 3.55.
    EXPECT_NEAR(p.remainingLifetime, 5 - 12 * kFrame - 0.25f * 5, 1e-3f);

    // A particle with no bounce stays on the wall's face.
    gun->Clear();
    gun->collision.bounce = 0;
    gun->collision.dampen = 0;
    gun->collision.lifetimeLoss = 0;
    gun->Emit(1);
    Frames(12);
    ASSERT_EQ(gun->particleCount(), 1);
    EXPECT_NEAR(Live(gun).front().velocity.z, 0, 1e-3f);
    // The centre rests half the particle's size of 0.1 in front of the face, at 9.45.
    EXPECT_NEAR(Live(gun).front().position.z, 9.5f - 0.05f, 0.01f);
}

TEST_F(ParticleCollisionTest, WithoutCollisionMessagesParticlesStillHitButNobodyIsTold) {
    GameObject* wall = Wall();
    ParticleSystem* gun = Gun();
    gun->collision.sendCollisionMessages = false;
    gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
    wall->AddComponent<ParticleCollisionRecorder>();
    Settle();
    gun->Emit(1);
    Frames(12);
    // The particle still dies on the wall: the flag silences the callbacks and leaves the
    // collision itself alone.
    EXPECT_EQ(gun->particleCount(), 0);
    EXPECT_TRUE(Received().empty());
}

TEST_F(ParticleCollisionTest, TriggerCollidersAreFlownThrough) {
    GameObject* wall = Wall();
    wall->GetComponent<BoxCollider>()->setIsTrigger(true);
    ParticleSystem* gun = Gun();
    gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
    Settle();
    gun->Emit(1);
    Frames(20);
    EXPECT_TRUE(Received().empty());
    EXPECT_EQ(gun->particleCount(), 1);
}

TEST_F(ParticleCollisionTest, DisabledBehavioursAreToldToo) {
    GameObject* wall = Wall();
    ParticleSystem* gun = Gun();
    // Switching a behaviour off stops its updates but not this callback, so anything relying on
    // enabled to ignore hits must check it itself.
    wall->AddComponent<ParticleCollisionRecorder>()->enabled = false;
    Settle();
    gun->Emit(1);
    Frames(12);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Wall <- Gun"}));
}

TEST_F(ParticleCollisionTest, LocalSpaceParticlesCollideWhereTheyAreInTheWorld) {
    GameObject* wall = Wall();
    wall->transform()->SetPosition(Vector3(10, 0, 0));
    // Turned by 90 degrees, the wall's thin side lies along x, with its near face at x = 9.5. Its
    // height of 10 still covers the gun at y = 3.
    wall->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    ParticleSystem* gun = Gun();
    gun->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    gun->collision.lifetimeLoss = 0;
    gun->collision.bounce = 1;
    gun->transform()->SetPosition(Vector3(0, 3, 0));
    gun->transform()->SetRotation(Quaternion::Euler(0, 90, 0)); // firing along +x
    gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
    Settle();
    gun->Emit(1);
    Frames(12);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Gun <- Wall"}));
    ASSERT_EQ(gun->particleCount(), 1);
    const Particle p = Live(gun).front();
    // In the system's own space the shot runs along z, though it crosses the world along x.
    // Testing local positions against the world would look along the wrong axis and miss.
    EXPECT_NEAR(p.velocity.z, -60, 1e-2f); // local: back towards the gun
    EXPECT_LT(p.position.z, 9.5f);
}

// The enemy tracer's case: the player is a capsule on a body that moves, on its own layer.
TEST_F(ParticleCollisionTest, TracersFindAMovingCapsuleOnTheirLayer) {
    GameObject* player = GameObject::Create("Player");
    player->layer = 11;
    player->transform()->SetPosition(Vector3(4, 0, 6));
    // A kinematic body without gravity stays where the test puts it, so nothing but SetPosition
    // moves the player.
    auto* body = player->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->isKinematic = true;
    player->AddComponent<CapsuleCollider>();
    player->AddComponent<ParticleCollisionRecorder>();
    ParticleSystem* gun = Gun("Soldier tracers");
    gun->collision.collidesWith = 1 << 11;
    gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
    Settle();
    // The player steps into the line of fire.
    player->transform()->SetPosition(Vector3(0, 0, 6));
    // The physics world has to take in the new position before the shot; otherwise the ray could
    // meet the capsule's old place.
    Settle();
    gun->Emit(1);
    Frames(10);
    EXPECT_EQ(Received(), (std::vector<std::string>{"Soldier tracers <- Player", "Player <- Soldier tracers"}));
}

TEST_F(ParticleCollisionTest, EachParticleHitIsItsOwnCallback) {
    Wall();
    ParticleSystem* gun = Gun();
    gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
    Settle();
    // All three leave together on one line and strike in the same frame, yet they are not merged
    // into one report.
    gun->Emit(3);
    Frames(12);
    EXPECT_EQ(Received(), (std::vector<std::string>(3, "Gun <- Wall")));
}

// Each case destroys something from within the gun's callback, which comes before the wall's. The
// expected list shows how much of the running dispatch survives: destroying an object at once
// silences it, while a deferred destroy lets all three hits through.
TEST_F(ParticleCollisionTest, ReceiversMayDestroyTheSystemOrEitherObjectMidDispatch) {
    enum What { SystemNow, SystemLater, GunObjectNow, WallObjectNow, WallObjectLater };
    struct Case {
        What what;
        std::vector<std::string> expected; // three particles hit in the same frame
    };
    const Case cases[] = {
        // The system goes: the wall still hears of the hit in progress, then nothing more.
        {SystemNow, {"Gun <- Wall", "Wall <- Gun"}},
        // A destroy at the end of the frame lets the frame's hits all go out.
        {SystemLater, {"Gun <- Wall", "Wall <- Gun", "Gun <- Wall", "Wall <- Gun", "Gun <- Wall", "Wall <- Gun"}},
        {GunObjectNow, {"Gun <- Wall"}},
        {WallObjectNow, {"Gun <- Wall"}},
        {WallObjectLater, {"Gun <- Wall", "Wall <- Gun", "Gun <- Wall", "Wall <- Gun", "Gun <- Wall", "Wall <- Gun"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.what));
        Engine::Reset();
        Received().clear();
        GameObject* wall = Wall();
        ParticleSystem* gun = Gun();
        // Another system behind the first, stepping later in the same frame.
        ParticleSystem* second = Gun("Second");
        wall->AddComponent<ParticleCollisionRecorder>();
        auto* recorder = gun->gameObject()->AddComponent<ParticleCollisionRecorder>();
        // A Ref turns null when its object is destroyed, so it can be tested afterwards where the
        // raw pointer would dangle.
        Ref<ParticleSystem> gunRef(gun);
        Ref<GameObject> wallRef(wall);
        recorder->then = [&](ParticleCollisionRecorder& self, GameObject*) {
            switch (c.what) {
            case SystemNow:
                // Just the component goes; the gun object and its recorder stay, and the hit
                // already being reported still reaches the wall.
                Object::DestroyImmediate(self.GetComponent<ParticleSystem>());
                break;
            case SystemLater:
                Object::Destroy(self.GetComponent<ParticleSystem>());
                break;
            case GunObjectNow:
                // Takes the recorder running this hook along with the system.
                Object::DestroyImmediate(self.gameObject());
                break;
            case WallObjectNow:
                // The check matters if the hook runs again once the wall is gone.
                if (wallRef) Object::DestroyImmediate(wallRef.get());
                break;
            case WallObjectLater:
                if (wallRef) Object::Destroy(wallRef.get());
                break;
            }
        };
        Settle();
        gun->Emit(3);
        second->Emit(1);
        Frames(12);
        std::vector<std::string> fromGun;
        // The second gun shares the log. Its entries carry its name on one side or the other, so
        // both \"Second <- Wall\" and \"Wall <- Second\" are left out.
        for (const std::string& r : Received())
            if (r.find("Second") == std::string::npos) fromGun.push_back(r);
        EXPECT_EQ(fromGun, c.expected);
        // The engine keeps stepping after the destruction, so a stale pointer held by either
        // system or the physics world would have a chance to show.
        Frames(20);
        if (c.what == WallObjectNow || c.what == WallObjectLater)
            EXPECT_EQ(wallRef, nullptr);
        else
            EXPECT_EQ(gunRef, nullptr);
        // The hooks refer to this round's local variables, so their objects are cleared away
        // before those go out of scope.
        Engine::Reset();
    }
}

} // namespace
