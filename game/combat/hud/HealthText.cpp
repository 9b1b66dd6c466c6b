// The health label.
#include "game/combat/hud/HealthText.h"

#include "engine/ui/Text.h"

#include <cstdio>

// Polls healthGui each frame and rewrites the label only on a change. shown_ is updated after a
// label is found, so a missing Text is looked for again next frame.
void HealthText::Reflect(ClassBuilder<HealthText>& c) {
    c.Field("healthGui", &HealthText::healthGui);
    c.Field("showNegative", &HealthText::showNegative);
    c.Field("label", &HealthText::label);
}

void HealthText::Update() {
    if (healthGui == shown_) return;
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    shown_ = healthGui;
    char value[32];
    std::snprintf(value, sizeof value, "%g", healthGui < 0 && !showNegative ? 0.0f : healthGui);
    label->text = std::string("Health : ") + value;
}
