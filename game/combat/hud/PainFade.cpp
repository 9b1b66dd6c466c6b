// The red flash over the screen when the player is hit.
#include "game/combat/hud/PainFade.h"

#include "engine/ui/Image.h"

void PainFade::Reflect(ClassBuilder<PainFade>& c) {
    c.Field("fadeImage", &PainFade::fadeImage);
}

void PainFade::FadeIn(Color color, float length) {
    (void)color;
    (void)length;
}

Routine PainFade::FadeRoutine(Color color, float length) {
    (void)color;
    (void)length;
    co_return;
}
