// What the render folder beneath asks of physics: a body moves its object, so it is never merged;
// particles fall with the world's gravity and collide with its colliders.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StaticBatching.h"

namespace {
[[maybe_unused]] const bool gJoined = [] {
    StaticBatching::SetMover(StaticBatching::MoverKind::Body,
                             [](const GameObject& o) { return o.GetComponent<Rigidbody>() != nullptr; });
    ParticleSystem::PhysicsWorld& world = ParticleSystem::physicsWorld();
    world.gravity = [] { return Physics::gravity(); };
    world.raycast = [](const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                       Vector3& point, Vector3& normal, Component*& collider) {
        RaycastHit hit;
        if (!Physics::Raycast(origin, direction, hit, maxDistance, layerMask, QueryTriggerInteraction::Ignore))
            return false;
        point = hit.point;
        normal = hit.normal;
        collider = hit.collider;
        return true;
    };
    return true;
}();
} // namespace
