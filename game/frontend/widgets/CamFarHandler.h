// Keeps one layer's cull distance of its camera following a value (layer 29).
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Camera;

class CamFarHandler : public Behaviour {
    HARROW_CLASS(CamFarHandler, Behaviour)
public:
    float Val = -20;
    Ref<Camera> camera;
    std::vector<float> distances;

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<CamFarHandler>& c);

private:
    void Hand();
};
