#include "game/combat/weapons/CameraOnTripodGun.h"

#include "engine/render/Renderer.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kFlashRollStep = 137; // each flash turned from the last, so no two look alike
} // namespace

void CameraOnTripodGun::Reflect(ClassBuilder<CameraOnTripodGun>& c) {
    c.Field("MountedWeaponNumber", &CameraOnTripodGun::MountedWeaponNumber);
    c.Field("traverseLimit", &CameraOnTripodGun::traverseLimit);
    c.Field("elevationLimit", &CameraOnTripodGun::elevationLimit);
    c.Field("depressionLimit", &CameraOnTripodGun::depressionLimit);
    c.Field("eyeOffset", &CameraOnTripodGun::eyeOffset);
    c.Field("reach", &CameraOnTripodGun::reach);
    c.Field("restSpeed", &CameraOnTripodGun::restSpeed);
    c.Field("flashTime", &CameraOnTripodGun::flashTime);
    c.Field("kickBack", &CameraOnTripodGun::kickBack);
    c.Field("kickPitch", &CameraOnTripodGun::kickPitch);
    c.Field("kickReturn", &CameraOnTripodGun::kickReturn);
    c.Field("head", &CameraOnTripodGun::head);
    c.Field("cradle", &CameraOnTripodGun::cradle);
    c.Field("weapon", &CameraOnTripodGun::weapon);
    c.Field("flash", &CameraOnTripodGun::flash);
}

void CameraOnTripodGun::Awake() {
    if (!head) head = transform()->Find("Head");
    if (!cradle) cradle = transform()->Find("Head/Cradle");
    if (!weapon) weapon = transform()->Find("Head/Cradle/Weapon");
    if (!flash)
        if (Transform* f = transform()->Find("Head/Cradle/Weapon/Flash"))
            flash = f->gameObject()->GetComponent<Renderer>();
    if (weapon) {
        weaponRestPos_ = weapon->localPosition();
        weaponRestRot_ = weapon->localRotation();
    }
    if (flash) flash->enabled = false;
}

void CameraOnTripodGun::FindPlayer() {
    // The player rig is switched off until the tap to start: look among inactive objects too.
    if (!starter) starter = Object::FindObjectOfType<game_starter>(true);
    if (!weapons) weapons = Object::FindObjectOfType<PlayerWeapons>(true);
    if (!view) view = Object::FindObjectOfType<CameraControl>(true);
    if (!player) player = Object::FindObjectOfType<FPSPlayer>(true);
}

WeaponBehavior* CameraOnTripodGun::Gunner() const {
    if (!starter || !starter->IsGunner || !weapons || !view || !player || !head) return nullptr;
    WeaponBehavior* w = weapons->CurrentWeaponBehaviorComponent;
    if (!w || w->weaponNumber != MountedWeaponNumber || !w->gameObject()->activeInHierarchy()) return nullptr;
    if (view->thirdPersonActive || player->hitPoints < 1 || !view->playerObjTransform) return nullptr;
    Vector3 away = view->playerObjTransform->position() - head->position();
    away.y = 0;
    return away.magnitude() <= reach ? w : nullptr;
}

// The class runs its frame right after CameraControl (class order is by name within an order), so
// the view stands behind the sights before the crosshair and the weapon look and shoot from it.
void CameraOnTripodGun::Update() {
    if (Time::timeScale() <= 0 || Time::deltaTime() <= 0) return;
    if (!starter || !weapons || !view || !player) FindPlayer();
    WeaponBehavior* w = Gunner();
    if (w != held_.get()) {
        Dismount();
        if (w) Mount(w);
    }
    if (mounted && view->mainCameraTransform)
        Aim(*view->mainCameraTransform);
    else
        ReturnToRest();
}

