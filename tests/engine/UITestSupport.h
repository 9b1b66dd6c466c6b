// What the UI tests share: a fresh engine at 1280x720, canvas and element builders, taps and clicks.
#pragma once

#include "CoreTestSupport.h"

#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/platform/Screen.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UI.h"

#include <string>

namespace uitest {

using coretest::kFrame;

// Gives UI tests a fixture that builds small canvas trees, feeds in pointer input and reads back
// corners and draw lists, plus a component that records pointer events. Builders return raw
// pointers to components on newly created game objects, which tests go on to adjust. Input helpers
// write to the shared Input state, and the running of frames lets the UI respond, so a test sets
// input, calls Frames and then checks. Screen size is shared state too, which the fixture sets on
// both sides of each test. Near2 compares each axis separately and prints both points on a
// mismatch.
inline ::testing::AssertionResult Near2(const Vector2& actual, const Vector2& expected, float tolerance = 1e-3f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x
                                         << ", " << expected.y << ")";
}

class UITest : public coretest::CoreTest {
protected:
    // A fixture that overrides this must call it before building anything, so that its elements
    // are laid out against 1280x720.
    void SetUp() override {
        CoreTest::SetUp();
        Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        CoreTest::TearDown();
        // Tests may resize the screen, so the size is put back for whatever runs next.
        Screen::SetSize(1280, 720);
    }

    static Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        auto* c = go->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }

    // An element under `parent`; the defaults make a centred 100 x 100 box.
    static RectTransform* Element(const std::string& name, Component* parent, Vector2 anchorMin = {0.5f, 0.5f},
                                  Vector2 anchorMax = {0.5f, 0.5f}, Vector2 anchoredPosition = {0, 0},
                                  Vector2 sizeDelta = {100, 100}, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* go = GameObject::Create(name);
        // The parent may be any component, such as a Canvas, an Image or another RectTransform,
        // since only its transform is used.
        go->transform()->SetParent(parent->transform(), false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin(anchorMin);
        rt->SetAnchorMax(anchorMax);
        rt->SetPivot(pivot);
        // Size and position go in after the anchors and pivot they are measured against.
        rt->SetSizeDelta(sizeDelta);
        rt->SetAnchoredPosition(anchoredPosition);
        return rt;
    }

    // A box of `size` whose lower-left corner is at `corner` in screen pixels (canvas scale 1).
    template <typename G = Image>
    static G* Box(const std::string& name, Component* parent, Vector2 corner, Vector2 size) {
        // Zero anchors and pivot make the position an offset from the parent's lower-left corner.
        // Under another box it is therefore relative: (-20, 0) inside a parent at (600, 100)
        // starts at (580, 100).
        RectTransform* rt = Element(name, parent, {0, 0}, {0, 0}, corner, size, {0, 0});
        return rt->gameObject()->AddComponent<G>();
    }

    // Drops z and keeps the order of GetWorldCorners. Tests rely on index 0 being the element's
    // own lower-left corner and index 2 its upper-right, even when it is rotated.
    static std::vector<Vector2> Corners(const RectTransform* rt) {
        Vector3 c[4];
        rt->GetWorldCorners(c);
        return {Vector2(c[0].x, c[0].y), Vector2(c[1].x, c[1].y), Vector2(c[2].x, c[2].y), Vector2(c[3].x, c[3].y)};
    }

    static void Touch(int finger, Vector2 at, bool down) { Input::SetTouch(finger, at, down); }
    // Down one frame, up the next.
    void Tap(Vector2 at, int finger = 0) {
        Touch(finger, at, true);
        // The frame in between lets the press be handled before the release replaces it.
        Frames(1);
        Touch(finger, at, false);
        Frames(1);
    }
    void MouseClick(Vector2 at) {
        // The position is set before the button so that the press lands there, and the mouse stays
        // there afterwards.
        Input::SetMousePosition(at);
        Input::SetMouseButton(0, true);
        Frames(1);
        Input::SetMouseButton(0, false);
        Frames(1);
    }

    // The reference shows the live queue, so copy out a value before running another frame if the
    // two are to be compared.
    static const std::vector<CanvasDrawList>& DrawLists() { return CanvasDrawQueue::Lists(); }
};

// Counts what it heard, by event name, and keeps the last event's data.
class UIEventRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
    HARROW_CLASS(UIEventRecorder, Behaviour)
public:
    // Holds one entry per event in order of arrival and is not cleared here.
    std::vector<std::string> heard;
    PointerEventData last;
    // Matches whole names, so a misspelt one returns 0 just like an event that did not happen.
    int Count(const std::string& what) const {
        int n = 0;
        for (const std::string& h : heard) n += h == what;
        return n;
    }
    void OnPointerDown(PointerEventData& e) override { Hear("down", e); }
    void OnPointerUp(PointerEventData& e) override { Hear("up", e); }
    void OnPointerClick(PointerEventData& e) override { Hear("click", e); }
    void OnPointerEnter(PointerEventData& e) override { Hear("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Hear("exit", e); }
    void OnBeginDrag(PointerEventData& e) override { Hear("begindrag", e); }
    void OnDrag(PointerEventData& e) override { Hear("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Hear("enddrag", e); }

private:
    void Hear(const std::string& what, PointerEventData& e) {
        heard.push_back(what);
        // Stores a copy, so the data can still be read after the handler has returned.
        last = e;
    }
};

} // namespace uitest
