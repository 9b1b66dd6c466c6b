// The six-step bar.
#include "game/frontend/settings/NewSlider.h"

#include "engine/ui/UI.h"
#include "game/frontend/menu/MenuCommon.h"

#include <cmath>

// Holds a whole step and derives the bar's fill and the slider's value from it. Enabling and
// starting take the step from the slider, while the two buttons change it by one within 0..6 and
// push it back out.
void NewSlider::Reflect(ClassBuilder<NewSlider>& c) {
    c.Field("progressBar", &NewSlider::progressBar);
    c.Field("slider", &NewSlider::slider);
    c.Op("add", &NewSlider::add);
    c.Op("Sub", &NewSlider::Sub);
}

void NewSlider::FromSlider() {
    // Halves go to the even neighbour (the default rounding mode).
    if (slider) count = static_cast<int>(std::nearbyint(static_cast<float>(slider->value) / kStep));
    if (progressBar) progressBar->fillAmount = static_cast<float>(count) * kStep;
}

void NewSlider::add() {
    menu::Sound("Click", false);
    if (count < kSteps) ++count;
    Apply();
}

void NewSlider::Sub() {
    menu::Sound("Click", false);
    if (count > 0) --count;
    Apply();
}

void NewSlider::Apply() {
    if (!progressBar) return;
    progressBar->fillAmount = static_cast<float>(count) * kStep;
    if (slider) slider->value = static_cast<float>(progressBar->fillAmount);
}
