// Slider: value clamping and rounding, the fill and handle placement, dragging along the track.
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

// Keeps a number inside a range and mirrors it in the anchors of a fill rect and a handle rect.
// Assignments and drags meet in Set, which clamps, stores, redraws and then notifies; a drag gets
// there by turning the pointer position into a 0..1 fraction of the track. The stored value_ is
// reflected directly, past Set, so OnEnable clamps and draws it without calling onValueChanged.
// OnPointerDown sets offset_ before UpdateDrag reads it.
void Slider::Reflect(ClassBuilder<Slider>& c) {
    c.Field("fillRect", &Slider::fillRect);
    c.Field("handleRect", &Slider::handleRect);
    c.Field("direction", &Slider::direction);
    c.Field("minValue", &Slider::minValue);
    c.Field("maxValue", &Slider::maxValue);
    c.Field("wholeNumbers", &Slider::wholeNumbers);
    c.Field("value", &Slider::value_);
    c.Field("onValueChanged", &Slider::onValueChanged);
}

// NaN and infinities become minValue. The limits are sorted first, so an inverted range works:
// with minValue 10 and maxValue 0, 12 clamps to 10.
float Slider::ClampValue(float v) const {
    if (!std::isfinite(v)) v = minValue;
    const float lo = minValue < maxValue ? minValue : maxValue;
    const float hi = minValue < maxValue ? maxValue : minValue;
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::round(v);
    return v;
}

// Rounds again because wholeNumbers can be switched on after a fractional value was stored.
float Slider::GetValue() const { return wholeNumbers ? std::round(value_) : value_; }

float Slider::GetNormalizedValue() const {
    // Equal limits would divide by zero, so they read as 0.
    if (std::fabs(maxValue - minValue) < 1e-12f) return 0;
    const float t = (GetValue() - minValue) / (maxValue - minValue);
    return t < 0 ? 0 : (t > 1 ? 1 : t);
}

void Slider::SetNormalizedValue(float v) {
    if (!std::isfinite(v)) return;
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    SetValue(minValue + (maxValue - minValue) * v);
}

void Slider::Set(float v, bool notify) {
    const float nv = ClampValue(v);
    // Compared after clamping, so dragging past an end or within one whole step calls no listener.
    // It also ends the recursion when a listener assigns the value it was just given.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(nv);
}

void Slider::UpdateVisuals() {
    const float n = GetNormalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        Vector2 lo(0, 0), hi(1, 1);
        Image* img = fill->GetComponent<Image>();
        // A filled image keeps its full anchors and shows n through fillAmount. Otherwise n = 0.3
        // makes the anchors span 0..0.3, or 0.7..1 when reversed.
        if (img && img->type == Image::Type::Filled) {
            img->fillAmount = n;
        } else if (reversed()) {
            lo[a] = 1 - n;
        } else {
            hi[a] = n;
        }
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vector2 lo(0, 0), hi(1, 1);
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    value_ = ClampValue(value_);
    UpdateVisuals();
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect.get())
        if (Transform* p = h->transform()->parent()) track = p->gameObject()->GetComponent<RectTransform>();
    if (!track)
        if (RectTransform* f = fillRect.get())
            if (Transform* p = f->transform()->parent()) track = p->gameObject()->GetComponent<RectTransform>();
    if (!track) return;
    const Rect r = track->rect();
    const int a = axis();
    if (r.size()[a] <= 0) return;
    const Vector2 local = track->ScreenToLocal(e.position) - offset_;
    // On a track 200 wide whose min is -100, a local position of 50 gives 150 / 200 = 0.75; a
    // reversed slider takes 0.25.
    float t = (local[a] - r.min()[a]) / r.size()[a];
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    SetNormalizedValue(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    // Drops the grip of the previous press, so a press on the track uses the pointer position
    // itself.
    offset_ = Vector2();
    RectTransform* h = handleRect.get();
    if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position)) {
        // Taken by the handle: it keeps its grip point instead of jumping under the pointer.
        const Vector2 inHandle = h->ScreenToLocal(e.position) - h->rect().center();
        offset_ = inHandle;
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != PointerEventData::InputButton::Left) return;
    UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }
