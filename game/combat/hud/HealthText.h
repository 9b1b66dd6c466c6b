// The health label: "Health : " and the value, rewritten only when the value changes.
#pragma once

#include "engine/core/Core.h"

class Text;

class HealthText : public Behaviour {
    HARROW_CLASS(HealthText, Behaviour)
public:
    float healthGui = 0;       // the value to show, written by the player
    bool showNegative = false; // show values below 0 as they are
    Ref<Text> label;           // the text on this object when not set

    void Update() override;

    static void Reflect(ClassBuilder<HealthText>& c);

private:
    float shown_ = -512; // so the first frame always writes
};
