// On-screen controls: each follows its finger and reports its named button or axes every frame.
#include "engine/ui/OnScreenControls.h"

#include "engine/input/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UISystem.h"

// Turns fingers on screen elements into named buttons and axes passed to TouchControls. Enabling a
// control registers it with UISystem; a pointer press then claims it for one finger, and Sample
// looks that finger up and hands it, or null, to the subclass's Report. Pressed and Released
// change the state at the ends of a touch, while Report publishes it even when nothing touches the
// control.
void OnScreenControl::OnEnable() {
    UISystem::EnsureRectTransform(gameObject());
    UISystem::AddControl(this);
}

void OnScreenControl::OnDisable() {
    UISystem::RemoveControl(this);
    pointer_ = kNoPointer;
    // Held state has to be gone before the final report, because TouchButton::Report sends held_
    // even without a pointer.
    Clear();
    Report(nullptr); // a control switched off lets go of its button and axes at once
}

void OnScreenControl::OnPointerDown(PointerEventData& e) {
    if (pressed()) return; // already following another finger
    pointer_ = e.pointerId;
    Pressed(e);
}

void OnScreenControl::OnPointerUp(PointerEventData& e) {
    // Another finger lifting over this control must not release it.
    if (e.pointerId != pointer_) return;
    pointer_ = kNoPointer;
    Released();
}

void OnScreenControl::Sample() {
    const PointerEventData* p = nullptr;
    if (pressed()) {
        if (UISystem::PointerDown(pointer_)) {
            p = UISystem::Pointer(pointer_);
        } else { // the finger went without an up event reaching us
            pointer_ = kNoPointer;
            Released();
        }
    }
    Report(p);
}

Vector2 OnScreenControl::ToLocal(const Vector2& screen) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->ScreenToLocal(screen) : screen;
}

float OnScreenControl::CanvasScale() const {
    const Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->scaleFactor() : 1;
}

// ---------------------------------------------------------------- button

void TouchButton::Reflect(ClassBuilder<TouchButton>& c) {
    c.Field("action", &TouchButton::action);
    c.Field("toggle", &TouchButton::toggle);
}

// With toggle, each press flips the state and the release leaves it alone: the first tap turns it
// on, the second off.
void TouchButton::Pressed(const PointerEventData&) { held_ = toggle ? !held_ : true; }

void TouchButton::Released() {
    if (!toggle) held_ = false;
}

// The pointer is ignored, so a toggled button keeps reporting as held after the finger has lifted.
void TouchButton::Report(const PointerEventData*) { TouchControls::SetButton(action, held_, TouchControls::OnScreen); }

// ---------------------------------------------------------------- stick

void TouchStick::Reflect(ClassBuilder<TouchStick>& c) {
    c.Field("xAxis", &TouchStick::xAxis);
    c.Field("yAxis", &TouchStick::yAxis);
    c.Field("radius", &TouchStick::radius);
    c.Field("dynamicOrigin", &TouchStick::dynamicOrigin);
    c.Field("stickBase", &TouchStick::stickBase);
    c.Field("knob", &TouchStick::knob);
}

Vector2 TouchStick::Origin() const {
    if (const RectTransform* b = stickBase.get()) return b->LocalToScreen(b->rect().center());
    const RectTransform* rt = GetComponent<RectTransform>();
    return rt ? rt->LocalToScreen(rt->rect().center()) : Vector2();
}

void TouchStick::Pressed(const PointerEventData& e) {
    RectTransform* b = stickBase.get();
    if (dynamicOrigin && b) {
        // The rest position is saved only while the base is at rest; otherwise a moved position
        // would be what Released restores.
        if (!baseMoved_) baseRest_ = b->anchoredPosition();
        baseMoved_ = true;
        // The base's centre goes under the finger.
        const RectTransform* parent = nullptr;
        if (Transform* p = b->transform()->parent()) parent = p->gameObject()->GetComponent<RectTransform>();
        // The local position set below is relative to the parent, so the finger is converted into
        // the parent's space.
        const Vector2 at = parent ? parent->ScreenToLocal(e.position) : e.position;
        const Vector2 centre = b->rect().center();
        const Vector3 lp = b->transform()->localPosition();
        // The position places the pivot, not the centre. With a base centre at (50, 50) and the
        // finger at (300, 200), the pivot goes to (250, 150).
        b->transform()->SetLocalPosition(Vector3(at.x - centre.x, at.y - centre.y, lp.z));
    }
}

void TouchStick::Released() {
    value_ = Vector2();
    // The knob is centred here because Report without a pointer only zeroes the axes and leaves it
    // where it is.
    if (RectTransform* k = knob.get()) k->SetAnchoredPosition(Vector2());
    if (baseMoved_) {
        if (RectTransform* b = stickBase.get()) b->SetAnchoredPosition(baseRest_);
        baseMoved_ = false;
    }
}

void TouchStick::Report(const PointerEventData* p) {
    if (p && radius > 0) {
        // Both points are converted first, so radius is in the control's own units. With radius
        // 50, a drag of 30 to the right reports 0.6 and one of 80 is cut to 50 and reports 1.
        const Vector2 d = Vector2::ClampMagnitude(ToLocal(p->position) - ToLocal(Origin()), radius);
        value_ = d / radius;
        if (RectTransform* k = knob.get()) k->SetAnchoredPosition(d);
    } else {
        value_ = Vector2();
    }
    TouchControls::SetAxis(xAxis, value_.x, TouchControls::OnScreen);
    TouchControls::SetAxis(yAxis, value_.y, TouchControls::OnScreen);
}

// ---------------------------------------------------------------- pad

void TouchPad::Reflect(ClassBuilder<TouchPad>& c) {
    c.Field("xAxis", &TouchPad::xAxis);
    c.Field("yAxis", &TouchPad::yAxis);
    c.Field("sensitivity", &TouchPad::sensitivity);
}

void TouchPad::Pressed(const PointerEventData&) { value_ = Vector2(); }
void TouchPad::Released() { value_ = Vector2(); }

void TouchPad::Report(const PointerEventData* p) {
    // Dividing by the canvas scale makes the same movement in canvas units count equally on any
    // screen: 20 pixels at scale 2 with sensitivity 0.5 reports 5. Unlike the stick, the result is
    // not limited to 1.
    value_ = p ? p->delta / CanvasScale() * sensitivity : Vector2();
    TouchControls::SetAxis(xAxis, value_.x, TouchControls::OnScreen);
    TouchControls::SetAxis(yAxis, value_.y, TouchControls::OnScreen);
}
