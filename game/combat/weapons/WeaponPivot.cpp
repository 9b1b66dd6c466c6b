// The weapon pivot: rest pose, jump and land poses, dead-zone aiming and sway leading.
#include "game/combat/weapons/WeaponPivot.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/combat/camera/CamAndWeapAnims.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/GunSway.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

namespace {
// An angle of 0..360 read as -180..180.
float Signed(float angle) { return angle >= 180.0f ? angle - 360.0f : angle; }
} // namespace

// Only the tuning values, the mode switches and the calls that others may make by name are
// registered. The running state, such as sumX, init and the dz...State flags, is left out. Each
// string stands apart from the C++ identifier, so renaming a member does not change its registered
// name.
void WeaponPivot::Reflect(ClassBuilder<WeaponPivot>& c) {
    c.Field("noDeadzoneAiming", &WeaponPivot::noDeadzoneAiming);
    c.Field("deadzoneLooking", &WeaponPivot::deadzoneLooking);
    c.Field("deadzoneZooming", &WeaponPivot::deadzoneZooming);
    c.Field("swayLeadingMode", &WeaponPivot::swayLeadingMode);
    c.Field("swayLeadingFollowCrosshair", &WeaponPivot::swayLeadingFollowCrosshair);
    c.Field("verticalSpeed", &WeaponPivot::verticalSpeed);
    c.Field("horizontalSpeed", &WeaponPivot::horizontalSpeed);
    c.Field("swayAmount", &WeaponPivot::swayAmount);
    c.Field("neutralSpeed", &WeaponPivot::neutralSpeed);
    c.Field("pivot", &WeaponPivot::pivot);
    c.Field("animOffsetTarg", &WeaponPivot::animOffsetTarg);
    c.Field("animSpeed", &WeaponPivot::animSpeed);
    c.Field("maxFreeAimFOV", &WeaponPivot::maxFreeAimFOV);
    c.Op("PlayJumpAnim", &WeaponPivot::PlayJumpAnim);
    c.Op("PlayLandAnim", &WeaponPivot::PlayLandAnim);
    c.Op("HorizontalLook", &WeaponPivot::HorizontalLook);
    c.Op("VerticalLook", &WeaponPivot::VerticalLook);
    c.Op("ToggleDeadzoneZooming", &WeaponPivot::ToggleDeadzoneZooming);
    c.Op("ToggleSwayLeadingMode", &WeaponPivot::ToggleSwayLeadingMode);
}

// Fills only the references that are still empty, so calling it every frame is cheap once all are
// found, and whatever was missing is tried again next time. The order matters: the look component
// is searched through the sway's camera object, and the sights and the inventory are taken from
// the player component found just before them.
void WeaponPivot::Link() {
    if (!myTransform) myTransform = transform();
    if (!childTransform && transform()->childCount() > 0) childTransform = transform()->GetChild(0);
    if (!PivotAnimatorComponent) PivotAnimatorComponent = GetComponent<Animator>();
    Transform* parent = transform()->parent();
    if (!GunSwayComponent && parent) GunSwayComponent = parent->GetComponent<GunSway>();
    if (!SmoothMouseLookComponent) {
        // The main camera's parent is tried only when there is no sway or the sway has no camera
        // object.
        if (GunSwayComponent && GunSwayComponent->cameraObj)
            SmoothMouseLookComponent = GunSwayComponent->cameraObj->GetComponent<SmoothMouseLook>();
        else if (Camera* cam = Camera::main(); cam && cam->transform()->parent())
            SmoothMouseLookComponent = cam->transform()->parent()->GetComponent<SmoothMouseLook>();
    }
    if (!playerObj)
        if (Camera* cam = Camera::main())
            if (CameraControl* control = cam->GetComponent<CameraControl>()) playerObj = control->playerObj;
    // Everything below hangs on the player object; without it those references stay empty until a
    // later call.
    if (!playerObj) return;
    if (!FPSPlayerComponent) FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    if (!FPSWalkerComponent) FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
    if (!InputComponent) InputComponent = playerObj->GetComponent<InputControl>();
    if (!IronsightsComponent)
        IronsightsComponent = FPSPlayerComponent && FPSPlayerComponent->IronsightsComponent
                                  ? FPSPlayerComponent->IronsightsComponent
                                  : Ref<Ironsights>(playerObj->GetComponent<Ironsights>());
    if (!PlayerWeaponsComponent) {
        if (FPSPlayerComponent && FPSPlayerComponent->PlayerWeaponsComponent)
            PlayerWeaponsComponent = FPSPlayerComponent->PlayerWeaponsComponent;
        else if (parent)
            PlayerWeaponsComponent = parent->GetComponent<PlayerWeapons>();
    }
}

