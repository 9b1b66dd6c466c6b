// The UI module's frame work: registries of live canvases and controls, the layout walk, raycast
// targets, pointer processing and the draw lists. Internal to engine/ui.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/VertexHelper.h"

#include <vector>

class Canvas;
class EventSystem;
class Graphic;
class OnScreenControl;
class RectTransform;
class Selectable;
struct CanvasDrawList;

struct UISystem {
    static void AddCanvas(Canvas* c);
    static void RemoveCanvas(Canvas* c);
    static void AddSelectable(Selectable* s);
    static void RemoveSelectable(Selectable* s);
    static void AddControl(OnScreenControl* c);
    static void RemoveControl(OnScreenControl* c);
    static void AddEventSystem(EventSystem* e);
    static void RemoveEventSystem(EventSystem* e);
    static void EnableEventSystem(EventSystem* e, bool on);
    static EventSystem* CurrentEventSystem();

    // Input phase: layout, raycast targets, pointer events, transitions, on-screen controls.
    static void InputPass();
    // Render phase: layout, fades, meshes, the frame's draw lists.
    static void RenderPass();
    static void Reset();

    // Lays out every canvas now (tests and scene code that need positions before the next frame).
    static void LayoutNow();
    // Lays out one canvas's subtree (a canvas waking up lays out what the loader set).
    static void LayoutCanvas(Canvas* canvas);
    // The object's RectTransform, added (keeping its current place) when it has none.
    static RectTransform* EnsureRectTransform(GameObject* go);

    static void Raycast(const Vector2& screenPoint, std::vector<RaycastResult>& results, bool firstOnly);
    static const PointerEventData* Pointer(int id);
    // Whether that pointer is still pressed (a finger still on the screen).
    static bool PointerDown(int id);
    static int DragThreshold();

    // Pointers for the immediate-mode GUI, in screen pixels.
    struct GuiPointer {
        int id = 0;
        Vector2 press, position;
    };
    static const std::vector<GuiPointer>& GuiReleases(); // released this frame
    static const std::vector<GuiPointer>& GuiHeld();     // pressed now
    static Vector2 GuiHover();                           // the mouse
    static CanvasDrawList& GuiBuilding();
    static const CanvasDrawList& GuiDrawn();

    // While on, something drawn over every canvas (a full-screen ad) owns the pointers: no canvas
    // or on-screen control hears them, and a press already held is cancelled.
    static void SetModalOverlay(bool on);
    static bool ModalOverlay();

    // A text rebuilt its glyphs into a grown or cleared atlas: meshes built before it are stale.
    static void NoteAtlasChanged();

    // Access for the layout walk.
    static void DriveRootRect(RectTransform* rt, const Vector2& screen, float scale);
    static Rect RectIn(const RectTransform* rt, const Rect& parentRect);
    // Places the element in its parent (its screen matrix and rect out), or keeps its last
    // placement when nothing it depends on changed since; true when it was placed anew.
    static bool LayOut(RectTransform* rt, const Matrix4x4& parentM, const Rect& parentRect, Matrix4x4& m, Rect& rect);
    // A root canvas's placement, counted as a layout when it moved or resized.
    static void LayRoot(RectTransform* rt, const Matrix4x4& m, const Rect& rect);
    static void NoteMeshBuilt();
    static uint64_t LayoutCount();
    static uint64_t MeshBuildCount();
    // The graphic's mesh, rebuilt if needed, after advancing its cross-fade when asked.
    static const VertexHelper& PrepareMesh(Graphic* g, const Rect& rect, float scale, bool fade, float dt, float udt);

    // Screen matrix of the root canvas at the current screen size.
    static Matrix4x4 RootCanvasMatrix(const Canvas* canvas);
    static Vector2 RootCanvasSize(const Canvas* canvas);
};
