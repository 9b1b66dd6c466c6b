// The weapon pivot: rest pose, jump and land poses, dead-zone aiming and sway leading.
#include "game/combat/weapons/WeaponPivot.h"

#include "engine/anim/Animator.h"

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

void WeaponPivot::Start() {}
void WeaponPivot::Update() {}
void WeaponPivot::PlayJumpAnim() {}
void WeaponPivot::PlayLandAnim() {}
void WeaponPivot::HorizontalLook() {}
void WeaponPivot::VerticalLook() {}
void WeaponPivot::ToggleDeadzoneZooming() {}
void WeaponPivot::ToggleSwayLeadingMode() {}
