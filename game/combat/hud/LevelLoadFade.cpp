// The full-screen fade when a level starts, and the fade to black before a reload.
#include "game/combat/hud/LevelLoadFade.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

void LevelLoadFade::Reflect(ClassBuilder<LevelLoadFade>& c) { c.Field("fadeImage", &LevelLoadFade::fadeImage); }

void LevelLoadFade::FadeAndLoadLevel(Color color, float fadeLength, bool fadeIn) {
    if (!fadeImage) fadeImage = GetComponent<Image>();
    if (Image* image = fadeImage.get()) image->enabled = true;
    StopCoroutine("Fade");
    // Hidden with its canvas (a respawn in a team match) it cannot run a fade: a fade in ends clear
    // at once, and a reload is never lost.
    if (!gameObject()->activeInHierarchy()) {
        if (!fadeIn) return SceneManager::LoadScene(SceneManager::GetActiveScene().name());
        if (Image* image = fadeImage.get()) {
            image->color = Color(color.r, color.g, color.b, 0);
            image->enabled = false;
        }
        return;
    }
    StartCoroutine(Fade(color, fadeLength, fadeIn), "Fade");
}

Routine LevelLoadFade::Fade(Color color, float fadeLength, bool fadeIn) {
    // Real time: the level may start, and a reload is always asked for, at any time scale.
    float t = 0;
    while (true) {
        const float k = fadeLength > 0 ? Mathf::Clamp01(t / fadeLength) : 1.0f;
        if (Image* image = fadeImage.get()) image->color = Color(color.r, color.g, color.b, fadeIn ? 1 - k : k);
        if (k >= 1) break;
        co_await nullptr;
        t += Time::unscaledDeltaTime();
    }
    if (fadeIn) {
        // A clear overlay must not sit over the HUD's buttons.
        if (Image* image = fadeImage.get()) image->enabled = false;
    } else {
        SceneManager::LoadScene(SceneManager::GetActiveScene().name());
    }
}
