// Slider: a value between a minimum and a maximum, set by dragging along its track, shown by a
// fill rect and a handle.
#pragma once

#include "engine/ui/Selectable.h"

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
    HARROW_CLASS(Slider, Selectable)

public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Slider() : value(this), normalizedValue(this) {}

    Ref<RectTransform> fillRect;   // stretched from the start to the value (or an Image fill amount)
    Ref<RectTransform> handleRect; // placed at the value
    Direction direction = Direction::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    UIEventFloat onValueChanged;

    float GetValue() const;
    void SetValue(float v) { Set(v, true); }
    // Clamped (and rounded with wholeNumbers) on assignment; a change calls onValueChanged.
    UIProperty<Slider, float, &Slider::GetValue, &Slider::SetValue> value;
    float GetNormalizedValue() const;
    void SetNormalizedValue(float v);
    UIProperty<Slider, float, &Slider::GetNormalizedValue, &Slider::SetNormalizedValue> normalizedValue;
    void SetValueWithoutNotify(float v) { Set(v, false); }

    void OnEnable() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    static void Reflect(ClassBuilder<Slider>& c);

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

    float value_ = 0;
    Vector2 offset_; // where on the handle the pointer took it
};