// Gives 0 when the gun hangs under some other transform, because the child's pitch then holds
// nothing of the aiming's.
float WeaponPivot::AimingPitch() const {
    const Ironsights* sights = IronsightsComponent.get();
    if (!sights || !sights->gun || sights->gun->parent() != childTransform.get()) return 0;
    return sights->pivotAmt;
}

void WeaponPivot::Start() {
    Link();
    // The pose the scene gives the pivot and its child is their rest.
    restPosition_ = transform()->localPosition();
    if (childTransform) childRestPosition_ = childTransform->localPosition();
    // Kept because sway leading later sets the live amount to 0; this copy is what the other modes
    // put back.
    if (GunSwayComponent) swayAmt = GunSwayComponent->swayAmount;
    if (deadzoneLooking && SmoothMouseLookComponent) SmoothMouseLookComponent->dzAiming = true;
}

void WeaponPivot::PlayJumpAnim() {
    if (PivotAnimatorComponent) PivotAnimatorComponent->SetTrigger("WeaponJump");
}

void WeaponPivot::PlayLandAnim() {
    if (PivotAnimatorComponent) PivotAnimatorComponent->SetTrigger("WeaponLand");
}

// Called when the weapon has hit a side of the box. The full look input of the frame goes to the
// view, not just the part the weapon could not take, and the yaw change is also left in
// horizontalDelta.
void WeaponPivot::HorizontalLook() {
    SmoothMouseLook* look = SmoothMouseLookComponent.get();
    if (!look || !InputComponent) return;
    const float before = look->rotationX;
    look->rotationX += InputComponent->lookX * SmoothMouseLook::sensitivityAmt * Time::timeScale();
    look->horizontalDelta = Mathf::DeltaAngle(before, look->rotationX);
}

// Look input is added here with its own sign, while Update negates it for the weapon's pitch: a
// higher rotationY and a lower child pitch are the same direction.
void WeaponPivot::VerticalLook() {
    SmoothMouseLook* look = SmoothMouseLookComponent.get();
    if (!look || !InputComponent) return;
    look->rotationY += InputComponent->lookY * SmoothMouseLook::sensitivityAmt * Time::timeScale();
}

// Links first, since the toggle that leads here can be called by name before the pivot has
// started. Only the alpha of reticleColor changes, so its hue survives for whoever shows the
// reticle again.
void WeaponPivot::HideCrosshair() {
    Link();
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!player) return;
    player->reticleColor.a = 0;
    if (player->crosshairUiImage) player->crosshairUiImage->color = player->reticleColor;
}

// wasDeadzoneZooming follows the switch because the deadzone key reads it in UpdateMode to decide
// what a second press does.
void WeaponPivot::ToggleDeadzoneZooming() {
    if (!deadzoneZooming) {
        deadzoneZooming = true;
        wasDeadzoneZooming = true;
        HideCrosshair();
        deadzoneLooking = false;
    } else {
        deadzoneZooming = false;
        wasDeadzoneZooming = false;
    }
}

void WeaponPivot::ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }

