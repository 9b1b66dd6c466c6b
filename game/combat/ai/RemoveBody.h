// Removes a dead body some seconds after it first runs; never a living soldier.
#pragma once

#include "engine/core/Core.h"

class RemoveBody : public Behaviour {
    HARROW_CLASS(RemoveBody, Behaviour)
public:
    float startTime = 0; // game time when it first ran
    float bodyStayTime = 5;
    Ref<GameObject> GunPickup; // unparented before the body goes

    void Start() override;
    void FixedUpdate() override;

    static void Reflect(ClassBuilder<RemoveBody>& c);

private:
    bool IsAlive() const;
};
