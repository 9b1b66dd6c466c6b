// Impact effects and sounds by surface, bullet marks, tracers and the explosion.
#include "game/combat/effects/WeaponEffects.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/combat/Layers.h"
#include "game/combat/ai/EnemyTracerHit.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/effects/FadeOutDecals.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/PlayAudioAtPos.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

#include <cmath>
#include <string>

namespace {
constexpr int kParticleBuffer = 256;
} // namespace

void WeaponEffects::Reflect(ClassBuilder<WeaponEffects>& c) {
    c.Field("dirtImpact", &WeaponEffects::dirtImpact);
    c.Field("metalImpact", &WeaponEffects::metalImpact);
    c.Field("woodImpact", &WeaponEffects::woodImpact);
    c.Field("waterImpact", &WeaponEffects::waterImpact);
    c.Field("glassImpact", &WeaponEffects::glassImpact);
    c.Field("fleshImpact", &WeaponEffects::fleshImpact);
    c.Field("stoneImpact", &WeaponEffects::stoneImpact);
    c.Field("explosion", &WeaponEffects::explosion);
    c.Field("waterSplash", &WeaponEffects::waterSplash);
    c.Field("rippleEffect", &WeaponEffects::rippleEffect);
    c.Field("bubblesEffect", &WeaponEffects::bubblesEffect);
    c.Field("splashTrail", &WeaponEffects::splashTrail);
    c.Field("npcTracerParticles", &WeaponEffects::npcTracerParticles);
    c.Field("playerTracerParticles", &WeaponEffects::playerTracerParticles);
    c.Field("bubbleParticles", &WeaponEffects::bubbleParticles);
    c.Field("dirtMarksID", &WeaponEffects::dirtMarksID);
    c.Field("metalMarksID", &WeaponEffects::metalMarksID);
    c.Field("woodMarksID", &WeaponEffects::woodMarksID);
    c.Field("glassMarksID", &WeaponEffects::glassMarksID);
    c.Field("stoneMarksID", &WeaponEffects::stoneMarksID);
    c.Field("dirtMarksMeleeID", &WeaponEffects::dirtMarksMeleeID);
    c.Field("metalMarksMeleeID", &WeaponEffects::metalMarksMeleeID);
    c.Field("woodMarksMeleeID", &WeaponEffects::woodMarksMeleeID);
    c.Field("defaultImpactSounds", &WeaponEffects::defaultImpactSounds);
    c.Field("metalImpactSounds", &WeaponEffects::metalImpactSounds);
    c.Field("woodImpactSounds", &WeaponEffects::woodImpactSounds);
    c.Field("waterImpactSounds", &WeaponEffects::waterImpactSounds);
    c.Field("glassImpactSounds", &WeaponEffects::glassImpactSounds);
    c.Field("fleshImpactSounds", &WeaponEffects::fleshImpactSounds);
    c.Field("stoneImpactSounds", &WeaponEffects::stoneImpactSounds);
    c.Field("defaultImpactSoundsMelee", &WeaponEffects::defaultImpactSoundsMelee);
    c.Field("metalImpactSoundsMelee", &WeaponEffects::metalImpactSoundsMelee);
    c.Field("woodImpactSoundsMelee", &WeaponEffects::woodImpactSoundsMelee);
    c.Field("fleshImpactSoundsMelee", &WeaponEffects::fleshImpactSoundsMelee);
    c.Field("stoneImpactSoundsMelee", &WeaponEffects::stoneImpactSoundsMelee);
    c.Field("hitVolumeAmt", &WeaponEffects::hitVolumeAmt);
    c.Field("rotateParticle", &WeaponEffects::rotateParticle);
}

// Caches what the other methods use. The walker is reached through the main camera's CameraControl
// and its playerObj; if one link is missing it stays null, and BulletTracers then assumes first
// person and normal breathing.
void WeaponEffects::Start() {
    PlayerWeaponsComponent = GetComponentInChildren<PlayerWeapons>(true);
    if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    if (Camera* cam = Camera::main())
        if (auto* control = cam->GetComponent<CameraControl>(); control && control->playerObj)
            FPSWalkerComponent = control->playerObj->GetComponent<FPSRigidBodyWalker>();
    weaponObj = gameObject();
    activeParticles.resize(kParticleBuffer);
}

// A null system and a negative rate both give 0, so callers can pass the result straight to Emit.
// A rate of 12.4 gives 12, and 2.5 gives 2.
int WeaponEffects::EmitCount(const ParticleSystem* system) {
    if (!system) return 0;
    return std::max(0, Mathf::RoundToInt(system->emission.rateOverTime.constant));
}

// ---------------------------------------------------------------- impacts

