// The land mine: settles on the ground, waits for a step or a shot, then blasts at full damage.
#include "game/combat/objects/MineExplosion.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Layers.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/objects/PropHits.h"
#include "game/combat/player/FPSPlayer.h"

#include <algorithm>

namespace {

// Runs a land mine made of two objects that share this class: the mine itself and a child trigger
// sphere with isRadiusCollider set. A step into the sphere reaches the parent through
// OnTriggerEnter, a shot reaches the mine through ApplyDamage; both set detonated before starting
// Detonate, so neither can start it a second time. Detonate shows the explosion, calls Blast for
// the damage and hands over to CheckSound, which removes the mine. The sphere's size, read in
// Start, also sets the reach of the blast.
float LargestScale(const Transform* t) {
    const Vector3 s = t->lossyScale();
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
} // namespace

void MineExplosion::Reflect(ClassBuilder<MineExplosion>& c) {
    c.Field("WeaponEffectsComponent", &MineExplosion::WeaponEffectsComponent);
    c.Field("explosionDamage", &MineExplosion::explosionDamage);
    c.Field("damageDelay", &MineExplosion::damageDelay);
    c.Field("blastForce", &MineExplosion::blastForce);
    c.Field("explosionFX", &MineExplosion::explosionFX);
    c.Field("beepFx", &MineExplosion::beepFx);
    c.Field("isRadiusCollider", &MineExplosion::isRadiusCollider);
    c.Field("blastMask", &MineExplosion::blastMask);
    c.Field("initPosMask", &MineExplosion::initPosMask);
    c.Field("randomSpawnChance", &MineExplosion::randomSpawnChance);
    c.Op("ApplyDamage", &MineExplosion::ApplyDamage);
    // OnTriggerEnter and ApplyDamage start the coroutine with this same string, so the name has to
    // change in all three places together.
    c.Op("Detonate", &MineExplosion::Detonate);
}

SphereCollider* MineExplosion::TriggerSphere() const {
    for (SphereCollider* s : GetComponentsInChildren<SphereCollider>(true))
        if (s->isTrigger() && s->gameObject() != gameObject()) return s;
    return nullptr;
}

void MineExplosion::Start() {
    if (!WeaponEffectsComponent) WeaponEffectsComponent = prophits::PlayerEffects();
    myTransform = transform();
    if (isRadiusCollider) return;
    // A sphere of radius 2 under a world scale of (1, 3, 1) gives 6, and Blast then searches out
    // to 9. Without a sphere, radius keeps the value it had.
    if (SphereCollider* sphere = TriggerSphere()) radius = sphere->radius * LargestScale(sphere->transform());
    Transform* self = transform();
    if (Physics::Raycast(self->position(), -self->up(), hitInit, 2, initPosMask, QueryTriggerInteraction::Ignore)) {
        self->SetRotation(Quaternion::FromToRotation(self->up(), hitInit.normal) * self->rotation());
        self->SetPosition(hitInit.point);
        inPosition = true;
    }
    // A chance of 0.3 keeps the mine on a draw of 0.2 and removes it on 0.5.
    if (Random::value() > randomSpawnChance) Object::Destroy(gameObject());
}

void MineExplosion::OnTriggerEnter(Collider* other) {
    if (!isRadiusCollider || !other) return;
    const int layer = other->gameObject()->layer;
    if (layer != layers::kPlayer && layer != layers::kNpc && !other->attachedRigidbody()) return;
    Transform* parent = transform()->parent();
    MineExplosion* mine = parent ? parent->GetComponent<MineExplosion>() : nullptr;
    if (!mine || mine->detonated) return;
    // Has to be set before the coroutine starts, which reads it to choose between its two timings.
    mine->triggered = true;
    mine->detonated = true;
    if (auto* sphere = GetComponent<SphereCollider>()) sphere->setEnabled(false);
    enabled = false;
    mine->StartCoroutine("Detonate");
}

void MineExplosion::ApplyDamage(float) {
    // A neighbouring mine set off by this one can send damage back; detonated is true by then, so
    // the exchange ends here.
    if (isRadiusCollider || detonated) return;
    detonated = true;
    if (SphereCollider* sphere = TriggerSphere()) {
        sphere->setEnabled(false);
        if (auto* trigger = sphere->GetComponent<MineExplosion>()) trigger->enabled = false;
    }
    StartCoroutine("Detonate");
}

Routine MineExplosion::Detonate() {
    AudioSource* source = GetComponent<AudioSource>();
    // With damageDelay 0.2, a step beeps at 0 and brings both explosion and damage at 0.2; a shot
    // shows the explosion at 0 and does its damage at 0.2.
    if (triggered) {
        if (source && beepFx) source->PlayOneShot(beepFx);
        co_await WaitForSeconds(damageDelay);
    }
    explodePos = transform()->position();
    if (WeaponEffects* effects = WeaponEffectsComponent) effects->ExplosionEffect(explodePos);
    prophits::HideModel(gameObject());
    if (source && explosionFX) {
        source->clip = explosionFX;
        source->pitch = Random::Range(0.75f, 1.0f) * Time::timeScale();
        source->Play();
    }
    audioPlayed = true;
    if (!triggered) co_await WaitForSeconds(damageDelay);
    Blast();
    // Stepped on or shot, a spent mine goes once its sound is over.
    StartCoroutine(CheckSound(), "CheckSound");
}

// Distance doesn't lessen the damage: a victim found within 1.5 times radius that passes the line
// test is dealt the full explosionDamage.
void MineExplosion::Blast() {
    const Vector3 origin = transform()->position();
    std::vector<Collider*> own = GetComponents<Collider>();
    auto isOwn = [&own](const Collider* c) { return std::find(own.begin(), own.end(), c) != own.end(); };
    for (const Ref<Collider>& victim : prophits::Victims(origin, 1.5f * radius, blastMask)) {
        if (!victim || !victim->enabled() || victim->transform()->IsChildOf(transform())) continue;
        GameObject* obj = victim->gameObject();
        // From the victim back to the mine: the first thing met must be the mine itself.
        if (!Physics::Linecast(victim->transform()->position(), origin, hit, blastMask,
                               QueryTriggerInteraction::Ignore) ||
            !isOwn(hit.collider))
            continue;
        switch (obj->layer) {
        case layers::kNpc:
            if (auto* body = obj->GetComponent<CharacterDamage>())
                body->ApplyDamage(explosionDamage, Vector3::zero(), origin, nullptr, false, true, nullptr, 0);
            if (auto* part = obj->GetComponent<LocationDamage>())
                part->ApplyDamage(explosionDamage, Vector3::zero(), origin, nullptr, false, true);
            break;
        case layers::kPlayer:
            if (FPSPlayer* player = obj->GetComponent<FPSPlayer>())
                player->ApplyDamage(explosionDamage, nullptr, false);
            break;
        case layers::kDefault:
            prophits::DamageFirst(obj, explosionDamage,
                                  {prophits::Prop::Breakable, prophits::Prop::Explosive, prophits::Prop::Mine,
                                   prophits::Prop::Apple});
            break;
        default:
            break;
        }
        if (!victim) continue;
        // Scaling by mass cancels the division by mass in an impulse: at blastForce 10, bodies of
        // mass 2 and 5 get 20 and 50, and so the same change of speed.
        if (Rigidbody* body = victim->gameObject()->GetComponent<Rigidbody>())
            body->AddExplosionForce(blastForce * body->mass, origin, radius, 3, ForceMode::Impulse);
    }
    // Switched off only after the loop: the line test must end on one of the mine's own colliders,
    // and without the box it could miss the mine.
    if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(false);
}

Routine MineExplosion::CheckSound() {
    co_await prophits::SoundOver(GetComponent<AudioSource>(), 0.5f, &audioPlayed);
    // Comes before Destroy, which takes everything still parented to the mine along with it.
    prophits::ClearStuck(gameObject());
    Object::Destroy(gameObject());
}
