// Physics costs: rays through Physics::Raycast against Bullet's own rayTest on the same world, and
// one fixed step of a level's worth of animated ragdoll colliders and driving cars.
#include "engine/core/Core.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsWorld.h"
#include "engine/physics/vehicle/VehicleController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Times ray queries and simulation steps on a level built from a fixed random seed. BuildLevel
// resets the engine, fills it with colliders and returns a list of rays, which the ray benchmarks
// cycle through so that the engine and Bullet are given the same work. MakeSoldier and MakeCar add
// moving bodies on top of that level for the step benchmark and for the one that moves something
// before each ray. The scene lives in global engine state, so each benchmark builds it before its
// loop and calls Engine::Reset() after it.
constexpr int kRays = 256;
constexpr float kRayLength = 60;

// The two vectors run in parallel: ray i starts at from[i] and goes along dir[i]. Directions have
// unit length, so a distance of kRayLength means the same in both ray benchmarks.
struct RaySet {
    std::vector<Vector3> from, dir;
};

// A level: a floor, walls, crates, barrels and posts over 100 x 100 m, and rays across it from eye
// height, as soldiers and weapons cast them.
RaySet BuildLevel() {
    Engine::Reset();
    // The fixed seed gives every benchmark the same level and rays. Adding or removing a Random
    // call below shifts all later draws, so timings from before and after such a change are no
    // longer for the same scene.
    Random::InitState(7);
    GameObject* floor = GameObject::Create("Floor");
    // The centre lies half the box's height below zero, which puts the floor's top face at y = 0.
    floor->transform()->SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->size = Vector3(100, 1, 100);
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Prop");
        go->layer = i % 3 == 0 ? 1 : 0;
        go->transform()->SetPosition(
            Vector3(Random::Range(-48.0f, 48.0f), Random::Range(0.5f, 2.5f), Random::Range(-48.0f, 48.0f)));
        go->transform()->SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
        // Boxes come up in two of the four cases, so the 200 props are 100 boxes, 50 spheres and
        // 50 capsules.
        switch (i % 4) {
        case 0:
            go->AddComponent<BoxCollider>()->size = Vector3(Random::Range(0.5f, 6.0f), 1, Random::Range(0.5f, 3.0f));
            break;
        case 1:
            go->AddComponent<SphereCollider>()->radius = Random::Range(0.3f, 1.0f);
            break;
        case 2: {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius = 0.4f;
            c->height = 2;
            break;
        }
        default:
            go->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);
            break;
        }
    }
    RaySet rays;
    for (int i = 0; i < kRays; ++i) {
        rays.from.push_back(Vector3(Random::Range(-45.0f, 45.0f), 1.5f, Random::Range(-45.0f, 45.0f)));
        float a = Random::Range(0.0f, 6.2831853f);
        // The sine and cosine pair is already of unit length, so normalising only corrects for the
        // small slope. The steepest downward slope, -0.05, drops the 1.5 m eye height in about 30
        // m and meets the floor within the 60 m range; rays sloping up can only hit props.
        rays.dir.push_back(Vector3(std::sin(a), Random::Range(-0.05f, 0.02f), std::cos(a)).normalized());
    }
    // Brings the physics world in line with the transforms set above. The Bullet benchmark queries
    // that world directly, without going through a Physics call first.
    Physics::SyncTransforms();
    return rays;
}

void BM_PhysicsRaycastEngine(benchmark::State& state) {
    RaySet rays = BuildLevel();
    int hits = 0;
    size_t i = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::Raycast(rays.from[i], rays.dir[i], hit, kRayLength, Physics::DefaultRaycastLayers);
        benchmark::DoNotOptimize(hit);
        i = (i + 1) % kRays;
    }
    // Reported by both closest-hit benchmarks, so that a gap in time can be read next to any gap
    // in how often rays hit.
    state.counters["hit_share"] = double(hits) / double(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycastEngine);

void BM_PhysicsRaycastBullet(benchmark::State& state) {
    RaySet rays = BuildLevel();
    btDiscreteDynamicsWorld* world = physics_detail::PhysicsWorld::Get().world();
    int hits = 0;
    size_t i = 0;
    for (auto _ : state) {
        btVector3 from = physics_detail::ToBt(rays.from[i]);
        // Bullet takes two end points, not a direction and a length. The conversion is inside the
        // loop, so its cost counts towards this benchmark.
        btVector3 to = from + physics_detail::ToBt(rays.dir[i]) * kRayLength;
        // Made anew for each ray because it stores the closest hit fraction so far; a reused one
        // would reject hits farther away than an earlier ray's.
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world->rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
        i = (i + 1) % kRays;
    }
    state.counters["hit_share"] = double(hits) / double(state.iterations());
    Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycastBullet);

