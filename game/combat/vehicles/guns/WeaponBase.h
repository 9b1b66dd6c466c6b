// The old base of thrown weapons; kept for the scenes, no behaviour reads it.
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <vector>

class WeaponBase : public Behaviour {
    HARROW_CLASS(WeaponBase, Behaviour)
public:
    Ref<GameObject> Owner;
    Ref<GameObject> Target;
    std::vector<std::string> TargetTag{"Enemy"};
    bool RigidbodyProjectile = false;
    Vector3 TorqueSpeedAxis;
    Ref<GameObject> TorqueObject;

    static void Reflect(ClassBuilder<WeaponBase>& c);
};
