// The player weapon's per-shot effect routines: tracers, muzzle flash with light and smoke,
// barrel smoke and shell ejection.
#include "game/combat/weapons/WeaponBehavior.h"

#include "engine/physics/Rigidbody.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/ShellEjection.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/PlayerWeapons.h"

namespace {
bool UnderWater(const WeaponBehavior& w) { return w.FPSWalkerComponent && w.FPSWalkerComponent->holdingBreath; }
} // namespace

// In third-person view the effects wait for the muzzle to come into play.
#define WAIT_FOR_MUZZLE()                                                                                              \
    if (ThirdPerson() && !muzzActive && !Reloading())                                                                  \
    co_await WaitWhile([this] { return ThirdPerson() && !muzzActive && !Reloading(); })

// The spray offset of the pellet is added to the aim direction, so the tracer follows that pellet
// and not the centre of aim. Third person without a thirdPersonSmokePos falls back to the
// camera-based start point.
Routine WeaponBehavior::EmitTracers(Vector3 tracerDirection) {
    WAIT_FOR_MUZZLE();
    if (!WeaponEffectsComponent || !mainCamTransform) co_return;
    Vector3 originPos, dir;
    float dist, swimDist;
    if (ThirdPerson() && thirdPersonSmokePos) {
        originPos = thirdPersonSmokePos->position();
        dir = lookDirection + tracerDirection;
        dist = tracerDistTp;
        swimDist = 0;
    } else {
        Transform* cam = mainCamTransform.get();
        originPos = cam->position();
        // The sideways offset is dropped while zoomed, so the tracer starts on the vertical centre
        // plane of the view; the upward offset stays.
        if (!Zoomed()) originPos += cam->right() * tracerOffset.x;
        originPos += cam->up() * tracerOffset.y + cam->forward() * smokeForward + weaponLookDirection * tracerOffset.z;
        tracerOrigin = originPos;
        dir = weaponLookDirection + tracerDirection;
        dist = tracerDist;
        swimDist = tracerSwimDist;
    }
    WeaponEffectsComponent->BulletTracers(dir, originPos, dist, swimDist, true, nullptr);
}

// Only switches the effects on: the light and the flash renderer are still enabled when the
// routine ends. muzzleFlash is tested again after the wait because the reference may have gone in
// the meantime.
Routine WeaponBehavior::MuzzFlash() {
    if (!muzzleFlash) co_return;
    WAIT_FOR_MUZZLE();
    if (!muzzleFlash) co_return;
    const bool tp = ThirdPerson();
    Transform* cam = mainCamTransform.get();
    if (!UnderWater(*this)) {
        if (muzzleLightObj && !tp) {
            Light* light = muzzleLightComponent ? muzzleLightComponent.get() : muzzleLightObj->GetComponent<Light>();
            if (light) {
                light->enabled = true;
                light->intensity = 8;
            }
        }
        if (useMuzzleSmoke && muzzleSmokeParticles) {
            muzzleSmokeColor.a = muzzleSmokeAlpha;
            if (muzzleSmokeComponent)
                if (auto mat = muzzleSmokeComponent->material()) mat->SetColor("_TintColor", muzzleSmokeColor);
            // With neither a third-person point nor a camera, the smoke is emitted from wherever
            // the system last stood.
            Transform* smoke = muzzleSmokeParticles->transform();
            if (tp && thirdPersonSmokePos) {
                smoke->SetPosition(thirdPersonSmokePos->position());
            } else if (cam) {
                Vector3 p = cam->position() + cam->forward() * smokeForward + weaponLookDirection * muzzleSmokeOffset.z;
                if (!Zoomed()) p += cam->right() * muzzleSmokeOffset.x + cam->up() * muzzleSmokeOffset.y;
                smoke->SetPosition(p);
            }
            muzzleSmokeParticles->Emit(WeaponEffects::EmitCount(muzzleSmokeParticles.get()));
        }
    }
    // The flag is set before the routine starts and cleared at its end, so rapid shots cannot
    // stack several smoke routines. With barrelSmokeShots at 0 the first shot already qualifies.
    if (useBarrelSmoke && barrelSmokeParticles && bulletsJustFired >= barrelSmokeShots && !barrelSmokeActive) {
        barrelSmokeActive = true;
        StartCoroutine(BarrelSmoke(), "BarrelSmoke");
    }
    // Only red, green and blue take the water tint; alpha is drawn anew for each flash just below.
    if (UnderWater(*this) && PlayerWeaponsComponent) {
        const Color& water = PlayerWeaponsComponent->waterMuzzleFlashColor;
        muzzleFlashColor.r = water.r;
        muzzleFlashColor.g = water.g;
        muzzleFlashColor.b = water.b;
    }
    muzzleFlashColor.a = Random::Range(0.4f, 0.5f);
    if (muzzleRendererComponent)
        if (auto mat = muzzleRendererComponent->material()) mat->SetColor("_TintColor", muzzleFlashColor);
    if (muzzleFlashParticles && !muzzleFlashParticles->isPlaying()) muzzleFlashParticles->Play();
    if (muzzleRendererComponent) muzzleRendererComponent->enabled = true;
    const float roll = Random::Range(0.0f, 360.0f);
    // In first person the roll replaces the local rotation. In third person it is multiplied onto
    // the present one, which turns the flash about its own forward axis and keeps the way it
    // points.
    if (!tp) {
        muzzleFlash->SetLocalRotation(Quaternion::AngleAxis(roll, Vector3::forward()));
    } else if (muzzleRendererComponent) {
        Transform* r = muzzleRendererComponent->transform();
        r->SetLocalRotation(r->localRotation() * Quaternion::AngleAxis(roll, Vector3::forward()));
    }
}

