// The four offsets the camera animator's clips animate; the camera and the weapon pose read them.
#pragma once

#include "engine/core/Core.h"

class CamAndWeapAnims : public Behaviour {
    HARROW_CLASS(CamAndWeapAnims, Behaviour)
public:
    Vector3 camPosAnim;    // camera position offset: x sideways, y up
    Vector3 camAngleAnim;  // camera angle offset, degrees: x yaw, y pitch, z roll
    Vector3 weapPosAnim;   // weapon position offset
    Vector3 weapAngleAnim; // weapon angle offset

    static void Reflect(ClassBuilder<CamAndWeapAnims>& c) {
        c.Field("camPosAnim", &CamAndWeapAnims::camPosAnim);
        c.Field("camAngleAnim", &CamAndWeapAnims::camAngleAnim);
        c.Field("weapPosAnim", &CamAndWeapAnims::weapPosAnim);
        c.Field("weapAngleAnim", &CamAndWeapAnims::weapAngleAnim);
    }
};
