// Progress bar.
#include "engine/packs/ProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

// Moves a displayed value toward a target and writes it to the image and label through Apply: from
// Start, from Update when it changes, and straight from SetFillAmount when there is no easing.
void ProgressBar::Reflect(ClassBuilder<ProgressBar>& c) {
    c.Field("fill", &ProgressBar::fill);
    c.Field("label", &ProgressBar::label);
    c.Field("value", &ProgressBar::value);
    c.Field("fillSpeed", &ProgressBar::fillSpeed);
    c.Field("tintFill", &ProgressBar::tintFill);
    c.Field("emptyColor", &ProgressBar::emptyColor);
    c.Field("fullColor", &ProgressBar::fullColor);
    c.Op("SetFillAmount", &ProgressBar::SetFillAmount);
}

void ProgressBar::SetFillAmount(float amount) {
    value = Mathf::Clamp01(amount);
    if (fillSpeed <= 0) {
        shown_ = value;
        Apply();
    }
}

void ProgressBar::Start() {
    if (!fill) fill = GetComponent<Image>();
    // Starts at the target, so the bar does not ease in from the default of 1.
    shown_ = Mathf::Clamp01(value);
    Apply();
}

void ProgressBar::Update() {
    const float target = Mathf::Clamp01(value);
    // A fillSpeed of 0.5 moves the bar 0.05 in a 0.1 s frame.
    const float next = fillSpeed > 0 ? Mathf::MoveTowards(shown_, target, fillSpeed * Time::deltaTime()) : target;
    // While the shown value stands still nothing is written, so new colours wait for the next
    // change.
    if (next == shown_ && applied_) return;
    shown_ = next;
    Apply();
}

void ProgressBar::Apply() {
    applied_ = true;
    if (Image* image = fill.get()) {
        image->fillAmount = shown_;
        if (tintFill) image->color = Color::Lerp(emptyColor, fullColor, shown_);
    }
    if (Text* text = label.get()) text->text = std::to_string(Mathf::RoundToInt(shown_ * 100)) + "%";
}
