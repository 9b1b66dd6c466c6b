// The pop-up tween.
#include "game/frontend/tweens/popup_scaling.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/frontend/sounds/GameManager1.h"

#include <limits>

namespace {
// Scales the object through the shared tween step, with progress driven either by speed or by the
// hit clip's length. ApplyStartState prepares the sound, AfterStep fires it and its effect, and
// Finished settles the size and reveals next_obj.
constexpr float kHitAt = 0.1f;
}

void popup_scaling::Reflect(ClassBuilder<popup_scaling>& c) {
    c.Field("next_obj", &popup_scaling::next_obj);
    c.Field("once", &popup_scaling::once);
    c.Field("start_scale", &popup_scaling::start_scale);
    c.Field("final_scale", &popup_scaling::final_scale);
    c.Field("initial_scale_factor", &popup_scaling::initial_scale_factor);
    c.Field("final_scale_factor", &popup_scaling::final_scale_factor);
    c.Field("is_sound_depended", &popup_scaling::is_sound_depended);
    c.Field("hit_sound", &popup_scaling::hit_sound);
    c.Field("sound_time", &popup_scaling::sound_time);
    c.Field("sound_end_effect", &popup_scaling::sound_end_effect);
    c.Field("instantiate_z_pos", &popup_scaling::instantiate_z_pos);
}

void popup_scaling::ApplyStartState(bool firstStart) {
    thisTransform->SetLocalScale(Vector3(1, 1, 1) * initial_scale_factor);
    // Muted or plain pops leave sound_player and sound_time untouched, so values from an earlier
    // unmuted start remain.
    if (!is_sound_depended || GameManager1::isSoundMute) return;
    sound_player = GetComponent<AudioSource>();
    sound_time = hit_sound ? hit_sound->length() : 0;
    if (!firstStart) PlayHit();
}

void popup_scaling::OnRestart(bool) {
    ShowAll(next_obj, false);
    once = false;
}

// Lerps from the current scale, so a fraction of 0.5 halves the remaining gap and 1 lands on the
// target.
void popup_scaling::MoveToward(float fraction) {
    const Vector3 target = Vector3(1, 1, 1) * final_scale_factor;
    thisTransform->SetLocalScale(Vector3::Lerp(thisTransform->localScale(), target, fraction));
}

float popup_scaling::ProgressPerFrame() const {
    if (!is_sound_depended) return speed * Time::deltaTime();
    // Never unmuted at a start: no clip length, so the pop is over at once.
    if (sound_time <= 0) return std::numeric_limits<float>::max();
    // Spreads the progress over the clip: a 0.5 second clip with 0.02 second frames adds 0.04 per
    // frame.
    return Time::deltaTime() / sound_time;
}

void popup_scaling::PlayHit() {
    if (sound_player && hit_sound) sound_player->PlayOneShot(hit_sound, 1.0f);
}

void popup_scaling::AfterStep() {
    // Holds the hit until a tenth of the progress; at 0.04 per frame that is the third step, at
    // 0.12.
    if (!is_sound_depended || !sound_player || incrementStep < kHitAt) return;
    PlayHit();
    if (sound_end_effect) {
        Vector3 p = thisTransform->position();
        Object::Instantiate(sound_end_effect.get(), Vector3(p.x, p.y, instantiate_z_pos), Quaternion::identity());
    }
    // Later pops of this object run in plain mode.
    is_sound_depended = false;
}

void popup_scaling::Finished() {
    // The base calls this on every finished frame; once limits the work to one pass until
    // OnRestart clears it.
    if (once) return;
    once = true;
    // Lands exactly on the final size, also when a muted sound-mode pop was over before it grew.
    MoveToward(1);
    ShowAll(next_obj, true);
}
