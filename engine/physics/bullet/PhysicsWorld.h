// Engine-internal: the Bullet world behind the physics components, and what each component owns in it.
#pragma once

#include "engine/core/Core.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joints.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class VehicleController;

namespace physics_detail {

// What a btCollisionObject's user index says its user pointer is.
enum OwnerKind { kOwnerCollider = 1, kOwnerBody = 2 };

enum class ShapeKind { None, Box, Sphere, Capsule, Mesh, ConvexMesh, Terrain };

// The collider fields a shape was built from; a difference means a rebuild.
struct ShapeParams {
    ShapeKind kind = ShapeKind::None;
    Vector3 center, size, scale;
    float radius = 0, height = 0;
    int direction = 1;
    bool convex = false;
    const void* asset = nullptr;
    uint64_t assetVersion = 0;
    bool Same(const ShapeParams& o) const;
};

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    const GameObject* owner = nullptr; // the collider's object, kept here to spare queries a hop
    Transform* transform = nullptr;    // its transform, on the change list
    uint64_t id = 0;
    size_t index = 0; // in PhysicsWorld::colliders

    ShapeParams params;
    std::unique_ptr<btCollisionShape> shape;
    // Data Bullet's mesh and height-field shapes point into.
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    btTransform offset = btTransform::getIdentity(); // shape pose in the collider's (unscaled) frame
    float volume = 0;
    bool rejected = false;     // the fields can't make a shape (logged once)
    bool hull = false;         // a mesh built as its convex hull
    bool positionOnly = false; // terrains ignore the transform's rotation

    // Placement: a solid child of a body's compound, or an object of its own (static colliders
    // and triggers, which follow their transform).
    bool placed = false;
    BodyEntry* body = nullptr;
    int childIndex = -1;
    std::unique_ptr<btCollisionObject> object;
    bool trigger = false;
    uint32_t seenVersion = 0;
    int ignoreCount = 0;
    uint64_t resolvedGeneration = 0;     // bodies generation the placement was decided in
    std::vector<const Transform*> chain; // the collider's transform up to its body's (or its root)
};

struct JointEntry;

// A car's Bullet action on its chassis body (engine/physics/vehicle builds and drives it).
struct VehicleEntry;

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr; // the body's, on the change list
    uint64_t id = 0;
    size_t index = 0; // in PhysicsWorld::bodies
    bool live = false;
    bool primary = true; // the first Rigidbody of its object (a second one is ignored)

    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder; // the compound's only child while it has no solid collider
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderEntry*> solids; // compound children, by child index
    std::vector<ColliderEntry*> followers;
    bool inWorld = false;
    bool structureDirty = true;
    bool childPosesDirty = false;

    // What the body was last set up with.
    bool kinematic = false;
    float mass = 1, drag = -1, angularDrag = -1, dampingStep = -1;
    bool useGravity = true;
    int locks = -1;
    Vector3 gravity;
    btVector3 unitInertia{1, 1, 1}; // inertia of the shapes at mass 1
    Vector3 com;                    // centre of mass in the transform's frame
    bool comSet = false;
    Vector3 comUser;
    uint32_t seenVersion = 0;

    bool moveQueued = false;
    Vector3 movePosition;
    Quaternion moveRotation;
    Vector3 preStepVelocity;

    std::vector<JointEntry*> joints;
    VehicleEntry* vehicle = nullptr;
};

struct JointEntry {
    Joint* joint = nullptr;
    size_t index = 0;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyEntry* a = nullptr;
    BodyEntry* b = nullptr; // null: joined to the world
    bool failed = false;    // reported once
    // What the constraint was decided from.
    uint64_t seenGeneration = 0;
    const Rigidbody* seenConnected = nullptr;
    bool seenLive = false;
};

// A raw contact point of one step, as Bullet keeps it.
struct RawContact {
    btVector3 onA, onB, normalOnB;
    float distance = 0;
    float impulse = 0;
};

struct PairState {
    ColliderEntry* a = nullptr; // the lower id
    ColliderEntry* b = nullptr;
    Ref<Collider> ca, cb;
    bool trigger = false;
    std::vector<RawContact> contacts; // oriented with a as Bullet's body 0
};

enum class ContactPhase { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    bool trigger;
    Ref<Collider> a, b;
    Ref<Rigidbody> bodyA, bodyB;
    std::vector<RawContact> contacts;
    Vector3 velocityA, velocityB;
};

