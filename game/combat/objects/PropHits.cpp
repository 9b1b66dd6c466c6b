// Shared helpers of the projectiles and props.
#include "game/combat/objects/PropHits.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/objects/AppleFall.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/objects/MineExplosion.h"
#include "game/combat/player/FPSPlayer.h"

namespace prophits {

namespace {
// A looping clip would never end: clean-up gives up waiting after this long.
constexpr float kLongestSound = 30;
} // namespace

// The order of the list decides who takes the hit when an object carries several props: with
// {Explosive, Breakable} an object that has both is damaged as an explosive and its breakable part
// is left alone.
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

// Triggers are left out of the query. Nothing merges the results, so an object with several solid
// colliders is listed once for each of them.
std::vector<Ref<Collider>> Victims(const Vector3& centre, float reach, int mask) {
    std::vector<Ref<Collider>> out;
    for (Collider* c : Physics::OverlapSphere(centre, reach, mask, QueryTriggerInteraction::Ignore))
        out.emplace_back(c);
    return out;
}

void ClearStuck(GameObject* obj) {
    if (!obj) return;
    // Arrows first: they are pooled too, and must fall rather than vanish with the marks.
    CharacterDamage::ReleaseArrows(obj->transform());
    // Without a pool instance the marks stay where they are; the arrows have been released by then
    // either way.
    if (OrvObjectPool* pool = OrvObjectPool::instance) pool->RecycleChildrenOf(obj);
}

void PlayVaried(AudioSource* source, float low) {
    if (!source) return;
    const float scale = Time::timeScale();
    // Both ends carry the time scale, so sounds drop in slow motion: low 0.8 at scale 0.5 gives a
    // pitch between 0.4 and 0.5.
    source->pitch = Random::Range(low * scale, scale);
    source->Play();
}

// The caller's flag is read through a raw pointer after each wait, so it must outlive this
// routine. A destroyed source counts as finished, but the routine still waits for the flag.
Routine SoundOver(Ref<AudioSource> source, float interval, const bool* played) {
    float waited = 0;
    while (true) {
        co_await WaitForSeconds(interval);
        // Counted from the start of the routine, not of the sound: at an interval of 0.5 the limit
        // of 30 is reached on the 60th check.
        waited += interval;
        const bool sounding = source && source->isPlaying() && waited < kLongestSound;
        if (*played && !sounding) co_return;
    }
}

WeaponEffects* PlayerEffects() {
    if (FPSPlayer* player = FPSPlayer::instance; player && player->weaponObj)
        if (auto* effects = player->weaponObj->GetComponent<WeaponEffects>()) return effects;
    // Reached when there is no player, no weapons object or no effects on it. The result can still
    // be null.
    return Object::FindObjectOfType<WeaponEffects>();
}

void HideModel(GameObject* obj) {
    if (!obj) return;
    // The true takes in inactive children as well. Only the drawing stops; colliders and scripts
    // on the object carry on.
    for (MeshRenderer* r : obj->GetComponentsInChildren<MeshRenderer>(true)) r->enabled = false;
}

} // namespace prophits
