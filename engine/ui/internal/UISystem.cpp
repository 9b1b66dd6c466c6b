// The UI frame: layout walk over the canvases, raycast targets, pointer processing, transitions,
// on-screen controls and the draw lists handed to the renderer.
#include "engine/ui/internal/UISystem.h"

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/OnScreenControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Two hooks drive a frame. The input pass walks the sorted root canvases to lay out elements and
// collect targets, then turns pointer samples into events against those targets. The render pass
// walks them again to lay out, rebuild stale meshes and batch them into draw lists. Both walks go
// through Walker, whose mode decides what is emitted. Lists, pointers and GUI buffers live in the
// single State returned by S(). Raycast answers from the targets of the last input pass, so it
// finds nothing before that pass has run.
struct Target {
    Ref<GameObject> go;
    Ref<Graphic> graphic;
    Vector2 quad[4];
    bool clip = false;
    Rect clipRect;
};

// The flags overlay, order and path form the sort key of a root canvas. Targets are stored in
// drawing order, which is why Raycast reads them backwards.
struct CanvasPass {
    Ref<Canvas> canvas;
    bool overlay = true;
    int order = 0;
    std::vector<int> path;
    bool raycast = true;
    std::vector<Target> targets;
};

// Kept across frames by pointer id. `seen` is cleared at the start of a pointer pass and set by
// Process, so an entry where it is still clear afterwards has vanished. `ended` delays removal to
// the next pass, so the data of a lifted finger can be queried until then.
struct PointerState {
    PointerEventData data;
    bool down = false;
    bool ended = false;
    bool seen = false;
};

// One frame's sample of a pointer. The mouse uses id -1 and touches use their finger id, so both
// can share the pointer map.
struct RawPointer {
    int id = 0;
    Vector2 position, delta, scroll;
    bool began = false, held = false, ended = false, canceled = false, mouse = false;
};

struct State {
    std::vector<Ref<Canvas>> canvases;
    std::vector<Ref<Selectable>> selectables;
    std::vector<Ref<OnScreenControl>> controls;
    std::vector<EventSystem*> eventSystems; // every one that exists (they unregister when destroyed)
    // In order of enabling; the first one still alive is the current system.
    std::vector<Ref<EventSystem>> enabledSystems;

    std::vector<CanvasPass> passes; // of the last input pass: the raycast targets
    std::map<int, PointerState> pointers;
    Vector2 lastMouse;
    bool mouseSeen = false;

    std::vector<UISystem::GuiPointer> guiReleases, guiHeld;
    // Where each held pointer went down. A pointer without an entry is ignored by TrackGui, as its
    // press was not seen.
    std::map<int, Vector2> guiPress;
    CanvasDrawList guiBuilding, guiDrawn;
    std::vector<CanvasDrawList> spare; // storage kept from earlier frames

    bool atlasChanged = false;
    bool modal = false;
};

// A function-local static is built on first use, so code running during static initialisation
// finds it ready.
State& S() {
    static State s;
    return s;
}

// The variable exists for its initialiser, which registers the passes before main starts.
const bool registered = [] {
    EngineHooks::Add(
        EnginePhase::Input, [] { UISystem::InputPass(); }, 950);
    EngineHooks::Add(
        EnginePhase::Render, [] { UISystem::RenderPass(); }, 500);
    EngineHooks::Add(EnginePhase::Reset, [] { UISystem::Reset(); });
    return true;
}();

template <typename T> void AddUnique(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r.get() == item) return;
    list.emplace_back(item);
}

// Dead handles are dropped along with the item, so a removal also tidies the list.
template <typename T> void RemoveItem(std::vector<Ref<T>>& list, T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return r.get() == item || !r.get(); }),
               list.end());
}

// Builds a key that sorts by position in the hierarchy: persistent-scene flag, root index, then
// sibling indices downwards. An object that is child 3 of root 2 in an ordinary scene gives {0, 2,
// 3}. Vectors compare element by element and a prefix sorts first, so a parent comes before its
// children and persistent objects come last.
std::vector<int> HierarchyPath(GameObject* go) {
    std::vector<int> path;
    Transform* t = go->transform();
    // Indices are gathered from the object upwards and reversed at the end. The loop leaves t at
    // the root, whose index has to be looked up in the scene's list.
    for (; t->parent(); t = t->parent()) path.push_back(t->GetSiblingIndex());
    GameObject* root = t->gameObject();
    int rootIndex = 0;
    if (Scene* scene = root->scene()) {
        const auto& roots = scene->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == root) rootIndex = int(i);
        path.push_back(rootIndex);
        path.push_back(scene == &SceneManager::GetPersistentScene() ? 1 : 0);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

std::vector<CanvasPass> CollectCanvases() {
    State& s = S();
    std::vector<CanvasPass> out;
    for (auto& r : s.canvases) {
        Canvas* c = r.get();
        // Nested canvases are left out because the walk of their root canvas reaches them.
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        CanvasPass p;
        p.canvas = c;
        // A canvas in camera mode with no camera is handled as an overlay.
        p.overlay = c->renderMode != RenderMode::ScreenSpaceCamera || !c->worldCamera.get();
        p.order = c->sortingOrder;
        p.path = HierarchyPath(c->gameObject());
        // Without a raycaster component the canvas stays open to raycasts; with one, its enabled
        // flag decides.
        if (auto* ray = c->GetComponent<GraphicRaycaster>()) p.raycast = ray->enabled;
        out.push_back(std::move(p));
    }
    // Screen-camera canvases under overlays; then by sorting order; then later in the hierarchy on top.
    std::stable_sort(out.begin(), out.end(), [](const CanvasPass& a, const CanvasPass& b) {
        if (a.overlay != b.overlay) return !a.overlay;
        if (a.order != b.order) return a.order < b.order;
        return a.path < b.path;
    });
    return out;
}

// Returns the axis-aligned box round the transformed rect. Masks clip to this box, so a 100 by 100
// mask turned by 45 degrees clips to about 141 by 141.
Rect BoundsOf(const Matrix4x4& m, const Rect& r) {
    const Vector3 c[4] = {m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0)),
                          m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0)),
                          m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0)),
                          m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0))};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// Rects that don't overlap give an empty rect, not an inverted one: x ranges 0..10 and 20..30 give
