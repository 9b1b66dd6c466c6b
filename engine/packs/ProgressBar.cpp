// Progress bar.
#include "engine/packs/ProgressBar.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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
    (void)amount;
}

void ProgressBar::Start() {}
void ProgressBar::Update() {}
