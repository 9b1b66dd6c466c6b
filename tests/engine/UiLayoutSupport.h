// Checks a screen's UI layout as drawn: every visible graphic as the screen rectangle its mesh
// covers, and the faults a player would see (an element leaving the screen, two elements covering
// each other). Covering is allowed to full-screen layers (a dimmed panel, a fade, a tint), which hide
// what was drawn before them, to the stacked parts of one widget (a box under its labels, a gauge's
// back under its fill, a slider's fill under its handle), to copies of one marker and to a text's
// own drop shadow. What a mask or a scroll view clips counts only where it shows.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace uilayout {

// The phones' screen shapes, at one height.
struct Ratio {
    const char* name;
    int width, height;
};
constexpr Ratio kRatios[] = {{"16:9", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};

struct Element {
    const Graphic* graphic;
    Rect box;                // screen pixels, what the mesh covers (clipped by masks and scroll views)
    const GameObject* layer; // the last full-screen graphic drawn before it (null: none)
    std::string path;
};

inline std::string PathOf(const GameObject* go) {
    std::string p = go->name;
    for (Transform* t = go->transform()->parent(); t; t = t->parent()) p = t->gameObject()->name + "/" + p;
    return p;
}

inline float Alpha(const Graphic* g) {
    float a = g->color.a * g->tint().a;
    for (Transform* t = g->transform(); t; t = t->parent())
        if (auto* group = t->gameObject()->GetComponent<CanvasGroup>(); group && group->isActiveAndEnabled())
            a *= group->alpha;
    return a;
}

inline bool Covers(const Rect& r, int w, int h) { return r.width >= 0.97f * w && r.height >= 0.97f * h; }

inline bool Inside(const GameObject* inner, const GameObject* outer) {
    for (Transform* t = inner->transform(); t; t = t->parent())
        if (t->gameObject() == outer) return true;
    return false;
}

inline bool Overlap(const Rect& a, const Rect& b, float slack) {
    return a.xMin() + slack < b.xMax() && b.xMin() + slack < a.xMax() && a.yMin() + slack < b.yMax() &&
           b.yMin() + slack < a.yMax();
}

inline bool Contains(const Rect& outer, const Rect& inner) {
    return inner.xMin() >= outer.xMin() - 1 && inner.xMax() <= outer.xMax() + 1 && inner.yMin() >= outer.yMin() - 1 &&
           inner.yMax() <= outer.yMax() + 1;
}

inline std::string Describe(const Rect& r) {
    std::ostringstream s;
    s << "[" << static_cast<int>(r.xMin()) << ".." << static_cast<int>(r.xMax()) << " x " << static_cast<int>(r.yMin())
      << ".." << static_cast<int>(r.yMax()) << "]";
    return s.str();
}

inline Rect ScreenRectOf(const RectTransform* rt) {
    Vector3 c[4];
    rt->GetWorldCorners(c);
    const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The part of `box` that the masks and scroll views above the graphic let show; nothing when none.
inline std::optional<Rect> Clipped(const Graphic* g, Rect box) {
    for (Transform* t = g->transform()->parent(); t; t = t->parent()) {
        const RectTransform* clip = nullptr;
        if (auto* m = t->gameObject()->GetComponent<Mask>(); m && m->isActiveAndEnabled())
            clip = t->gameObject()->GetComponent<RectTransform>();
        else if (auto* m2 = t->gameObject()->GetComponent<RectMask2D>(); m2 && m2->isActiveAndEnabled())
            clip = t->gameObject()->GetComponent<RectTransform>();
        else if (auto* s = t->gameObject()->GetComponent<ScrollRect>();
                 s && s->isActiveAndEnabled() && s->content && Inside(g->gameObject(), s->content->gameObject()))
            clip = s->viewport ? s->viewport.get() : t->gameObject()->GetComponent<RectTransform>();
        if (!clip) continue;
        const Rect r = ScreenRectOf(clip);
        const float x0 = std::max(box.xMin(), r.xMin()), x1 = std::min(box.xMax(), r.xMax());
        const float y0 = std::max(box.yMin(), r.yMin()), y1 = std::min(box.yMax(), r.yMax());
        if (x1 - x0 < 1 || y1 - y0 < 1) return std::nullopt;
        box = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    return box;
}

// The screen rectangle a graphic's mesh covers; nothing for one that draws nothing.
inline std::optional<Rect> Box(Graphic* g) {
    if (Alpha(g) < 0.03f) return std::nullopt;
    if (auto* t = dynamic_cast<Text*>(g); t && t->text.find_first_not_of(" \n") == std::string::npos)
        return std::nullopt;
    const VertexHelper& mesh = g->GetMesh();
    const Matrix4x4 m = g->rectTransform()->localToScreenMatrix();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const UIVertex& v : mesh.vertices()) {
        if (v.color.a == 0) continue;
        const Vector3 p = m.MultiplyPoint3x4(v.position);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Clipped(g, Rect(x0, y0, x1 - x0, y1 - y0));
}

// What is drawn now, in drawing order (root canvases by sorting order, each from its top down):
// every enabled graphic in an active object with some alpha and a mesh. A graphic that covers the
// whole screen starts a new layer: what is drawn after it lies over what is drawn before.
inline std::vector<Element> Visible(int w, int h) {
    std::vector<Canvas*> roots;
    for (Canvas* c : Object::FindObjectsOfType<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Element> out;
    const GameObject* layer = nullptr;
    std::function<void(Transform*)> walk = [&](Transform* t) {
        if (!t->gameObject()->activeSelf()) return;
        if (Graphic* g = t->gameObject()->GetComponent<Graphic>(); g && g->isActiveAndEnabled()) {
            if (const auto box = Box(g)) {
                if (Covers(*box, w, h)) layer = g->gameObject();
                out.push_back(Element{g, *box, layer, PathOf(g->gameObject())});
            }
        }
        for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i));
    };
    for (Canvas* c : roots) walk(c->transform());
    return out;
}

// The nearest object above (or at) `go` that carries a slider.
inline const GameObject* SliderOf(const GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Slider>()) return t->gameObject();
    return nullptr;
}

// Overlaps a screen allows beyond the common ones: `a` is drawn before `b`.
using Allowed = std::function<bool(const Element& a, const Element& b)>;

// Every pair of visible elements of one layer that cover each other, and every element that leaves
// the screen, one line each. With `bands` a strip across the whole width (a header band, a rule) is
// a background: what is drawn after it may lie on it. HARROW_UI_DUMP=1 prints what is drawn.
inline std::vector<std::string> Faults(int w, int h, bool bands = false, const Allowed& allowed = {}) {
    std::vector<Element> els = Visible(w, h);
    if (std::getenv("HARROW_UI_DUMP"))
        for (const Element& e : els)
            std::printf("%s %s layer %s\n", e.path.c_str(), Describe(e.box).c_str(),
                        e.layer ? e.layer->name.c_str() : "-");
    std::vector<std::string> faults;
    const Rect screen(0, 0, static_cast<float>(w), static_cast<float>(h));
    for (size_t i = 0; i < els.size(); ++i) {
        const Element& a = els[i];
        if (a.layer == a.graphic->gameObject()) continue; // a layer itself covers by design
        if (a.box.xMin() < screen.xMin() - 1 || a.box.yMin() < screen.yMin() - 1 || a.box.xMax() > screen.xMax() + 1 ||
            a.box.yMax() > screen.yMax() + 1)
            faults.push_back(a.path + " " + Describe(a.box) + " leaves the screen");
        if (bands && a.box.width >= 0.97f * w) continue;
        for (size_t j = i + 1; j < els.size(); ++j) {
            const Element& b = els[j];
            if (b.layer == b.graphic->gameObject() || a.layer != b.layer) continue;
            const GameObject* ga = a.graphic->gameObject();
            const GameObject* gb = b.graphic->gameObject();
            // A label on its own button or panel.
            if (Inside(ga, gb) || Inside(gb, ga)) continue;
            // A widget's background: drawn first under the widget, round what follows in it.
            Transform* pa = ga->transform()->parent();
            if (pa && !pa->gameObject()->GetComponent<Canvas>() && Inside(gb, pa->gameObject()) &&
                Contains(a.box, b.box))
                continue;
            // The parts of one slider: its fill runs under its handle.
            if (const GameObject* sa = SliderOf(ga); sa && sa == SliderOf(gb)) continue;
            // Copies of one marker the game places by what it shows.
            if (ga->name == gb->name && ga->transform()->parent() == gb->transform()->parent()) continue;
            // A text's drop shadow: the same words a few pixels off.
            auto* ta = dynamic_cast<const Text*>(a.graphic);
            auto* tb = dynamic_cast<const Text*>(b.graphic);
            if (ta && tb && ta->text == tb->text && std::fabs(a.box.center().x - b.box.center().x) < 5 &&
                std::fabs(a.box.center().y - b.box.center().y) < 5)
                continue;
            if (allowed && allowed(a, b)) continue;
            if (Overlap(a.box, b.box, 2))
                faults.push_back(a.path + " " + Describe(a.box) + " covers " + b.path + " " + Describe(b.box));
        }
    }
    return faults;
}

} // namespace uilayout
