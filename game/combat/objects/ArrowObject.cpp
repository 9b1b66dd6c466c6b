// The arrow: flight, strike, pickup and return to the pool.
#include "game/combat/objects/ArrowObject.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/player/FPSPlayer.h"

void ArrowObject::Reflect(ClassBuilder<ArrowObject>& c) {
    c.Field("myRigidbody", &ArrowObject::myRigidbody);
    c.Field("myMeshRenderer", &ArrowObject::myMeshRenderer);
    c.Field("damage", &ArrowObject::damage);
    c.Field("damageAdd", &ArrowObject::damageAdd);
    c.Field("force", &ArrowObject::force);
    c.Field("falling", &ArrowObject::falling);
    c.Field("AmmoPickupComponent", &ArrowObject::AmmoPickupComponent);
    c.Field("waitDuration", &ArrowObject::waitDuration);
    c.Field("myBoxCol", &ArrowObject::myBoxCol);
    c.Field("scale", &ArrowObject::scale);
    c.Field("initialColSize", &ArrowObject::initialColSize);
    c.Field("hitCheckDist", &ArrowObject::hitCheckDist);
    c.Field("rayMask", &ArrowObject::rayMask);
    c.Op("InitializeProjectile", &ArrowObject::InitializeProjectile);
}

void ArrowObject::Start() {}

void ArrowObject::Update() {}

void ArrowObject::InitializeProjectile() {}
