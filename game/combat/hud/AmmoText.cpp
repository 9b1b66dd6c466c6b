// The ammunition label.
#include "game/combat/hud/AmmoText.h"

#include "engine/ui/Text.h"

void AmmoText::Reflect(ClassBuilder<AmmoText>& c) {
    c.Field("ammoGui", &AmmoText::ammoGui);
    c.Field("ammoGui2", &AmmoText::ammoGui2);
    c.Field("showMags", &AmmoText::showMags);
    c.Field("label", &AmmoText::label);
}

void AmmoText::Update() {}
