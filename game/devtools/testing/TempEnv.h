// Developers' loader: places one copy of a baked environment under its object.
#pragma once

#include "engine/core/Core.h"

class TempEnv : public Behaviour {
    HARROW_CLASS(TempEnv, Behaviour)
public:
    Ref<GameObject> env;
    Ref<GameObject> placedObj;

    void OnEnable() override { Place(); }
    void Start() override { Place(); }

private:
    void Place();
};
