// Re-enables an animator after the makers' interstitial.
#include "game/ads/check.h"

#include "engine/anim/Animator.h"
#include "game/ads/Custom_Interstitial.h"

void check::Start() { anim = gameObject()->GetComponent<Animator>(); }

void check::Update() {
    if (!Custom_Interstitial::custom_ins_started && anim && !anim->enabled) anim->enabled = true;
}
