// The player weapon's shots: the fire gate and clock, the shot routine with its pellets, spray,
// kick and casts, projectiles, and the dispatch of every hit to what was hit.
#include "game/combat/weapons/WeaponBehavior.h"

#include "engine/audio/AudioSettings.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/Layers.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/objects/AppleFall.h"
#include "game/combat/objects/ArrowObject.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/objects/GrenadeObject.h"
#include "game/combat/objects/MineExplosion.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/combat/vehicles/hi_EnemyVehicleHealth.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/RocketMovementController.h"

#include <cmath>

namespace {
constexpr int kMaxFleshImpacts = 3; // a shotgun into one body shows this many at most

Vector3 UnitOrZero(const Vector3& v) { return v.magnitude() < 0.00001f ? Vector3::zero() : v.normalized(); }
} // namespace

// Runs as a chain of refusals: state first, then the clock, and only then the shot. A call refused
// late has already spun the barrels and may have zoomed in, since both happen before the later
// tests.
void WeaponBehavior::Fire() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;

    // The gate.
    if (!meleeActive) {
        // A weapon with doReload fires from its magazine, one without it straight from the reserve
        // in ammo. FireOneShot takes the round from the same place. An off-hand attack needs
        // neither.
        if (doReload && bulletsLeft <= 0) return;
        if (!doReload && ammo <= 0) return;
        if (semiAuto && semiState) return;
    }
    if (CameraRotating()) return;
    if (disableFiring && ThirdPerson()) return;
    // Reload clears Once when it takes the weapon out of zoom, so the first call after a reload
    // zooms in again.
    if (IsAutoZoomAllowed && !Once) {
        Once = true;
        SetZoomed(true);
    }
    barrelOnOff(true);
    if (walker && walker->holdingBreath && !meleeActive && (!fireableUnderwater || walker->lowerGunForSwim)) {
        // The flag is cleared with the click, so a trigger held under water clicks once and not on
        // every call.
        if (cantFireState) {
            PlayClick();
            cantFireState = false;
            waterFireState = true;
        }
        return;
    }
    const bool magazine = !IsShellByShell();
    // A magazine weapon that is reloading gets no pass unless the attack is off-hand or it has no
    // doReload. A shell-by-shell weapon may break into its own reload, but only with two steps
    // loaded and a full step time gone: with bulletsToReload at 1, that means at least 2 rounds.
    bool pass = false;
    if (magazine && !Reloading())
        pass = true;
    else if (meleeActive)
        pass = true;
    else if (!doReload)
        pass = ammo > 0;
    else if (!magazine)
        pass = Reloading() ? bulletsLeft >= 2 * bulletsToReload && Time::time() > reloadEndTime + reloadTime
                           : bulletsLeft > 0;
    if (!pass) return;
    // A release shot or an off-hand attack goes through even while the weapon is not ready or is
    // being switched.
    if (!((canShoot && !Switching()) || doReleaseFire || meleeActive)) return;

    // The fire clock. Fast weapons run on the audio clock while it advances, so that their sounds
    // can be scheduled sample-exact; slow ones on game time. Readings of one clock mean nothing
    // on the other, so a change of clock restarts the clock either way.
    const double dsp = AudioSettings::dspTime();
    // audioDisabled still holds the clock chosen by the last call that came this far, so it must
    // be read before the choice below overwrites it.
    const bool wasOnGameTime = audioDisabled;
    if (dsp != oldTime && fireRate < 0.3f) {
        time = dsp;
        audioDisabled = false;
    } else {
        time = Time::timeAsDouble();
        audioDisabled = true;
    }
    if (wasOnGameTime != audioDisabled) {
        lastFireTime = 0;
        nextFireTime = 0;
    }
    // This floor holds however large schedulingTime is. With fireRate 0.1 and the last shot
    // planned for 10.0, calls before 10.08 are refused.
    if (time < lastFireTime + 0.8 * fireRate) return;
    // Without this, nextFireTime would lie far in the past after a pause, and each call would pass
    // until it caught up: 5 seconds idle at fireRate 0.1 would owe about 50 shots.
    if (time > lastFireTime + firingPauseMinimumTime) nextFireTime = time; // a pause: no catching up
    // In slow motion the rate must also hold in game time, on top of the fire clock.
    if (Time::timeScale() < 1 && Time::time() < shootStartTime + fireRate) return;
    // A shot may be taken up to schedulingTime early. Its sound is then scheduled for
    // nextFireTime, so frame timing does not make the fire sound uneven.
    if (!(time > nextFireTime - schedulingTime)) return;

    // The shot.
    firePitch = Random::Range(0.96f, 1.0f);
    if (meleeActive) {
        if (firefx && meleeSnd) firefx->PlayOneShot(meleeSnd, fireVol);
        silentShots = true;
    } else {
        // A game-time reading is no time on the audio clock: such shots sound at once.
        if (Time::timeScale() == 1 && !audioDisabled)
            PlayerAltAutoFireSources(nextFireTime);
        else if (firefx && fireSnd)
            firefx->PlayOneShot(fireSnd, fireVol);
        silentShots = initialSilentShots;
    }
    // The planned time is kept, not the present one, so late frames do not add up. A shot planned
    // for 10.0 but taken at 10.015 still puts the next at 10.1 when fireRate is 0.1.
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;
    if (IsShellByShell()) {
        // The value -16 lies far enough back that the waits measured from these times count as
        // over.
        reloadStartTime = reloadEndTime = reloadLastStartTime = -16;
        bulletsReloaded = 0;
    }
    const bool firearmShot = !IsMeleeWeapon() && !meleeActive;
    // A swing still waiting for its delay is dropped here, so two shots never run side by side
    // under this name.
    StopCoroutine("FireOneShot");
    StartCoroutine(FireOneShot(), "FireOneShot");
    StopCoroutine("Reload");
    // A stopped Reload can no longer clear its own flag, so it has to be done here, or the weapon
    // would stay marked as reloading.
    SetReloading(false);
    if (otherfx) otherfx->clip = nullptr;
    if (firearmShot) {
        // SprayDirection and WeaponKick read this count to widen the spread and strengthen the
        // climb during a run of shots.
        ++bulletsJustFired;
        if (gameObject()->activeInHierarchy()) {
            StartCoroutine(MuzzFlash(), "MuzzFlash");
            if (spawnShell) StartCoroutine(SpawnShell(), "SpawnShell");
        }
        if (ammo != 0) PlayCrossFeedBack();
    }
    // While an object is held, shootStartTime stays at the earlier shot, so the reload rules do
    // not count this one as recent fire.
    if (!(walker && walker->holdingObject)) {
        shootStartTime = Time::time();
        shooting = true;
        doReleaseFire = false;
    }
}

