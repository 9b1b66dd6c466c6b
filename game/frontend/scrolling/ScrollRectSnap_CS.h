// Keeps a horizontal scroll view's strip within its first and last buttons (it never snaps to a button).
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Button;
class RectTransform;

class ScrollRectSnap_CS : public Behaviour {
    HARROW_CLASS(ScrollRectSnap_CS, Behaviour)
public:
    Ref<RectTransform> panel;
    std::vector<Ref<Button>> bttn; // at least two
    Ref<RectTransform> center;
    bool dragging = false;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    void LerpToBttn(float position);

    void Update() override;

    static void Reflect(ClassBuilder<ScrollRectSnap_CS>& c);

private:
    bool reported_ = false;
};
