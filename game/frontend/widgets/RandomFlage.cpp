// The random flag.
#include "game/frontend/widgets/RandomFlage.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

// Puts a randomly picked sprite on its own image when called; without an image or flags nothing
// changes.
void RandomFlage::Reflect(ClassBuilder<RandomFlage>& c) {
    c.Field("Flags", &RandomFlage::Flags);
    c.Op("RandomFlagSelect", &RandomFlage::RandomFlagSelect);
}

void RandomFlage::RandomFlagSelect() {
    auto* image = GetComponent<Image>();
    if (!image || Flags.empty()) return;
    // With five flags the index runs 0 to 4.
    image->sprite = Flags[Random::Range(0, static_cast<int>(Flags.size()))];
}
