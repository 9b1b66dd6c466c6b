// Turns a showcased model within limits as the pointer drags across it.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"

class SwipeCercular : public Behaviour, public IPointerDownHandler, public IDragHandler {
    HARROW_CLASS(SwipeCercular, Behaviour)
public:
    Ref<GameObject> Character; // the model to turn
    Vector3 LastMousePos;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

    void RotateLeft();
    void RotateRight();

    static void Reflect(ClassBuilder<SwipeCercular>& c);
};