void CameraOnTripodGun::Aim(const Transform& camera) {
    const Vector3 f = transform()->InverseTransformDirection(camera.forward());
    const float yaw = Mathf::Clamp(std::atan2(f.x, f.z) * Mathf::Rad2Deg, -traverseLimit, traverseLimit);
    const float level = std::sqrt(f.x * f.x + f.z * f.z);
    const float pitch = Mathf::Clamp(std::atan2(f.y, level) * Mathf::Rad2Deg, -depressionLimit, elevationLimit);
    head->SetLocalRotation(Quaternion::Euler(0, yaw, 0));
    if (cradle) cradle->SetLocalRotation(Quaternion::Euler(-pitch, 0, 0));
    // The view goes round the gun with it: the eye stays behind the sights. The rig carries the
    // camera, which keeps what the shake added to it.
    if (Transform* rig = view->myTransform)
        rig->SetPosition((cradle ? cradle.get() : head.get())->TransformPoint(eyeOffset));
    // The player's tracers leave from this gun's muzzle, not from where the hand-held copy's
    // would be: the weapon places them from the camera by its offset.
    if (held_ && flash) {
        const Vector3 muzzle = flash->transform()->position() - camera.position();
        held_->tracerOffset = Vector3(Vector3::Dot(muzzle, camera.right()), Vector3::Dot(muzzle, camera.up()),
                                      Vector3::Dot(muzzle, camera.forward()) - held_->smokeForward);
    }
}

void CameraOnTripodGun::ReturnToRest() {
    const float step = restSpeed * Time::deltaTime();
    if (head) head->SetLocalRotation(Quaternion::RotateTowards(head->localRotation(), Quaternion::identity(), step));
    if (cradle)
        cradle->SetLocalRotation(Quaternion::RotateTowards(cradle->localRotation(), Quaternion::identity(), step));
}

void CameraOnTripodGun::LateUpdate() {
    const float dt = Time::deltaTime();
    if (dt <= 0 || Time::timeScale() <= 0) return;
    // The look turned the view after Update: the gun and the eye follow it into the drawn frame.
    if (mounted && view && view->mainCameraTransform) Aim(*view->mainCameraTransform);
    if (mounted && held_ && held_->shootStartTime > lastShot_) {
        lastShot_ = held_->shootStartTime;
        kick = 1;
        flashLeft = flashTime;
        if (flash) {
            Transform* t = flash->transform();
            t->SetLocalRotation(t->localRotation() * Quaternion::Euler(0, 0, kFlashRollStep));
        }
    }
    // Shown from the frame of the shot for flashTime.
    if (flash) flash->enabled = mounted && flashLeft > 0;
    flashLeft = std::max(0.0f, flashLeft - dt);
    kick = Mathf::MoveTowards(kick, 0, kickReturn * dt);
    if (weapon) {
        weapon->SetLocalPosition(weaponRestPos_ + Vector3(0, 0, -kickBack * kick));
        weapon->SetLocalRotation(weaponRestRot_ * Quaternion::Euler(-kickPitch * kick, 0, 0));
    }
}

void CameraOnTripodGun::Mount(WeaponBehavior* held) {
    held_ = held;
    mounted = true;
    lastShot_ = held->shootStartTime;
    // The player's own copy of the gun would hang in the view beside this one.
    if (held->weaponMesh) held->weaponMesh->SetActive(false);
    if (held->muzzleFlash) held->muzzleFlash->gameObject()->SetActive(false);
    // Its shells would drop out of the air beside the view.
    heldSpawnsShells_ = held->spawnShell;
    held->spawnShell = false;
    heldTracerOffset_ = held->tracerOffset;
}

void CameraOnTripodGun::Dismount() {
    if (WeaponBehavior* held = held_) {
        if (held->weaponMesh) held->weaponMesh->SetActive(true);
        if (held->muzzleFlash) held->muzzleFlash->gameObject()->SetActive(true);
        held->spawnShell = heldSpawnsShells_;
        held->tracerOffset = heldTracerOffset_;
    }
    held_ = nullptr;
    mounted = false;
    flashLeft = 0;
    if (flash) flash->enabled = false;
}

void CameraOnTripodGun::OnDisable() { Dismount(); }