// Two sources take turns, because scheduling the next shot on a source that is still playing would
// cut off the shot before it. Both get the clip each time, so a changed fireSnd reaches them
// together.
void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
    if (firefx) firefx->clip = fireSnd;
    if (autoFireAsource2) autoFireAsource2->clip = fireSnd;
    AudioSource* source = curAutofireAsource ? autoFireAsource1.get() : autoFireAsource2.get();
    if (source) {
        source->clip = fireSnd;
        source->volume = fireVol;
        source->PlayScheduled(playTime);
    }
    curAutofireAsource = !curAutofireAsource;
}

void WeaponBehavior::barrelOnOff(bool Status) {
    for (auto& spinner : MyRotateScripts)
        if (spinner) spinner->enabled = Status;
}

Routine WeaponBehavior::FireOneShot() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    // What kind of shot this is is settled now: the sprint wait and the swing delay together can
    // outlast the off-hand attack itself, and the swing must still land as a swing.
    const bool offhand = meleeActive;
    offhandShot_ = offhand;
    if (offhand && walker && walker->sprintActive) co_await WaitForSeconds(0.15f);
    hitCount = 0;

    if (!IsMeleeWeapon() && !offhand) {
        if (useWeaponKick) {
            WeaponKick();
            TriggerWeaponAnim("Fire");
        }
        if (doReload) {
            if (bulletsLeft > 0) --bulletsLeft;
        } else if (ammo > 0) {
            --ammo;
        }
        if (burstFire) ++burstShotsFired;
        TriggerBodyAnim(PlayerModelAnim, "Fire");
        if (tpUseShotgunAnims) TriggerBodyAnim(tpShotgunAnim, "Pump");
        TriggerBodyAnim(tpPistolAnim, "Fire");
    } else {
        const bool backstab = FPSPlayerComponent && FPSPlayerComponent->canBackstab;
        if (offhand || (!swingSide && !backstab)) {
            PlayCameraAnim("CamMeleeSwingLeft", 1.6f);
            if (offhand) {
                TriggerWeaponAnim("Melee");
                TriggerBodyAnim(PlayerModelAnim, "OffhandMelee");
            } else {
                TriggerWeaponAnim("MeleeSwingLeft");
                TriggerBodyAnim(PlayerModelAnim, "SwingLeft");
                swingSide = true;
            }
        } else {
            PlayCameraAnim("CamMeleeSwingRight", 1.7f);
            TriggerWeaponAnim("MeleeSwingRight");
            TriggerBodyAnim(PlayerModelAnim, "SwingRight");
            swingSide = false;
        }
        co_await WaitForSeconds(offhand ? offhandMeleeDelay : ThirdPerson() ? tpMeleeSwingDelay : meleeSwingDelay);
    }

    // Read the rig afresh: the waits above span frames.
    walker = FPSWalkerComponent;
    Transform* cam = mainCamTransform;
    GameObject* player = playerObj;
    if (!cam || !player) co_return;
    for (int pellet = 0; pellet < projectileCount; ++pellet) {
        direction = SprayDirection();
        const Vector3 camPos = cam->position();
        const Vector3 camFwd = cam->forward();

        // Third-person casts start from the chest and aim at what the camera looks at.
        const Vector3 chest = player->transform()->position() + player->transform()->up() * 0.8f;
        const float chestToCam = Vector3::Distance(chest, camPos);
        const Vector3 aimDir = camFwd + direction;
        RaycastHit aimHit;
        const Vector3 aimed = Physics::Raycast(camPos + camFwd * chestToCam, UnitOrZero(aimDir), aimHit, range,
                                               bulletMask)
                                  ? aimHit.point
                                  : camPos + aimDir * 20.0f;
        lookDirection = UnitOrZero(aimed - chest);
        const float camReach = 0.9f * Vector3::Distance(player->transform()->position(), camPos);

        const bool swing = IsMeleeWeapon() || offhand;
        if (projectilePoolIndex == 0 && !swing) {
            RaycastHit hit;
            if (!ThirdPerson()) {
                const Vector3 rayDir = DzAiming() ? weaponLookDirection + direction : direction;
                if (Physics::Raycast(camPos, UnitOrZero(rayDir), hit, range, bulletMask)) {
                    if (RocketRpg) LaunchRocket(hit);
                    DispatchWithWaterCast(hit);
                }
            } else if (Physics::Raycast(chest, lookDirection, hit, range, bulletMask)) {
                if (hit.distance < 1.5f) {
                    DispatchWithWaterCast(hit);
                } else if (Physics::Raycast(camPos + camFwd * camReach, UnitOrZero(aimDir), hit, range, bulletMask)) {
                    DispatchWithWaterCast(hit);
                }
            }
            if (useTracers && gameObject()->activeInHierarchy()) StartCoroutine(EmitTracers(direction));
        } else if (swing) {
            rangeAmt = offhand ? offhandMeleeRange : range;
            const float heightMod = walker ? walker->playerHeightMod : 0.0f;
            Vector3 castDir = weaponLookDirection + direction;
            float reach = rangeAmt * (1 + 0.5f * heightMod);
            float rayReach = rangeAmt;
            if (ThirdPerson()) {
                castDir = camFwd;
                const float zoomDistance = CameraControlComponent ? CameraControlComponent->zoomDistance : 0.0f;
                reach += zoomDistance;
                rayReach += zoomDistance;
            }
            const float radius = 0.3f * (capsule ? capsule->radius : 0.5f);
            RaycastHit hit;
            const Vector3 unitDir = UnitOrZero(castDir);
            if (Physics::SphereCast(camPos, radius, unitDir, hit, reach, bulletMask) ||
                Physics::Raycast(camPos, unitDir, hit, rayReach, bulletMask))
                HitObject(hit, direction, false);
            if (offhand) break; // an off-hand swing lands once, whatever the pellets
        } else {
            const Vector3 spawnPos = ThirdPerson() ? camPos + camFwd * camReach
                                                   : camPos + camFwd * (DzAiming() ? 0.5f : projSpawnForward);
            LaunchProjectile(spawnPos, cam->rotation());
        }
    }
}

