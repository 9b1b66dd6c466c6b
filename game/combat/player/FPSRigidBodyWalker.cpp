// The player's movement as a physics body.
#include "game/combat/player/FPSRigidBodyWalker.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/Footsteps.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

void FPSRigidBodyWalker::Reflect(ClassBuilder<FPSRigidBodyWalker>& c) {
    using W = FPSRigidBodyWalker;
    c.Field("ThingsToOnAfterMoveTut", &W::ThingsToOnAfterMoveTut);
    c.Field("ThingsToOffAfterMoveTut", &W::ThingsToOffAfterMoveTut);
    c.Field("Cross_hair_anim", &W::Cross_hair_anim);
    c.Field("Player_Catch_Breath_Obj", &W::Player_Catch_Breath_Obj);
    c.Field("mainObj", &W::mainObj);
    c.Field("weaponObj", &W::weaponObj);
    c.Field("CameraObj", &W::CameraObj);
    c.Field("InputLerpSpeed", &W::InputLerpSpeed);
    c.Field("walkSpeed", &W::walkSpeed);
    c.Field("sprintSpeed", &W::sprintSpeed);
    c.Field("swimSpeed", &W::swimSpeed);
    c.Field("jumpSpeed", &W::jumpSpeed);
    c.Field("climbSpeed", &W::climbSpeed);
    c.Field("moveSpeedMult", &W::moveSpeedMult);
    c.Field("diagonalStrafeAmt", &W::diagonalStrafeAmt);
    c.Field("backwardSpeedPercentage", &W::backwardSpeedPercentage);
    c.Field("crouchSpeedPercentage", &W::crouchSpeedPercentage);
    c.Field("proneSpeedPercentage", &W::proneSpeedPercentage);
    c.Field("strafeSpeedPercentage", &W::strafeSpeedPercentage);
    c.Field("zoomSpeedPercentage", &W::zoomSpeedPercentage);
    c.Field("allowSprinting", &W::allowSprinting);
    c.Field("sprintMode", &W::sprintMode);
    c.Field("limitedSprint", &W::limitedSprint);
    c.Field("sprintRegenWait", &W::sprintRegenWait);
    c.Field("sprintRegenTime", &W::sprintRegenTime);
    c.Field("staminaForSprint", &W::staminaForSprint);
    c.Field("catchBreathSound", &W::catchBreathSound);
    c.Field("forwardSprintOnly", &W::forwardSprintOnly);
    c.Field("sprintReload", &W::sprintReload);
    c.Field("jumpCancelsSprint", &W::jumpCancelsSprint);
    c.Field("allowProne", &W::allowProne);
    c.Field("allowJumping", &W::allowJumping);
    c.Field("allowCrouch", &W::allowCrouch);
    c.Field("allowLeaning", &W::allowLeaning);
    c.Field("leanDistance", &W::leanDistance);
    c.Field("standLeanAmt", &W::standLeanAmt);
    c.Field("crouchLeanAmt", &W::crouchLeanAmt);
    c.Field("leanObj", &W::leanObj);
    c.Field("leanCol", &W::leanCol);
    c.Field("lowerGunForClimb", &W::lowerGunForClimb);
    c.Field("lowerGunForSwim", &W::lowerGunForSwim);
    c.Field("lowerGunForHold", &W::lowerGunForHold);
    c.Field("jumpingAnims", &W::jumpingAnims);
    c.Field("holdBreathDuration", &W::holdBreathDuration);
    c.Field("drownDamage", &W::drownDamage);
    c.Field("slopeLimit", &W::slopeLimit);
    c.Field("maxStepHeight", &W::maxStepHeight);
    c.Field("stepHeight", &W::stepHeight);
    c.Field("stepDelay", &W::stepDelay);
    c.Field("lastStepTime", &W::lastStepTime);
    c.Field("lowerMoveFriction", &W::lowerMoveFriction);
    c.Field("verticalSpeedLimit", &W::verticalSpeedLimit);
    c.Field("canWaterJump", &W::canWaterJump);
    c.Field("fallDamageThreshold", &W::fallDamageThreshold);
    c.Field("fallDamageMultiplier", &W::fallDamageMultiplier);
    c.Field("verticalSpeedAmt", &W::verticalSpeedAmt);
    c.Field("antiBunnyHopFactor", &W::antiBunnyHopFactor);
    c.Field("landfx", &W::landfx);
    c.Field("clipMask", &W::clipMask);
    c.Field("eyeHeight", &W::eyeHeight);
    c.Field("standingCamHeight", &W::standingCamHeight);
    c.Field("crouchingCamHeight", &W::crouchingCamHeight);
    c.Field("proneCamHeight", &W::proneCamHeight);
    c.Field("standingCapsuleheight", &W::standingCapsuleheight);
    c.Field("crouchingCapsuleHeight", &W::crouchingCapsuleHeight);
    c.Field("capsuleCastHeight", &W::capsuleCastHeight);
    c.Field("capsuleCastDist", &W::capsuleCastDist);
    c.Field("rayCastHeight", &W::rayCastHeight);
    c.Field("maxVelocityChange", &W::maxVelocityChange);
    c.Op("AdjustSpeed", &W::AdjustSpeed);
    c.Op("Adjust", &W::Adjust);
    c.Op("CalculateFallingDamage", &W::CalculateFallingDamage);
    c.Op("CallIt", &W::CallIt);
}

void FPSRigidBodyWalker::OnEnable() {}
void FPSRigidBodyWalker::Start() {}
void FPSRigidBodyWalker::Update() {}
void FPSRigidBodyWalker::FixedUpdate() {}
void FPSRigidBodyWalker::OnCollisionEnter(const Collision&) {}
void FPSRigidBodyWalker::OnCollisionStay(const Collision&) {}
void FPSRigidBodyWalker::OnCollisionExit(const Collision&) {}
void FPSRigidBodyWalker::AdjustSpeed() {}
void FPSRigidBodyWalker::Adjust() {}
void FPSRigidBodyWalker::CalculateFallingDamage(float) {}
void FPSRigidBodyWalker::CallIt() {}
