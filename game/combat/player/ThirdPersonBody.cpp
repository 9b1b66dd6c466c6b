#include "game/combat/player/ThirdPersonBody.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/ai/HitFlinch.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

#include <cmath>

void ThirdPersonBody::Reflect(ClassBuilder<ThirdPersonBody>& c) {
    c.Field("playerObj", &ThirdPersonBody::playerObj);
    c.Field("turnSpeed", &ThirdPersonBody::turnSpeed);
}

void ThirdPersonBody::Start() {
    if (playerObj) {
        player_ = playerObj->GetComponent<FPSPlayer>();
        walker_ = playerObj->GetComponent<FPSRigidBodyWalker>();
    }
    view_ = Object::FindObjectOfType<CameraControl>();
    animator_ = GetComponent<Animator>();
    flinch_ = GetComponent<HitFlinch>();
    if (player_) lastHitPoints_ = player_->hitPoints;
    // Inactive children are included, so parts switched on later are shown and hidden with the
    // rest.
    for (Renderer* r : GetComponentsInChildren<Renderer>(true)) parts_.emplace_back(r);
    // shown_ starts out true, so this call gets past the early return in Show and really disables
    // the renderers.
    Show(false);
}

void ThirdPersonBody::Show(bool on) {
    if (on == shown_) return;
    shown_ = on;
    for (const Ref<Renderer>& r : parts_)
        if (r) r->enabled = on;
}

// The order of the tests is the priority: prone beats crouching, crouching beats moving, and
// moving beats reloading and aiming. A reload while walking therefore still yields Walk.
int ThirdPersonBody::StateNow() const {
    const FPSRigidBodyWalker* walker = walker_.get();
    if (!walker) return Idle;
    if (walker->prone) return Prone;
    const bool moving = walker->moving || walker->inputX != 0 || walker->inputY != 0;
    if (walker->crouched) return moving ? CrouchWalk : Crouch;
    if (moving) return walker->canRun ? Run : Walk;
    if (player_ && player_->IronsightsComponent && player_->IronsightsComponent->reloading) return Reload;
    const InputControl* input = player_ ? player_->InputComponent.get() : nullptr;
    if ((player_ && player_->zoomed) || (input && input->fireHold)) return Aim;
    return Idle;
}

void ThirdPersonBody::LateUpdate() {
    GameObject* body = playerObj;
    CameraControl* view = view_;
    Show(body && body->activeInHierarchy() && view && view->thirdPersonActive);
    if (!body) return;

    // Feet at the bottom of the walker's capsule; the heading of the view when the body turns with
    // it (moving, firing, aiming), its own when the view orbits an idle player.
    Vector3 feet = body->transform()->position();
    if (walker_ && walker_->capsule) feet.y = walker_->capsule->bounds().min().y;
    float yaw = transform()->eulerAngles().y;
    if (view) {
        const float wanted = view->transform()->eulerAngles().y;
        // The first placement always takes the view's heading, and outside third person the body
        // keeps turning while hidden, so it already faces about the right way when it appears.
        const bool follow = !placed_ || !view->thirdPersonActive || !view->idleRotating;
        if (follow) {
            // With turnSpeed 10 and a 0.02 s frame the share is 0.2: from 350 degrees towards 10
            // the difference is 20, so yaw becomes 354. The cap at 1 stops a long frame from
            // overshooting.
            const float k = placed_ ? std::min(1.0f, turnSpeed * Time::deltaTime()) : 1.0f;
            yaw += Mathf::DeltaAngle(yaw, wanted) * k;
        }
    }
    transform()->SetPositionAndRotation(feet, Quaternion::Euler(0, yaw, 0));
    placed_ = true;

    Animator* animator = animator_;
    if (!animator) return;
    const int state = StateNow();
    // state_ starts at -1, which matches no state, so the first frame always sends one.
    if (state != state_) {
        state_ = state;
        animator->SetInteger("AnimState", state);
    }
    const PlayerWeapons* weapons = player_ && player_->weaponObj ? player_->weaponObj->GetComponent<PlayerWeapons>()
                                                                 : nullptr;
    const WeaponBehavior* gun = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    if (gun && gun->lastFireTime != lastShot_) {
        // A thrown weapon's release plays the lob instead of the rifle's kick.
        const bool thrown = gun->fireOnRelease && gun->tpWeaponAnimType == 7;
        if (lastShot_ != 0 && state != Prone && !thrown) animator->SetTrigger("Attack");
        // Recorded even when no kick was played, so a shot fired while prone isn't replayed on
        // standing up.
        lastShot_ = gun->lastFireTime;
    }
    // Lying prone there is no lob; a release there must not play one when he stands up.
    if (state == Prone) animator->ResetTrigger("Throw");
    // Hurt and alive: the body flinches (lying prone, the ground takes it).
    if (player_) {
        const float hp = player_->hitPoints;
        if (hp < lastHitPoints_ && hp > 0 && state != Prone && flinch_) flinch_->Flinch();
        // Kept up to date while prone and after healing too, so each loss is measured from the
        // latest value and an old wound can't cause a late flinch.
        lastHitPoints_ = hp;
    }
}
