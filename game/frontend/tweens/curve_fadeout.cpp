// The raw image fade-in.
#include "game/frontend/tweens/curve_fadeout.h"

#include "engine/ui/Image.h"

// Supplies the raw image's alpha to the shared tween: the start state sets it and MoveToward
// closes it on 1.
void curve_fadeout::Reflect(ClassBuilder<curve_fadeout>& c) {
    c.Field("initial_color", &curve_fadeout::initial_color);
    c.Field("target_color", &curve_fadeout::target_color);
    c.Field("this_image", &curve_fadeout::this_image);
}

void curve_fadeout::Awake() {
    CurveTween::Awake();
    if (!this_image) this_image = GetComponent<RawImage>();
}

void curve_fadeout::ApplyStartState(bool firstStart) {
    // With no image found, FadeStart and FadeStep do nothing while the progress still runs.
    FadeStart(this_image.get(), initial_color, target_color, firstStart ? 0.5f : 0.0f, 1);
}

void curve_fadeout::MoveToward(float fraction) { FadeStep(this_image.get(), target_color, fraction); }
