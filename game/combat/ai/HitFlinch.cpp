/*
 * Turns a drop in a soldier's hit points into a timed rise and fall of one animator layer's
 * weight. LateUpdate compares the points with the last frame's and calls Flinch, which only stamps
 * the time; the weight follows from the seconds since. A body without CharacterDamage flinches
 * only when something else calls Flinch.
 */
#include "game/combat/ai/HitFlinch.h"

#include "engine/anim/Animator.h"
#include "game/combat/ai/CharacterDamage.h"

#include <algorithm>

void HitFlinch::Reflect(ClassBuilder<HitFlinch>& c) {
    c.Field("layerName", &HitFlinch::layerName);
    c.Field("riseTime", &HitFlinch::riseTime);
    c.Field("length", &HitFlinch::length);
}

void HitFlinch::Start() {
    damage_ = GetComponent<CharacterDamage>();
    animator_ = GetComponent<Animator>();
    if (damage_) lastHitPoints_ = damage_->hitPoints;
}

void HitFlinch::Flinch() {
    hitAt_ = Time::time();
    flinching_ = true;
}

void HitFlinch::SetWeight(float w) {
    weight_ = w;
    Animator* animator = animator_;
    if (!animator || !animator->isInitialized()) return;
    for (int l = 1; l < animator->layerCount(); ++l)
        if (animator->GetLayerName(l) == layerName) return animator->SetLayerWeight(l, w);
}

void HitFlinch::LateUpdate() {
    if (const CharacterDamage* damage = damage_) {
        const float hp = damage->hitPoints;
        // A dying soldier goes limp (or is replaced); only a hit he lives through flinches.
        if (hp <= 0 || damage->ragdollActive) {
            flinching_ = false;
        } else if (hp < lastHitPoints_) {
            Flinch();
        }
        // Stored on a rise too, so healing causes no flinch and the next hit is measured from the
        // new value.
        lastHitPoints_ = hp;
    }
    if (!flinching_) {
        if (weight_ != 0) SetWeight(0);
        return;
    }
    // With the default times the weight is 0.5 at 0.03 s, 1 at 0.06 s, 0.5 again at 0.255 s and 0
    // from 0.45 s.
    const float t = Time::time() - hitAt_;
    if (t >= length) {
        flinching_ = false;
        SetWeight(0);
        return;
    }
    // A jerk up to the peak, then an easing back.
    const float w = t < riseTime ? Mathf::SmoothStep(0, 1, t / riseTime)
                                 : 1 - Mathf::SmoothStep(0, 1, (t - riseTime) / std::max(length - riseTime, 1e-3f));
    SetWeight(w);
}