// x0 = 20 and x1 = max(20, 10) = 20.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

bool InClip(const Rect& r, const Vector2& p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// The point is inside when it never lies on both sides of the edges. Testing for mixed signs
// rather than one fixed sign accepts either winding, so mirrored elements can still be hit. Points
// on an edge count as inside.
bool InQuad(const Vector2 q[4], const Vector2& p) {
    const float area = (q[2] - q[0]).x * (q[3] - q[1]).y - (q[2] - q[0]).y * (q[3] - q[1]).x;
    // A collapsed quad is refused first: with all corners at one point every cross product is
    // zero, and the test below would accept any position.
    if (std::fabs(area) < 1e-6f) return false;
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        const Vector2 e = q[(i + 1) % 4] - q[i], d = p - q[i];
        const float cross = e.x * d.y - e.y * d.x;
        if (cross > 0) pos = true;
        if (cross < 0) neg = true;
    }
    return !(pos && neg);
}

Color32 Tinted(const Color32& c, const Color& m) {
    auto ch = [](uint8_t v, float k) {
        // Adding 0.5 rounds to nearest: 255 * 0.5 = 127.5 becomes 128. The clamp comes before the
        // conversion, since a factor above 1 or below 0 would leave the byte range.
        const float f = float(v) * k + 0.5f;
        return uint8_t(f <= 0 ? 0 : (f >= 255 ? 255 : int(f)));
    };
    return Color32(ch(c.r, m.r), ch(c.g, m.g), ch(c.b, m.b), ch(c.a, m.a));
}

// What the walk needs to know of a component's class, by the registry rather than dynamic_cast
// (the walk sees every element twice a frame), cached per class.
enum : uint8_t {
    kKnownKind = 1,
    kRectKind = 2,
    kGraphicKind = 4,
    kGroupKind = 8,
    kCanvasKind = 16,
    kMaskKind = 32,
    kRectMaskKind = 64,
};

// The known bit is set in each computed result, so a cached zero can only mean "not worked out
// yet". A class with a negative index has no slot and is computed on each call.
uint8_t KindOf(const ClassInfo& cls) {
    auto compute = [&cls] {
        uint8_t k = kKnownKind;
        if (cls.IsA(RectTransform::StaticClass())) k |= kRectKind;
        if (cls.IsA(Graphic::StaticClass())) k |= kGraphicKind;
        if (cls.IsA(CanvasGroup::StaticClass())) k |= kGroupKind;
        if (cls.IsA(Canvas::StaticClass())) k |= kCanvasKind;
        if (cls.IsA(Mask::StaticClass())) k |= kMaskKind;
        if (cls.IsA(RectMask2D::StaticClass())) k |= kRectMaskKind;
        return k;
    };
    static std::vector<uint8_t> cache;
    if (cls.index < 0) return compute();
    const size_t i = size_t(cls.index);
    if (i >= cache.size()) cache.resize(i + 1, 0);
    if (!cache[i]) cache[i] = compute();
    return cache[i];
}

// What an element inherits from its ancestors. Visit copies it before changing it, so the changes
// reach the children but not the siblings.
struct Context {
    bool clip = false;
    Rect clipRect;
    float alpha = 1;
    bool blocks = true;
    bool hidden = false;
};

// One traversal serves three purposes, so targets and drawing agree on placement, order and
// clipping. The caller must set `pass` for Targets mode and `list` for Draw mode before Run;
// Layout mode needs neither.
struct Walker {
    enum class Mode { Layout, Targets, Draw } mode = Mode::Layout;
    CanvasPass* pass = nullptr;
    CanvasDrawList* list = nullptr;
    Canvas* canvas = nullptr;
    float scale = 1;
    bool advanceFades = false;
    float dt = 0, udt = 0;

    void Run(Canvas* root) {
        canvas = root;
        scale = root->scaleFactor();
        // The identity matrix and empty rect are placeholders, as the root branch of Visit
        // computes its own.
        Visit(root->gameObject(), Matrix4x4::identity(), Rect(), Context(), true);
    }

