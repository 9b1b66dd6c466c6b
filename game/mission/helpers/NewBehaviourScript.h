// An empty behaviour some scenes carry.
#pragma once

#include "engine/core/Core.h"

class NewBehaviourScript : public Behaviour {
    HARROW_CLASS(NewBehaviourScript, Behaviour)
};
