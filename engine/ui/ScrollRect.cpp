// Scroll views: content bounds against the viewport, dragging with rubber-band ends, inertia,
// elastic return, the wheel, and normalised positions.
#include "engine/ui/ScrollRect.h"

#include "engine/ui/RectTransform.h"

#include <cmath>

// Keeps a content element positioned over a view rect by measuring both in the view's own space
// and correcting the content's anchored position. Pointer and wheel handlers move the content at
// once, while LateUpdate handles what needs time: springing back, coasting, and measuring drag
// speed. Both use the same bounds, which go stale whenever the content or view moves, so entry
// points call UpdateBounds before any offset is computed. LateUpdate also compares the result with
// the previous frame and raises the change event last.
void ScrollRect::Reflect(ClassBuilder<ScrollRect>& c) {
    c.Field("content", &ScrollRect::content);
    c.Field("viewport", &ScrollRect::viewport);
    c.Field("horizontal", &ScrollRect::horizontal);
    c.Field("vertical", &ScrollRect::vertical);
    c.Field("movementType", &ScrollRect::movementType);
    c.Field("elasticity", &ScrollRect::elasticity);
    c.Field("inertia", &ScrollRect::inertia);
    c.Field("decelerationRate", &ScrollRect::decelerationRate);
    c.Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
    c.Field("onValueChanged", &ScrollRect::onValueChanged);
}

// Returns null when no viewport is set and this object has no RectTransform.
RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = view();
    RectTransform* c = content.get();
    if (!v) return;
    const Rect vr = v->rect();
    viewBounds_ = Box{vr.min(), vr.max()};
    if (!c) {
        contentBounds_ = Box{};
        return;
    }
    // Goes from content space to screen and then into view space, so scaled or rotated content is
    // measured by the box around its four corners.
    const Matrix4x4 toView = v->localToScreenMatrix().inverse() * c->localToScreenMatrix();
    Vector3 corners[4];
    c->GetLocalCorners(corners);
    Vector2 lo(INFINITY, INFINITY), hi(-INFINITY, -INFINITY);
    for (const Vector3& k : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(k);
        lo = Vector2::Min(lo, Vector2(p.x, p.y));
        hi = Vector2::Max(hi, Vector2(p.x, p.y));
    }
    // Content smaller than the view rests as if it were the view's size, about its pivot.
    const Vector2 pivot = c->pivot();
    // The padding keeps the content box at least as large as the view. For a view 300 high and
    // content 200 high with pivot y 1, the spare 100 goes below, so the content rests at the top.
    for (int a = 0; a < 2; ++a) {
        const float excess = viewBounds_.size()[a] - (hi[a] - lo[a]);
        if (excess > 0) {
            lo[a] -= excess * pivot[a];
            hi[a] += excess * (1 - pivot[a]);
        }
    }
    contentBounds_ = Box{lo, hi};
}

// Gives the shift that would close a gap between the content and the view's edge if the content
// first moved by delta. With a view from 0 to 300 and content ending up at 20 to 620, the result
// is -20. It is zero on an axis with no gap or with scrolling off.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Vector2 lo = contentBounds_.min + delta, hi = contentBounds_.max + delta;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        if (lo[a] > viewBounds_.min[a])
            offset[a] = viewBounds_.min[a] - lo[a];
        else if (hi[a] < viewBounds_.max[a])
            offset[a] = viewBounds_.max[a] - hi[a];
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    const float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Grows ever more slowly with the overshoot and stays below viewSize. An overshoot of 100 in a
    // view of 300 gives about 46.5.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vector2 now = c->anchoredPosition();
    // An axis that is switched off keeps its present coordinate, whatever the caller worked out.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) {
        c->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

Vector2 ScrollRect::LocalCursor(const PointerEventData& e) const {
    RectTransform* v = view();
    return v ? v->ScreenToLocal(e.position) : e.position;
}

