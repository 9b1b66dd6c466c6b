// ScrollRect: a scroll view that moves its content inside its viewport by dragging, the wheel or a
// velocity, with inertia, and elastic or clamped ends.
#pragma once

#include "engine/ui/EventSystem.h"
#include "engine/ui/UIEvent.h"

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    HARROW_CLASS(ScrollRect, Behaviour)

public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Ref<RectTransform> content;  // a child of the viewport
    Ref<RectTransform> viewport; // none: this object's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; // seconds the content takes to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // velocity kept after one second
    float scrollSensitivity = 1;
    UIEventVector2 onValueChanged; // the normalised position, whenever the content moved

    // Canvas units per second; settable, then the content coasts (with inertia) from it.
    Vector2 velocity;

    // 0 at the left / bottom end, 1 at the right / top end.
    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(const Vector2& v);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    bool dragging() const { return dragging_; }
    void StopMovement() { velocity = Vector2(); }

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    static void Reflect(ClassBuilder<ScrollRect>& c);

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    RectTransform* view() const;
    void UpdateBounds();
    Vector2 CalculateOffset(const Vector2& delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalized(float v, int axis);
    float Normalized(int axis) const;
    static float RubberDelta(float overStretching, float viewSize);
    Vector2 LocalCursor(const PointerEventData& e) const;

    Box viewBounds_, contentBounds_;
    Vector2 pointerStart_, contentStart_, prevPosition_;
    Box prevView_, prevContent_;
    bool dragging_ = false;
    bool scrolling_ = false;
    bool hasPrev_ = false;
};
