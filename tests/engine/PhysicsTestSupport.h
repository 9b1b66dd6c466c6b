// What the physics tests share: a fresh engine stepped one physics step per frame, shape builders
// and a behaviour that records its contact and trigger callbacks.
#pragma once

#include "CoreTestSupport.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <string>
#include <vector>

namespace phystest {

using namespace coretest;

// One physics step per frame.
inline constexpr double kStep = 0.02;

// Every contact and trigger callback as "<kind>:<other object>" with the fixed step it came in.
struct Received {
    std::string what;
    std::string other;
    int step;
    bool inFixedStep;
};

class PhysicsTestRecorder : public Behaviour {
    HARROW_CLASS(PhysicsTestRecorder, Behaviour)
public:
    std::vector<Received> got;
    std::vector<Collision> collisions;
    std::function<void(Collider*)> onTriggerEnter;
    std::function<void(const Collision&)> onCollisionEnter;

    static int& StepCount() {
        static int steps = 0;
        return steps;
    }
    void Note(const char* what, const GameObject* other) {
        got.push_back({what, other ? other->name : "?", StepCount(), Time::inFixedTimeStep()});
    }
    void OnCollisionEnter(const Collision& c) override {
        Note("CollisionEnter", c.gameObject);
        collisions.push_back(c);
        if (onCollisionEnter) onCollisionEnter(c);
    }
    void OnCollisionStay(const Collision& c) override {
        Note("CollisionStay", c.gameObject);
        collisions.push_back(c);
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", c.gameObject); }
    void OnTriggerEnter(Collider* other) override {
        Note("TriggerEnter", other->gameObject());
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerStay(Collider* other) override { Note("TriggerStay", other->gameObject()); }
    void OnTriggerExit(Collider* other) override { Note("TriggerExit", other->gameObject()); }

    int Count(const std::string& what) const {
        int n = 0;
        for (const Received& r : got) n += r.what == what;
        return n;
    }
    // Steps at which `what` arrived.
    std::vector<int> Steps(const std::string& what) const {
        std::vector<int> out;
        for (const Received& r : got)
            if (r.what == what) out.push_back(r.step);
        return out;
    }
};

class PhysicsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PhysicsTestRecorder::StepCount() = 0;
        stepHook_ = Hook(EnginePhase::FixedStep, [] { ++PhysicsTestRecorder::StepCount(); });
    }

    // Runs `count` frames of one physics step each.
    static void Steps(int count) { Frames(count, kStep); }

    static GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1, 1, 1),
                           int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }
    static GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.5f, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(position);
        go->AddComponent<SphereCollider>()->radius = radius;
        return go;
    }
    static Rigidbody* Body(GameObject* go, float mass = 1) {
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = mass;
        return rb;
    }
    // A wide static floor whose top is at y = 0.
    static GameObject* Floor(const std::string& name = "Floor", int layer = 0) {
        return Box(name, Vector3(0, -0.5f, 0), Vector3(100, 1, 100), layer);
    }

private:
    EngineHooks::Id stepHook_ = 0;
};

} // namespace phystest
