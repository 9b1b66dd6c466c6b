// Turns a showcased model within limits as the pointer drags across it. Shell: it comes with the carousel.
#pragma once

#include "engine/core/Core.h"

class SwipeCercular : public Behaviour {
    HARROW_CLASS(SwipeCercular, Behaviour)
public:
    Ref<GameObject> Character; // the model to turn
    Vector3 LastMousePos;

    void RotateLeft() {}
    void RotateRight() {}

    static void Reflect(ClassBuilder<SwipeCercular>& c);
};
