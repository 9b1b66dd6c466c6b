// The player's view: first-person follow, roll, landing dip and the third-person orbit.
#include "game/combat/camera/CameraControl.h"

#include "game/combat/camera/CamAndWeapAnims.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/camera/WorldRecenter.h"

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

void CameraControl::Start() {}

void CameraControl::Update() {}

float CameraControl::ClampAngle(float angle, float min, float max) {
    return angle < min ? min : (angle > max ? max : angle);
}

float CameraControl::AdjustLineOfSight(Vector3, Vector3) {
    return 0;
}
