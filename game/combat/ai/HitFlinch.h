// The flinch of a hit that leaves a body alive: the animator's "Hit" layer (torso and head jerked
// back) is raised quickly over whatever the body plays and let down again. It only poses the body;
// the brain, the walker and the guns never read it, so a flinching soldier thinks, moves and fires
// as he would unhurt. A soldier's hits are seen in his hit points; the player's body is told.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Animator;
class CharacterDamage;

class HitFlinch : public Behaviour {
    HARROW_CLASS(HitFlinch, Behaviour)
public:
    std::string layerName = "Hit";
    float riseTime = 0.06f; // seconds to the full flinch
    float length = 0.45f;   // seconds from the hit until the body is its own again

    void Start() override;
    void LateUpdate() override;

    // A hit: the flinch starts again from nothing held back.
    void Flinch();
    bool Flinching() const { return flinching_; }
    // The layer's weight now: 0 at rest, 1 at the flinch's peak.
    float Weight() const { return weight_; }

    static void Reflect(ClassBuilder<HitFlinch>& c);

private:
    void SetWeight(float w);

    Ref<CharacterDamage> damage_;
    Ref<Animator> animator_;
    float lastHitPoints_ = 0;
    float hitAt_ = 0;
    float weight_ = 0;
    bool flinching_ = false;
};
