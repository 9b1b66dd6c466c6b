// The panel that hides the crosshair.
#include "game/combat/weapons/OffSwitchPane.h"

#include "engine/ui/Image.h"

void OffSwitchPane::Reflect(ClassBuilder<OffSwitchPane>& c) {
    c.Field("CrossHairImage", &OffSwitchPane::CrossHairImage);
    c.Op("OffThis", &OffSwitchPane::OffThis);
}

void OffSwitchPane::OnEnable() {}
void OffSwitchPane::OnDisable() {}
void OffSwitchPane::OffThis() {}