    // Handles an object's own graphics before its children, so children are drawn over their
    // parent and come later in the target list. Layout is done in all modes and must come first,
    // since the matrix and rect feed everything after it.
    void Visit(GameObject* go, const Matrix4x4& parentM, const Rect& parentRect, const Context& ctx, bool root) {
        // An inactive object ends the walk for its whole subtree, which keeps its old placement.
        if (!go->activeInHierarchy()) return;
        Transform* t = go->transform();
        // The object's own list, read by index: a mesh built on the way may add to it.
        const int count = go->componentCount();
        RectTransform* rt = nullptr;
        for (int i = 0; i < count; ++i)
            if (Component* comp = go->componentAt(i); KindOf(comp->GetClass()) & kRectKind) {
                rt = static_cast<RectTransform*>(comp);
                break;
            }
        Matrix4x4 m;
        Rect rect;
        if (root) {
            const Vector2 screen(float(Screen::width()), float(Screen::height()));
            if (rt) UISystem::DriveRootRect(rt, screen, scale);
            m = UISystem::RootCanvasMatrix(canvas);
            const Vector2 size = screen / scale;
            // The canvas rect is in canvas units and centred on the origin. A 1920 by 1080 screen
            // at scale 2 gives a size of 960 by 540 starting at (-480, -270).
            rect = Rect(size * -0.5f, size);
            if (rt) UISystem::LayRoot(rt, m, rect);
        } else if (rt) {
            UISystem::LayOut(rt, parentM, parentRect, m, rect);
        } else {
            // An object without a RectTransform passes on its matrix but only a default rect,
            // which its children then use as their parent rect.
            m = parentM * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
        }

        Context c = ctx;
        bool masks = false, hideOwn = false;
        if (mode != Mode::Layout) {
            // Groups and masks are read in a loop of their own before any graphic, because they
            // apply to graphics on the same object whatever the order of the components.
            for (int i = 0; i < go->componentCount(); ++i) {
                Component* comp = go->componentAt(i);
                const uint8_t kind = KindOf(comp->GetClass());
                if (kind & kGroupKind) {
                    auto* g = static_cast<CanvasGroup*>(comp);
                    if (!g->isActiveAndEnabled()) continue;
                    if (g->ignoreParentGroups) {
                        // The inherited values are replaced, not combined. Under a parent alpha of
                        // 0.5, a group with alpha 0.8 gives 0.8 here and 0.4 in the other branch.
                        c.alpha = g->alpha;
                        c.blocks = g->blocksRaycasts;
                    } else {
                        c.alpha *= g->alpha;
                        c.blocks = c.blocks && g->blocksRaycasts;
                    }
                } else if (kind & kCanvasKind) {
                    // A disabled nested canvas hides its own graphics and, as nothing lower down
                    // clears the flag, those of its whole subtree. The layout of that subtree
                    // still goes on.
                    if (!root && !static_cast<Canvas*>(comp)->enabled) c.hidden = true;
                } else if (kind & kMaskKind) {
                    auto* mask = static_cast<Mask*>(comp);
                    if (!mask->isActiveAndEnabled()) continue;
                    masks = true;
                    // Hiding the mask's graphic affects drawing only; in Targets mode it can still
                    // be hit.
                    hideOwn = hideOwn || !mask->showMaskGraphic;
                } else if (kind & kRectMaskKind) {
                    if (static_cast<RectMask2D*>(comp)->isActiveAndEnabled()) masks = true;
                }
            }
            if (!c.hidden)
                for (int i = 0; i < go->componentCount(); ++i) {
                    Component* comp = go->componentAt(i);
                    if (!(KindOf(comp->GetClass()) & kGraphicKind)) continue;
                    auto* g = static_cast<Graphic*>(comp);
                    if (!g->isActiveAndEnabled()) continue;
                    if (mode == Mode::Targets) {
                        if (g->raycastTarget && c.blocks) AddTarget(go, g, m, rect, c);
                    } else if (!hideOwn) {
                        Draw(g, m, rect, c);
                    }
                }
            // The clip is applied after the object's own graphics, so a mask limits its children
            // and not itself. Nested masks intersect: a child shows only where all the masks above
            // it overlap.
            if (masks) {
                const Rect r = BoundsOf(m, rect);
                c.clipRect = c.clip ? Intersect(c.clipRect, r) : r;
                c.clip = true;
            }
        }
        // Children are visited even when hidden, to keep their placement current. The count is
        // read again on each turn, as building a mesh may change the hierarchy.
        for (int i = 0; i < t->childCount(); ++i) Visit(t->GetChild(i)->gameObject(), m, rect, c, false);
    }

    void AddTarget(GameObject* go, Graphic* g, const Matrix4x4& m, const Rect& r, const Context& c) {
        Target tg;
        tg.go = go;
        tg.graphic = g;
        // The corners go round the rect in order, as InQuad needs. They are stored in screen
        // pixels, so a target keeps this position until the next input pass even if its element
        // moves.
        const Vector3 q[4] = {m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMin(), 0)),
                              m.MultiplyPoint3x4(Vector3(r.xMin(), r.yMax(), 0)),
                              m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMax(), 0)),
                              m.MultiplyPoint3x4(Vector3(r.xMax(), r.yMin(), 0))};
        for (int i = 0; i < 4; ++i) tg.quad[i] = Vector2(q[i].x, q[i].y);
        tg.clip = c.clip;
        tg.clipRect = c.clipRect;
        pass->targets.push_back(tg);
    }

    // Appends a graphic's transformed mesh to the list, joining it to the previous draw command
    // when it can. Vertices are written before the clip test because their bounds come out of the
    // same loop.
    void Draw(Graphic* g, const Matrix4x4& m, const Rect& rect, const Context& c) {
        // This comes before the visibility tests, so that the fade still advances for a graphic
        // that can't be seen at the moment.
        const VertexHelper& mesh = UISystem::PrepareMesh(g, rect, scale, advanceFades, dt, udt);
        if (mesh.currentIndexCount() == 0) return;
        Color tint = g->tint();
        tint.a *= c.alpha;
        if (tint.a <= 0 || g->color.a <= 0) return; // invisible: nothing to draw
        // A white tint changes nothing, so the multiplication for each vertex is skipped.
        const bool plain = tint == Color::white();

        const size_t base = list->vertices.size();
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const UIVertex& v : mesh.vertices()) {
            const Vector3 p = m.MultiplyPoint3x4(v.position);
            list->vertices.push_back(CanvasVertex{Vector2(p.x, p.y), v.uv0, plain ? v.color : Tinted(v.color, tint)});
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        // Only a mesh wholly outside is dropped. One that crosses the border is kept entire, and
        // the clip rect goes into its command.
        if (c.clip &&
            (x1 < c.clipRect.xMin() || x0 > c.clipRect.xMax() || y1 < c.clipRect.yMin() || y0 > c.clipRect.yMax())) {
            list->vertices.resize(base); // wholly outside its mask
            return;
        }
        const uint32_t first = uint32_t(list->indices.size());
        // Mesh indices count from the mesh's own first vertex. With 8 vertices already in the
        // list, index 2 becomes 10.
        for (uint32_t i : mesh.indices()) list->indices.push_back(uint32_t(base) + i);
        const uint32_t count = uint32_t(mesh.indices().size());

        std::shared_ptr<Texture2D> tex = g->mainTexture();
        const bool alpha = g->alphaTexture();
        // Only the last command is a candidate, since joining an earlier one would change what
        // covers what. Texture, alpha mode and clip must match and the indices must follow on
        // directly. The clip rect is compared only when clipping is on.
        if (!list->commands.empty()) {
            CanvasDrawCommand& last = list->commands.back();
            if (last.texture == tex && last.alphaTexture == alpha && last.clip == c.clip &&
                (!c.clip || last.clipRect == c.clipRect) && last.firstIndex + last.indexCount == first) {
                last.indexCount += count;
                return;
            }
        }
        CanvasDrawCommand cmd;
        cmd.texture = std::move(tex);
        cmd.firstIndex = first;
        cmd.indexCount = count;
        cmd.clip = c.clip;
        cmd.clipRect = c.clipRect;
        cmd.alphaTexture = alpha;
        list->commands.push_back(std::move(cmd));
    }
};

