// What the two scroll-view keepers share: their fields, the drag switches and the frame step that
// pulls a strip back within its first and last buttons. Each keeper says its axis and its easing.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Button;
class RectTransform;

class StripKeeper : public Behaviour {
    HARROW_ABSTRACT_CLASS(StripKeeper, Behaviour)
public:
    Ref<RectTransform> panel;
    std::vector<Ref<Button>> bttn; // at least two
    Ref<RectTransform> center;
    bool dragging = false;

    void StartDrag() { dragging = true; }
    void EndDrag() { dragging = false; }
    // One easing step of the strip's anchored position toward `position`.
    void LerpToBttn(float position);

    void Update() override;

    static void Reflect(ClassBuilder<StripKeeper>& c);

protected:
    virtual bool Vertical() const = 0;
    virtual float EaseFactor() const = 0;

private:
    bool reported_ = false;
};
