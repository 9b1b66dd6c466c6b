// The red flash over the screen when the player is hit.
#pragma once

#include "engine/core/Core.h"

class Image;

class PainFade : public Behaviour {
    HARROW_CLASS(PainFade, Behaviour)
public:
    Ref<Image> fadeImage; // the overlay; the image on this object when not set

    // Starts the flash: the colour's alpha fades to 0 over `length` seconds.
    void FadeIn(Color color, float length);

    static void Reflect(ClassBuilder<PainFade>& c);

private:
    Routine FadeRoutine(Color color, float length);
};
