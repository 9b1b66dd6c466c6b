// The player's view: first-person follow, roll, landing dip and the third-person orbit.
#include "game/combat/camera/CameraControl.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "game/combat/camera/CamAndWeapAnims.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/camera/WorldRecenter.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/GunSway.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

#include <cmath>

// Computes the player's view once per frame and writes it to two transforms: the rig (the camera's
// parent, or the camera itself without one) and the camera. Follow produces the smoothed body
// position and eye point, LandingDip the gun's dip, and ToggleView settles the mode before Update
// runs either ThirdPerson or FirstPerson. thirdPersonActive holds the chosen view, while
// tpScopeState overrides it with first person for the length of an aim. tpState remembers which of
// the two ran last, so that each does its handover work once on a change.
void CameraControl::Reflect(ClassBuilder<CameraControl>& c) {
    c.Field("playerObj", &CameraControl::playerObj);
    c.Field("constantLooking", &CameraControl::constantLooking);
    c.Field("returnSpeedAmt", &CameraControl::returnSpeedAmt);
    c.Field("landTime", &CameraControl::landTime);
    c.Field("landAmt", &CameraControl::landAmt);
    c.Field("allowThirdPerson", &CameraControl::allowThirdPerson);
    c.Field("allowFirstPerson", &CameraControl::allowFirstPerson);
    c.Field("camSmoothSpeed", &CameraControl::camSmoothSpeed);
    c.Field("horizontalRotateSpeed", &CameraControl::horizontalRotateSpeed);
    c.Field("verticalRotateSpeed", &CameraControl::verticalRotateSpeed);
    c.Field("offset", &CameraControl::offset);
    c.Field("minZoom", &CameraControl::minZoom);
    c.Field("maxZoom", &CameraControl::maxZoom);
    c.Field("verticalMin", &CameraControl::verticalMin);
    c.Field("verticalMax", &CameraControl::verticalMax);
    c.Field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol);
    c.Field("rayTestPadding", &CameraControl::rayTestPadding);
    c.Field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight);
    c.Field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist);
    c.Field("tpPressState", &CameraControl::tpPressState);
    c.Field("clipMask", &CameraControl::clipMask);
}

// Without playerObj the player references stay empty, and Update then returns early because
// playerObjTransform is null.
void CameraControl::Start() {
    mainCameraTransform = transform();
    myTransform = transform()->parent() ? transform()->parent() : transform();
    GameObject* rig = myTransform->gameObject();
    MouseLookComponent = rig->GetComponent<SmoothMouseLook>();
    CamAndWeapAnimsComponent = rig->GetComponent<CamAndWeapAnims>();
    AnimatorComponent = rig->GetComponent<Animator>();
    if (!playerObj) return;
    playerObjTransform = playerObj->transform();
    FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
    InputComponent = playerObj->GetComponent<InputControl>();
    IronsightsComponent = playerObj->GetComponent<Ironsights>();
    WorldRecenterComponent = playerObj->GetComponent<WorldRecenter>();
    if (FPSPlayerComponent) weaponObj = FPSPlayerComponent->weaponObj;
    if (weaponObj) {
        PlayerWeaponsComponent = weaponObj->GetComponent<PlayerWeapons>();
        GunSwayComponent = weaponObj->GetComponent<GunSway>();
    }
    // The view starts where the body is, not at the far-away rest values.
    tempLerpPos = targetPos = playerObjTransform->position();
    // Starting at the current eye height keeps the view from rising out of the ground in the first
    // frames.
    if (FPSWalkerComponent) dampOrg = FPSWalkerComponent->midPos;
    camPos = tempLerpPos + Vector3::up() * dampOrg;
}

// The remainder keeps its sign: with limits -25 and 85, 370 gives 10, while -350 stays -350 and is
// clamped to -25.
float CameraControl::ClampAngle(float angle, float min, float max) {
    return Mathf::Clamp(std::fmod(angle, 360.0f), min, max);
}

