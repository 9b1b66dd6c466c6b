// The arrow: flight, strike, pickup and return to the pool.
#include "game/combat/objects/ArrowObject.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Layers.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/objects/PropHits.h"
#include "game/combat/player/FPSPlayer.h"


// Carries one arrow through repeated shots from a pool. InitializeProjectile clears the state of
// the last shot; while hit is false, Update probes ahead with a ray and hands what it meets to
// Strike. Strike freezes the body, deals damage by layer and sets hit, which moves Update to its
// second half: waiting out waitDuration, then recycling. If the struck collider goes away in the
// meantime, Release lets the arrow drop. A reused arrow needs InitializeProjectile before it can
// strike again.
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

void ArrowObject::Start() {
    if (!FPSPlayerComponent) FPSPlayerComponent = FPSPlayer::instance;
}

// Undoes what Strike and Release leave behind: pickup on, collider widened, body kinematic, tag
// Usable. Clearing hit matters most, because no other method here does it and Update would go on
// treating the arrow as stuck.
void ArrowObject::InitializeProjectile() {
    hit = false;
    falling = false;
    if (Behaviour* pickup = AmmoPickupComponent) pickup->enabled = false;
    myRigidbody = GetComponent<Rigidbody>();
    myBoxCol = GetComponent<BoxCollider>();
    if (!myMeshRenderer) myMeshRenderer = GetComponentInChildren<MeshRenderer>(true);
    if (MeshRenderer* r = myMeshRenderer) r->enabled = false;
    if (BoxCollider* box = myBoxCol) {
        box->size = initialColSize;
        box->setIsTrigger(true);
    }
    startTime = Time::time();
    if (Rigidbody* body = myRigidbody) {
        body->isKinematic = false;
        body->interpolation = RigidbodyInterpolation::Interpolate;
    }
    gameObject()->tag = "Untagged";
    BackUnderPool();
}

void ArrowObject::BackUnderPool() {
    if (OrvObjectPool* pool = OrvObjectPool::instance) {
        // The move out of the holder comes before the holder is destroyed, since destroying a
        // parent takes its children along. SetParent keeps the world pose, so the local scale is
        // set again afterwards.
        transform()->SetParent(pool->transform(), true);
        transform()->SetLocalScale(scale);
    }
    if (GameObject* holder = emptyObject) Object::Destroy(holder);
    emptyObject = nullptr;
}

// Leaves hit and hitTime as they are: the arrow no longer probes for targets, and the wait counted
// from the strike goes on. With a waitDuration of 30, an arrow released after 20 seconds has 10
// left.
void ArrowObject::Release() {
    if (Rigidbody* body = myRigidbody) {
        body->isKinematic = false;
        body->interpolation = RigidbodyInterpolation::Interpolate;
    }
    if (BoxCollider* box = myBoxCol) box->setIsTrigger(false);
    gameObject()->tag = "Usable";
    falling = true;
}

void ArrowObject::Update() {
    const float now = Time::time();
    if (now > startTime + visibleDelay)
        if (MeshRenderer* r = myMeshRenderer; r && !r->enabled) r->enabled = true;

    if (!hit) {
        // A harder pull looks further ahead: with hitCheckDist 0.4 the ray is 0.4 long at no pull,
        // 1.0 at half pull and 1.6 at full pull.
        const float reach = hitCheckDist + hitCheckDist * 3 * velFactor;
        Transform* self = transform();
        if (Physics::Raycast(self->position(), self->forward(), arrowRayHit, reach, rayMask,
                             QueryTriggerInteraction::Ignore))
            Strike(arrowRayHit);
        if (!hit && !falling)
            if (Rigidbody* body = myRigidbody) {
                const Vector3 v = body->velocity();
                // A velocity near zero gives no direction to face, so the last rotation is kept.
                if (v.magnitude() > 0.01f) self->SetRotation(Quaternion::LookRotation(v));
            }
        return;
    }

    if (now > hitTime + waitDuration) {
        BackUnderPool();
        if (OrvObjectPool* pool = OrvObjectPool::instance) pool->RecyclePooledObj(objectPoolIndex, gameObject());
        return;
    }
    // What it stuck in went away (a body removed, a crate broken): it drops.
    if (!falling) {
        Collider* struck = hitCol;
        if (!struck || !struck->enabled() || !struck->gameObject()->activeInHierarchy()) Release();
    }
}