void WeaponBehavior::DispatchWithWaterCast(const RaycastHit& hit) {
    const Vector3 dirArg = weaponLookDirection + direction;
    HitObject(hit, dirArg, false);
    // Under a water surface the shot goes on; the water itself is left out of the second cast.
    if (hit.transform && hit.transform->gameObject()->CompareTag("Water")) {
        RaycastHit below;
        if (Physics::Raycast(hit.point, UnitOrZero(direction), below, range, liquidMask))
            HitObject(below, dirArg, true);
    }
}

void WeaponBehavior::LaunchRocket(const RaycastHit& hit) {
    if (!Rocket || !RocketSpawnPos) return;
    GameObject* rocket = Object::Instantiate(Rocket.get(), RocketSpawnPos->transform()->position(),
                                             Quaternion::identity());
    if (!rocket) return;
    if (auto* flight = rocket->GetComponent<RocketMovementController>()) {
        flight->target = hit.point;
        flight->target_object = hit.collider ? hit.collider->gameObject() : nullptr;
    }
}

void WeaponBehavior::LaunchProjectile(const Vector3& position, const Quaternion& rotation) {
    OrvObjectPool* pool = OrvObjectPool::instance;
    if (!pool) return;
    GameObject* obj = pool->SpawnPooledObj(projectilePoolIndex, position, rotation);
    projectile = obj;
    if (!obj) return;
    Collider* col = obj->GetComponent<Collider>();
    if (col && capsule) Physics::IgnoreCollision(col, capsule.get());
    if (auto* arrow = obj->GetComponent<ArrowObject>()) {
        // The fields are set after this call, so the values given here are the ones that stand.
        arrow->InitializeProjectile();
        arrow->objectPoolIndex = projectilePoolIndex;
        arrow->velFactor = fireHoldMult;
        arrow->damageAddAmt = arrow->damageAdd * fireHoldMult;
        Camera* camera = Camera::main();
        const bool nearClip = camera && camera->nearClipPlane < 0.1f;
        arrow->visibleDelay = ((nearClip || ThirdPerson()) && !DzAiming()) ? 0.2f : 0.0f;
    }
    projBody = obj->GetComponent<Rigidbody>();
    if (Rigidbody* body = projBody) {
        // A pooled body can still carry the motion of its last flight, which would add to the new
        // push.
        body->setVelocity(Vector3::zero());
        body->setAngularVelocity(Vector3::zero());
        // With a pull, the hold scales the force above a minimum: minimum 5, force 30 and a hold
        // of 0.5 give 20. Otherwise the full force applies.
        projectileForceAmt = pullProjectileForce ? minimumProjForce + projectileForce * fireHoldMult : projectileForce;
        // In third person the push follows the camera, so the spray does not bend the flight.
        const Vector3 push = ThirdPerson() && mainCamTransform ? mainCamTransform->forward() : direction;
        body->AddForce(push * projectileForceAmt, ForceMode::Impulse);
        if (projRotUp > 0 || projRotSide > 0) {
            body->maxAngularVelocity = 10;
            Transform* t = obj->transform();
            body->AddTorque(t->up() * Random::Range(projRotSide, 1.5f * projRotSide));
            body->AddTorque(t->right() * Random::Range(projRotUp, 1.5f * projRotUp));
        }
    }
    // A longer hold shortens the fuse: with fuseTime 3, a hold of 0.75 leaves 0.95 seconds and a
    // hold of 1 leaves 0.2.
    if (auto* grenade = obj->GetComponent<GrenadeObject>()) grenade->fuseTimeAmt = 0.2f + fuseTime * (1 - fireHoldMult);
    // The hold is cleared last because arrow, force and fuse all read it above. If the pool gives
    // no object, it is kept.
    fireHoldTimer = 0;
    fireHoldMult = 0;
}