// The result is a correction that ThirdPerson adds to the camera distance. With zoomDistance 6.5,
// a hit at 4 and padding -0.5 it is 4 - 6.5 - 0.5 = -3, which puts the camera at 3.5, half a unit
// before the hit.
float CameraControl::AdjustLineOfSight(Vector3 target, Vector3 dir) {
    RaycastHit hit;
    if (zoomDistance <= 0 || dir.sqrMagnitude() <= 0) return 0;
    if (!Physics::SphereCast(target, sphereSizeTpCol, dir.normalized(), hit, zoomDistance, clipMask)) return 0;
    if (hit.transform) {
        const std::string& tag = hit.transform->gameObject()->tag;
        // A first hit on an object with one of these tags counts as a free line, so it does not
        // pull the camera in.
        if (tag == "Usable" || tag == "NoHitMark") return 0;
    }
    return hit.distance - zoomDistance + rayTestPadding;
}

bool CameraControl::Zoomed() const { return FPSPlayerComponent && FPSPlayerComponent->zoomed; }

// With no weapon or no weapon list there is no switch to wait for, so the answer is true.
bool CameraControl::WeaponReady() const {
    if (!gun || !PlayerWeaponsComponent) return true;
    return Time::time() > PlayerWeaponsComponent->switchTime + gun->readyTimeAmt;
}

void CameraControl::Update() {
    float dt = Time::deltaTime();
    // A paused game or an empty frame leaves the view as it was. The smoothing below needs a
    // positive time step, and ThirdPerson divides by the time scale.
    if (Time::timeScale() <= 0 || dt <= 0 || Time::smoothDeltaTime() <= 0 || Time::time() <= 0) return;
    if (!playerObjTransform || !myTransform) return;

    // Fetched anew each frame, since ToggleView, ThirdPerson and WeaponReady all read it and the
    // player may have changed weapons.
    gun = PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get() : nullptr;
    // Follow comes first because both views place the camera from its results. ToggleView must
    // precede the choice below, so that a switch takes effect in the same frame.
    Follow();
    LandingDip();
    ToggleView();
    if (thirdPersonActive && !tpScopeState)
        ThirdPerson();
    else
        FirstPerson();
}

// Smooths the position and the eye height separately, so a stance change can move at its own speed
// (camDampSpeed), then joins them with the animated offsets into camPos.
void CameraControl::Follow() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    Transform* body = playerObjTransform;
    // FirstPerson adds these angles every frame, so they are cleared once the animation state is
    // practically over; a leftover value would keep turning the camera.
    if (AnimatorComponent && AnimatorComponent->isInitialized() &&
        AnimatorComponent->GetCurrentAnimatorStateInfo(0).normalizedTime > 0.99f)
        CameraAnglesAnim = Vector3(0, 0, 0);

    targetPos = body->position() + body->right() * (walker ? walker->leanPos : 0);

    float now = Time::time();
    // After the world is shifted, the smoothed position is set directly to the body, as smoothing
    // would drag the view across the whole shift. Scaling the 0.1 by the time scale keeps the
    // window at about a tenth of a real second in slow motion.
    if (WorldRecenterComponent && now < WorldRecenterComponent->worldRecenterTime + 0.1f * Time::timeScale()) {
        tempLerpPos = body->position();
    } else {
        // For 0.75 s after the player is placed the smoothing time is zero, so the view does not
        // glide over from the old place.
        if (now < movingTime + 0.75f) {
            lerpSpeedAmt = 0;
        } else {
            // On a moving platform the body hangs under something else: follow it tightly. The
            // usual place is no parent or the rig's own root, whichever way the start-up left it.
            Transform* parent = body->parent();
            Transform* rigRoot = walker && walker->mainObj ? walker->mainObj->transform() : nullptr;
            bool usualPlace = !parent || parent == rigRoot;
            // The smoothing time changes by one second per second, so after a placement it grows
            // from 0 to 0.075 in 0.075 s instead of jumping.
            lerpSpeedAmt = Mathf::MoveTowards(lerpSpeedAmt, usualPlace ? camSmoothSpeed : 0.01f, Time::deltaTime());
        }
        tempLerpPos = Vector3::SmoothDamp(tempLerpPos, targetPos, dampVel, lerpSpeedAmt, Mathf::Infinity,
                                          Time::smoothDeltaTime());
    }

    if (walker)
        dampOrg = Mathf::SmoothDamp(dampOrg, walker->midPos, eyeHeightVelocity_, walker->camDampSpeed, Mathf::Infinity,
                                    Time::smoothDeltaTime());

    Vector3 posAnim = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->camPosAnim : Vector3(0, 0, 0);
    Vector2 bob = IronsightsComponent ? IronsightsComponent->camPositionBobAmt : Vector2(1, 1);
    // The sideways offset follows the body's right axis, but eye height and bob go along the
    // world's up. Without Ironsights the bob factors are 1 and the animation applies in full.
    camPos = tempLerpPos + body->right() * (posAnim.x * bob.x) + Vector3::up() * (dampOrg + posAnim.y * bob.y);
}

