// Keeps turning toward the player, a tenth of the way each frame.
#pragma once

#include "engine/core/Core.h"

class look_at_player : public Behaviour {
    HARROW_CLASS(look_at_player, Behaviour)
public:
    Ref<Transform> player;

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<look_at_player>& c) { c.Field("player", &look_at_player::player); }
};