void BM_PhysicsRaycastAllEngine(benchmark::State& state) {
    RaySet rays = BuildLevel();
    size_t i = 0;
    for (auto _ : state) {
        // The returned container is built and destroyed in every iteration, so its memory handling
        // is part of the time.
        auto hits = Physics::RaycastAll(rays.from[i], rays.dir[i], kRayLength);
        benchmark::DoNotOptimize(hits.data());
        i = (i + 1) % kRays;
    }
    Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycastAllEngine);

// ---------------------------------------------------------------- a fixed step

struct Soldier {
    Transform* root;
    // Offset in radians added to the animation time, equal to the soldier's index, so that the
    // soldiers do not move in step.
    float phase;
};

// Eleven bones: hips, chest, head, two upper and lower arms, two thighs and shins; each a
// kinematic body with a capsule or box, joined like a ragdoll.
Soldier MakeSoldier(const Vector3& at, int index) {
    struct Bone {
        const char* name;
        // Row of the parent bone, or -1 to hang from the soldier's root. A parent must stand above
        // its children in the table, since it is looked up among the objects already made.
        int parent;
        // Relative to the parent, so heights add up along the chain: the head is at 1.0 + 0.45 +
        // 0.35 = 1.8 m above the root.
        Vector3 local;
        bool box;
    };
    static const Bone bones[11] = {
        {"Hips", -1, Vector3(0, 1.0f, 0), true},       {"Chest", 0, Vector3(0, 0.45f, 0), true},
        {"Head", 1, Vector3(0, 0.35f, 0), false},      {"UpperArmL", 1, Vector3(-0.25f, 0.1f, 0), false},
        {"LowerArmL", 3, Vector3(0, -0.3f, 0), false}, {"UpperArmR", 1, Vector3(0.25f, 0.1f, 0), false},
        {"LowerArmR", 5, Vector3(0, -0.3f, 0), false}, {"ThighL", 0, Vector3(-0.12f, -0.1f, 0), false},
        {"ShinL", 7, Vector3(0, -0.45f, 0), false},    {"ThighR", 0, Vector3(0.12f, -0.1f, 0), false},
        {"ShinR", 9, Vector3(0, -0.45f, 0), false}};
    GameObject* root = GameObject::Create("Soldier");
    root->transform()->SetPosition(at);
    std::vector<GameObject*> made;
    for (int b = 0; b < 11; ++b) {
        GameObject* go = GameObject::Create(bones[b].name);
        go->layer = 13;
        Transform* parent = bones[b].parent < 0 ? root->transform() : made[bones[b].parent]->transform();
        go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(bones[b].local);
        if (bones[b].box) {
            go->AddComponent<BoxCollider>()->size = Vector3(0.35f, 0.25f, 0.2f);
        } else {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->radius = 0.07f;
            c->height = 0.35f;
            // Shifted down so that the capsule hangs below the bone's pivot.
            c->center = Vector3(0, -0.15f, 0);
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = 5;
        // Kinematic bodies follow their transforms instead of forces, which lets the benchmark
        // pose the bones itself.
        rb->isKinematic = true;
        // The hips have no parent body, so a soldier has eleven bodies but ten joints. The
        // parent's Rigidbody exists by now because it was added in an earlier pass.
        if (bones[b].parent >= 0) {
            auto* j = go->AddComponent<CharacterJoint>();
            j->connectedBody = made[bones[b].parent]->GetComponent<Rigidbody>();
        }
        made.push_back(go);
    }
    return {root->transform(), float(index)};
}

VehicleController* MakeCar(const Vector3& at, float steer) {
    GameObject* car = GameObject::Create("Car");
    car->transform()->SetPosition(at);
    auto* body = car->AddComponent<BoxCollider>();
    body->size = Vector3(1.8f, 0.6f, 4.0f);
    body->center = Vector3(0, 0.1f, 0);
    car->AddComponent<Rigidbody>()->mass = 1200;
    auto* vc = car->AddComponent<VehicleController>();
    vc->externalController = true;
    // Paired by index with the positions below: front left, front right, rear left, rear right.
    // Change the order of both together.
    Ref<Transform>* slots[4] = {&vc->frontLeftWheelTransform, &vc->frontRightWheelTransform,
                                &vc->rearLeftWheelTransform, &vc->rearRightWheelTransform};
    const Vector3 spots[4] = {Vector3(-0.8f, -0.3f, 1.3f), Vector3(0.8f, -0.3f, 1.3f), Vector3(-0.8f, -0.3f, -1.3f),
                              Vector3(0.8f, -0.3f, -1.3f)};
    for (int i = 0; i < 4; ++i) {
        GameObject* wheel = GameObject::Create("Wheel");
        wheel->transform()->SetParent(car->transform(), false);
        wheel->transform()->SetLocalPosition(spots[i]);
        *slots[i] = wheel->transform();
    }
    // Set once and not touched again by the benchmark, so each car drives with constant throttle
    // and steering.
    vc->gasInput = 0.4f;
    vc->steerInput = steer;
    return vc;
}

void BM_PhysicsFixedStepSoldiersAndCars(benchmark::State& state) {
    // Only the level is wanted here; the rays are dropped.
    BuildLevel();
    std::vector<Soldier> soldiers;
    for (int i = 0; i < 30; ++i)
        soldiers.push_back(MakeSoldier(Vector3(-30 + 2.0f * float(i), 0, 10 + float(i % 5)), i));
    for (int i = 0; i < 4; ++i) MakeCar(Vector3(-20 + 12.0f * float(i), 0.7f, -25), i % 2 ? 0.4f : -0.4f);
    physics_detail::PhysicsWorld& world = physics_detail::PhysicsWorld::Get();
    auto move = [&](int frame) {
        // The animation walks every soldier and sways his chest.
        for (Soldier& s : soldiers) {
            float t = 0.02f * float(frame) + s.phase;
            // The added steps follow a sine and cancel out over about 314 frames, so a soldier
            // paces back and forth over roughly 2 m and does not leave the level however long the
            // run is.
            s.root->SetLocalPosition(s.root->localPosition() + Vector3(0, 0, 0.02f * std::sin(t)));
            // The first child of the root is the hips and the first child of the hips is the
            // chest, because bones are attached in table order. Reordering the table could make
            // this turn another bone.
            s.root->GetChild(0)->GetChild(0)->SetLocalRotation(Quaternion::Euler(0, 10 * std::sin(3 * t), 0));
        }
    };
    // Runs on from the warm-up into the timed loop, so the animation does not jump when timing
    // starts.
    int frame = 0;
    for (int i = 0; i < 100; ++i) { // let the cars settle and get going
        move(frame++);
        world.Step();
        world.DispatchContacts();
    }
    for (auto _ : state) {
        // Posing the soldiers is timed together with the step and the contact dispatch.
        move(frame++);
        world.Step();
        world.DispatchContacts();
    }
    Engine::Reset();
}
BENCHMARK(BM_PhysicsFixedStepSoldiersAndCars)->Unit(benchmark::kMicrosecond);

// A soldier's update: something moved since the last query, then a ray. The query first brings the
// world in line with what moved.
void BM_PhysicsRaycastAfterAMove(benchmark::State& state) {
    RaySet rays = BuildLevel();
    std::vector<Soldier> soldiers;
    for (int i = 0; i < 30; ++i)
        soldiers.push_back(MakeSoldier(Vector3(-30 + 2.0f * float(i), 0, 10 + float(i % 5)), i));
    // Steps once after the soldiers are added, so that their first step falls outside the timing.
    physics_detail::PhysicsWorld::Get().Step();
    size_t i = 0;
    int frame = 0;
    for (auto _ : state) {
        Soldier& s = soldiers[i % soldiers.size()];
        // The offset cycles through -1, 0 and +1 mm, so the soldiers stay close to where they
        // started over any number of iterations.
        s.root->SetLocalPosition(s.root->localPosition() + Vector3(0, 0, 0.001f * float(frame++ % 3) - 0.001f));
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(rays.from[i], rays.dir[i], hit, kRayLength));
        i = (i + 1) % kRays;
    }
    Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycastAfterAMove)->Unit(benchmark::kMicrosecond);

} // namespace