// Settles deadzoneLooking for this frame, so it has to run before Update chooses its branch. The
// early exit leaves the suspend flags alone, so a mode suspended by a sprint can still come back
// afterwards.
void WeaponPivot::UpdateMode(bool zoomed, bool thirdPerson) {
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    InputControl* input = InputComponent.get();
    FPSPlayer* player = FPSPlayerComponent.get();
    Ironsights* sights = IronsightsComponent.get();
    if (noDeadzoneAiming || thirdPerson || !walker || !weapon || !input || !player) {
        deadzoneLooking = false;
        return;
    }
    const float now = Time::time();
    // With recoveryTime 10 and recoveryTimeAmt 0.3 this turns true just after 10.4.
    const bool recovered = now > weapon->recoveryTime + weapon->recoveryTimeAmt + 0.1f;

    // The toggle works only with the sights down.
    if (!zoomed && input->deadzonePress) {
        // Without zoom mode in memory the key switches free aim on and off. With it, the key
        // alternates between free aim and zoom-only aim, since the latter keeps deadzoneLooking
        // false while the sights are down.
        if (!deadzoneLooking) {
            deadzoneLooking = true;
            deadzoneZooming = false;
        } else if (wasDeadzoneZooming) {
            deadzoneZooming = true;
            HideCrosshair();
            deadzoneLooking = false;
        } else {
            deadzoneLooking = false;
        }
    }

    // Running, crawling and climbing suspend it; it comes back when they end.
    if (deadzoneLooking && walker->sprintActive) {
        // The flag is set only if the mode was on, so ending a sprint never switches on a mode the
        // player had off. As the resume tests sit between the suspend tests, a sprint that ends in
        // a crawl hands over to dzProneState within the same frame.
        dzSprintState = true;
        deadzoneLooking = false;
    }
    if (!walker->sprintActive && recovered && dzSprintState) {
        dzSprintState = false;
        deadzoneLooking = true;
    }
    if (deadzoneLooking && walker->moving && walker->prone) {
        dzProneState = true;
        deadzoneLooking = false;
    }
    // Getting up resumes at once; lying still resumes only after the weapon has recovered.
    if (dzProneState && (!walker->prone || (!walker->moving && recovered))) {
        dzProneState = false;
        deadzoneLooking = true;
    }
    if (deadzoneLooking && walker->climbing) {
        dzClimbState = true;
        deadzoneLooking = false;
    }
    if (!walker->climbing && dzClimbState) {
        dzClimbState = false;
        deadzoneLooking = true;
    }

    if (deadzoneZooming) {
        // With the default limit of 15, a zoomFOV of 40 keeps free aim and one of 10 or exactly 15
        // does not. The result is assigned outright, so in this mode it overrides what the sprint,
        // prone and climb tests decided above.
        const bool v = zoomed && !weapon->zoomIsBlock && weapon->zoomFOV > maxFreeAimFOV;
        deadzoneLooking = v;
        if (sights) sights->dzAiming = v;
        player->dzAiming = v;
        dzZoomState = true;
        wasDeadzoneZooming = true;
    } else {
        if (sights) sights->dzAiming = false;
        player->dzAiming = false;
        if (deadzoneLooking && zoomed) {
            dzAimState = true;
            deadzoneLooking = false;
        }
        if (!zoomed && dzAimState) {
            dzAimState = false;
            // If zoom mode was switched off while aiming, the free aim suspended here belonged to
            // that zoom. dzZoomState remembers this, so lowering the sights clears the flag
            // instead of turning free aim on.
            if (dzZoomState)
                dzZoomState = false;
            else
                deadzoneLooking = true;
        }
    }
}

