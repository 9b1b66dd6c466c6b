// Rigid bodies: mass, velocities, forces and impulses, and the kinematic switch ragdolls use.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

namespace physics_detail {
class PhysicsWorld;
struct BodyEntry;
} // namespace physics_detail

// How AddForce and AddTorque read their vector: a force (or torque) over the next step, an
// impulse, a change of velocity regardless of mass, or an acceleration regardless of mass.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Bits of Rigidbody::constraints: world axes a body may not move along or turn about.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1 << 1;
    static constexpr int FreezePositionY = 1 << 2;
    static constexpr int FreezePositionZ = 1 << 3;
    static constexpr int FreezeRotationX = 1 << 4;
    static constexpr int FreezeRotationY = 1 << 5;
    static constexpr int FreezeRotationZ = 1 << 6;
    static constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
    static constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
    static constexpr int FreezeAll = FreezePosition | FreezeRotation;
};

// A body simulated by physics. Its colliders are those on its object and its children (down to
// another Rigidbody). A dynamic body writes its placement back to its transform after each step;
// a kinematic one follows its transform (or MovePosition) and pushes dynamic bodies aside.
// The plain fields are read at every physics step, so `isKinematic` may be switched off and on
// again within one step. A body leaves the world while its object is inactive.
class Rigidbody : public Component {
    HARROW_CLASS(Rigidbody, Component)
public:
    ~Rigidbody() override;
    void OnAttached() override;

    float mass = 1;
    float drag = 0; // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false; // the same as all three FreezeRotation constraint bits
    int constraints = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None; // kept for scenes; steps are not interpolated
    float maxAngularVelocity = 7;                                        // radians per second

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const; // radians per second, world axes
    void setAngularVelocity(const Vector3& w);
    // The velocity of a point moving with the body, in world space.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The body's placement (its transform's, once the step has written it back). Setting it
    // teleports the body and its transform.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    // Moves the body to the placement during the next step: a kinematic body sweeps there and
    // carries what it touches; a dynamic body is placed there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& q);

    // Relative to the transform, unscaled. Computed from the colliders unless set.
    Vector3 centerOfMass() const;
    void setCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // A push away from `position`: `force` at the centre, falling off linearly to nothing at
    // `radius` (measured to the nearest point of the body's colliders; radius 0 means no falloff).
    // The direction is taken from a centre lowered by `upwardsModifier`, which lifts the body.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    static void Reflect(ClassBuilder<Rigidbody>& c);

private:
    friend class physics_detail::PhysicsWorld;
    physics_detail::BodyEntry* entry_ = nullptr;
};
