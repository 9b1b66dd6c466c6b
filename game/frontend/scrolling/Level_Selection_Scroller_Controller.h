// Spins an object about the vertical axis by dragging the pointer around it on screen.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"

#include <vector>

// Lets the player spin an object by dragging around it. The event handlers only pass the pointer
// position on to PointerDown(), Drag() and Release(), so the spinning itself needs no event data.
// isMouseDown links the three: a successful press sets it, the release clears it, and Drag()
// ignores movement without it.
class Level_Selection_Scroller_Controller : public Behaviour,
                                            public IPointerDownHandler,
                                            public IDragHandler,
                                            public IPointerUpHandler {
    HARROW_CLASS(Level_Selection_Scroller_Controller, Behaviour)
public:
    bool isMouseDown = false;
    Ref<GameObject> Character; // what is spun
    // The pointer's angle at the press, less the angle of the object's right axis. Each successful
    // press writes it anew, and the drags that follow subtract it.
    float startAngle = 0;      // degrees
    bool isTriggered = true;
    float rotateSpeed = 50;
    float Angle = 0.02f;
    inline static std::vector<Ref<GameObject>> levelButtons;

    void PointerDown(const Vector2& pointer);
    void Drag(const Vector2& pointer);
    void Release() { isMouseDown = false; }

    void OnPointerDown(PointerEventData& e) override { PointerDown(e.position); }
    void OnDrag(PointerEventData& e) override { Drag(e.position); }
    void OnPointerUp(PointerEventData&) override { Release(); }

    static void Reflect(ClassBuilder<Level_Selection_Scroller_Controller>& c);

private:
    bool ScreenAngle(const Vector2& pointer, float& degrees) const;
};
