// On a helicopter's falling wreck: where it lands, the final wreck and the explosion appear.
#pragma once

#include "engine/core/Core.h"

class heli_blast : public Behaviour {
    HARROW_CLASS(heli_blast, Behaviour)
public:
    Ref<GameObject> destroyedObj; // the final wreck
    Ref<GameObject> Exp;          // the explosion

    void destory();

    static void Reflect(ClassBuilder<heli_blast>& c);
};
