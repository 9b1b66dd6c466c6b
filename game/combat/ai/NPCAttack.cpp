// An NPC soldier's gun: bursts, aim, the shot's ray and what it hits, the flash and the sound.
#include "game/combat/ai/NPCAttack.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/Layers.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/objects/AppleFall.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/objects/MineExplosion.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"

namespace {
// Up to this distance AimPoint returns the last seen position itself, with no spread.
constexpr float kExactAimDistance = 2.5f;
// At a fire rate of 0.3 s the flash stays lit for about 0.1 s.
constexpr float kFlashShare = 0.33f; // of the fire rate
} // namespace

void NPCAttack::Reflect(ClassBuilder<NPCAttack>& c) {
    c.Field("AIComponent", &NPCAttack::AIComponent);
    c.Field("WeaponEffectsComponent", &NPCAttack::WeaponEffectsComponent);
    c.Field("playerObj", &NPCAttack::playerObj);
    c.Field("myTransform", &NPCAttack::myTransform);
    c.Field("targetPos", &NPCAttack::targetPos);
    c.Field("range", &NPCAttack::range);
    c.Field("inaccuracy", &NPCAttack::inaccuracy);
    c.Field("fireRate", &NPCAttack::fireRate);
    c.Field("burstShots", &NPCAttack::burstShots);
    c.Field("randomShots", &NPCAttack::randomShots);
    c.Field("force", &NPCAttack::force);
    c.Field("damage", &NPCAttack::damage);
    c.Field("isMeleeAttack", &NPCAttack::isMeleeAttack);
    c.Field("damageAmt", &NPCAttack::damageAmt);
    c.Field("doneShooting", &NPCAttack::doneShooting);
    c.Field("shotsFired", &NPCAttack::shotsFired);
    c.Field("randBurstState", &NPCAttack::randBurstState);
    c.Field("randShotsAmt", &NPCAttack::randShotsAmt);
    c.Field("shooting", &NPCAttack::shooting);
    c.Field("reloading", &NPCAttack::reloading);
    c.Field("mFlashState", &NPCAttack::mFlashState);
    c.Field("rayOrigin", &NPCAttack::rayOrigin);
    c.Field("targetDir", &NPCAttack::targetDir);
    c.Field("hitObject", &NPCAttack::hitObject);
    c.Field("muzzleFlash", &NPCAttack::muzzleFlash);
    c.Field("muzzleFlashTransform", &NPCAttack::muzzleFlashTransform);
    c.Field("firesnd", &NPCAttack::firesnd);
    c.Field("fireFxRandPitch", &NPCAttack::fireFxRandPitch);
    c.Field("aSource", &NPCAttack::aSource);
    c.Field("shootStartTime", &NPCAttack::shootStartTime);
    c.Op("Fire", &NPCAttack::Fire);
    c.Op("FireOneShot", &NPCAttack::FireOneShot);
}

void NPCAttack::OnEnable() {
    myTransform = transform();
    if (muzzleFlash) muzzleFlashTransform = muzzleFlash->transform();
    AIComponent = GetComponent<AI>();
    // The player is looked up through the main camera's rig. If that fails, playerObj keeps the
    // value it had, and the walker and the weapon effects are fetched only when there is a player.
    Camera* cam = Camera::main();
    CameraControl* rig = cam ? cam->GetComponent<CameraControl>() : nullptr;
    if (rig && rig->playerObj) playerObj = rig->playerObj.get();
    if (playerObj) {
        FPSWalker = playerObj->GetComponent<FPSRigidBodyWalker>();
        FPSPlayer* player = playerObj->GetComponent<FPSPlayer>();
        if (player && player->weaponObj) WeaponEffectsComponent = player->weaponObj->GetComponent<WeaponEffects>();
    }
    aSource = GetComponent<AudioSource>();
    // Puts the last shot two intervals in the past, so that even at time 0 the gun is ready and
    // the flash counts as over.
    shootStartTime = -2 * fireRate;
}

