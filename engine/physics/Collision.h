// What contact callbacks receive: the other collider, its body and the contact points.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

#include <vector>

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal; // out of the other collider, towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0; // negative while the two overlap
};

// Handed to OnCollisionEnter/Stay/Exit of the behaviours of both objects (and of the objects of
// their bodies). Collision callbacks need a dynamic body on one side; trigger callbacks need a
// body (dynamic or kinematic) on one side. As the game has always relied on, callbacks also reach
// disabled behaviours of active objects. Pointers are valid during the callback only.
class Collision {
public:
    GameObject* gameObject = nullptr;   // the other collider's object
    Collider* collider = nullptr;       // the other collider
    Rigidbody* rigidbody = nullptr;     // its body, if any
    Transform* transform = nullptr;     // its body's transform, else the collider's
    std::vector<ContactPoint> contacts; // empty on exit
    Vector3 relativeVelocity;           // this body's velocity minus the other's, before the step
    Vector3 impulse;                    // total impulse the step applied to this side

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};
