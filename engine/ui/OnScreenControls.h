// On-screen touch controls: UI elements that feed the touch-control layer's named buttons and axes
// (source OnScreen). Each follows its own finger, so several work at once. They take pointers through
// a raycast target graphic on their object or its children.
#pragma once

#include "engine/ui/EventSystem.h"

#include <string>

class RectTransform;

// Base of the controls: the finger it follows and the per-frame update that reports its value.
class OnScreenControl : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
    HARROW_ABSTRACT_CLASS(OnScreenControl, Behaviour)

public:
    // The finger (or -1, the mouse) it follows; kNoPointer when untouched.
    static constexpr int kNoPointer = -1000;
    int pointerId() const { return pointer_; }
    bool pressed() const { return pointer_ != kNoPointer; }

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

protected:
    virtual void Pressed(const PointerEventData& e) = 0;
    virtual void Released() = 0;
    // The control is switched off: drop every state.
    virtual void Clear() { Released(); }
    // Every frame after the pointers were processed; reports the control's value.
    virtual void Report(const PointerEventData* pointer) = 0;
    // Screen point to this element's own space.
    Vector2 ToLocal(const Vector2& screen) const;
    float CanvasScale() const;

private:
    friend struct UISystem;
    void Sample();
    int pointer_ = kNoPointer;
};

// A named button held while a finger is down on it; in toggle mode each press flips it.
class TouchButton : public OnScreenControl {
    HARROW_CLASS(TouchButton, OnScreenControl)

public:
    std::string action = "Fire";
    bool toggle = false;
    bool held() const { return held_; }

    static void Reflect(ClassBuilder<TouchButton>& c);

protected:
    void Pressed(const PointerEventData& e) override;
    void Released() override;
    void Clear() override { held_ = false; }
    void Report(const PointerEventData* pointer) override;

private:
    bool held_ = false;
};

// A move stick: the knob follows the finger within `radius` (canvas units) of the base's centre;
// each axis reads the offset over the radius, -1..1, and 0 once released. With dynamicOrigin the
// base jumps to where the finger lands in the stick's zone (this element's rect).
class TouchStick : public OnScreenControl {
    HARROW_CLASS(TouchStick, OnScreenControl)

public:
    std::string xAxis = "Joystick Move X";
    std::string yAxis = "Joystick Move Y";
    float radius = 100;
    bool dynamicOrigin = false;
    Ref<RectTransform> stickBase; // a child of the stick; none: the stick's own centre is the origin
    Ref<RectTransform> knob;      // a child of the base, anchored at its centre

    Vector2 value() const { return value_; }

    static void Reflect(ClassBuilder<TouchStick>& c);

protected:
    void Pressed(const PointerEventData& e) override;
    void Released() override;
    void Report(const PointerEventData* pointer) override;

private:
    Vector2 Origin() const;
    Vector2 value_;
    Vector2 baseRest_;
    bool baseMoved_ = false;
};

// A look pad: each axis reads the finger's movement this frame (canvas units) times the sensitivity;
// 0 while the finger is still or up.
class TouchPad : public OnScreenControl {
    HARROW_CLASS(TouchPad, OnScreenControl)

public:
    std::string xAxis = "Joystick Look X";
    std::string yAxis = "Joystick Look Y";
    float sensitivity = 0.05f;

    Vector2 value() const { return value_; }

    static void Reflect(ClassBuilder<TouchPad>& c);

protected:
    void Pressed(const PointerEventData& e) override;
    void Released() override;
    void Report(const PointerEventData* pointer) override;

private:
    Vector2 value_;
};