class Dispatcher;
class DynamicsWorld;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // ---- components joining and leaving
    void Register(Collider* c);
    void Unregister(Collider* c);
    void Register(Rigidbody* r);
    void Unregister(Rigidbody* r);
    void Register(Joint* j);
    void Unregister(Joint* j);
    void MarkStructureDirty() { structureDirty_ = true; }
    // The body's compound children are placed again at the next sync.
    void MarkChildPoses(BodyEntry* b);

    static ColliderEntry* EntryOf(const Collider* c) { return c ? c->entry_ : nullptr; }
    static BodyEntry* EntryOf(const Rigidbody* r) { return r ? r->entry_ : nullptr; }

    // ---- keeping Bullet in line with the scene
    // Cheap when nothing moved since the last sync.
    void SyncIfNeeded();
    // `full` also re-reads every collider's and body's fields.
    void Sync(bool full);
    // Brings one body into the world now if it belongs there (a body switched on this frame).
    BodyEntry* Prepare(const Rigidbody* r);

    // ---- the step
    void Step();
    void DispatchContacts();
    void Reset();

    // ---- settings
    Vector3 gravity = Vector3(0, -9.81f, 0);
    bool queriesHitTriggers = true;
    uint32_t layerMasks[32];
    bool LayersCollide(int a, int b) const { return (layerMasks[a & 31] >> (b & 31)) & 1u; }
    void SetIgnore(ColliderEntry* a, ColliderEntry* b, bool ignore);
    bool Ignored(const ColliderEntry* a, const ColliderEntry* b) const;
    void ApplyGravity();

    // ---- lookups used by queries, contacts and vehicles
    static ColliderEntry* EntryOf(const btCollisionObject* obj, int childIndex);
    static ColliderEntry* EntryOf(const btCollisionObjectWrapper* wrap);
    static BodyEntry* BodyOf(const btCollisionObject* obj);
    // The pair may touch: layers, ignores, bodies (used by the dispatcher and the solver).
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool EntriesAllowed(const ColliderEntry* a, const ColliderEntry* b) const;
    // The world pose of a collider's shape.
    static btTransform ShapeWorldTransform(const ColliderEntry* e);
    static bool Live(const Collider* c);

    btDiscreteDynamicsWorld* world() const;
    float stepLength() const { return lastStep_; }

    // ---- vehicles (engine/physics/vehicle)
    void Register(VehicleEntry* v);
    void Unregister(VehicleEntry* v);
    void BumpBodies() { ++bodiesGeneration_; }

    // ---- shapes (PhysicsShapes.cpp)
    // The fields as they are now; `previous` (the last reading) spares the kind and the scale
    // when the transform has not changed since.
    static ShapeParams ReadParams(const Collider* c, const ShapeParams* previous = nullptr);
    bool BuildShape(ColliderEntry* e, const ShapeParams& p);

    // ---- bodies (PhysicsBodies.cpp)
    void RebuildBody(BodyEntry* b);
    void ApplyBodyFields(BodyEntry* b);
    void PlaceBody(BodyEntry* b);
    void RemoveBody(BodyEntry* b);
    void WriteBack();
    btTransform BodyFrame(const BodyEntry* b) const; // the transform's pose, unscaled

    // ---- joints (PhysicsJoints.cpp)
    void SyncJoint(JointEntry* j);
    void DropConstraint(JointEntry* j);

    // ---- contacts (PhysicsContacts.cpp)
    void GatherContacts();
    void ForgetPairsOf(uint64_t id);

    std::vector<std::unique_ptr<ColliderEntry>> colliders;
    std::vector<std::unique_ptr<BodyEntry>> bodies;
    std::vector<std::unique_ptr<JointEntry>> joints;
    std::vector<VehicleEntry*> vehicles;

private:
    PhysicsWorld();
    void Create();
    void Destroy();
    void Place(ColliderEntry* e, BodyEntry* body, bool trigger);
    void Unplace(ColliderEntry* e);
    BodyEntry* ResolveBody(ColliderEntry* e) const;
    void SyncCollider(ColliderEntry* e, bool full);
    void SyncBodyPose(BodyEntry* b, bool full);
    void SyncChildPoses(BodyEntry* b, bool full);
    void Watch(Transform* t, ColliderEntry* collider, BodyEntry* body);
    void Unwatch(Transform* t, ColliderEntry* collider, BodyEntry* body);
    static bool ChainValid(const ColliderEntry* e);
    void UpdateOwnPose(ColliderEntry* e);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::unordered_map<const GameObject*, BodyEntry*> bodyByObject_;
    // The colliders that were in the world after the last change of structure or activation
    // (rebuilt by the next one, so never holds a collider that has left since).
    std::vector<ColliderEntry*> liveColliders_;
    // The transforms physics follows, and what rides on each.
    struct Watched {
        std::vector<ColliderEntry*> colliders;
        BodyEntry* body = nullptr;
    };
    std::unordered_map<const Transform*, Watched> watch_;
    std::vector<Transform*> changedScratch_;
    std::vector<RefBase> flipped_; // objects switched on or off since the last scan
    std::vector<ColliderEntry*> visitScratch_;
    std::vector<BodyEntry*> posesDirty_;
    uint64_t bodiesGeneration_ = 1;        // bumped when a body joins, leaves or is switched on or off
    std::unordered_set<uint64_t> ignores_; // pairs of collider ids, packed
    uint64_t nextId_ = 1;
    uint64_t seenActivation_ = ~uint64_t(0);
    bool structureDirty_ = true;
    float lastStep_ = 0.02f;

    std::unordered_map<uint64_t, PairState> pairs_; // last step's touching pairs, by packed ids
    std::vector<ContactEvent> events_;

    friend class Dispatcher;
};

// ---- shared helpers
inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }
inline btTransform Pose(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }
// Sets a new contact point's friction and bounce from the two colliders' materials.
bool ContactAddedCallback(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                          const btCollisionObjectWrapper* w1, int, int);

// The collider's transform pose (position only for terrains), unscaled.
btTransform ColliderFrame(const ColliderEntry* e);

// Cleans the transform's cached matrix and returns its version, which the next change then bumps.
uint32_t CleanVersion(const Transform* t);

// Vehicles (engine/physics/vehicle/bullet): take the car's Bullet action out of the world (its
// chassis is leaving; it is rebuilt when the chassis is back), feed the inputs before a step, and
// read the wheels back after it.
void DropVehicle(VehicleEntry* v, btDiscreteDynamicsWorld* world);
void StepVehicle(VehicleEntry* v, PhysicsWorld& world, float dt);
void AfterVehicleStep(VehicleEntry* v);

// Trigger pairs (PhysicsTriggers.cpp): an object of a trigger collider, and the overlap test that
// stands in for contact generation on its pairs.
bool IsTriggerObject(const btCollisionObject* obj);
btCollisionAlgorithm* NewTriggerOverlap(btDispatcher* dispatcher);

inline uint64_t PairKey(uint64_t a, uint64_t b) { return a < b ? (a << 32) ^ b : (b << 32) ^ a; }

} // namespace physics_detail
