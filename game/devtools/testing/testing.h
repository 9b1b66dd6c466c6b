// Developers' spinner: while allowed, turns 100 degrees about its own y axis every frame.
#pragma once

#include "engine/core/Core.h"

// Spins its object while can_rotate is set. The flag starts off, and allow_rotate and
// disallow_rotate change it; both are registered by name, so other objects and scene data can
// refer to them without knowing this type.
class testing : public Behaviour {
    HARROW_CLASS(testing, Behaviour)
public:
    bool can_rotate = false;
    Ref<GameObject> obj;
    float y_pos = 0;

    void Start() override { StartCoroutine(Wait(), "Wait"); }
    void Update() override {
        // The step is per frame, not per second: 30 frames a second add up to 3000 degrees a
        // second.
        if (can_rotate) transform()->Rotate(Vector3(0, 100, 0));
    }
    void allow_rotate() { can_rotate = true; }
    void disallow_rotate() { can_rotate = false; }

    static void Reflect(ClassBuilder<testing>& c) {
        c.Field("can_rotate", &testing::can_rotate);
        c.Op("allow_rotate", &testing::allow_rotate);
        c.Op("disallow_rotate", &testing::disallow_rotate);
    }

private:
    Routine Wait() { co_await WaitForSeconds(3); }
};