template <typename T> void Prune(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r.get(); }), list.end());
}

// Decides whether pointer events reach handlers. An active enabled system lets them through.
// Failing that, a system that exists in a loaded scene but is switched off blocks them.
bool Dispatching() {
    State& s = S();
    for (auto& r : s.enabledSystems)
        if (EventSystem* e = r.get(); e && e->isActiveAndEnabled()) return true;
    for (EventSystem* e : s.eventSystems) {
        GameObject* go = e->gameObject();
        if (go && go->scene() && go->scene()->isLoaded() && !e->IsBeingDestroyed()) return false;
    }
    return true; // no event system in the scene: events flow anyway
}

// ---------------------------------------------------------------- pointers

void EnterExit(PointerEventData& e, GameObject* target) {
    // The target and its ancestors, innermost first. A null target gives an empty chain, which
    // sends exit to everything hovered so far.
    std::vector<Ref<GameObject>> chain;
    for (Transform* t = target ? target->transform() : nullptr; t; t = t->parent()) chain.emplace_back(t->gameObject());
    auto inChain = [](const std::vector<Ref<GameObject>>& list, GameObject* go) {
        for (auto& r : list)
            if (r.get() == go) return true;
        return false;
    };
    // Copied because e.hovered is replaced before any handler runs, so handlers see the new state.
    // Only differences are reported: moving from C to D, both children of B, exits C and enters D,
    // while B hears nothing.
    const std::vector<Ref<GameObject>> old = e.hovered;
    e.pointerEnter = target;
    e.hovered = chain;
    for (auto& r : old)
        if (GameObject* go = r.get(); go && !inChain(chain, go))
            ExecuteEvents::Execute(go, e, EventTriggerType::PointerExit);
    for (auto& r : chain)
        if (GameObject* go = r.get(); go && !inChain(old, go))
            ExecuteEvents::Execute(go, e, EventTriggerType::PointerEnter);
}

// Starts a gesture: resets the click and drag state, records where it began and fixes which
// objects will receive the rest of it.
void Press(PointerEventData& e, GameObject* current) {
    e.eligibleForClick = true;
    e.delta = Vector2();
    e.dragging = false;
    e.useDragThreshold = true;
    e.pressPosition = e.position;
    e.pointerPressRaycast = e.pointerCurrentRaycast;
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy(current, e, EventTriggerType::PointerDown);
    // With no taker for the press, the object that would handle the click stands in, so a control
    // that only listens for clicks still gets one in Release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler(current, EventTriggerType::PointerClick);
    e.pointerPress = pressed;
    e.rawPointerPress = current;
    e.clickTime = Time::unscaledTime();
    e.clickCount = 1;
    // The drag receiver is chosen once, at the press, and keeps receiving the drag after the
    // pointer leaves it.
    e.pointerDrag = ExecuteEvents::GetEventHandler(current, EventTriggerType::Drag);
    if (GameObject* drag = e.pointerDrag.get())
        ExecuteEvents::Execute(drag, e, EventTriggerType::InitializePotentialDrag);
}

void Drag(PointerEventData& e) {
    GameObject* drag = e.pointerDrag.get();
    if (!drag) return;
    if (!e.dragging) {
        const float threshold = float(UISystem::DragThreshold());
        // Squared lengths are compared, which saves a square root. With a threshold of 10, a move
        // of (6, 8) gives 36 + 64 = 100 and starts the drag.
        if (!e.useDragThreshold || (e.pressPosition - e.position).sqrMagnitude() >= threshold * threshold) {
            ExecuteEvents::Execute(drag, e, EventTriggerType::BeginDrag);
            e.dragging = true;
        }
    }
    if (!e.dragging) return;
    // A drag takes over from the press: no click, and the pressed control lets go.
    if (e.pointerPress.get() != e.pointerDrag.get()) {
        // When one object is both pressed and dragged this block is passed over, so it stays
        // eligible and a release over it still clicks.
        if (GameObject* pressed = e.pointerPress.get()) ExecuteEvents::Execute(pressed, e, EventTriggerType::PointerUp);
        e.eligibleForClick = false;
        e.pointerPress = nullptr;
        e.rawPointerPress = nullptr;
    }
    if (e.IsPointerMoving())
        if (GameObject* d = e.pointerDrag.get()) ExecuteEvents::Execute(d, e, EventTriggerType::Drag);
}

