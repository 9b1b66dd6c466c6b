// A parallax layer: its scroll view follows another at 42.5% of its speed.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"

class ScrollRect;

class DummyTesting : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    HARROW_CLASS(DummyTesting, Behaviour)
public:
    Ref<ScrollRect> Other;
    bool CanGiveVelocity = true;

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(PointerEventData&) override { CanGiveVelocity = true; }
    void OnPointerUp(PointerEventData&) override { CanGiveVelocity = false; }

    static void Reflect(ClassBuilder<DummyTesting>& c);
};
