// A thrown or falling object that hurts the player it touches.
#pragma once

#include "engine/core/Core.h"

class Collider;

class qm_Attaker : public Behaviour {
    HARROW_CLASS(qm_Attaker, Behaviour)
public:
    Ref<GameObject> Sender;    // kept for the scenes
    Vector2 DamageRange{2, 7}; // lowest and highest damage of a touch

    void Start() override;
    void OnCollisionEnter(const Collision& collision) override;
    void OnTriggerEnter(Collider* other) override;
    // The late upward kick.
    void Lift();

    static void Reflect(ClassBuilder<qm_Attaker>& c);

private:
    void Touch(Collider* other);
};
