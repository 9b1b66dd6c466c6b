// Progress bar: a filled image that follows a value from 0 to 1, optionally easing toward it, with
// its colour blended from an empty colour to a full colour and an optional percentage label.
#pragma once

#include "engine/core/Core.h"

class Image;
class Text;

class ProgressBar : public Behaviour {
    HARROW_CLASS(ProgressBar, Behaviour)
public:
    Ref<Image> fill;       // the filled image; the image on this object when not set
    Ref<Text> label;       // optional: shows the value as a whole percentage
    float value = 1;       // target, 0..1
    float fillSpeed = 0;   // fill units per second toward the value; 0 follows at once
    bool tintFill = false; // blend the fill's colour by the shown value
    Color emptyColor = Color::red();
    Color fullColor = Color::green();

    // Sets the target (clamped to 0..1).
    void SetFillAmount(float amount);
    // What the bar shows now.
    float shown() const { return shown_; }

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<ProgressBar>& c);

private:
    void Apply();
    float shown_ = 1;
    bool applied_ = false;
};
