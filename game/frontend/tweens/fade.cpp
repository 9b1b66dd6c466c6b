// The named clip cross-fade.
#include "game/frontend/tweens/fade.h"

#include "engine/anim/Animation.h"

// Looks up the Animation in Start, so fade_in does nothing before then or when none exists.
void fade::Reflect(ClassBuilder<fade>& c) {
    c.Field("anim_name", &fade::anim_name);
    c.Op("fade_in", &fade::fade_in);
}

void fade::Start() { anim = GetComponent<Animation>(); }

void fade::fade_in() {
    if (anim) anim->CrossFade(anim_name);
}
