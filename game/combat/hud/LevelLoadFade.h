// The full-screen fade when a level starts, and the fade to black before a reload.
#pragma once

#include "engine/core/Core.h"

class Image;

class LevelLoadFade : public Behaviour {
    HARROW_CLASS(LevelLoadFade, Behaviour)
public:
    Ref<Image> fadeImage; // the overlay; the image on this object when not set

    // Shows the overlay and fades it in (towards clear) or out (towards the colour) over
    // `fadeLength` seconds; a fade-out ends by loading the active scene again.
    void FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn);

    static void Reflect(ClassBuilder<LevelLoadFade>& c);

private:
    Routine Fade(Color color, float fadeLength, bool fadeIn);
};
