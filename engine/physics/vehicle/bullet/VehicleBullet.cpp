// The vehicle controller on Bullet's ray-cast vehicle: wheel rays, gears, drive, brakes, steering.
#include "engine/physics/vehicle/bullet/VehicleEntry.h"

#include "engine/physics/Rigidbody.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace physics_detail {

namespace {

// Runs a car on Bullet's ray-cast vehicle from the fields of a VehicleController. StepVehicle
// builds the vehicle when there is none or the chassis entry has changed, drops it when the body
// leaves the world, and turns pedals and gears into wheel forces. Bullet uses those forces in the
// world step, because Build registers the vehicle there as an action. AfterVehicleStep has to
// follow that step, since it reads contacts and wheel placements. VehicleEntry holds what lasts
// between calls, such as the gear timer and the wheels' rest poses.
constexpr float kPi = 3.14159265358979f;
constexpr float kRollingResistance = 0.015f; // of the weight on a wheel, when neither driven nor braked

// The wheels' view of the world: solid colliders the car's layer collides with, never the car itself.
class WheelRaycaster : public btVehicleRaycaster {
public:
    // Both pointers are borrowed, so the world and the chassis entry must outlive the raycaster.
    WheelRaycaster(PhysicsWorld& world, BodyEntry* chassis) : world_(world), chassis_(chassis) {}

    // Bullet takes a null return as a wheel in the air, so result is filled in just for a hit.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Closest : btCollisionWorld::RayResultCallback {
            const PhysicsWorld* world;
            const BodyEntry* chassis;
            int layer;
            btVector3 normal;
            bool Wanted(const ColliderEntry* e) const {
                return e && PhysicsWorld::Live(e->collider) && !e->collider->isTrigger() &&
                       world->LayersCollide(layer, e->collider->gameObject()->layer);
            }
            // This replaces Bullet's group and mask test. A body passes if it has any solid
            // collider; its shapes are judged one by one in addSingleResult, where the child index
            // is known.
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (PhysicsWorld::BodyOf(obj) == chassis) return false;
                if (obj->getUserIndex() == kOwnerCollider)
                    return Wanted(static_cast<const ColliderEntry*>(obj->getUserPointer()));
                if (obj->getUserIndex() == kOwnerBody)
                    return !static_cast<const BodyEntry*>(obj->getUserPointer())->solids.empty();
                return false;
            }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
                int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
                // Returning the unchanged fraction rejects the hit without shortening the ray.
                // With a trigger at 0.3 and road at 0.6, the trigger leaves the fraction at 1 and
                // the road is still found.
                if (!Wanted(PhysicsWorld::EntryOf(r.m_collisionObject, child))) return m_closestHitFraction;
                if (r.m_hitFraction < m_closestHitFraction) {
                    m_closestHitFraction = r.m_hitFraction;
                    m_collisionObject = r.m_collisionObject;
                    normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
                }
                return m_closestHitFraction;
            }
        } cb;
        cb.world = &world_;
        cb.chassis = chassis_;
        cb.layer = chassis_->rigidbody->gameObject()->layer;
        // Mesh triangles seen from behind are skipped, so a ray does not catch the underside of a
        // surface.
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        world_.world()->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = from.lerp(to, cb.m_closestHitFraction);
        // A zero normal cannot be normalised, so world up stands in for it.
        result.m_hitNormalInWorld = cb.normal.length2() > 0 ? cb.normal.normalized() : btVector3(0, 1, 0);
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btCollisionObject*>(cb.m_collisionObject);
    }

private:
    PhysicsWorld& world_;
    BodyEntry* chassis_;
};

// Speed across the car's own floor. The wheels push the body up after the step's integration, so
// a car at rest reads a small upward velocity that is not motion.
float GroundSpeed(const btRigidBody* rb) {
    btVector3 v = rb->getLinearVelocity();
    btVector3 up = rb->getWorldTransform().getBasis().getColumn(1);
    // Taking out the part along the car's up axis leaves the floor speed: with up (0, 1, 0), a
    // velocity of (3, 0.2, 4) gives 5.
    return (v - up * v.dot(up)).length();
}

