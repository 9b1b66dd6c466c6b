// The raw image fade-in.
#include "game/frontend/tweens/curve_fadeout.h"

#include "engine/ui/Image.h"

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
    if (!this_image) return;
    initial_color = target_color = this_image->color;
    initial_color.a = firstStart ? 0.5f : 0.0f;
    target_color.a = 1;
    this_image->color = initial_color;
}

void curve_fadeout::MoveToward(float fraction) {
    if (this_image) this_image->color = Color::Lerp(this_image->color, target_color, fraction);
}
