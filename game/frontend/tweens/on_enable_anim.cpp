// The one-shot clip player.
#include "game/frontend/tweens/on_enable_anim.h"

#include "engine/anim/Animation.h"

// Each enable cross-fades to the clip and starts a routine that hides the object after the clip's
// length.
void on_enable_anim::Reflect(ClassBuilder<on_enable_anim>& c) { c.Field("anim_name", &on_enable_anim::anim_name); }

void on_enable_anim::Awake() { anim = GetComponent<Animation>(); }

void on_enable_anim::OnEnable() {
    if (!anim) return;
    anim->CrossFade(anim_name);
    AnimationClip* clip = anim->GetClip(anim_name);
    // An unknown clip name gives a wait of 0; without an Animation the object stays on.
    StartCoroutine(OffAfterClip(clip ? clip->length : 0), "OffAfterClip");
}

Routine on_enable_anim::OffAfterClip(float seconds) {
    co_await WaitForSeconds(seconds);
    gameObject()->SetActive(false);
}
