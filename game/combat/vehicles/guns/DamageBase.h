// What every projectile's damage carries: its effect, its owner and its damage.
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <vector>

class DamageBase : public Behaviour {
    HARROW_ABSTRACT_CLASS(DamageBase, Behaviour)
public:
    Ref<GameObject> Effect; // shown by show_explosion
    Ref<GameObject> Owner;
    int Damage = 20;
    std::vector<std::string> TargetTag{"Enemy"}; // kept for the scenes

    static void Reflect(ClassBuilder<DamageBase>& c);
};
