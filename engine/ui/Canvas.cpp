// Canvases, scalers, canvas groups.
#include "engine/ui/Canvas.h"

#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/UISystem.h"

#include <cmath>

// Works out how canvas units map to screen pixels and keeps UISystem informed of the enabled
// canvases. A canvas finds its root by climbing the parents, and only a root asks for a layout, in
// Awake and again in OnEnable. The scale comes from the root's CanvasScaler, whose ScaleFor does
// the arithmetic from the screen size.
void Canvas::Reflect(ClassBuilder<Canvas>& c) {
    c.Field("renderMode", &Canvas::renderMode);
    c.Field("worldCamera", &Canvas::worldCamera);
    c.Field("planeDistance", &Canvas::planeDistance);
    c.Field("sortingOrder", &Canvas::sortingOrder);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

// Keeps overwriting root while climbing, so the outermost canvas wins. With none above, the canvas
// returns itself, so the result is never null.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    const CanvasScaler* s = root->GetComponent<CanvasScaler>();
    if (!s || !s->enabled) return 1;
    const float f = s->ScaleFor(Screen::width(), Screen::height());
    // A NaN in the scaler's fields passes the <= 0 tests in ScaleFor, so anything not finite and
    // positive becomes 1 here.
    return std::isfinite(f) && f > 0 ? f : 1;
}

void Canvas::Awake() {
    UISystem::EnsureRectTransform(gameObject());
    if (isRootCanvas()) UISystem::LayoutCanvas(this);
}

void Canvas::OnEnable() {
    UISystem::AddCanvas(this);
    // What the scene loader set becomes the layout before the elements' own Awake reads it.
    if (isRootCanvas()) UISystem::LayoutCanvas(this);
}

void Canvas::OnDisable() { UISystem::RemoveCanvas(this); }

uint64_t Canvas::layoutCount() { return UISystem::LayoutCount(); }
uint64_t Canvas::meshBuildCount() { return UISystem::MeshBuildCount(); }

void CanvasScaler::Reflect(ClassBuilder<CanvasScaler>& c) {
    c.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    c.Field("scaleFactor", &CanvasScaler::scaleFactor);
    c.Field("referenceResolution", &CanvasScaler::referenceResolution);
    c.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    c.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    c.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
}

float CanvasScaler::ScaleFor(int width, int height) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Keeps zero and negative values out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    const float sx = float(width) / referenceResolution.x;
    const float sy = float(height) / referenceResolution.y;
    switch (screenMatchMode) {
    // For a 1600 x 600 screen and an 800 x 600 reference, sx is 2 and sy is 1: Expand gives 1, so
    // the whole reference area fits, and Shrink gives 2.
    case ScreenMatchMode::Expand:
        return std::fmin(sx, sy);
    case ScreenMatchMode::Shrink:
        return std::fmax(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // Blending in log space treats halving and doubling alike.
    const float m = matchWidthOrHeight < 0 ? 0 : (matchWidthOrHeight > 1 ? 1 : matchWidthOrHeight);
    const float lw = std::log2(sx), lh = std::log2(sy);
    // With sx 2, sy 0.5 and m 0.5, the logs 1 and -1 meet at 0 and the factor is 1; a plain
    // average would give 1.25.
    return std::exp2(lw + (lh - lw) * m);
}

void CanvasGroup::Reflect(ClassBuilder<CanvasGroup>& c) {
    c.Field("alpha", &CanvasGroup::alpha);
    c.Field("interactable", &CanvasGroup::interactable);
    c.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    c.Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}
