// Low-health warnings.
#include "game/combat/hud/envDark.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Image.h"

void envDark::Reflect(ClassBuilder<envDark>& c) {
    c.Field("Percent_75", &envDark::Percent_75);
    c.Field("Percent_50", &envDark::Percent_50);
    c.Field("Percent_25", &envDark::Percent_25);
    c.Field("Percent_15", &envDark::Percent_15);
    c.Field("Played_75", &envDark::Played_75);
    c.Field("Played_50", &envDark::Played_50);
    c.Field("Played_25", &envDark::Played_25);
    c.Field("healthBar", &envDark::healthBar);
    c.Op("PlayAudio", &envDark::PlayAudio);
}

void envDark::Update() {}
void envDark::PlayAudio() {}
