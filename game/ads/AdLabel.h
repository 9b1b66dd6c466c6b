// Hides its object when the remote ad setting allows few ads.
#pragma once

#include "engine/core/Core.h"

class AdLabel : public Behaviour {
    HARROW_CLASS(AdLabel, Behaviour)
public:
    void Awake() override { Check(); }
    void Start() override { Check(); }
    void OnEnable() override { Check(); }

    static void Reflect(ClassBuilder<AdLabel>&) {}

private:
    void Check();
};