Vector3 WeaponBehavior::SprayDirection() {
    const bool selectableSemi = fireModeSelectable && semiAuto;
    float spread;
    if (Zoomed() && !IsMeleeWeapon())
        spread = selectableSemi ? shotSpread / 5 : shotSpread / 3;
    else
        spread = selectableSemi ? shotSpread * 0.5f : shotSpread;
    if (FPSWalkerComponent && FPSWalkerComponent->crouched) spread *= 0.75f;
    shotSpreadAmt = spread;

    float growth = 1;
    if (useRecoilIncrease)
        growth = bulletsJustFired > shotsBeforeRecoil
                     ? std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1),
                                1.2f / aimDirRecoilIncrease)
                     : 1.2f;
    const float r1 = Random::value(), r2 = Random::value();
    const Vector3 local(growth * spread * (1 - 2 * r1), growth * spread * (1 - 2 * r2), 1);
    Transform* frame = ThirdPerson() && mainCamTransform ? mainCamTransform.get() : transform();
    return frame->TransformDirection(local);
}

void WeaponBehavior::WeaponKick() {
    if (ThirdPerson()) return;
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    const bool prone = walker && walker->prone;
    if ((Zoomed() || prone) && !IsMeleeWeapon()) {
        kickUpAmt = kickUp;
        kickSideAmt = kickSide;
        kickRollAmt = kickRoll;
    } else {
        kickRollAmt = kickRoll * 0.5f;
        const bool crouchMoving = walker && walker->crouched && (walker->inputX != 0 || walker->inputY != 0);
        const float f = crouchMoving ? 2.75f : 1.75f;
        kickUpAmt = kickUp * f;
        kickSideAmt = kickSide * f;
    }
    const float side = Random::Range(-2 * kickSideAmt, 2 * kickSideAmt);
    const float up = Random::Range(1.5f * kickUpAmt, 2 * kickUpAmt);
    const bool dz = DzAiming();
    if (!dz) {
        const float v = Random::value();
        const float roll = v <= 0.5f ? Random::Range(-kickRollAmt, -0.5f * kickRollAmt)
                                     : Random::Range(0.5f * kickRollAmt, kickRollAmt);
        randZkick = 1.5f * roll;
    }
    if (Transform* cam = mainCamTransform) {
        Vector3 e = cam->localEulerAngles();
        kickRotation = Quaternion::Euler(e.x - up, e.y - side, e.z);
        cam->SetLocalRotation(Quaternion::Slerp(cam->localRotation(), kickRotation, 0.1f));
    }
    SmoothMouseLook* look = MouseLookComponent;
    if (!useViewClimb || dz || !look) return;
    if (useRecoilIncrease) {
        const int n = bulletsJustFired;
        const float w = (n > shotsBeforeRecoil && !prone)
                            ? std::pow(static_cast<float>(n - shotsBeforeRecoil + 1), 1.2f / viewKickIncrease)
                        : prone ? 0.5f
                                : 1.2f;
        if (viewClimbUp > 0) look->recoilY += (w / 6) * up * 0.125f * viewClimbUp;
        if (viewClimbSide > 0 || viewClimbRight > 0)
            look->recoilX += (w * 0.5f) * (viewClimbRight + side * 0.25f * viewClimbSide);
    } else {
        if (viewClimbUp > 0) look->recoilY += up * 0.125f * viewClimbUp;
        if (viewClimbSide > 0 || viewClimbRight > 0) look->recoilX += viewClimbRight + side * 0.25f * viewClimbSide;
    }
}