// Every way out of the loop must reach the last line, which clears barrelSmokeActive; returning
// from inside the loop would keep MuzzFlash from ever starting barrel smoke again. With the
// default duration, smoke can show from 0.45 to 0.8 seconds after the muzzle wait.
Routine WeaponBehavior::BarrelSmoke() {
    WAIT_FOR_MUZZLE();
    co_await WaitForSeconds(0.45f);
    // The smoke window opens once the delay is over; measured from before the delay, a window
    // shorter than the delay would never show any smoke.
    barrelSmokeTime = Time::time();
    while (Time::time() < barrelSmokeTime + barrelSmokeDuration) {
        const float now = Time::time();
        const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
        const bool offhand = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
        // A melee swing, a sprint or an off-hand throw ends the smoke for good. A swing at 10.0
        // with an attack time of 0.3 does so up to 10.3.
        if (now <= lastMeleeTime + meleeAttackTime || sprinting || offhand) break;
        const bool fireHeld = InputComponent && InputComponent->fireHold;
        // While fire is held, no puff leaves within 0.1 seconds of the last shot, yet the window
        // keeps running. At a fire interval of 0.097 seconds, steady fire therefore holds the
        // smoke back.
        if (fireHeld && !Reloading() && now < shootStartTime + 0.1f) {
            co_await nullptr;
            continue;
        }
        if (barrelSmokeParticles) {
            Transform* smoke = barrelSmokeParticles->transform();
            if (ThirdPerson() && thirdPersonSmokePos) {
                smoke->SetPosition(thirdPersonSmokePos->position());
            } else if (Transform* cam = mainCamTransform.get()) {
                Vector3 p = cam->position();
                if (!(Zoomed() && !DzAiming()))
                    p += cam->right() * barrelSmokeOffset.x + cam->up() * barrelSmokeOffset.y;
                p += cam->forward() * smokeForward + weaponLookDirection * barrelSmokeOffset.z;
                smoke->SetPosition(p);
            }
            // Game time stands still at time scale 0, so the loop keeps turning during a pause;
            // without this test puffs would pile up.
            if (Time::timeScale() > 0) barrelSmokeParticles->Emit(WeaponEffects::EmitCount(barrelSmokeParticles.get()));
        }
        co_await nullptr;
    }
    barrelSmokeActive = false;
}

Routine WeaponBehavior::SpawnShell() {
    if (RocketRpg) co_return;
    WAIT_FOR_MUZZLE();
    if (shellEjectDelay > 0) co_await WaitForSeconds(shellEjectDelay);
    const bool tp = ThirdPerson();
    if (tp && shellEjectPositionTP)
        shellEjectPos = shellEjectPositionTP;
    else if (Zoomed() && shellEjectPositionZoom && !DzAiming())
        shellEjectPos = shellEjectPositionZoom;
    else
        shellEjectPos = shellEjectPosition;
    OrvObjectPool* pool = OrvObjectPool::instance.get();
    if (!shellEjectPos || !pool) co_return;

    GameObject* spawned = pool->SpawnPooledObj(shellRBPoolIndex, shellEjectPos->position(), shellEjectPos->rotation());
    if (!spawned) co_return;
    shell = spawned;
    Vector3 scale = shellScale;
    if (tp) scale = shellScale.x > 3 ? shellScale * 0.65f : shellScale * 1.5f;
    spawned->transform()->SetLocalScale(scale);

    auto* ejection = spawned->GetComponent<ShellEjection>();
    auto* body = spawned->GetComponent<Rigidbody>();
    if (ejection) {
        ejection->StopAllCoroutines();
        ejection->playerObj = playerObj;
        if (playerObj) ejection->PlayerRigidbodyComponent = playerObj->GetComponent<Rigidbody>();
        ejection->WeaponBehaviorComponent = this;
        ejection->RigidbodyComponent = body;
        ejection->FPSPlayerComponent = FPSPlayerComponent;
        ejection->gunObj = gameObject();
        ejection->gunObjTransform = transform();
        ejection->dzAiming = DzAiming();
        ejection->RBPoolIndex = shellRBPoolIndex;
    }

    spawned->SetActive(false);
    spawned->transform()->SetParent(nullptr, true);
    if (shellEjectPosition && shellEjectPosition->parent())
        spawned->transform()->SetParent(shellEjectPosition->parent(), true);
    spawned->SetActive(true);
    if (body) {
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
        body->maxAngularVelocity = 1000;
    }

    const Vector3 local(shellSide * (0.7f + 0.4f * Random::value()), shellUp * (0.6f + 0.5f * Random::value()),
                        shellForward * (0.4f + 0.2f * Random::value()));
    Transform* frame = tp ? shellEjectPos.get() : transform();
    shellEjectDirection = frame->TransformDirection(local);
    const float extra = tp && shellScale.x < 3 ? 1.5f : 1.0f;
    if (body) body->AddForce(shellEjectDirection * (shellForce * extra), ForceMode::Impulse);
    if (ejection) ejection->InitializeShell();
}
