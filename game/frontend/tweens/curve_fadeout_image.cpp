// The image fade between two opacities.
#include "game/frontend/tweens/curve_fadeout_image.h"

#include "engine/ui/Image.h"

// Fades the image's alpha through the shared tween step, from initial_offset to final_offset. When
// progress is complete, Finished may switch the object off and shows next_obj once, until a later
// restart re-arms it.
void curve_fadeout_image::Reflect(ClassBuilder<curve_fadeout_image>& c) {
    c.Field("initial_color", &curve_fadeout_image::initial_color);
    c.Field("target_color", &curve_fadeout_image::target_color);
    c.Field("this_image", &curve_fadeout_image::this_image);
    c.Field("initial_offset", &curve_fadeout_image::initial_offset);
    c.Field("final_offset", &curve_fadeout_image::final_offset);
    c.Field("should_disable", &curve_fadeout_image::should_disable);
    c.Field("next_obj", &curve_fadeout_image::next_obj);
    c.Field("once", &curve_fadeout_image::once);
}

void curve_fadeout_image::Awake() {
    CurveTween::Awake();
    if (!this_image) this_image = GetComponent<Image>();
}

void curve_fadeout_image::ApplyStartState(bool) {
    FadeStart(this_image.get(), initial_color, target_color, initial_offset, final_offset);
}

void curve_fadeout_image::OnRestart(bool firstStart) {
    // At the first start the follow-ups keep their authored state; only re-enabling hides them and
    // clears once.
    if (firstStart) return;
    ShowAll(next_obj, false);
    once = false;
}

void curve_fadeout_image::MoveToward(float fraction) { FadeStep(this_image.get(), target_color, fraction); }

void curve_fadeout_image::Finished() {
    // Runs on every finished frame, outside the once guard; the rest of this call still reveals
    // next_obj after the switch-off.
    if (should_disable) gameObject()->SetActive(false);
    if (once) return;
    once = true;
    ShowAll(next_obj, true);
}
