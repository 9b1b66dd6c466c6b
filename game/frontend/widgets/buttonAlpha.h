// A press highlight: its image shows while the button is held down.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"

class buttonAlpha : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    HARROW_CLASS(buttonAlpha, Behaviour)
public:
    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

private:
    void Show(float alpha);
};