bool WeaponEffects::ImpactEffects(Collider* hitcol, Vector3 hitPoint, bool NpcAttack, bool meleeAttack,
                                  Vector3 rayNormal) {
    // The weapon may have changed since Start, and the volume choice further down reads its fire
    // mode and projectile count.
    if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    if (!hitcol) return true;
    GameObject* hitObj = hitcol->gameObject();
    const std::string& tag = hitObj->tag;

    // The surfaces with their own effect: whether its particles turn to the hit normal, and the
    // bullet and melee sounds.
    struct Surface {
        const char* tag;
        Ref<GameObject> WeaponEffects::*effect;
        bool rotate;
        Clips WeaponEffects::*bullet;
        Clips WeaponEffects::*melee;
    };
    using W = WeaponEffects;
    // Pointers to members, not to the lists themselves, let this one static table serve every
    // instance; they are applied to `this` below. Dirt takes the default sounds, while glass and
    // water name one list twice because they have no separate melee sounds.
    static const Surface surfaces[] = {
        {"Dirt", &W::dirtImpact, true, &W::defaultImpactSounds, &W::defaultImpactSoundsMelee},
        {"Metal", &W::metalImpact, true, &W::metalImpactSounds, &W::metalImpactSoundsMelee},
        {"Wood", &W::woodImpact, true, &W::woodImpactSounds, &W::woodImpactSoundsMelee},
        {"Stone", &W::stoneImpact, true, &W::stoneImpactSounds, &W::stoneImpactSoundsMelee},
        {"Glass", &W::glassImpact, false, &W::glassImpactSounds, &W::glassImpactSounds},
        {"Water", &W::waterImpact, false, &W::waterImpactSounds, &W::waterImpactSounds},
        {"Flesh", &W::fleshImpact, false, &W::fleshImpactSounds, &W::fleshImpactSoundsMelee},
    };
    const Surface* surface = nullptr;
    for (const Surface& s : surfaces)
        if (tag == s.tag) surface = &s;
    Ref<GameObject> effect;
    const Clips* sounds;
    if (surface) {
        effect = this->*surface->effect;
        // EmitRotatedParticle reads this flag, so it has to be set before the children are emitted
        // below.
        rotateParticle = surface->rotate;
        sounds = &(this->*(meleeAttack ? surface->melee : surface->bullet));
    } else {
        // Anything else: a soldier's body part bleeds, the rest sparks.
        effect = hitObj->GetComponent<LocationDamage>() ? fleshImpact : metalImpact;
        rotateParticle = false;
        sounds = meleeAttack ? &defaultImpactSoundsMelee : &defaultImpactSounds;
    }

    // An empty list, or one whose first entry is unset, keeps the clip of the last impact.
    if (!sounds->empty() && sounds->front())
        hitSound = (*sounds)[static_cast<size_t>(Random::Range(0, static_cast<int>(sounds->size())))];

    impactObj = effect;
    if (effect) {
        // The effect object is one shared instance, moved to each new hit and not copied. It is
        // switched on first because a particle system on an inactive object does not emit. Only
        // systems on its direct children are used.
        effect->SetActive(true);
        effect->transform()->SetPosition(hitPoint);
        Transform* t = effect->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (auto* system = t->GetChild(i)->gameObject()->GetComponent<ParticleSystem>())
                EmitRotatedParticle(system, rayNormal);
    }

    // The first test wins, so a semi-automatic weapon with projectileCount 8 plays at 1. One that
    // is not semi-automatic plays at 0.2 with 8 projectiles and at 0.8 with a single one.
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (NpcAttack || !weapon || weapon->meleeActive || weapon->semiAuto)
        hitVolumeAmt = 1;
    else if (weapon->projectileCount > 1)
        hitVolumeAmt = 0.2f;
    else
        hitVolumeAmt = 0.8f;
    if (hitSound) PlayAudioAtPos::PlayClipAt(hitSound, hitPoint, hitVolumeAmt, 1, 1, 3, 500);
    return true;
}