// The rig gives the position, and the camera's local rotation holds the tilt. Each frame pulls
// that tilt back toward zero and then adds this frame's share of animation, lean, strafe and look
// roll.
void CameraControl::FirstPerson() {
    SmoothMouseLook* look = MouseLookComponent;
    Ironsights* sights = IronsightsComponent;
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    float dt = Time::deltaTime();

    if (tpState) {
        // Back from third person: the look takes over the orbit's yaw and pitch without a swing.
        Quaternion view = Quaternion::Euler(-vertical, horizontal, 0);
        if (look) {
            look->playerMovedTime = Time::time();
            look->enabled = false;
        }
        // Giving both transforms the same world rotation leaves a camera under the rig with no
        // local tilt to start from.
        myTransform->SetRotation(view);
        mainCameraTransform->SetRotation(view);
        if (look) {
            look->enabled = true;
            look->ResetView(horizontal, vertical);
        }
        if (GunSwayComponent) {
            // ThirdPerson switched the sway off on entry. Its offsets are cleared so the weapon
            // does not resume with an old displacement.
            GunSwayComponent->enabled = true;
            GunSwayComponent->localSide = 0;
            GunSwayComponent->localRaise = 0;
        }
        tpState = false;
    }

    // The rig moves first because it carries a child camera with it; the camera is then set to the
    // exact eye point, removing the distance left over from the orbit.
    myTransform->SetPosition(camPos);
    mainCameraTransform->SetPosition(camPos);
    if (look) look->thirdPerson = false;

    float timeScale = Time::timeScale();
    bool sprinting = walker && walker->sprintActive;
    if (sights) {
        // In the first second of a level the high return speed quickly takes out any tilt the
        // camera starts with.
        if (Time::timeSinceLevelLoad() < 1)
            returnSpeedAmt = 32;
        else
            returnSpeedAmt = viewUnderwater ? sights->rollReturnSpeedSwim : sights->rollReturnSpeed;
        rollAmt = sprinting ? sights->sprintStrafeRoll : sights->walkStrafeRoll;
        // At normal time scale this is zero, so sprinting has no look roll. At time scale 0.5 it
        // is -500 times btLookRoll, twice the slow-motion value for walking. Sprinting is tested
        // before swimming and takes precedence.
        if (sprinting)
            lookRollAmt = -1000 * (1 - timeScale) * sights->btLookRoll;
        else if (viewUnderwater)
            lookRollAmt = -100 * sights->swimLookRoll;
        else if (timeScale < 1)
            lookRollAmt = -500 * (1 - timeScale) * sights->btLookRoll;
        else
            lookRollAmt = -100 * sights->lookRoll;
    } else if (Time::timeSinceLevelLoad() < 1) {
        returnSpeedAmt = 32;
    }

    // This decay must come before the offsets are added; without it they would pile up frame after
    // frame.
    mainCameraTransform->SetLocalRotation(
        Quaternion::Slerp(mainCameraTransform->localRotation(), Quaternion::identity(), dt * returnSpeedAmt));

    // Scales the per-frame offsets by time: a 0.02 s frame gives 1.5. The clamp makes a frame
    // longer than a second count as one second.
    deltaAmt = Mathf::Clamp(dt, 0.0f, 1.0f) * 75;
    Vector3 e = mainCameraTransform->localEulerAngles();
    Vector3 angleAnim = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->camAngleAnim : Vector3(0, 0, 0);
    Vector3 bob = sights ? sights->camAngleBobAmt : Vector3(1, 1, 1);
    float r = returnSpeedAmt;
    float lean = walker ? walker->leanAmt : 0;
    float strafe = walker ? walker->inputX : 0;
    float side = sights ? sights->side : 0;
    // The two animated vectors order their axes differently: in angleAnim y is pitch and x is yaw,
    // in CameraAnglesAnim x is pitch and y is yaw.
    float pitch = e.x - deltaAmt * angleAnim.y * bob.y + deltaAmt * CameraAnglesAnim.x;
    float yaw = e.y - deltaAmt * angleAnim.x * bob.x + deltaAmt * CameraAnglesAnim.y;
    // Lean, strafe and look roll are multiplied by the same return speed that the decay uses, so
    // they settle at a fixed angle. A leanAmt of 2 held on its own ends near -6 degrees;
    // returnSpeedAmt only decides how soon.
    float roll = e.z - deltaAmt * angleAnim.z * bob.z + deltaAmt * CameraAnglesAnim.z - 3 * r * dt * lean -
                 r * dt * strafe * rollAmt - r * dt * lookRollAmt * side;
    tempCamAngles = Quaternion::Euler(pitch, yaw, roll);
    mainCameraTransform->SetLocalRotation(tempCamAngles);
}