// Returns false before touching the body when a wheel transform is missing. StepVehicle tries
// again at its next call, so wheels assigned later still work, while `reported` limits the error
// to one per entry.
bool Build(VehicleEntry* v, PhysicsWorld& world, BodyEntry* chassis) {
    VehicleController* c = v->controller;
    Transform* wheels[4] = {c->frontLeftWheelTransform.get(), c->frontRightWheelTransform.get(),
                            c->rearLeftWheelTransform.get(), c->rearRightWheelTransform.get()};
    for (Transform* w : wheels)
        if (!w) {
            if (!v->reported)
                Log::Error("VehicleController on '", c->gameObject()->path(), "' needs its four wheel transforms.");
            v->reported = true;
            return false;
        }
    const Transform* car = c->transform();
    // Undoes the car's rotation but not its scale, so rest positions keep world lengths.
    Quaternion inv = Quaternion::Inverse(car->rotation());
    if (!v->setUp) {
        // The wheel transforms move with the suspension later: their first placement is the rest pose.
        v->wheels.clear();
        for (int i = 0; i < 4; ++i) {
            WheelSetup w;
            w.transform = wheels[i];
            w.restPosition = inv * (wheels[i]->position() - car->position());
            w.restRotation = inv * wheels[i]->rotation();
            w.front = i < 2;
            v->wheels.push_back(w);
        }
        // DropVehicle leaves this set, so a rebuilt vehicle reuses the first poses instead of
        // wheels already shifted by the suspension.
        v->setUp = true;
    }
    // Read at build time, like the tuning below: changing these controller fields on a running car
    // has no effect until the next build.
    for (WheelSetup& w : v->wheels) w.driven = w.front ? c->frontWheelDrive : c->rearWheelDrive;

    btRigidBody* rb = chassis->body.get();
    btRaycastVehicle::btVehicleTuning tuning;
    // The floor also keeps the division for sag below finite.
    tuning.m_suspensionStiffness = std::max(c->suspensionStiffness, 0.1f);
    tuning.m_suspensionCompression = c->suspensionCompression;
    tuning.m_suspensionDamping = c->suspensionRelaxation;
    tuning.m_frictionSlip = c->wheelFriction;
    tuning.m_maxSuspensionTravelCm = std::max(c->suspensionRestLength, 0.01f) * 100;
    // The ceiling grows with the mass: 1000 kg allows 100000 N per wheel, about ten times the
    // car's weight.
    tuning.m_maxSuspensionForce = std::max(chassis->mass, 1.0f) * 100;
    // The vehicle keeps a raw pointer to the raycaster, so this is made first and freed last.
    v->raycaster = std::make_unique<WheelRaycaster>(world, chassis);
    v->vehicle = std::make_unique<btRaycastVehicle>(tuning, rb, v->raycaster.get());
    v->vehicle->setCoordinateSystem(0, 1, 2);
    // Spring it so that the wheels sit where they were placed while the car rests on all four.
    float rest = std::max(c->suspensionRestLength, 0.01f);
    // Bullet multiplies stiffness by chassis mass, so mass cancels out of the balance: at
    // stiffness 20 each of four springs sinks 9.81 / 80, about 0.12. The cap leaves at least a
    // tenth of the rest length.
    float sag = std::min(9.81f / (4 * tuning.m_suspensionStiffness), 0.9f * rest);
    for (const WheelSetup& w : v->wheels) {
        // Bullet measures from the centre of mass. The mount lies above the wheel by the loaded
        // spring length: rest 0.3 and sag 0.12 put it 0.18 higher.
        btVector3 connection = ToBt(w.restPosition - chassis->com) + btVector3(0, rest - sag, 0);
        // The axle along -x makes Bullet's forward +z.
        btWheelInfo& info = v->vehicle->addWheel(connection, btVector3(0, -1, 0), btVector3(-1, 0, 0), rest,
                                                 std::max(c->wheelRadius, 0.01f), tuning, w.front);
        info.m_rollInfluence = c->rollInfluence;
    }
    world.world()->addAction(v->vehicle.get());
    // Setting an engine force does not wake a sleeping body, so a parked car must stay awake to
    // answer the pedals.
    rb->forceActivationState(DISABLE_DEACTIVATION);
    v->vehicle->resetSuspension();
    v->chassis = chassis;
    chassis->vehicle = v;
    return true;
}

} // namespace