// Ends a gesture in a fixed order: pointer up, then click or drop, then end of drag. A canceled
// release still sends the up and end-drag events, so controls let go, but never a click or drop.
void Release(PointerEventData& e, GameObject* current, bool canceled) {
    GameObject* pressed = e.pointerPress.get();
    if (pressed) ExecuteEvents::Execute(pressed, e, EventTriggerType::PointerUp);
    GameObject* clickHandler = ExecuteEvents::GetEventHandler(current, EventTriggerType::PointerClick);
    // Read again because the pointer-up handler may have destroyed the object.
    pressed = e.pointerPress.get();
    // A click needs the release to find the same handler as the press, so sliding off a button
    // before letting go does nothing.
    if (!canceled && pressed && pressed == clickHandler && e.eligibleForClick)
        ExecuteEvents::Execute(pressed, e, EventTriggerType::PointerClick);
    else if (!canceled && e.dragging && e.pointerDrag.get())
        ExecuteEvents::ExecuteHierarchy(current, e, EventTriggerType::Drop);
    e.eligibleForClick = false;
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    if (e.dragging)
        if (GameObject* d = e.pointerDrag.get()) ExecuteEvents::Execute(d, e, EventTriggerType::EndDrag);
    // Cleared after EndDrag, so its handler still sees the drag as under way.
    e.dragging = false;
    e.pointerDrag = nullptr;
}

// Carries one pointer through a frame: refresh its data, raycast, update hover, then press or
// drag, release and scroll. With `dispatch` false the data is still refreshed, but no new press,
// drag or scroll is sent.
void Process(const RawPointer& raw, bool dispatch) {
    State& s = S();
    PointerState& ps = s.pointers[raw.id];
    // An id can come back while its old entry still waits for removal; the new press must not
    // inherit the old one's data.
    if (raw.began && ps.ended) ps = PointerState();
    ps.seen = true;
    PointerEventData& e = ps.data;
    e.pointerId = raw.id;
    e.position = raw.position;
    e.delta = raw.delta;
    e.scrollDelta = raw.scroll;
    e.button = PointerEventData::InputButton::Left;

    std::vector<RaycastResult> hits;
    UISystem::Raycast(raw.position, hits, true);
    e.pointerCurrentRaycast = hits.empty() ? RaycastResult() : hits.front();
    e.pointerCurrentRaycast.screenPosition = raw.position;
    if (!dispatch) {
        // A modal overlay that opens during a press cancels it once, with no click. If events are
        // off for another reason, the press is kept.
        if (ps.down && s.modal) {
            ps.down = false;
            Release(e, nullptr, true);
            EnterExit(e, nullptr);
        }
        return;
    }

    // Read through the handle each time: a handler may have destroyed what the pointer is over.
    auto current = [&e] { return e.pointerCurrentRaycast.gameObject.get(); };
    // The mouse hovers at all times, but a touch does so only from its press, so a finger whose
    // press was not dispatched causes no hover events.
    if (raw.mouse || raw.began || ps.down) EnterExit(e, current());
    if (raw.began) {
        // Set before the handlers run, so one that asks PointerDown sees the press.
        ps.down = true;
        Press(e, current());
    } else if (ps.down && raw.held) {
        Drag(e);
    }
    // Tested separately from the press, so a mouse click that begins and ends within one frame
    // gets both Press and Release.
    if (ps.down && (raw.ended || raw.canceled)) {
        ps.down = false;
        Release(e, current(), raw.canceled);
        if (!raw.mouse) EnterExit(e, nullptr); // a lifted finger is over nothing
    }
    if (!raw.mouse && (raw.ended || raw.canceled)) ps.ended = true;
    if (raw.mouse && raw.scroll.sqrMagnitude() > 0 && current())
        ExecuteEvents::ExecuteHierarchy(current(), e, EventTriggerType::Scroll);
}

// The mouse is a pointer of its own only while simulateMouseWithTouches is off; touches are added
// in either case.
void GatherRaw(std::vector<RawPointer>& raws) {
    State& s = S();
    if (!Input::simulateMouseWithTouches()) {
        RawPointer m;
        m.id = -1;
        m.mouse = true;
        m.position = Input::mousePosition();
        m.began = Input::GetMouseButtonDown(0);
        m.held = Input::GetMouseButton(0);
        m.ended = Input::GetMouseButtonUp(0);
        m.scroll = Input::mouseScrollDelta();
        // A mouse that never moved or clicked (headless runs) is no pointer.
        if (m.position.sqrMagnitude() > 0 || m.held || m.ended || m.scroll.sqrMagnitude() > 0) s.mouseSeen = true;
        m.delta = s.mouseSeen ? m.position - s.lastMouse : Vector2();
        s.lastMouse = m.position;
        if (s.mouseSeen) raws.push_back(m);
    }
    for (const Touch& t : Input::touches()) {
        RawPointer r;
        r.id = t.fingerId;
        r.position = t.position;
        r.delta = t.phase == TouchPhase::Began ? Vector2() : t.deltaPosition;
        r.began = t.phase == TouchPhase::Began;
        r.held = t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary;
        r.ended = t.phase == TouchPhase::Ended;
        r.canceled = t.phase == TouchPhase::Canceled;
        raws.push_back(r);
    }
}

