// Weapon sway from the view's turning speed.
#include "game/combat/weapons/GunSway.h"

#include "engine/render/Camera.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/WeaponBehavior.h"

void GunSway::Reflect(ClassBuilder<GunSway>& c) {
    c.Field("dampSpeed", &GunSway::dampSpeed);
    c.Field("swingAmt", &GunSway::swingAmt);
    c.Field("swingSpeed", &GunSway::swingSpeed);
    c.Field("gunBobRoll", &GunSway::gunBobRoll);
    c.Field("gunBobYaw", &GunSway::gunBobYaw);
    c.Field("swayAmount", &GunSway::swayAmount);
    c.Field("rollSwayAmount", &GunSway::rollSwayAmount);
    c.Field("walkBobYawAmount", &GunSway::walkBobYawAmount);
    c.Field("walkBobRollAmount", &GunSway::walkBobRollAmount);
    c.Field("sprintBobYawAmount", &GunSway::sprintBobYawAmount);
    c.Field("sprintBobRollAmount", &GunSway::sprintBobRollAmount);
}

void GunSway::Link() {
    if (!myTransform) myTransform = transform();
    if (!CameraControlComponent || !cameraObj) {
        if (Camera* cam = Camera::main()) {
            if (!CameraControlComponent) CameraControlComponent = cam->GetComponent<CameraControl>();
            if (!cameraObj && cam->transform()->parent()) cameraObj = cam->transform()->parent()->gameObject();
        }
    }
    if (!playerObj && CameraControlComponent) playerObj = CameraControlComponent->playerObj;
    if (!playerObj) return;
    if (!FPSWalkerComponent) FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
    if (!IronsightsComponent) IronsightsComponent = playerObj->GetComponent<Ironsights>();
    if (!FPSPlayerComponent) FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    if (!InputComponent) InputComponent = playerObj->GetComponent<InputControl>();
}

void GunSway::Start() { Link(); }

void GunSway::Update() {
    Link();
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return;
    WeaponBehaviorComponent = player->WeaponBehaviorComponent;
    if (!WeaponBehaviorComponent && IronsightsComponent)
        WeaponBehaviorComponent = IronsightsComponent->WeaponBehaviorComponent;
    const bool zoomed = player->zoomed;
    swayVal = zoomed ? swayAmount * 0.5f : swayAmount;

    const float dt = Time::deltaTime();
    if (!(Time::timeScale() > 0) || !(dt > 0)) return;
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    Ironsights* sights = IronsightsComponent.get();
    InputControl* input = InputComponent.get();
    if (!weapon || !walker || !sights || !input || !cameraObj) return;
    SmoothMouseLook* look = cameraObj->GetComponent<SmoothMouseLook>();

    // How far and how fast the gun sways: least while running, less when aiming down the sights.
    const float unzoomed = weapon->swayAmountUnzoomed;
    if (walker->canRun) {
        swingAmt = swayVal * 0.02f * unzoomed;
        swingSpeed = swayVal * 0.000025f * unzoomed;
    } else if (zoomed && !sights->reloading && weapon->meleeSwingDelay == 0) {
        swingAmt = swayVal * 0.025f * weapon->swayAmountZoomed;
        swingSpeed = swayVal * 0.0001f * weapon->swayAmountZoomed;
    } else {
        swingAmt = swayVal * 0.035f * unzoomed;
        swingSpeed = swayVal * 0.00015f * unzoomed;
    }

    // The view's angles this frame.
    Transform* rig = cameraObj->transform();
    Camera* cam = Camera::main();
    zAxis1 = cam ? cam->transform()->localEulerAngles().z : 0.0f;
    zAxis2 = rig->localEulerAngles().z;
    // World angles: the weapons object rides under the camera, so only a world rotation lines it
    // up with the rig whatever the rig's parents are.
    const Vector3 rigAngles = rig->eulerAngles();
    targetRotation.x = rigAngles.x;
    targetRotation.y = rigAngles.y;
    targetRotation.z = Mathf::MoveTowardsAngle(zAxis1, zAxis2, 0.0625f * dt);

    // The sway offsets from the turning speed; they hold still just after a placement.
    const float movedTime = look ? look->playerMovedTime : -100.0f;
    if (Time::time() >= movedTime + 0.2f * Time::timeScale()) {
        if (dzAiming) {
            localRaise = input->lookY * -0.002f;
            localSide = input->lookX * -0.002f;
        } else {
            localRaise = swingSpeed / dt * Mathf::DeltaAngle(targetRotation2.x, targetRotation.x);
            localSide = -swingSpeed / dt * Mathf::DeltaAngle(targetRotation2.y, targetRotation.y);
        }
    }

    // The aiming adds the clamped offsets to the gun.
    sights->side = Mathf::Clamp(localSide, -swingAmt, swingAmt);
    sights->raise = Mathf::Clamp(localRaise, -swingAmt, swingAmt);

    // The lagging angles the turning speed is measured against.
    targetRotation2.x = Mathf::SmoothDampAngle(targetRotation2.x, targetRotation.x, dampVelocity1, dampSpeed, dt);
    targetRotation2.y = Mathf::SmoothDampAngle(targetRotation2.y, targetRotation.y, dampVelocity2, dampSpeed, dt);

    // The roll kick of a shot.
    zDamp = Mathf::SmoothDampAngle(zDamp, weapon->shooting ? weapon->randZkick : 0.0f, zDampVel, 0.075f, dt);

    // Leaning rolls the weapon against the lean.
    tempEulerAngles = Vector3(targetRotation.x, targetRotation.y, targetRotation.z + zDamp - 10.0f * walker->leanPos);
    myTransform->SetRotation(Quaternion::Euler(tempEulerAngles));
}