// The order matters: the world holds a raw pointer to the vehicle, and the vehicle one to the
// raycaster. The wheels' rest poses stay for the next Build.
void DropVehicle(VehicleEntry* v, btDiscreteDynamicsWorld* world) {
    if (v->vehicle) {
        if (world) world->removeAction(v->vehicle.get());
        v->vehicle.reset();
    }
    v->raycaster.reset();
    if (v->chassis) {
        v->chassis->vehicle = nullptr;
        v->chassis = nullptr;
    }
}

void StepVehicle(VehicleEntry* v, PhysicsWorld& world, float dt) {
    VehicleController* c = v->controller;
    BodyEntry* chassis = PhysicsWorld::EntryOf(c->GetComponent<Rigidbody>());
    if (!chassis || !chassis->inWorld || !c->gameObject()->activeInHierarchy()) {
        if (v->vehicle) DropVehicle(v, world.world());
        return;
    }
    // A different entry means the old vehicle is tied to another body, so it is rebuilt on the
    // current one.
    if (!v->vehicle || v->chassis != chassis) {
        if (v->vehicle) DropVehicle(v, world.world());
        if (!Build(v, world, chassis)) return;
    }
    btRaycastVehicle* car = v->vehicle.get();
    btRigidBody* rb = chassis->body.get();

    float gas = std::clamp(c->gasInput, 0.0f, 1.0f);
    float brake = std::clamp(c->brakeInput, 0.0f, 1.0f);
    float steer = std::clamp(c->steerInput, -1.0f, 1.0f);
    float hand = std::clamp(c->handbrakeInput, 0.0f, 1.0f);
    // Without control the car is not braked; it coasts on the rolling resistance set below.
    if (!c->canControl) gas = brake = steer = hand = 0;
    const bool reverse = c->direction < 0;

    const btVector3 velocity = rb->getLinearVelocity();
    const btVector3 forward = rb->getWorldTransform().getBasis().getColumn(2);
    const float along = velocity.dot(forward); // m/s, positive going forward
    const float kmh = GroundSpeed(rb) * 3.6f;
    const int gears = static_cast<int>(c->gearRatios.size());
    const float radius = std::max(c->wheelRadius, 0.01f);

    // Gears: up when the engine is near the top and the driver is on the gas, down when it lugs.
    c->currentGear = std::clamp(c->currentGear, 0, std::max(gears - 1, 0));
    if (reverse || gears == 0) {
        c->changingGear = false;
        v->shiftLeft = 0;
        c->currentGear = 0;
    } else if (c->changingGear) {
        v->shiftLeft -= dt;
        if (v->shiftLeft <= 0) {
            c->changingGear = false;
            c->currentGear = v->nextGear;
        }
    }
    float ratio = gears > 0 ? c->gearRatios[c->currentGear] : 1.0f;
    // At 10 m/s on a 0.35 m wheel this is about 273 rpm; a gear ratio of 3 and a final drive of 4
    // make it about 3274 at the engine.
    float wheelRpm = std::fabs(along) / (2 * kPi * radius) * 60;
    float rpm = std::max(c->minEngineRPM, wheelRpm * ratio * c->finalDriveRatio);
    c->engineRPM = rpm;
    if (!reverse && !c->changingGear && gears > 0) {
        int next = c->currentGear;
        if (rpm > c->gearShiftUpRPM && gas > 0 && c->currentGear + 1 < gears) next = c->currentGear + 1;
        if (rpm < c->gearShiftDownRPM && c->currentGear > 0) next = c->currentGear - 1;
        if (next != c->currentGear) {
            c->changingGear = true;
            v->nextGear = next;
            // The old ratio stays in use while the timer runs. With no shifting time the gear
            // changes at once, and its ratio counts from the next call.
            v->shiftLeft = std::max(c->gearShiftingTime, 0.0f);
            if (v->shiftLeft == 0) {
                c->changingGear = false;
                c->currentGear = next;
            }
        }
    }

    // In reverse the brake pedal drives backwards and the gas pedal brakes.
    float throttle = reverse ? brake : gas;
    float braking = reverse ? gas : brake;
    if (c->changingGear) throttle = 0;
    float limit = reverse ? c->maxReverseSpeed : c->maxSpeed;
    // Speed is signed in the chosen direction, so a car rolling the wrong way is not held back by
    // the speed limit. Past the limit the drive is cut, not the brakes.
    bool pastLimit = (reverse ? -along : along) * 3.6f >= limit || rpm >= c->maxEngineRPM;
    // Torque over radius gives force: 200 N m through ratios 3 and 4 on a 0.35 m wheel is about
    // 6857 N, shared by the driven wheels.
    float drive = pastLimit ? 0 : c->engineTorque * ratio * c->finalDriveRatio / radius * throttle;
    if (reverse) drive = -drive;

    int driven = 0;
    for (const WheelSetup& w : v->wheels) driven += w.driven;
    const float weightPerWheel = chassis->mass * 9.81f / 4;
    const float steerAngle = steer * c->maxSteerAngle * kPi / 180;
    for (int i = 0; i < 4; ++i) {
        const WheelSetup& w = v->wheels[i];
        float engineForce = w.driven && driven > 0 ? drive / float(driven) : 0;
        float brakeForce = braking * c->maxBrakeForce / 4;
        if (!w.front) brakeForce += hand * c->handbrakeForce / 2;
        // Bullet ignores the brake of a wheel that is being driven: take it off the drive instead.
        if (engineForce != 0 && brakeForce > 0 && std::fabs(along) > 0.1f) {
            engineForce -= std::copysign(brakeForce, along);
            brakeForce = 0;
        }
        if (engineForce == 0 && brakeForce == 0) brakeForce = kRollingResistance * weightPerWheel;
        car->applyEngineForce(engineForce, i);
        // Bullet expects the brake as an impulse but scales engine force by time itself: 2500 N
        // over 0.02 s becomes 50.
        car->setBrake(brakeForce * dt, i);
        car->setSteeringValue(w.front ? steerAngle : 0, i);
    }
    c->speed = kmh;
}

