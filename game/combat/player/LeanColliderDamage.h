// Passes the hits on the player's lean collider on to the player.
#pragma once

#include "engine/core/Core.h"

class FPSPlayer;

class LeanColliderDamage : public Behaviour {
    HARROW_CLASS(LeanColliderDamage, Behaviour)
public:
    Ref<FPSPlayer> FPSPlayerComponent; // the camera rig's player, found when it starts

    void Start() override;
    void ApplyDamage(float damage);

    static void Reflect(ClassBuilder<LeanColliderDamage>& c);
};
