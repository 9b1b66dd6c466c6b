// The shared explosive: trigger, delayed blast with falloff and line of sight, clean-up.
#include "game/combat/objects/ExplosiveObject.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Layers.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/objects/PropHits.h"
#include "game/combat/player/FPSPlayer.h"

namespace {
// A blast never takes the player below this.
constexpr float kPlayerBlastFloor = 10;
} // namespace

void ExplosiveObject::Reflect(ClassBuilder<ExplosiveObject>& c) {
    c.Field("IsRocket", &ExplosiveObject::IsRocket);
    c.Field("WeaponEffectsComponent", &ExplosiveObject::WeaponEffectsComponent);
    c.Field("hitPoints", &ExplosiveObject::hitPoints);
    c.Field("explosionDamage", &ExplosiveObject::explosionDamage);
    c.Field("damageDelay", &ExplosiveObject::damageDelay);
    c.Field("blastForce", &ExplosiveObject::blastForce);
    c.Field("radius", &ExplosiveObject::radius);
    c.Field("blastMask", &ExplosiveObject::blastMask);
    c.Field("obstructionMask", &ExplosiveObject::obstructionMask);
    c.Field("objectPoolIndex", &ExplosiveObject::objectPoolIndex);
    c.Field("aSource", &ExplosiveObject::aSource);
    c.Op("ApplyDamage", &ExplosiveObject::ApplyDamage);
    c.Op("ResetExplosiveObject", &ExplosiveObject::ResetExplosiveObject);
}

void ExplosiveObject::Start() {
    if (!WeaponEffectsComponent) WeaponEffectsComponent = prophits::PlayerEffects();
    myTransform = transform();
    if (!aSource) aSource = GetComponent<AudioSource>();
    initialHitPoints = hitPoints;
}

void ExplosiveObject::OnEnable() {
    // Taken back by the pool before its clean-up ran (the pool hands copies out in turn): ready it
    // for this throw all the same, or it would never go off again.
    if (objectPoolIndex != 0 && detonated) ResetExplosiveObject();
}

void ExplosiveObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (detonated || hitPoints > 0) return;
    detonated = true;
    StartCoroutine(DetonationRoutine(), "DetonationRoutine");
}

void ExplosiveObject::ResetExplosiveObject() {
    StopCoroutine("DetonationRoutine");
    StopCoroutine("CheckSound");
    detonated = false;
    audioPlayed = false;
    hitPoints = initialHitPoints;
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->enabled = true;
    // A pooled explosive keeps its body and collider through the blast; bring them back.
    for (Collider* col : GetComponents<Collider>()) col->setEnabled(true);
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        body->isKinematic = bodyWasKinematic_;
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
    }
    if (Transform* t = transform(); t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(true);
}

Routine ExplosiveObject::DetonationRoutine() {
    co_await WaitForSeconds(damageDelay);
    Transform* self = transform();
    if (auto* mesh = GetComponent<MeshRenderer>()) mesh->enabled = false;
    if (IsRocket && self->childCount() > 0) self->GetChild(0)->gameObject()->SetActive(false);
    prophits::PlayVaried(aSource, 0.75f);
    // The player's effects are linked for the fireball; a blast without one would only be heard.
    if (WeaponEffects* effects = WeaponEffectsComponent) effects->ExplosionEffect(self->position());
    if (Camera* cam = Camera::main())
        if (auto* shake = cam->GetComponent<Kesh_CameraShake>()) shake->enabled = true;
    if (Rigidbody* body = GetComponent<Rigidbody>()) {
        if (objectPoolIndex != 0) {
            // Pooled: the copy is thrown again, so its body is parked rather than destroyed.
            bodyWasKinematic_ = body->isKinematic;
            body->setVelocity(Vector3::zero());
            body->isKinematic = true;
        } else {
            Object::DestroyImmediate(body);
        }
    }
    for (Collider* col : GetComponents<Collider>()) col->setEnabled(false);
    if (self->childCount() > 0) self->GetChild(0)->gameObject()->SetActive(false);
    audioPlayed = true;

    Blast();
    StartCoroutine(CheckSound(), "CheckSound");
}

void ExplosiveObject::Blast() {
    const Vector3 origin = transform()->position();
    for (const Ref<Collider>& victim : prophits::Victims(origin, radius, blastMask)) {
        // An earlier victim's chain reaction may have taken this one away.
        if (!victim || !victim->enabled() || victim->transform() == transform()) continue;
        GameObject* obj = victim->gameObject();
        const Vector3 toVictim = victim->transform()->position() - origin;
        const float distance = toVictim.magnitude();
        const Vector3 direction = distance < 0.00001f ? Vector3::zero() : toVictim / distance;
        // A ray can't see a collider it starts inside: a blast inside its victim is in plain sight.
        bool inSight = victim->bounds().Contains(origin);
        if (!inSight) {
            RaycastHit seen;
            inSight = Physics::Raycast(origin, direction, seen, 2 * radius, Physics::AllLayers,
                                       QueryTriggerInteraction::Ignore) &&
                      seen.collider == victim.get();
        }
        if (!inSight) continue;
        hitCollider = victim.get();
        hitRigidbody = obj->GetComponent<Rigidbody>();
        explosionDamageAmt = explosionDamage * Mathf::Clamp01(1 - distance / radius);
        if (explosionDamageAmt < 1) continue;
        switch (obj->layer) {
        case layers::kDefault:
            prophits::DamageFirst(obj, explosionDamageAmt,
                                  {prophits::Prop::Breakable, prophits::Prop::Apple, prophits::Prop::Explosive,
                                   prophits::Prop::Mine});
            break;
        case layers::kPlayer:
            explosionDamageAmt /= 5;
            // Only the body itself: the lean collider beside it must not make it a second hit.
            if (FPSPlayer* player = obj->GetComponent<FPSPlayer>();
                player && player->hitPoints - explosionDamageAmt >= kPlayerBlastFloor)
                player->ApplyDamage(explosionDamageAmt, nullptr, false);
            break;
        case layers::kNpc:
            if (auto* body = obj->GetComponent<CharacterDamage>())
                body->ApplyDamage(explosionDamageAmt, Vector3::zero(), origin, transform(), false, true, nullptr, 0);
            if (auto* part = obj->GetComponent<LocationDamage>())
                part->ApplyDamage(explosionDamageAmt, Vector3::zero(), origin, transform(), false, true);
            break;
        default:
            break;
        }
        if (Rigidbody* body = hitRigidbody)
            body->AddExplosionForce(blastForce * body->mass, origin, radius, 3, ForceMode::Impulse);
    }
    hitCollider = nullptr;
    hitRigidbody = nullptr;
}

Routine ExplosiveObject::CheckSound() {
    co_await prophits::SoundOver(aSource, 0.2f, &audioPlayed);
    if (objectPoolIndex != 0) {
        ResetExplosiveObject();
        if (OrvObjectPool* pool = OrvObjectPool::instance) pool->RecyclePooledObj(objectPoolIndex, gameObject());
        co_return;
    }
    prophits::ClearStuck(gameObject());
    Object::Destroy(gameObject(), 10);
}
