// An NPC soldier's gun. The level flow only switches it on and off so far.
#pragma once

#include "engine/core/Core.h"

class NPCAttack : public Behaviour {
    HARROW_CLASS(NPCAttack, Behaviour)
public:
    static void Reflect(ClassBuilder<NPCAttack>&) {}
};