void AfterVehicleStep(VehicleEntry* v) {
    VehicleController* c = v->controller;
    if (!v->vehicle || !v->chassis) return;
    c->speed = GroundSpeed(v->chassis->body.get()) * 3.6f;
    v->grounded = 0;
    for (int i = 0; i < v->vehicle->getNumWheels(); ++i)
        v->grounded += v->vehicle->getWheelInfo(i).m_raycastInfo.m_isInContact;
    // Wheel positions come from the body but this rotation from the Transform, so the body's pose
    // must be copied there first for the two to match.
    Quaternion carRotation = c->transform()->rotation();
    for (int i = 0; i < v->vehicle->getNumWheels() && i < static_cast<int>(v->wheels.size()); ++i) {
        Transform* t = v->wheels[i].transform.get();
        if (!t) continue;
        // False takes the chassis pose from the body itself, not the interpolated one of its
        // motion state.
        v->vehicle->updateWheelTransform(i, false);
        const btWheelInfo& info = v->vehicle->getWheelInfo(i);
        // Read from the right: the rest rotation, then rolling about the axle, then steering, then
        // the car. Swapping the two turns would make a steered wheel wobble.
        Quaternion turn = Quaternion::AngleAxis(info.m_steering * 180 / kPi, Vector3::up()) *
                          Quaternion::AngleAxis(info.m_rotation * 180 / kPi, Vector3::right());
        t->SetPositionAndRotation(FromBt(info.m_worldTransform.getOrigin()),
                                  carRotation * turn * v->wheels[i].restRotation);
    }
}

} // namespace physics_detail
