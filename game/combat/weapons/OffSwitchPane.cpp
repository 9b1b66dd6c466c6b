// The panel that hides the crosshair while it is open.
#include "game/combat/weapons/OffSwitchPane.h"

#include "engine/ui/Image.h"

void OffSwitchPane::Reflect(ClassBuilder<OffSwitchPane>& c) {
    c.Field("CrossHairImage", &OffSwitchPane::CrossHairImage);
    c.Op("OffThis", &OffSwitchPane::OffThis);
}

void OffSwitchPane::OnEnable() {
    if (CrossHairImage) CrossHairImage->enabled = false;
}

void OffSwitchPane::OnDisable() {
    if (CrossHairImage) CrossHairImage->enabled = true;
}

void OffSwitchPane::OffThis() { gameObject()->SetActive(false); }