void WeaponPivot::Update() {
    const float dt = Time::deltaTime();
    const float sdt = Time::smoothDeltaTime();
    // Nothing moves while the game is paused. Written as negated comparisons, the tests also
    // reject NaN, and sdt serves below as both smoothing time and step, so it must be above zero.
    if (!(Time::timeScale() > 0) || !(sdt > 0) || !(dt > 0)) return;

    Link();
    if (PlayerWeaponsComponent) WeaponBehaviorComponent = PlayerWeaponsComponent->CurrentWeaponBehaviorComponent;
    WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    SmoothMouseLook* look = SmoothMouseLookComponent.get();
    GunSway* sway = GunSwayComponent.get();
    InputControl* input = InputComponent.get();
    FPSPlayer* player = FPSPlayerComponent.get();
    Transform* child = childTransform.get();
    if (!weapon || !look || !sway || !input || !player || !child) return;

    const bool zoomed = player->zoomed;
    const bool thirdPerson = look->thirdPerson;
    UpdateMode(zoomed, thirdPerson);

    // The turn back to the rest pose. When the aiming pitches this same child for the bob, that
    // share is the aiming's own and is left out here.
    Transform* own = transform();
    const float ownYaw = Signed(own->localEulerAngles().y);
    // A local yaw of 350 reads as -10, which makes the way back +10 rather than a turn of 350 the
    // other way.
    rotateAmtNeutral.y = -ownYaw;
    // For example, a child pitch of 355 reads as -5; with -2 of it from the aiming, -3 remains and
    // the way back is +3.
    cameraParentYaw = Mathf::DeltaAngle(AimingPitch(), Signed(child->localEulerAngles().x));
    rotateAmtNeutral.x = -cameraParentYaw;

    if (deadzoneLooking && !weapon->unarmed && !thirdPerson) {
        // init is true while the normal mode runs, so this block runs once on each change from it.
        // The sway amount is restored because sway leading may have left it at 0.
        if (init) {
            look->dzAiming = true;
            sway->swayAmount = swayAmt;
            sway->dzAiming = true;
            init = false;
        }
        Cursor::setLockState(CursorLockMode::Locked);
        Cursor::setVisible(false);
        x = input->lookX * horizontalSpeed;
        y = -input->lookY * verticalSpeed;
    } else {
        if (!init) {
            // Leaving while aimed: the view takes over where the weapon points.
            if (zoomed) {
                // The signs differ because a positive child pitch points down while a positive
                // rotationY looks up. A weapon 10 right and 4 down adds 10 to rotationX and takes
                // 4 from rotationY.
                look->rotationY -= cameraParentYaw;
                look->rotationX += ownYaw;
            }
            look->dzAiming = false;
            sway->dzAiming = false;
            init = true;
        }
        // Turning about a point away from the transform's origin also shifts its position; this
        // draws both transforms slowly back, by at most 0.005 units per second.
        own->SetLocalPosition(Vector3::MoveTowards(own->localPosition(), restPosition_, 0.005f * sdt));
        child->SetLocalPosition(Vector3::MoveTowards(child->localPosition(), childRestPosition_, 0.005f * sdt));

        const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
        if (swayLeadingMode) {
            player->raycastCrosshair = swayLeadingFollowCrosshair && !thirdPerson;
            if (zoomed || sprinting) {
                sway->swayAmount = swayAmt;
                SmoothTowards(neutralSpeed * rotateAmtNeutral.y, neutralSpeed * rotateAmtNeutral.x, sdt);
            } else {
                // The lead replaces the ordinary sway, which would otherwise add to it.
                sway->swayAmount = 0;
                // The pull to rest and the lead oppose each other. At the default speeds a steady
                // lookX of 1 balances at a yaw of 5, where 0.2 * -5 + 1 is 0, unless the box stops
                // the weapon sooner.
                const float tx = neutralSpeed * rotateAmtNeutral.y + input->lookX * swayAmount;
                const float ty = neutralSpeed * rotateAmtNeutral.x - input->lookY * swayAmount;
                SmoothTowards(Mathf::DeltaAngle(x, tx), Mathf::DeltaAngle(y, ty), sdt);
            }
        } else {
            player->raycastCrosshair = false;
            sway->swayAmount = swayAmt;
            if (zoomed) {
                SmoothTowards(neutralSpeed * rotateAmtNeutral.y, neutralSpeed * rotateAmtNeutral.x, sdt);
            } else {
                // The weapon's animated yaw bob rides on the way back.
                const Ironsights* sights = IronsightsComponent.get();
                const CamAndWeapAnims* anims = sway->cameraObj ? sway->cameraObj->GetComponent<CamAndWeapAnims>()
                                                               : nullptr;
                const float yawBob = anims && sights ? anims->weapAngleAnim.x * sights->weapAngleBobAmt.x : 0.0f;
                SmoothTowards(neutralSpeed * rotateAmtNeutral.y - yawBob, neutralSpeed * rotateAmtNeutral.x, sdt);
            }
        }
    }

    // The box: past an edge the weapon stops there and the view turns instead.
    const float h = weapon->horizontalDZ;
    // sumX is the total turn so far, and x is cut so that the total lands exactly on the edge:
    // with h 5, sumX 4 and x 3, the weapon turns 1 and the view takes the look input. This applies
    // in every mode, and the return to rest brings the sum back as well.
    if (sumX + x < -h) {
        x = -h - sumX;
        sumX = -h;
        HorizontalLook();
    } else if (sumX + x > h) {
        x = h - sumX;
        sumX = h;
        HorizontalLook();
    } else {
        sumX += x;
    }
    const float upper = weapon->verticalDZUpper;
    const float lower = weapon->verticalDZLower;
    // Negative y is upward, so the upper limit is the negated one; the two limits may differ.
    if (sumY + y < -upper) {
        y = -upper - sumY;
        sumY = -upper;
        VerticalLook();
    } else if (sumY + y > lower) {
        y = lower - sumY;
        sumY = lower;
        VerticalLook();
    } else {
        sumY += y;
    }

    const Vector3 about = pivot ? pivot->position() : own->position();
    // Yaw goes to the pivot and pitch to its child, which is why Update reads the two angles from
    // different transforms. The yaw comes first so that the pitch axis, own->right(), already
    // includes it.
    own->RotateAround(about, own->up(), x);
    child->RotateAround(about, own->right(), y);
}

// x and y are turns per frame, not angles, and start from what the last frame left in them,
// including any cut at the box. Their speeds persist in velocity2.y and velocity3, and a smoothing
// time of one frame keeps the lag short.
void WeaponPivot::SmoothTowards(float targetX, float targetY, float sdt) {
    x = Mathf::SmoothDampAngle(x, targetX, velocity2.y, sdt, sdt);
    y = Mathf::SmoothDampAngle(y, targetY, velocity3, sdt, sdt);
}
