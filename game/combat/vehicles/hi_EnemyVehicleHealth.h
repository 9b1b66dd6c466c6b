// The simpler health some helicopters carry: hit points, smoke below 200 and a wreck, with no
// report to the director.
#pragma once

#include "engine/core/Core.h"

class Rigidbody;

class hi_EnemyVehicleHealth : public Behaviour {
    HARROW_CLASS(hi_EnemyVehicleHealth, Behaviour)
public:
    Ref<GameObject> destroyedObj; // wreck template created at destruction
    Ref<GameObject> Exp;          // explosion template (not used)
    float hitPoints = 100;
    Ref<GameObject> smoke_part; // shown below 200 hit points
    Ref<Rigidbody> rig;         // not used

    void ApplyDamage(float damage);
    void Destory() {}

    static void Reflect(ClassBuilder<hi_EnemyVehicleHealth>& c);

private:
    bool destroyed_ = false;
};
