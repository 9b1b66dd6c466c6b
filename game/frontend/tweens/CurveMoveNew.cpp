// The sliding panel tween.
#include "game/frontend/tweens/CurveMoveNew.h"

#include "engine/ui/RectTransform.h"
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

// A UI element is placed by its layout, which may not have run when the element wakes: it slides
// in layout units, where its placement is known from the start.
Vector3 CurveMoveNew::Place() const {
    if (auto* rt = thisTransform->GetComponent<RectTransform>()) return rt->anchoredPosition3D();
    return thisTransform->localPosition();
}

void CurveMoveNew::SetPlace(const Vector3& p) {
    if (auto* rt = thisTransform->GetComponent<RectTransform>())
        rt->SetAnchoredPosition3D(p);
    else
        thisTransform->SetLocalPosition(p);
}

void CurveMoveNew::Awake() {
    CurveTween::Awake();
    targetToReach = Place();
}

void CurveMoveNew::set_defined_pos() {
    if (thisTransform) SetPlace(targetToReach);
}

void CurveMoveNew::ApplyStartState(bool) {
    // Along its own axes.
    SetPlace(targetToReach + thisTransform->localRotation() * quickSlideDistance);
}

void CurveMoveNew::OnRestart(bool) {
    ShowAll(next_obj, false);
    once = false;
}

void CurveMoveNew::MoveToward(float fraction) { SetPlace(Vector3::Lerp(Place(), targetToReach, fraction)); }

bool CurveMoveNew::Frozen() const { return Custom_Interstitial::custom_ins_started; }

void CurveMoveNew::AfterStep() {
    if (once || incrementStep < kRevealAt) return;
    once = true;
    ShowAll(next_obj, true);
}
