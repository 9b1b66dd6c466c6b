// The health label.
#include "game/combat/hud/HealthText.h"

#include "engine/ui/Text.h"

void HealthText::Reflect(ClassBuilder<HealthText>& c) {
    c.Field("healthGui", &HealthText::healthGui);
    c.Field("showNegative", &HealthText::showNegative);
    c.Field("label", &HealthText::label);
}

void HealthText::Update() {}
