// The sliding panel tween.
#include "game/frontend/tweens/CurveMoveNew.h"

#include "game/ads/Custom_Interstitial.h"

namespace {
constexpr float kRevealAt = 0.4f;
}

void CurveMoveNew::Reflect(ClassBuilder<CurveMoveNew>& c) {
    c.Field("next_obj", &CurveMoveNew::next_obj);
    c.Field("once", &CurveMoveNew::once);
    c.Field("effect_completed_msg", &CurveMoveNew::effect_completed_msg);
    c.Op("set_defined_pos", &CurveMoveNew::set_defined_pos);
}

void CurveMoveNew::Awake() {
    CurveTween::Awake();
    targetToReach = thisTransform->localPosition();
}

void CurveMoveNew::set_defined_pos() {
    if (thisTransform) thisTransform->SetLocalPosition(targetToReach);
}

void CurveMoveNew::ApplyStartState(bool) {
    thisTransform->SetLocalPosition(targetToReach);
    thisTransform->Translate(quickSlideDistance);
}

void CurveMoveNew::OnRestart(bool) {
    ShowAll(next_obj, false);
    once = false;
}

void CurveMoveNew::MoveToward(float fraction) {
    thisTransform->SetLocalPosition(Vector3::Lerp(thisTransform->localPosition(), targetToReach, fraction));
}

bool CurveMoveNew::Frozen() const {
    return Custom_Interstitial::custom_ins_started;
}

void CurveMoveNew::AfterStep() {
    if (once || incrementStep < kRevealAt) return;
    once = true;
    ShowAll(next_obj, true);
}
