// A swipe that moves a level panel and its background together, a fixed step per drag event, and
// lets both coast after release.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"

class SwipeLevelSelection : public Behaviour,
                            public IPointerDownHandler,
                            public IDragHandler,
                            public IPointerUpHandler {
    HARROW_CLASS(SwipeLevelSelection, Behaviour)
public:
    Ref<GameObject> LevelPanel, Env;
    float SpeedEnv = 0, SpeedPanel = 0; // world units per drag step
    Vector2 LastMousePos;
    bool IsStopped = false;
    float CurrentSpeedPanel = 0, currentSpeedEnv = 0;
    bool isFromRotateLeft = false, isFromRotateRight = false;
    int counterForEnv = 50, counterForPanel = 50;

    void RotateRight();
    void RotateLeft();

    void PointerDown(const Vector2& pointer);
    void Drag(const Vector2& pointer);
    void Release();

    void OnPointerDown(PointerEventData& e) override { PointerDown(e.position); }
    void OnDrag(PointerEventData& e) override { Drag(e.position); }
    void OnPointerUp(PointerEventData&) override { Release(); }
    void Update() override;

    static void Reflect(ClassBuilder<SwipeLevelSelection>& c);
};