// Adds up a downward and then an upward movement over landTime and hands the scaled result to
// Ironsights as jumpAmt.
void CameraControl::LandingDip() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    float now = Time::time();
    if (walker) {
        // A landing counts once. landState is released only by a jump or a fall of at least 1.25,
        // and not before the running dip is over, so small steps cause no new dip.
        if (walker->fallingDistance < 1.25f && !walker->jumping) {
            if (!landState) {
                landStartTime = now;
                landState = true;
            }
        } else if (landState && now > landStartTime + landTime) {
            landState = false;
        }
    }
    if (now >= landStartTime && now < landStartTime + landTime) {
        // With landAmt 1 and landTime 0.35 the value falls to about -0.175 at half time and climbs
        // back. Capping the step at 0.1 s keeps one slow frame from overshooting far.
        float step = landAmt * Mathf::Min(Time::deltaTime(), 0.1f);
        landValue += now < landStartTime + landTime / 2 ? -step : step;
    } else {
        // Uneven frames can leave the two halves unequal, so the remainder is dropped here.
        landValue = 0;
    }
    // At the lowest point, -0.175, the gun drops by about 0.05, or by about 0.018 while zoomed.
    gunDown = landValue * (Zoomed() ? 0.1f : 0.3f);
    // Being placed somewhere can look like a landing, so the gun stays level for the first 0.75 s
    // afterwards.
    if (IronsightsComponent) IronsightsComponent->jumpAmt = now < movingTime + 0.75f ? 0 : gunDown;
}

// One button does two jobs: a tap changes the view, a hold orbits. tpPressState is false from the
// press until the release has been handled.
void CameraControl::ToggleView() {
    InputControl* input = InputComponent;
    if (!input) return;
    float now = Time::time();
    if (input->toggleCameraDown) {
        tpPressTime = now;
        tpPressState = false;
    }
    if (!tpPressState) {
        if (!input->toggleCameraHold) {
            tpPressState = true;
            // A short tap switches the view; a long hold was an orbit.
            if (!rotating && now - tpPressTime < 30 * Time::deltaTime()) {
                if (!thirdPersonActive) {
                    if (allowThirdPerson) thirdPersonActive = true;
                } else if (allowFirstPerson) {
                    // The way back is only requested here. ThirdPerson first draws the camera in
                    // to the head and then clears thirdPersonActive itself.
                    tpSwitching = true;
                }
            }
            rotating = false;
        } else if (now - tpPressTime > 0.2f && !Zoomed()) {
            rotating = true;
        }
    }

    // A weapon that aims in first person drops there while zoomed and comes back after.
    if (gun && gun->fpZoomForTp && (thirdPersonActive || tpScopeState)) {
        // thirdPersonActive stays set during the aim, so third person returns when tpScopeState is
        // cleared. While zoomed with a weapon that is not yet ready, neither branch applies and
        // the current view stays.
        if (Zoomed() && WeaponReady()) {
            tpScopeState = true;
        } else if (!Zoomed() && tpScopeState) {
            tpScopeState = false;
        }
    } else {
        tpScopeState = false;
    }
}