void ScrollRect::OnEnable() {
    // Makes the first LateUpdate only record the state, without raising the change event.
    hasPrev_ = false;
    dragging_ = false;
    scrolling_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    scrolling_ = false;
    // Without this the content would resume coasting when enabled again.
    velocity = Vector2();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // A press stops coasting content even if no drag follows.
    velocity = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content.get()) return;
    UpdateBounds();
    // Pointer and content starts are stored together; OnDrag measures from this pair rather than
    // adding up steps between events.
    pointerStart_ = LocalCursor(e);
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    // dragging_ is false if the drag was refused at its start or the view was disabled during it.
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !content.get()) return;
    UpdateBounds();
    Vector2 position = contentStart_ + (LocalCursor(e) - pointerStart_);
    // Past an end the content follows the pointer less and less.
    const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the end. For elastic movement the next step gives back part
    // of the overshoot: an offset of -100 in a view of 300 leaves the content about 46.5 past the
    // end.
    position += offset;
    if (movementType == MovementType::Elastic)
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, so LateUpdate can let the content coast from the drag's speed.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content.get()) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y; // the wheel turned up shows what is above: the content moves down
    // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can also
    // scroll a vertical view.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Only clamped movement is held at the end here; elastic content may overshoot and is pulled
    // back in LateUpdate.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    // With no delta this is the overshoot at the current position.
    Vector2 offset = CalculateOffset(Vector2());
    if (!dragging_ && (offset != Vector2() || velocity != Vector2())) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity[a];
                // In a frame with wheel input the spring is three times slower, so it resists the
                // wheel less.
                const float smooth = scrolling_ ? elasticity * 3 : elasticity;
                const float target = position[a] + offset[a];
                // SmoothDamp updates speed as well as returning the position, so the spring
                // continues from the velocity the content already had.
                position[a] = Mathf::SmoothDamp(position[a], target, speed, smooth, Mathf::Infinity, dt);
                if (std::fabs(speed) < 1) {
                    speed = 0;
                    // Slower than a unit a second and under a unit away: it lands rather than creep.
                    if (std::fabs(target - position[a]) < 1) position[a] = target;
                }
                velocity[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // velocity of 1000 is about 135 after one second, however many frames that took.
                velocity[a] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[a]) < 1) velocity[a] = 0;
                position[a] += velocity[a] * dt;
            } else {
                velocity[a] = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // Must run before prevPosition_ is overwritten below. The blend smooths out uneven pointer
        // steps, moving a sixth of the way to the new speed at 60 frames a second.
        const Vector2 moved = (c->anchoredPosition() - prevPosition_) / dt;
        velocity = Vector2::Lerp(velocity, moved, dt * 10);
    }
    const Vector2 now = c->anchoredPosition();
    const bool changed = hasPrev_ && (now != prevPosition_ || viewBounds_.min != prevView_.min ||
                                      viewBounds_.max != prevView_.max || contentBounds_.min != prevContent_.min ||
                                      contentBounds_.max != prevContent_.max);
    prevPosition_ = now;
    prevView_ = viewBounds_;
    prevContent_ = contentBounds_;
    hasPrev_ = true;
    scrolling_ = false;
    // Raised after the state is stored, so a listener that moves the content is noticed as a new
    // change in the next frame.
    if (changed) onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::Normalized(int axis) const {
    // Reading the position refreshes the cached bounds, hence the cast in a const method.
    auto* self = const_cast<ScrollRect*>(this);
    self->UpdateBounds();
    const float contentSize = contentBounds_.size()[axis], viewSize = viewBounds_.size()[axis];
    // Content that fits has no scroll range, so the answer is just 0 or 1, and the division below
    // never meets a zero range.
    if (contentSize <= viewSize + 1e-4f) return viewBounds_.min[axis] > contentBounds_.min[axis] + 1e-4f ? 1.0f : 0.0f;
    // A view from 0 to 300 over content from -150 to 450 gives 150 / 300, or 0.5.
    return (viewBounds_.min[axis] - contentBounds_.min[axis]) / (contentSize - viewSize);
}

// The inverse of Normalized: it finds where the content's lower edge must be and moves by the
// difference. With a view from 0 to 300 and content 600 long, 0.5 puts that edge at -150. Values
// outside 0 to 1 are not clamped and go past the ends.
void ScrollRect::SetNormalized(float v, int axis) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(v)) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    const float contentMin = viewBounds_.min[axis] - v * hidden;
    Vector2 position = c->anchoredPosition();
    const float target = position[axis] + contentMin - contentBounds_.min[axis];
    // A move of 0.01 or less is skipped, which also leaves the velocity alone.
    if (std::fabs(position[axis] - target) > 0.01f) {
        position[axis] = target;
        c->SetAnchoredPosition(position);
        velocity[axis] = 0;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() const { return Vector2(Normalized(0), Normalized(1)); }
void ScrollRect::SetNormalizedPosition(const Vector2& v) {
    SetNormalized(v.x, 0);
    SetNormalized(v.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