// Emits the system's usual count and, when rotateParticle is set, sends the new particles along
// the direction at varied speeds. To do so it reads the live particles into activeParticles,
// changes the tail and writes them back.
void WeaponEffects::EmitRotatedParticle(ParticleSystem* partSysToRotate, Vector3 direction) {
    if (!partSysToRotate) return;
    partSys = partSysToRotate;
    numparticles = EmitCount(partSysToRotate);
    partSysToRotate->Emit(numparticles);
    if (!rotateParticle || numparticles <= 0) return;
    // A call made before Start would find the buffer empty, so it is grown before GetParticles
    // writes into it.
    if (activeParticles.size() < static_cast<size_t>(kParticleBuffer)) activeParticles.resize(kParticleBuffer);
    numParticlesAlive = partSysToRotate->GetParticles(activeParticles.data(), kParticleBuffer);
    // Local particles move in the system's own frame.
    Vector3 dir = direction;
    if (partSysToRotate->main.simulationSpace == ParticleSystemSimulationSpace::Local)
        dir = partSysToRotate->transform()->InverseTransformDirection(direction);
    const float startSpeed = partSysToRotate->main.startSpeed.constant;
    // New particles are taken to be at the end of the array, so older ones keep their velocity.
    // With 40 alive and 12 just emitted, entries 28 to 39 change; the bound of 0 covers fewer
    // particles alive than were asked for.
    for (int i = std::max(0, numParticlesAlive - numparticles); i < numParticlesAlive; ++i) {
        // About half the particles fly at 1.25 to 1.75 times the start speed, the rest at 0.1 to 1
        // times. A start speed of 4 therefore gives 5 to 7, or 0.4 to 4.
        if (Random::value() > 0.5f)
            randvel = startSpeed * (1 + Mathf::Clamp(Random::value(), 0.25f, 0.75f));
        else
            randvel = startSpeed * Mathf::Clamp(Random::value(), 0.1f, 1.0f);
        activeParticles[static_cast<size_t>(i)].velocity = dir * randvel;
    }
    partSysToRotate->SetParticles(activeParticles.data(), numParticlesAlive);
}

// ---------------------------------------------------------------- bullet marks

void WeaponEffects::BulletMarks(const RaycastHit& hit, bool meleeAttack) {
    // A mark is two objects: a pooled holder that is parented to the hit object and cancels its
    // scale, and the visible decal, which is detached while the holder is adjusted so that it is
    // not distorted.
    if (!hit.collider) return;
    GameObject* hitObj = hit.collider->gameObject();
    const std::string& tag = hitObj->tag;
    if (hitObj->layer == layers::kNoMarks || hitObj->layer == layers::kNpc) return;
    if (tag == "NoHitMark" || tag == "PickUp" || tag == "Flesh" || tag == "Usable" || tag == "Water") return;

    const std::vector<int>* marks;
    if (!meleeAttack) {
        if (tag == "Metal")
            marks = &metalMarksID;
        else if (tag == "Wood")
            marks = &woodMarksID;
        else if (tag == "Glass")
            marks = &glassMarksID;
        else if (tag == "Stone")
            marks = &stoneMarksID;
        else
            marks = &dirtMarksID;
    } else {
        // Glass shares its marks between bullets and melee. Stone has no melee list, so a melee
        // hit on it falls through to the dirt marks.
        if (tag == "Metal")
            marks = &metalMarksMeleeID;
        else if (tag == "Wood")
            marks = &woodMarksMeleeID;
        else if (tag == "Glass")
            marks = &glassMarksID;
        else
            marks = &dirtMarksMeleeID;
    }
    OrvObjectPool* pool = OrvObjectPool::instance.get();
    if (marks->empty() || !pool) return;
    markObjID = (*marks)[static_cast<size_t>(Random::Range(0, static_cast<int>(marks->size())))];

    // The small offset along the normal keeps the decal out of the surface's own plane, where the
    // two would flicker.
    GameObject* holder = pool->SpawnPooledObj(markObjID, hit.point + hit.normal * 0.025f, Quaternion::identity());
    if (!holder) return;
    Transform* holderT = holder->transform();
    FadeOutDecals* fade = holder->GetComponentInChildren<FadeOutDecals>(true);
    // The decal is the object with FadeOutDecals, or else the holder's first child. If that is the
    // holder itself, or there is no child, `visible` ends up null and only the holder is placed.
    Transform* visible = fade ? fade->transform() : (holderT->childCount() > 0 ? holderT->GetChild(0) : nullptr);
    Vector3 visibleScale = Vector3::one();
    if (visible && visible != holderT) {
        if (fade) fade->InitializeDecal();
        visible->SetParent(nullptr, true);
        // Turns the decal's up axis onto the normal, which leaves x and z in the surface plane;
        // the size and spin changes at the end rely on this.
        visible->SetRotation(Quaternion::FromToRotation(Vector3::up(), hit.normal));
        visibleScale = visible->localScale();
    } else {
        visible = nullptr;
    }

    // The holder follows the hit object without taking on its scale.
    Transform* hitT = hit.collider->transform();
    auto isOne = [](const Vector3& s) { return (s - Vector3::one()).sqrMagnitude() < 1e-10f; };
    auto inverse = [](const Vector3& s) {
        // A near-zero axis gives 1 to avoid dividing by zero. A hit object scaled (2, 1, 4) gives
        // (0.5, 1, 0.25), and the product is (1, 1, 1).
        auto inv = [](float v) { return std::fabs(v) > 1e-6f ? 1 / v : 1.0f; };
        return Vector3(inv(s.x), inv(s.y), inv(s.z));
    };
    holderT->SetParent(hitT, true);
    holderT->SetLocalScale(Vector3::one());
    // Sharing the hit object's rotation lines the holder's axes up with the scale being cancelled;
    // at an angle the per-axis inverse would not undo it.
    holderT->SetRotation(hitT->rotation());
    const Vector3 hitScale = hitT->localScale();
    if (!isOne(hitScale))
        holderT->SetLocalScale(inverse(hitScale));
    else if (hitT->parent() && !isOne(hitT->parent()->localScale()))
        holderT->SetLocalScale(inverse(hitT->parent()->localScale()));

    if (!visible) return;
    visible->SetParent(holderT, true);
    // Reparenting with the world pose kept recalculates the local scale, so the saved one is put
    // back.
    visible->SetLocalScale(visibleScale);
    if (!meleeAttack) {
        const float r = Random::Range(-0.25f, 0.25f);
        // The same r goes to x and z, so a square mark stays square: scale 1 with r = 0.2 gives
        // (1.2, 1, 1.2).
        visible->SetLocalScale(Vector3(visibleScale.x + r, visibleScale.y, visibleScale.z + r));
        visible->RotateAround(hit.point, hit.normal, static_cast<float>(Random::Range(-50, 50)));
    } else {
        visible->RotateAround(hit.point, hit.normal, static_cast<float>(Random::Range(-70, 70)));
    }
}

