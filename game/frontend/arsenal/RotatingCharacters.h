// Turns a showcased model without limits as the pointer drags across it.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"

class RotatingCharacters : public Behaviour, public IPointerDownHandler, public IDragHandler {
    HARROW_CLASS(RotatingCharacters, Behaviour)
public:
    Ref<GameObject> Character; // the model to turn
    Vector3 LastMousePos;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    void RotateLeft();
    void RotateRight();

    static void Reflect(ClassBuilder<RotatingCharacters>& c);
};
