// RectTransform: a UI element's 2D layout (anchors in its parent's rect, pivot, size, position). It
// sits beside the object's Transform and keeps its localPosition in step, so moving, scaling or
// rotating the Transform still moves the element, and moving the element moves the Transform.
#pragma once

#include "engine/core/Core.h"

class Canvas;

class RectTransform : public Component {
    HARROW_CLASS(RectTransform, Component)

public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // Fractions of the parent's rect; equal min and max pin the element to a point, different
    // ones stretch it with the parent.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(const Vector2& v);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(const Vector2& v);
    // Fraction of the element's own rect that sits at its position (and that it scales and turns about).
    Vector2 pivot() const { return pivot_; }
    void SetPivot(const Vector2& v);
    // Size beyond the anchors' span: the full size when the anchors meet.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(const Vector2& v);
    // The pivot's offset from the anchors' reference point (canvas units).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(const Vector2& v);
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(const Vector3& v);
    // The lower-left and upper-right corners' offsets from their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 offsetMax() const;
    void SetOffsetMax(const Vector2& v);
    // Makes the element `size` long on one axis, whatever its anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In the element's own space, relative to the pivot.
    Rect rect() const;
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    // Screen pixels (origin bottom-left, y up) for elements of a screen-space canvas.
    void GetWorldCorners(Vector3 corners[4]) const;

    // The element's own space to screen pixels, through its canvas.
    Matrix4x4 localToScreenMatrix() const;
    Vector2 ScreenToLocal(const Vector2& screenPoint) const;
    Vector2 LocalToScreen(const Vector2& localPoint) const;

    // The canvas this element is drawn on (the nearest one above it, or its own).
    Canvas* canvas() const;

    static void Reflect(ClassBuilder<RectTransform>& c);

private:
    friend struct UISystem;
    friend class Canvas;

    // Takes over a position someone gave the Transform since the last placement.
    void Absorb() const;
    // Writes the Transform's localPosition from the anchors in the parent's rect.
    void Place(const Rect& parentRect);
    Rect ParentRect() const;
    // Places every element from the canvas down to this one.
    void SyncChain() const;
    // Makes the Transform's current localPosition the element's position (a RectTransform added to
    // an object placed without one).
    void Adopt();
    // A root canvas: fills the screen at the canvas scale.
    void DriveAsRootCanvas(const Vector2& screen, float scale);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};

    mutable bool placed_ = false;
    mutable Vector2 written_;                          // the localPosition the last placement wrote
    mutable Vector2 ref_;                              // the anchors' reference point in the parent at that placement
    mutable Matrix4x4 screen_ = Matrix4x4::identity(); // cached by the layout pass

    // What the layout walk placed this element from, and what it got: an element whose fields,
    // Transform and parent are as they were keeps its placement.
    struct Laid {
        bool valid = false;    // placed under a parent from the fields below
        bool rootLaid = false; // placed as a root canvas, into `rect`
        Matrix4x4 parentMatrix;
        Rect parentRect, rect;
        Vector2 anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Vector3 localPosition, localScale;
        Quaternion localRotation;
    };
    Laid laid_;
};

class RectTransformUtility {
public:
    // The screen point in the element's own space; false when the element has no canvas.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, const Vector2& screenPoint,
                                                   Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, const Vector2& screenPoint);
};