// ---------------------------------------------------------------- tracers and the explosion

void WeaponEffects::BulletTracers(Vector3 direction, Vector3 position, float tracerDist, float tracerDistSwim,
                                  bool isPlayer, Transform* DummyTransform) {
    // Shows either a tracer or, while the walker is holding its breath, bubbles. The walker is the
    // player's, so its state decides this for soldiers' shots as well.
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool thirdPerson = walker && walker->MouseLookComponent && walker->MouseLookComponent->thirdPerson;
    tracerParticles = !isPlayer || thirdPerson ? npcTracerParticles : playerTracerParticles;
    ParticleSystem* emitter = tracerParticles.get();
    if (emitter && DummyTransform)
        if (auto* tracerHit = emitter->GetComponent<EnemyTracerHit>()) tracerHit->myTransform = DummyTransform;

    if (!walker || !walker->holdingBreath) {
        if (!emitter) return;
        emitter->transform()->SetPosition(position + direction * tracerDist);
        const int n = EmitCount(emitter);
        emitter->Emit(n);
        if (activeParticles.size() < static_cast<size_t>(kParticleBuffer)) activeParticles.resize(kParticleBuffer);
        numParticlesAlive = emitter->GetParticles(activeParticles.data(), kParticleBuffer);
        if (numParticlesAlive > 0) {
            Vector3 dir = direction;
            if (emitter->main.simulationSpace == ParticleSystemSimulationSpace::Local)
                dir = emitter->transform()->InverseTransformDirection(direction);
            // Only the newest particle, taken to be the last in the array, is aimed; the others
            // keep their velocity. The length of `direction` scales the speed, so a unit vector
            // gives exactly the start speed.
            activeParticles[static_cast<size_t>(numParticlesAlive - 1)].velocity = dir *
                                                                                   emitter->main.startSpeed.constant;
            emitter->SetParticles(activeParticles.data(), numParticlesAlive);
        }
    } else if (bubbleParticles) {
        // Bubbles start behind the position, whereas a tracer starts ahead of it. With direction
        // (0, 0, 1) and both distances 2, z shifts by -2 here and by +2 there.
        bubbleParticles->transform()->SetPosition(position - direction * tracerDistSwim);
        bubbleParticles->transform()->SetRotation(Quaternion::FromToRotation(Vector3::forward(), direction));
        bubbleParticles->Emit(EmitCount(bubbleParticles.get()));
    }
}

void WeaponEffects::ExplosionEffect(Vector3 position) {
    // Reuses the one explosion object, so a second call moves it. Its child systems emit directly,
    // without EmitRotatedParticle, so rotateParticle has no effect here.
    explosionObj = explosion;
    if (!explosionObj) return;
    explosionObj->SetActive(true);
    explosionObj->transform()->SetPosition(position);
    Transform* t = explosionObj->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* system = t->GetChild(i)->gameObject()->GetComponent<ParticleSystem>())
            system->Emit(EmitCount(system));
}