// Keeps press, hold and release records for the immediate-mode GUI. It doesn't look at `dispatch`,
// so the GUI still gets them while a modal overlay blocks canvas events.
void TrackGui(const std::vector<RawPointer>& raws) {
    State& s = S();
    s.guiReleases.clear();
    s.guiHeld.clear();
    for (const RawPointer& r : raws) {
        if (r.began) s.guiPress[r.id] = r.position;
        auto it = s.guiPress.find(r.id);
        if (it == s.guiPress.end()) continue;
        if (r.ended || r.canceled) {
            // A canceled pointer is forgotten without being reported as a release.
            if (r.ended) s.guiReleases.push_back(UISystem::GuiPointer{r.id, it->second, r.position});
            s.guiPress.erase(it);
        } else if (r.began || r.held) {
            s.guiHeld.push_back(UISystem::GuiPointer{r.id, it->second, r.position});
        }
    }
}

void ProcessPointers() {
    State& s = S();
    // Fingers that ended last frame are gone now.
    for (auto it = s.pointers.begin(); it != s.pointers.end();) {
        if (it->second.ended) {
            it = s.pointers.erase(it);
        } else {
            it->second.seen = false;
            ++it;
        }
    }
    std::vector<RawPointer> raws;
    GatherRaw(raws);
    TrackGui(raws);
    // Fixed once for all of this frame's pointers. A modal overlay opened by a handler takes
    // effect from the next pass.
    const bool dispatch = Dispatching() && !s.modal;
    for (const RawPointer& r : raws) Process(r, dispatch);
    // A finger that vanished without ending (input reset) is let go without a click.
    std::vector<int> vanished;
    // Ids are collected first, because erasing entries inside this loop would invalidate its
    // iterator.
    for (auto& [id, ps] : s.pointers)
        if (!ps.seen) vanished.push_back(id);
    for (int id : vanished) {
        PointerState& ps = s.pointers[id];
        if (dispatch && ps.down) {
            Release(ps.data, nullptr, true);
            EnterExit(ps.data, nullptr);
        }
        s.pointers.erase(id);
    }
}

} // namespace

// ---------------------------------------------------------------- registries

void UISystem::AddCanvas(Canvas* c) { AddUnique(S().canvases, c); }
void UISystem::RemoveCanvas(Canvas* c) { RemoveItem(S().canvases, c); }
void UISystem::AddSelectable(Selectable* s) { AddUnique(S().selectables, s); }
void UISystem::RemoveSelectable(Selectable* s) { RemoveItem(S().selectables, s); }
void UISystem::AddControl(OnScreenControl* c) { AddUnique(S().controls, c); }
void UISystem::RemoveControl(OnScreenControl* c) { RemoveItem(S().controls, c); }

// There is no duplicate test here, unlike the other registries, so call it once per system.
void UISystem::AddEventSystem(EventSystem* e) { S().eventSystems.push_back(e); }
void UISystem::RemoveEventSystem(EventSystem* e) {
    auto& v = S().eventSystems;
    v.erase(std::remove(v.begin(), v.end(), e), v.end());
    // The system leaves the enabled list too, in case it is destroyed while enabled.
    RemoveItem(S().enabledSystems, e);
}
void UISystem::EnableEventSystem(EventSystem* e, bool on) {
    if (on) {
        // The newcomer is only warned about. It still joins the queue and becomes current once
        // those before it are disabled or destroyed.
        if (!S().enabledSystems.empty() && S().enabledSystems.front().get() != e)
            Log::Warning("EventSystem on '", e->gameObject()->path(), "': another one is already current.");
        AddUnique(S().enabledSystems, e);
    } else {
        RemoveItem(S().enabledSystems, e);
    }
}
// Dead handles are pruned first, so the front entry can be returned as it is. Null when no system
// is enabled.
EventSystem* UISystem::CurrentEventSystem() {
    Prune(S().enabledSystems);
    return S().enabledSystems.empty() ? nullptr : S().enabledSystems.front().get();
}

RectTransform* UISystem::EnsureRectTransform(GameObject* go) {
    if (RectTransform* rt = go->GetComponent<RectTransform>()) return rt;
    RectTransform* rt = go->AddComponent<RectTransform>();
    // Adopt runs only for a component added here; an existing one is returned untouched.
    if (rt) rt->Adopt();
    return rt;
}

// ---------------------------------------------------------------- passes

void UISystem::DriveRootRect(RectTransform* rt, const Vector2& screen, float scale) {
    rt->DriveAsRootCanvas(screen, scale);
}
// The size is the anchored share of the parent plus sizeDelta, with the origin at the pivot. In an
// 800 by 600 parent, anchors (0, 0.5) to (1, 0.5) and sizeDelta (-20, 50) give 780 by 50; a
// centred pivot then puts the corner at (-390, -25).
Rect UISystem::RectIn(const RectTransform* rt, const Rect& parentRect) {
    const Vector2 size = Vector2::Scale(parentRect.size(), rt->anchorMax_ - rt->anchorMin_) + rt->sizeDelta_;
    return Rect(-Vector2::Scale(rt->pivot_, size), size);
}
namespace {

// Running totals, which Reset leaves alone. Compare two readings to see how much work a frame did.
uint64_t gLayouts = 0, gMeshBuilds = 0;

// Exact comparisons: a placement is kept only when it would come out bit for bit the same.
bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

} // namespace