void WeaponBehavior::HitObject(const RaycastHit& hit, Vector3 directionArg, bool isSecondCast) {
    if (!hit.collider) return;
    GameObject* obj = hit.collider->gameObject();
    if (hit.rigidbody && hit.rigidbody->useGravity)
        hit.rigidbody->AddForceAtPosition(directionArg * (static_cast<float>(force) / (Time::fixedDeltaTime() * 100)),
                                          hit.point);

    const bool offhand = offhandShot_;
    damageAmt = offhand ? offhandMeleeDamage : static_cast<float>(damage);

    // Vehicles take a fixed chip whatever the weapon, on any layer.
    if (auto* vehicle = obj->GetComponent<EnemyVehicleHealth>())
        vehicle->ApplyDamage(static_cast<float>(Random::Range(10, 15)));
    if (auto* heli = obj->GetComponent<hi_EnemyVehicleHealth>())
        heli->ApplyDamage(static_cast<float>(Random::Range(10, 15)));

    const Vector3 attackerPos = mainCamTransform ? mainCamTransform->position() : transform()->position();
    switch (obj->layer) {
    case layers::kNpc: {
        auto* body = obj->GetComponent<CharacterDamage>();
        if (body) {
            AI* ai = body->AIComponent ? body->AIComponent.get() : obj->GetComponent<AI>();
            if (ai && ai->enabled) {
                body->ApplyDamage(damageAmt, directionArg, attackerPos, transform(), true, false, nullptr, 0);
                MarkHit();
            }
        }
        auto* part = obj->GetComponent<LocationDamage>();
        if (part && part->AIComponent && part->AIComponent->enabled) {
            part->ApplyDamage(damageAmt, directionArg, attackerPos, transform(), true, false);
            MarkHit();
        }
        break;
    }
    case layers::kBreakable:
        if (auto* breakable = obj->GetComponent<BreakableObject>()) {
            breakable->ApplyDamage(damageAmt);
            MarkHit();
        }
        break;
    case layers::kDefault:
        if (auto* apple = obj->GetComponent<AppleFall>()) {
            apple->ApplyDamage(damageAmt);
            MarkHit();
        }
        if (auto* breakable = obj->GetComponent<BreakableObject>()) {
            breakable->ApplyDamage(damageAmt);
            MarkHit();
        } else if (auto* explosive = obj->GetComponent<ExplosiveObject>()) {
            explosive->ApplyDamage(damageAmt);
            MarkHit();
        } else if (auto* mine = obj->GetComponent<MineExplosion>()) {
            mine->ApplyDamage(damageAmt);
            MarkHit();
        }
        break;
    default:
        break;
    }

    if (isSecondCast || isFlameThrougher) return;
    WeaponEffects* effects = WeaponEffectsComponent;
    if (!effects) return;
    const bool meleeHit = IsMeleeWeapon() || offhand;
    if (obj->CompareTag("Flesh")) {
        if (++hitCount <= kMaxFleshImpacts) {
            const Vector3 back = mainCamTransform ? mainCamTransform->forward() * 0.2f : Vector3::zero();
            effects->ImpactEffects(hit.collider, hit.point - back, false, meleeHit, hit.normal);
        }
    } else {
        effects->ImpactEffects(hit.collider, hit.point, false, meleeHit, hit.normal);
        if (!hit.collider->isTrigger()) effects->BulletMarks(hit, meleeHit);
    }
}

// Called only from the layer branches that dealt damage, so a vehicle's fixed chip alone gives no
// hit mark.
void WeaponBehavior::MarkHit() {
    if (FPSPlayerComponent) FPSPlayerComponent->UpdateHitTime();
}
