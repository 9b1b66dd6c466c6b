// The ammunition label.
#include "game/combat/hud/AmmoText.h"

#include "engine/ui/Text.h"

#include <string>

// Rewrites the ammunition label only when a count or the magazine setting differs from what was
// last shown, which spares building strings each frame.
void AmmoText::Reflect(ClassBuilder<AmmoText>& c) {
    c.Field("ammoGui", &AmmoText::ammoGui);
    c.Field("ammoGui2", &AmmoText::ammoGui2);
    c.Field("showMags", &AmmoText::showMags);
    c.Field("label", &AmmoText::label);
}

void AmmoText::Update() {
    if (ammoGui == shownAmmo_ && ammoGui2 == shownMags_ && showMags == shownWithMags_) return;
    if (!label) label = GetComponent<Text>();
    if (!label) return;
    // Remembered only once a label exists, so a missing one is looked for again next frame.
    shownAmmo_ = ammoGui;
    shownMags_ = ammoGui2;
    shownWithMags_ = showMags;
    label->text = "Ammo : " + std::to_string(ammoGui);
    if (showMags) label->text += " / " + std::to_string(ammoGui2);
}
