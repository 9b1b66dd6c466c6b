// The red flash over the screen when the player is hit.
#include "game/combat/hud/PainFade.h"

#include "engine/ui/Image.h"

void PainFade::Reflect(ClassBuilder<PainFade>& c) { c.Field("fadeImage", &PainFade::fadeImage); }

void PainFade::FadeIn(Color color, float length) {
    if (!fadeImage) fadeImage = GetComponent<Image>();
    // Hidden with its canvas (a respawn in a team match): there is nothing to flash.
    if (!gameObject()->activeInHierarchy()) return;
    // A new hit restarts the flash rather than stacking a second one.
    StopCoroutine("FadeIn");
    StartCoroutine(FadeRoutine(color, length), "FadeIn");
}

Routine PainFade::FadeRoutine(Color color, float length) {
    const float startAlpha = Mathf::Clamp01(color.a);
    float t = 0;
    // The time runs on past the fade (to three times its length) before the routine ends.
    const float end = 3 * Mathf::Max(length, 0.0f);
    while (true) {
        if (Image* image = fadeImage.get()) {
            const float a = length > 0 ? Mathf::Lerp(startAlpha, 0, t / length) : 0.0f;
            image->color = Color(color.r, color.g, color.b, a);
        }
        if (t >= end) break;
        co_await nullptr;
        t += 1.15f * Time::deltaTime();
    }
}
