// The full-screen fade when a level starts, and the fade to black before a reload.
#include "game/combat/hud/LevelLoadFade.h"

#include "engine/ui/Image.h"

void LevelLoadFade::Reflect(ClassBuilder<LevelLoadFade>& c) {
    c.Field("fadeImage", &LevelLoadFade::fadeImage);
}

void LevelLoadFade::FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn) {
    (void)color;
    (void)fadeLength;
    (void)fadeIn;
}

Routine LevelLoadFade::Fade(Color color, float fadeLength, bool fadeIn) {
    (void)color;
    (void)fadeLength;
    (void)fadeIn;
    co_return;
}
