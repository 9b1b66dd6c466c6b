// Bullet-mark fading.
#include "game/combat/effects/FadeOutDecals.h"

#include "engine/render/Renderer.h"

void FadeOutDecals::Reflect(ClassBuilder<FadeOutDecals>& c) {
    c.Field("markDuration", &FadeOutDecals::markDuration);
    c.Field("RendererComponent", &FadeOutDecals::RendererComponent);
    c.Op("InitializeDecal", &FadeOutDecals::InitializeDecal);
}

void FadeOutDecals::Awake() {}
void FadeOutDecals::Update() {}
void FadeOutDecals::InitializeDecal() {}
