// Canvases (what the UI draws on, in what order), the scaler that sizes them to the screen, groups
// that fade or lock a subtree, and the raycaster marker.
#pragma once

#include "engine/core/Core.h"

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// Elements under a canvas are laid out in its rect and drawn with it. A root canvas (no canvas above
// it) fills the screen; a nested one is laid out like any element and draws with its root.
// Overlays draw over everything, later sorting orders over earlier ones; a screen-camera canvas is
// drawn right after its camera. World space is drawn like an overlay.
class Canvas : public Behaviour {
    HARROW_CLASS(Canvas, Behaviour)

public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<GameObject> worldCamera; // the camera's object, for ScreenSpaceCamera
    float planeDistance = 100;
    int sortingOrder = 0;

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Canvas units to screen pixels: the root canvas's scaler's factor, 1 without one.
    float scaleFactor() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Elements the layout walk placed anew, and graphic meshes built, since the program started:
    // a frame in which nothing changed adds to neither.
    static uint64_t layoutCount();
    static uint64_t meshBuildCount();

    static void Reflect(ClassBuilder<Canvas>& c);
};

class CanvasScaler : public Behaviour {
    HARROW_CLASS(CanvasScaler, Behaviour)

public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;                 // ConstantPixelSize
    Vector2 referenceResolution{800, 600}; // ScaleWithScreenSize
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0; // 0 follows the width, 1 the height, between: both in log scale
    float referencePixelsPerUnit = 100;

    // The factor for a screen of this size.
    float ScaleFor(int width, int height) const;

    static void Reflect(ClassBuilder<CanvasScaler>& c);
};

// Multiplies its subtree's alpha and can make it non-interactable or let pointers through.
class CanvasGroup : public Behaviour {
    HARROW_CLASS(CanvasGroup, Behaviour)

public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    static void Reflect(ClassBuilder<CanvasGroup>& c);
};

// Pointers reach a root canvas's elements unless its object carries a disabled raycaster.
class GraphicRaycaster : public Behaviour {
    HARROW_CLASS(GraphicRaycaster, Behaviour)
};