// Places an element, or reuses its last placement when no input has changed. Returns true when it
// was placed anew; `m` and `rect` are filled in both cases. An input newly used by placement must
// be added to the comparison and to the saved copy, or its changes go unnoticed.
bool UISystem::LayOut(RectTransform* rt, const Matrix4x4& parentM, const Rect& parentRect, Matrix4x4& m, Rect& rect) {
    RectTransform::Laid& l = rt->laid_;
    Transform* t = rt->transform();
    // The parent's matrix and rect are part of the key, so moving an ancestor renews the elements
    // below it without any dirty flags.
    if (l.valid && l.parentRect == parentRect && Same(l.anchorMin, rt->anchorMin_) &&
        Same(l.anchorMax, rt->anchorMax_) && Same(l.anchoredPosition, rt->anchoredPosition_) &&
        Same(l.sizeDelta, rt->sizeDelta_) && Same(l.pivot, rt->pivot_) && Same(l.localPosition, t->localPosition()) &&
        Same(l.localRotation, t->localRotation()) && Same(l.localScale, t->localScale()) && l.parentMatrix == parentM) {
        m = rt->screen_;
        rect = l.rect;
        return false;
    }
    // This must precede the matrix, which is built from the local transform that Place may change.
    rt->Place(parentRect);
    m = parentM * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    rect = RectIn(rt, parentRect);
    rt->screen_ = m;
    l.valid = true;
    l.parentMatrix = parentM;
    l.parentRect = parentRect;
    l.rect = rect;
    l.anchorMin = rt->anchorMin_;
    l.anchorMax = rt->anchorMax_;
    l.anchoredPosition = rt->anchoredPosition_;
    l.sizeDelta = rt->sizeDelta_;
    l.pivot = rt->pivot_;
    // Read back after Place, so the next comparison is with the placed values, and a transform
    // moved by hand since then shows as a difference.
    l.localPosition = t->localPosition();
    l.localRotation = t->localRotation();
    l.localScale = t->localScale();
    ++gLayouts;
    return true;
}

void UISystem::LayRoot(RectTransform* rt, const Matrix4x4& m, const Rect& rect) {
    RectTransform::Laid& l = rt->laid_;
    // A root is stored on each walk but counted only when its matrix or rect differs from last
    // time.
    if (!l.rootLaid || !(rt->screen_ == m) || !(l.rect == rect)) ++gLayouts;
    rt->screen_ = m;
    l.rect = rect;
    l.rootLaid = true;
    l.valid = false; // placed as a root: under another canvas it is placed anew
}

void UISystem::NoteMeshBuilt() { ++gMeshBuilds; }
uint64_t UISystem::LayoutCount() { return gLayouts; }
uint64_t UISystem::MeshBuildCount() { return gMeshBuilds; }

// Returns the graphic's own mesh, rebuilt only if it is stale. The reference lasts no longer than
// the graphic.
const VertexHelper& UISystem::PrepareMesh(Graphic* g, const Rect& rect, float scale, bool fade, float dt, float udt) {
    if (fade) g->AdvanceFade(dt, udt);
    if (g->NeedsRebuild(rect, scale)) g->Rebuild(rect, scale);
    return g->mesh_;
}

// Maps canvas units centred on the origin to screen pixels, scaling before translating. On a 1920
// by 1080 screen at scale 2, (-480, -270) lands on (0, 0) and (100, 0) on (1160, 540).
Matrix4x4 UISystem::RootCanvasMatrix(const Canvas* canvas) {
    const float s = canvas->scaleFactor();
    return Matrix4x4::Translate(Vector3(float(Screen::width()) * 0.5f, float(Screen::height()) * 0.5f, 0)) *
           Matrix4x4::Scale(Vector3(s, s, s));
}

Vector2 UISystem::RootCanvasSize(const Canvas* canvas) {
    return Vector2(float(Screen::width()), float(Screen::height())) / canvas->scaleFactor();
}

// Updates placement alone: no targets are collected and no meshes are built.
void UISystem::LayoutCanvas(Canvas* canvas) {
    if (!canvas || !canvas->gameObject()->activeInHierarchy()) return;
    Walker w;
    w.mode = Walker::Mode::Layout;
    w.Run(canvas);
}

void UISystem::LayoutNow() {
    for (CanvasPass& p : CollectCanvases()) LayoutCanvas(p.canvas.get());
}

// Targets of all canvases must be in place before pointers are processed, as the topmost canvas is
// the last one collected. Transitions and on-screen controls follow, so they see this frame's
// pointer state.
void UISystem::InputPass() {
    State& s = S();
    Prune(s.canvases);
    Prune(s.selectables);
    Prune(s.controls);
    s.passes = CollectCanvases();
    for (CanvasPass& p : s.passes) {
        Walker w;
        w.mode = Walker::Mode::Targets;
        w.pass = &p;
        w.Run(p.canvas.get());
    }
    ProcessPointers();
    // Iterates over a copy, because a transition may register or remove selectables; the handle
    // test skips those destroyed on the way.
    const std::vector<Ref<Selectable>> selectables = s.selectables;
    for (auto& r : selectables)
        if (Selectable* sel = r.get()) sel->UpdateTransition();
    const std::vector<Ref<OnScreenControl>> controls = s.controls;
    for (auto& r : controls)
        if (OnScreenControl* c = r.get(); c && c->isActiveAndEnabled()) c->Sample();
}