// Casts no ray: it only asks whether the target is still worth shooting at, which holds for the
// player, for his lean object and for a soldier whose AI is enabled.
bool NPCAttack::TargetInSight() const {
    AI* ai = AIComponent.get();
    Transform* target = ai ? ai->target.get() : nullptr;
    if (!target) return false;
    if (playerObj && target == playerObj->transform()) return true;
    if (FPSWalker && FPSWalker->leanObj && target == FPSWalker->leanObj->transform()) return true;
    return ai->TargetAIComponent && ai->TargetAIComponent->enabled;
}

// Carries on a burst that a call to Fire has begun. Once the burst is spent or the target is lost,
// doneShooting stays true and nothing more is fired from here until Fire is called again and
// clears it.
void NPCAttack::Update() {
    const float now = Time::time();
    if (shootStartTime + fireRate < now) shooting = false;

    // With burstShots 3 and randShotsAmt 2 the burst ends after five shots. Fire is called every
    // frame but shoots only once per fireRate, and frames spent waiting or reloading do not add to
    // shotsFired.
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && TargetInSight()) {
        Fire();
        // The extra shots are drawn once per burst; drawing them every frame would keep moving the
        // burst's end.
        if (!randBurstState) {
            randShotsAmt = randomShots > 0 ? Random::Range(0, randomShots) : 0;
            randBurstState = true;
        }
    } else {
        randBurstState = false;
        shotsFired = 0;
        doneShooting = true;
    }
}

void NPCAttack::LateUpdate() {
    if (!muzzleFlash) return;
    // A shot sets mFlashState; the first frame inside the flash time lights the flash and clears
    // it, and a cleared state is what lets a later frame put the flash out.
    if (Time::time() - shootStartTime < kFlashShare * fireRate) {
        if (mFlashState) {
            muzzleFlash->SetActive(true);
            mFlashState = false;
        }
    } else if (!mFlashState) {
        muzzleFlash->SetActive(false);
    }
}

void NPCAttack::Fire() {
    const float now = Time::time();
    if (reloading) {
        shooting = false;
        return;
    }
    // The interval is tested here as well as in Update, since Fire can be called from elsewhere.
    // The call that finds the interval over only clears the flag; the shot comes with the next
    // call.
    if (shooting) {
        if (shootStartTime + fireRate < now) shooting = false;
        return;
    }
    FireOneShot();
    shootStartTime = now;
    shooting = true;
    doneShooting = false;
}

// Needs a valid AIComponent, which FireOneShot checks before calling.
Vector3 NPCAttack::AimPoint() const {
    const AI& ai = *AIComponent;
    const Vector3 base = ai.lastVisibleTargetPosition;
    if (Vector3::Distance(transform()->position(), base) <= kExactAimDistance) return base;
    // The spread is an offset at the target, not an angle, so the same inaccuracy turns the shot
    // less at long range: 0.5 sideways is about 2.9 degrees at a distance of 10 but 0.6 at 50.
    const Vector3 spread(Random::Range(-inaccuracy, inaccuracy), Random::Range(-inaccuracy, inaccuracy),
                         Random::Range(-inaccuracy, inaccuracy));
    if (ai.TargetAIComponent) return base + spread;
    const bool low = FPSWalker && (FPSWalker->crouched || FPSWalker->prone);
    if (low || !playerObj) return base + spread;
    // A standing player is aimed at one more eye height up.
    return base + spread + playerObj->transform()->up() * ai.targetEyeHeight;
}

