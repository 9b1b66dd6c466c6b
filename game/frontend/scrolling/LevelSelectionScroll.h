// Glides a level strip so that a chosen button takes a reference button's place, in a fixed number
// of frames.
#pragma once

#include "engine/core/Core.h"

enum class selectType : int { HORIZONTAL = 0, VERTICAL = 1 };

class LevelSelectionScroll : public Behaviour {
    HARROW_CLASS(LevelSelectionScroll, Behaviour)
public:
    selectType Scroll_Type = selectType::HORIZONTAL;
    float frames = 20;            // the glide's length in frames
    Ref<GameObject> Com1;         // the reference button
    Ref<GameObject> panel;        // the strip that moves
    Vector3 OriginalPos_PanelObj; // where the strip was when enabled
    bool start = false;           // a glide is running
    float distance = 0;
    Vector3 InitalPos, DestPos;
    Vector3 InitalPosNew, DestPosNew;
    float time_Fac = 0.1f;

    // Brings the button `Level` into view; started as a routine by the level panel.
    Routine StartScrolling(Ref<GameObject> Level);
    void StartDrag();
    float DistanceX(GameObject* A, GameObject* B);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(ClassBuilder<LevelSelectionScroll>& c);
};