void ArrowObject::Strike(const RaycastHit& strike) {
    Collider* col = strike.collider;
    if (!col || hit) return;
    GameObject* obj = col->gameObject();
    FPSPlayer* player = FPSPlayerComponent;
    // Returning before hit is set lets the flight go on past the player's own object and other
    // arrows; the probe runs again next frame.
    if ((player && obj == player->gameObject()) || obj->GetComponentInParent<ArrowObject>()) return;

    hitCol = col;
    if (Rigidbody* body = myRigidbody) {
        body->isKinematic = true;
        body->interpolation = RigidbodyInterpolation::None;
    }
    gameObject()->tag = "Usable";
    // Wider but no longer than in flight: 0.05 x 0.05 x 0.6 becomes 0.1 x 0.1 x 0.6.
    if (BoxCollider* box = myBoxCol) box->size = Vector3(initialColSize.x * 2, initialColSize.y * 2, initialColSize.z);
    if (Behaviour* pickup = AmmoPickupComponent) pickup->enabled = true;
    Transform* self = transform();
    self->SetPosition(strike.point);

    Transform* struckT = col->transform();
    Rigidbody* struckBody = obj->GetComponent<Rigidbody>();
    // A struck part without a body of its own falls back to its direct parent; no higher ancestor
    // is searched.
    if (!struckBody && struckT->parent()) struckBody = struckT->parent()->GetComponent<Rigidbody>();
    if (struckBody) {
        struckBody->AddForce(self->forward() * force, ForceMode::Impulse);
        // Follow the moving body through a holder of our own, so its scale never stretches us.
        GameObject* holder = GameObject::Create("ArrowHolder");
        holder->transform()->SetPositionAndRotation(strike.point, struckT->rotation());
        holder->transform()->SetParent(struckT, true);
        self->SetParent(holder->transform(), true);
        emptyObject = holder;
        // The extra second lets BackUnderPool take the arrow out first; at equal times the holder
        // could go with the arrow still under it.
        Object::Destroy(holder, waitDuration + 1);
    }

    // With damage 50 and damageAdd 20, a half pull makes damageAddAmt 10 and the strike deals 60.
    const float amount = damage + damageAddAmt;
    Camera* cam = Camera::main();
    const Vector3 shooterPos = cam ? cam->transform()->position() : self->position();
    auto mark = [player] {
        if (player) player->UpdateHitTime();
    };
    switch (obj->layer) {
    case layers::kNpc: {
        if (auto* body = obj->GetComponent<CharacterDamage>()) {
            AI* ai = body->AIComponent ? body->AIComponent.get() : obj->GetComponent<AI>();
            if (ai && ai->enabled) {
                body->ApplyDamage(amount, self->forward(), shooterPos, self, true, false, nullptr, 0);
                mark();
            }
        }
        if (auto* part = obj->GetComponent<LocationDamage>(); part && part->AIComponent && part->AIComponent->enabled) {
            part->ApplyDamage(amount, self->forward(), shooterPos, self, true, false);
            mark();
        }
        // Stuck just under the skin, not deep in the limb.
        const Vector3 centre = col->bounds().center;
        const Vector3 out = strike.point - centre;
        const float length = out.magnitude();
        // The 0.15 is measured from the centre of the bounds, not from the surface: a strike 0.4
        // from the centre ends up 0.15 from it, on the same line. A strike at the centre itself
        // has no direction and is left alone, which also avoids a division by zero.
        if (length > 1e-5f) self->SetPosition(centre + out / length * 0.15f);
        break;
    }
    case layers::kBreakable:
        if (auto* breakable = obj->GetComponent<BreakableObject>()) {
            breakable->ApplyDamage(amount);
            mark();
        }
        break;
    case layers::kDefault:
        if (prophits::DamageFirst(obj, amount,
                                  {prophits::Prop::Apple, prophits::Prop::Breakable, prophits::Prop::Explosive,
                                   prophits::Prop::Mine}))
            mark();
        break;
    default:
        break;
    }

    WeaponEffects* effects = player ? player->WeaponEffectsComponent.get() : nullptr;
    if (!effects) effects = prophits::PlayerEffects();
    // hitCol is tested again because the damage above may have destroyed the collider.
    if (effects && hitCol) effects->ImpactEffects(hitCol, strike.point, false, true, strike.normal);
    hitTime = Time::time();
    hit = true;
}