void UISystem::RenderPass() {
    State& s = S();
    Prune(s.canvases);
    // Transitions are updated a second time so that changes made since the input pass show in this
    // frame.
    const std::vector<Ref<Selectable>> selectables = s.selectables;
    for (auto& r : selectables)
        if (Selectable* sel = r.get()) sel->UpdateTransition();

    // Collected anew, since canvases may have changed since the input pass. s.passes is left alone
    // because it holds the raycast targets.
    std::vector<CanvasPass> passes = CollectCanvases();
    auto& lists = CanvasDrawQueue::Lists();
    // Last frame's lists lend their storage to this frame's.
    for (CanvasDrawList& old : lists) s.spare.push_back(std::move(old));
    // The cap stops the pool from growing without limit when many canvases disappear.
    if (s.spare.size() > 16) s.spare.resize(16);
    auto fresh = [&s] {
        CanvasDrawList l;
        if (!s.spare.empty()) {
            l = std::move(s.spare.back());
            s.spare.pop_back();
            // Clearing a vector keeps its capacity, which is the point of reusing the list. The
            // camera fields must be reset by hand, or they would carry over from the previous
            // canvas.
            l.vertices.clear();
            l.indices.clear();
            l.commands.clear();
            l.camera = nullptr;
            l.cameraObject = nullptr;
        }
        return l;
    };
    // A text that grows its font's atlas leaves the texts drawn before it stale: one more pass.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cleared before the walk, because NoteAtlasChanged may set it while meshes are being
        // built.
        s.atlasChanged = false;
        CanvasDrawQueue::Clear();
        for (CanvasPass& p : passes) {
            Canvas* c = p.canvas.get();
            if (!c) continue;
            CanvasDrawList list = fresh();
            list.sortOrder = c->sortingOrder;
            list.cameraObject = p.overlay ? nullptr : c->worldCamera.get();
            Walker w;
            w.mode = Walker::Mode::Draw;
            w.list = &list;
            // Fades advance on the first attempt only, or a repeated pass would count the frame's
            // time twice.
            w.advanceFades = attempt == 0;
            w.dt = Time::deltaTime();
            w.udt = Time::unscaledDeltaTime();
            w.Run(c);
            if (!list.commands.empty())
                lists.push_back(std::move(list));
            else
                s.spare.push_back(std::move(list));
        }
        if (!s.atlasChanged) break;
        for (CanvasDrawList& l : lists) s.spare.push_back(std::move(l));
    }

    // The immediate-mode GUI of the last OnGUI pass goes over everything.
    s.guiDrawn = std::move(s.guiBuilding);
    // A moved-from list has unspecified contents, so the next GUI pass gets a new one.
    s.guiBuilding = CanvasDrawList();
    s.guiBuilding.sortOrder = s.guiDrawn.sortOrder = 1 << 20;
    // Copied rather than moved, because GuiDrawn still hands out this list after the pass.
    if (!s.guiDrawn.commands.empty()) lists.push_back(s.guiDrawn);
}

// Returns the state to its starting point, except for eventSystems, whose entries leave through
// RemoveEventSystem.
void UISystem::Reset() {
    State& s = S();
    s.canvases.clear();
    s.selectables.clear();
    s.controls.clear();
    s.enabledSystems.clear();
    s.passes.clear();
    s.pointers.clear();
    s.lastMouse = Vector2();
    s.mouseSeen = false;
    s.guiReleases.clear();
    s.guiHeld.clear();
    s.guiPress.clear();
    s.guiBuilding = CanvasDrawList();
    s.guiDrawn = CanvasDrawList();
    s.spare.clear();
    s.atlasChanged = false;
    s.modal = false;
    CanvasDrawQueue::Clear();
}

void UISystem::NoteAtlasChanged() { S().atlasChanged = true; }
// Only sets the flag. Presses in progress are canceled by the next pointer pass.
void UISystem::SetModalOverlay(bool on) { S().modal = on; }
bool UISystem::ModalOverlay() { return S().modal; }

// ---------------------------------------------------------------- queries

void UISystem::Raycast(const Vector2& p, std::vector<RaycastResult>& results, bool firstOnly) {
    results.clear();
    State& s = S();
    // Canvases and their targets are both read from last to first, so hits come out topmost first.
    // The decrement inside the condition lets an unsigned index reach 0 without wrapping into the
    // loop body.
    for (size_t pi = s.passes.size(); pi-- > 0;) {
        CanvasPass& pass = s.passes[pi];
        Canvas* c = pass.canvas.get();
        if (!c || !pass.raycast || !c->isActiveAndEnabled()) continue;
        for (size_t ti = pass.targets.size(); ti-- > 0;) {
            const Target& t = pass.targets[ti];
            GameObject* go = t.go.get();
            Graphic* g = t.graphic.get();
            // Checked again because the targets date from the input pass, and a handler may have
            // destroyed or disabled the element since.
            if (!go || !g || !go->activeInHierarchy() || !g->isActiveAndEnabled() || !g->raycastTarget) continue;
            if (t.clip && !InClip(t.clipRect, p)) continue;
            if (!InQuad(t.quad, p)) continue;
            RaycastResult r;
            r.gameObject = go;
            r.graphic = g;
            r.screenPosition = p;
            r.sortingOrder = c->sortingOrder;
            results.push_back(r);
            if (firstOnly) return;
        }
    }
}

// Null for an unknown id. The pointer is good only until its entry is erased, so don't keep it
// across frames.
const PointerEventData* UISystem::Pointer(int id) {
    auto it = S().pointers.find(id);
    return it == S().pointers.end() ? nullptr : &it->second.data;
}

bool UISystem::PointerDown(int id) {
    auto it = S().pointers.find(id);
    return it != S().pointers.end() && it->second.down;
}

int UISystem::DragThreshold() {
    EventSystem* e = CurrentEventSystem();
    // A negative setting counts as 0, which starts the drag at once; without an event system the
    // threshold is 10 pixels.
    return e ? std::max(0, e->pixelDragThreshold) : 10;
}

const std::vector<UISystem::GuiPointer>& UISystem::GuiReleases() { return S().guiReleases; }
const std::vector<UISystem::GuiPointer>& UISystem::GuiHeld() { return S().guiHeld; }
Vector2 UISystem::GuiHover() { return Input::mousePosition(); }
// The list being filled for the next render pass, which takes its contents and leaves an empty
// one.
CanvasDrawList& UISystem::GuiBuilding() { return S().guiBuilding; }
const CanvasDrawList& UISystem::GuiDrawn() { return S().guiDrawn; }