// The camera's distance is the sum of two parts: smoothedDistance follows the wanted zoom, and
// currentDistance is the usually negative correction for obstacles. During a switch back to first
// person both are drawn in to zero.
void CameraControl::ThirdPerson() {
    SmoothMouseLook* look = MouseLookComponent;
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    InputControl* input = InputComponent;
    Transform* body = playerObjTransform;
    float dt = Time::deltaTime();
    float sdt = Time::smoothDeltaTime();
    bool sprinting = walker && walker->sprintActive;

    if (!tpState) {
        if (look) {
            look->playerMovedTime = Time::time();
            look->rotationX = myTransform->eulerAngles().y;
        }
        camRotation = myTransform->rotation();
        currentDistance = 0;
        zoomDistance = 0.65f * maxZoom;
        // Starting near the head lets the camera glide outward: with the defaults it begins at
        // 0.45, or 0.3 when sprinting, and heads for 6.5.
        smoothedDistance = tpModeSwitchZoomDist - (sprinting ? 0.35f : 0.2f);
        if (GunSwayComponent) GunSwayComponent->enabled = false;
        tpState = true;
    }

    if (weaponObj) weaponObj->transform()->SetRotation(mainCameraTransform->rotation());
    if (look) look->thirdPerson = true;
    horizontal = look ? look->rotationX : horizontal;
    float pitch = look ? look->rotationY + look->recoilY : vertical;
    // Takes off at most one full turn before the pitch is clamped to its limits.
    if (pitch < -360) pitch += 360;
    if (pitch > 360) pitch -= 360;
    vertical = Mathf::Clamp(pitch, verticalMin, verticalMax);

    // The wheel changes the distance only while the toggle button is held as an orbit. A wheel
    // value of 0.1 brings the camera 0.5 nearer, within minZoom and maxZoom.
    if (rotating && input && input->mouseWheel != 0)
        zoomDistance = Mathf::Clamp(zoomDistance + input->mouseWheel * -5, minZoom, maxZoom);
    smoothedDistance = Mathf::Lerp(smoothedDistance, zoomDistance, Mathf::Clamp01(dt * 9));

    float stanceTarget = 0;
    if (walker) {
        // With an offset height of 1, moving while crouched raises the orbit centre by 0.5, lying
        // prone lowers it by 0.7 and swimming while zoomed lowers it by 0.3. Crouching without
        // moving leaves it alone.
        if (walker->crouched && walker->moving)
            stanceTarget = 0.5f * offsetAmt.y;
        else if (walker->prone)
            stanceTarget = -0.7f * offsetAmt.y;
        else if (walker->swimming && Zoomed())
            stanceTarget = -0.3f * offsetAmt.y;
    }
    stancePos = stanceTarget;
    stancePosAmt = Mathf::Lerp(stancePosAmt, stancePos, Mathf::Clamp01(dt * 4));
    Vector3 centre = tempLerpPos + body->up() * stancePosAmt;
    targetPos2 = centre + body->up() * offsetAmt.y * 1.25f;

    // At 60 frames per second and normal speed this is 0.35 of the remaining angle per frame.
    // Dividing by the time scale cancels the shorter time step of slow motion, so the orbit
    // answers the mouse at the same real speed.
    float turn = sdt * 0.35f * 60 / Time::timeScale();
    camRotation = Quaternion::Slerp(camRotation, Quaternion::Euler(-vertical, horizontal, 0), turn);
    // The sideways part is divided by the distance because the direction is later multiplied by
    // it: an offset of 0.5 at distance 4 becomes 0.125 and ends as 0.5 again. At distance zero the
    // last direction is kept.
    if (smoothedDistance != 0)
        direction = camRotation * (Vector3::back() - Vector3::right() * (offsetAmt.x / smoothedDistance));

    if (!tpSwitching) {
        targetDistance = AdjustLineOfSight(targetPos2, direction);
        currentDistance = Mathf::SmoothDamp(currentDistance, targetDistance, distanceVelocity, 0.15f, Mathf::Infinity,
                                            sdt);
        // The smoothing may lag behind an obstacle by at most 0.5: if the target jumps from 0 to
        // -3, the correction is at once -2.5 or lower. Moving out again stays gradual.
        currentDistance = Mathf::Min(currentDistance, targetDistance + 0.5f);
        offsetAmt = Vector2::Lerp(offsetAmt, offset, Mathf::Clamp01(sdt * 6));
        if (Zoomed()) {
            // The distance is saved once per aim. Saving it every frame would store minZoom and
            // lose the value to restore afterwards.
            if (!zoomState) {
                previousZoomDist = zoomDistance;
                zoomState = true;
            }
            if (WeaponReady() && (!gun || gun->meleeSwingDelay == 0)) zoomDistance = minZoom;
        } else if (zoomState) {
            zoomDistance = previousZoomDist;
            zoomState = false;
        }
    } else {
        // The offset slides to the head, sideways to 0 and up to fpZoomHeadHeight, so the change
        // to first person shows little jump.
        offsetAmt.x = Mathf::Lerp(offsetAmt.x, 0, Mathf::Clamp01(sdt * 6));
        offsetAmt.y = Mathf::Lerp(offsetAmt.y, fpZoomHeadHeight, Mathf::Clamp01(sdt * 6));
        zoomDistance = tpModeSwitchZoomDist;
        currentDistance = Mathf::SmoothDamp(currentDistance, 0, distanceVelocity, 0.075f, Mathf::Infinity, sdt);
        // smoothedDistance only approaches its goal, so the switch ends within 0.2 of it, below
        // 0.85 with the defaults. The rest of this method still places the camera this frame;
        // FirstPerson takes over on the next.
        if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
            smoothedDistance = targetDistance = currentDistance = zoomDistance = 0;
            float halfHeight = walker && walker->capsule ? walker->capsule->height / 2 : 1;
            targetPos2 = camPos + body->up() * offsetAmt.y * halfHeight;
            tpSwitching = false;
            thirdPersonActive = false;
        }
    }

    bool moveInput = input && (input->moveX != 0 || input->moveY != 0);
    bool actionInput = input && (input->fireHold || input->grenadeHold || input->meleePress);
    bool released = !gun || Time::time() > gun->releaseTimer + 0.1f;
    bool throwing = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
    // True only while the player does nothing that needs the body to face the view: moving,
    // attacking, throwing or zooming ends it, and so does a weapon released within the last 0.1 s.
    idleRotating = !moveInput && !actionInput && released && !throwing && !constantLooking && !Zoomed();
    if (look) look->tpIdleCamRotate = idleRotating;

    // The rig is placed before the camera, since it would otherwise carry a child camera away from
    // its final point. The identity rotation removes the tilt left by first person.
    myTransform->SetPosition(centre);
    myTransform->SetRotation(camRotation);
    mainCameraTransform->SetLocalRotation(Quaternion::identity());
    mainCameraTransform->SetPosition(centre + direction * (smoothedDistance + currentDistance) +
                                     body->up() * offsetAmt.y);
    if (!moveInput && IronsightsComponent) {
        // FirstPerson multiplies side into the look roll, so a value kept from earlier could tilt
        // the view after a switch.
        IronsightsComponent->side = 0;
        IronsightsComponent->raise = 0;
    }
}
