// Placeholder answers for the scene queries until the physics world is in: nothing is hit.
#include "engine/physics/Physics.h"

namespace {
// Answers scene queries as if the world were empty: the yes-or-no queries return false and the
// list queries return an empty vector, whatever the arguments. Gravity and the trigger setting are
// the only state, kept in two file-local variables that the setters overwrite and the getters
// return. Requests to ignore layers or collider pairs are not stored, so asking about them gives
// false.
Vector3 gGravity(0, -9.81f, 0);
// Reads as true until setQueriesHitTriggers changes it.
bool gHitTriggers = true;
}

// The hit argument stays as the caller passed it, so its fields mean something only after a true
// result.
bool Physics::Raycast(const Vector3&, const Vector3&, RaycastHit&, float, int, QueryTriggerInteraction) { return false; }
bool Physics::Raycast(const Vector3&, const Vector3&, float, int, QueryTriggerInteraction) { return false; }
bool Physics::Raycast(const Ray&, RaycastHit&, float, int, QueryTriggerInteraction) { return false; }
std::vector<RaycastHit> Physics::RaycastAll(const Vector3&, const Vector3&, float, int, QueryTriggerInteraction) { return {}; }
std::vector<RaycastHit> Physics::RaycastAll(const Ray&, float, int, QueryTriggerInteraction) { return {}; }
bool Physics::Linecast(const Vector3&, const Vector3&, RaycastHit&, int, QueryTriggerInteraction) { return false; }
bool Physics::Linecast(const Vector3&, const Vector3&, int, QueryTriggerInteraction) { return false; }
bool Physics::SphereCast(const Vector3&, float, const Vector3&, RaycastHit&, float, int, QueryTriggerInteraction) { return false; }
bool Physics::SphereCast(const Ray&, float, RaycastHit&, float, int, QueryTriggerInteraction) { return false; }
bool Physics::CapsuleCast(const Vector3&, const Vector3&, float, const Vector3&, RaycastHit&, float, int, QueryTriggerInteraction) { return false; }
std::vector<Collider*> Physics::OverlapSphere(const Vector3&, float, int, QueryTriggerInteraction) { return {}; }
bool Physics::CheckCapsule(const Vector3&, const Vector3&, float, int, QueryTriggerInteraction) { return false; }
Vector3 Physics::gravity() { return gGravity; }
void Physics::setGravity(const Vector3& g) { gGravity = g; }
bool Physics::queriesHitTriggers() { return gHitTriggers; }
void Physics::setQueriesHitTriggers(bool hit) { gHitTriggers = hit; }
void Physics::IgnoreLayerCollision(int, int, bool) {}
bool Physics::GetIgnoreLayerCollision(int, int) { return false; }
void Physics::IgnoreCollision(Collider*, Collider*, bool) {}
bool Physics::GetIgnoreCollision(Collider*, Collider*) { return false; }
