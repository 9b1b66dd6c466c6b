// A free-moving viewer for the test range: walks and looks through the named touch actions (so
// keyboard, mouse, gamepad, on-screen controls and scripts all drive it) and shows what is held.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Text;

class RangeViewer : public Behaviour {
    HARROW_CLASS(RangeViewer, Behaviour)
public:
    float moveSpeed = 6; // metres per second
    float sprintFactor = 2.5f;
    float mouseLook = 1;   // degrees per unit of "Mouse X/Y"
    float stickLook = 120; // degrees per second at full deflection
    Ref<Text> status;      // shows the actions held this frame
    int shots = 0;         // "Fire" presses seen

    void Start() override;
    void Update() override;
    // Bound to the range's button: back to where the viewer started.
    void ResetView();
    // The status line for the current frame (what `status` shows).
    std::string Describe() const;

    static void Reflect(ClassBuilder<RangeViewer>& c);

private:
    Vector3 startPosition_;
    float startYaw_ = 0, startPitch_ = 0;
    float yaw_ = 0, pitch_ = 0;
};
