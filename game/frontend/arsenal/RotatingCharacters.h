// Turns a showcased model without limits as the pointer drags across it. Shell: it comes with the carousel.
#pragma once

#include "engine/core/Core.h"

class RotatingCharacters : public Behaviour {
    HARROW_CLASS(RotatingCharacters, Behaviour)
public:
    Ref<GameObject> Character; // the model to turn
    Vector3 LastMousePos;

    void RotateLeft() {}
    void RotateRight() {}

    static void Reflect(ClassBuilder<RotatingCharacters>& c);
};