void NPCAttack::FireOneShot() {
    AI* ai = AIComponent.get();
    Transform* self = transform();
    if (ai) {
        targetPos = AimPoint();
        rayOrigin = self->position() + Vector3::up() * ai->eyeHeight;
        // The length is kept for the ray, which ends at the aim point; nothing beyond it is hit.
        const Vector3 toAim = targetPos - rayOrigin;
        const float length = toAim.magnitude();
        // An aim point on top of the origin gives a zero direction instead of a division by zero,
        // and the ray is then skipped.
        targetDir = length > 1e-5f ? toAim / length : Vector3::zero();

        CharacterDamage* own = GetComponent<CharacterDamage>();
        // A companion's shots show no tracer and so never hurt the player.
        if (muzzleFlashTransform && !(own && own->IsCompanion) && WeaponEffectsComponent)
            WeaponEffectsComponent->BulletTracers(targetDir, muzzleFlashTransform->position(), -3, 0, false, self);

        hitObject = false;
        // Emptied first, so a skipped ray does not hit the previous shot's objects again.
        hits.clear();
        if (targetDir != Vector3::zero()) hits = Physics::RaycastAll(rayOrigin, targetDir, length, ai->searchMask);
        // Nearest first: a wall stops the shot before anything behind it.
        for (const RaycastHit& h : hits) {
            // The ray starts at the soldier's own eye height, so his own colliders can be among
            // the hits and must not stop the shot.
            if (!h.transform || h.transform->IsChildOf(self)) continue;
            hitObject = true;
            HitSomething(h);
            break;
        }
    }

    if (AudioSource* source = aSource.get()) {
        source->clip = firesnd;
        source->pitch = Random::Range(fireFxRandPitch, 1.0f);
        // Dividing by the source's volume cancels it out: at 0.5 the scale is 1.6, and 1.6 x 0.5
        // is 0.8. A volume of 0 would divide by zero, so it plays nothing.
        if (source->volume > 0 && firesnd) source->PlayOneShot(firesnd, 0.8f / source->volume);
    }

    mFlashState = true;
    ++shotsFired;
    // Update and LateUpdate run only while the component is enabled, so a shot fired from a
    // disabled one switches it on to finish the burst and the flash.
    enabled = true;
}

void NPCAttack::HitSomething(const RaycastHit& h) {
    Collider* col = h.collider;
    if (!col) return;
    GameObject* hit = col->gameObject();
    Transform* self = transform();
    // A force acts for one physics step, so dividing by the step length keeps the push the same at
    // any step: at 0.02 s the divisor is 2.
    if (h.rigidbody) h.rigidbody->AddForceAtPosition(targetDir * force / (Time::fixedDeltaTime() * 100), h.point);
    if (hit->layer != layers::kPlayerLean && hit->layer != layers::kPlayer && WeaponEffectsComponent)
        WeaponEffectsComponent->ImpactEffects(col, h.point, true, isMeleeAttack, h.normal);

    // Neither branch below handles the player; he is hurt by the tracer's particles, in
    // EnemyTracerHit.
    damageAmt = Random::Range(damage, 2 * damage);
    if (hit->layer == layers::kNpc) {
        // The collider may sit on the soldier himself or on one of his parts. A direct hit passes
        // no body part and no force, while a part adds its own.
        if (CharacterDamage* cd = hit->GetComponent<CharacterDamage>())
            cd->ApplyDamage(damageAmt, Vector3::zero(), self->position(), self, false, false, nullptr, 0);
        if (LocationDamage* part = hit->GetComponent<LocationDamage>())
            part->ApplyDamage(damageAmt, Vector3::zero(), self->position(), self, false, false);
    } else if (hit->layer == layers::kDefault) {
        // The apple is tested on its own, but of the three kinds after it only the first one found
        // takes the damage.
        if (AppleFall* apple = hit->GetComponent<AppleFall>()) apple->ApplyDamage(damageAmt);
        if (BreakableObject* b = hit->GetComponent<BreakableObject>())
            b->ApplyDamage(damageAmt);
        else if (ExplosiveObject* e = hit->GetComponent<ExplosiveObject>())
            e->ApplyDamage(damageAmt);
        else if (MineExplosion* m = hit->GetComponent<MineExplosion>())
            m->ApplyDamage(damageAmt);
    }
}
