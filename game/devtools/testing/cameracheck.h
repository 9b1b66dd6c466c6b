// Developers' check: logs every frame whether its mesh is seen by a camera.
#pragma once

#include "engine/core/Core.h"

class Camera;

class cameracheck : public Behaviour {
    HARROW_CLASS(cameracheck, Behaviour)
public:
    Ref<Transform> targetPoint;
    float holdGazeTimeInSeconds = 2;
    float currentGazeTimeInSeconds = 0;
    Ref<Camera> leftCamera;

    void Update() override;
};
