// Shared helpers of the projectiles and props.
#include "game/combat/objects/PropHits.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/objects/AppleFall.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/objects/MineExplosion.h"

namespace prophits {

bool DamageFirst(GameObject* obj, float damage, std::initializer_list<Prop> order) {
    if (!obj) return false;
    for (Prop kind : order) {
        switch (kind) {
        case Prop::Breakable:
            if (auto* p = obj->GetComponent<BreakableObject>()) return p->ApplyDamage(damage), true;
            break;
        case Prop::Apple:
            if (auto* p = obj->GetComponent<AppleFall>()) return p->ApplyDamage(damage), true;
            break;
        case Prop::Explosive:
            if (auto* p = obj->GetComponent<ExplosiveObject>()) return p->ApplyDamage(damage), true;
            break;
        case Prop::Mine:
            if (auto* p = obj->GetComponent<MineExplosion>()) return p->ApplyDamage(damage), true;
            break;
        }
    }
    return false;
}

void ClearStuck(GameObject* obj) {
    if (!obj) return;
    // Arrows first: they are pooled too, and must fall rather than vanish with the marks.
    CharacterDamage::ReleaseArrows(obj->transform());
    if (OrvObjectPool* pool = OrvObjectPool::instance) pool->RecycleChildrenOf(obj);
}

void PlayVaried(AudioSource* source, float low) {
    if (!source) return;
    const float scale = Time::timeScale();
    source->pitch = Random::Range(low * scale, scale);
    source->Play();
}

void HideModel(GameObject* obj) {
    if (!obj) return;
    for (MeshRenderer* r : obj->GetComponentsInChildren<MeshRenderer>(true)) r->enabled = false;
}

} // namespace prophits
