// Bullet-mark fading: visible for markDuration, fades in a second, back to the pool after twice markDuration.
#include "game/combat/effects/FadeOutDecals.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/combat/effects/OrvObjectPool.h"

// Runs a mark's life from one timestamp: InitializeDecal sets when fading starts and restores full
// opacity, then Update lowers the alpha and finally hands the holder back to the pool.
// InitializeDecal is needed on each reuse, since the old time and the faded color persist.
void FadeOutDecals::Reflect(ClassBuilder<FadeOutDecals>& c) {
    c.Field("markDuration", &FadeOutDecals::markDuration);
    c.Field("RendererComponent", &FadeOutDecals::RendererComponent);
    c.Op("InitializeDecal", &FadeOutDecals::InitializeDecal);
}

void FadeOutDecals::Awake() {
    if (!RendererComponent) RendererComponent = GetComponent<Renderer>();
    myTransform = transform();
    // Without a parent the mark is its own holder.
    parentObjTransform = transform()->parent() ? transform()->parent() : transform();
    parentObj = parentObjTransform->gameObject();
}

void FadeOutDecals::InitializeDecal() {
    startTime = Time::time() + static_cast<float>(markDuration);
    if (RendererComponent)
        if (auto mat = RendererComponent->material()) {
            tempColor = mat->color();
            tempColor.a = 1;
            mat->setColor(tempColor);
        }
}

void FadeOutDecals::Update() {
    const float now = Time::time();
    if (now <= startTime) return;
    if (RendererComponent)
        if (auto mat = RendererComponent->material()) {
            tempColor = mat->color();
            tempColor.a = Mathf::Clamp01(tempColor.a - Time::deltaTime());
            mat->setColor(tempColor);
        }
    // With markDuration 10, a mark set at time 5 starts fading at 15 and goes back after 25. Index
    // -1 makes the pool search its entries, and the SetActive call also hides a holder that no
    // pool owns.
    if (now > startTime + static_cast<float>(markDuration) && parentObj) {
        if (OrvObjectPool* pool = OrvObjectPool::instance.get()) pool->RecyclePooledObj(-1, parentObj.get());
        parentObj->SetActive(false);
    }
}
