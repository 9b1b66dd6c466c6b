// The immediate-mode GUI for the legacy screens: calls made from Behaviour::OnGUI draw boxes,
// labels and buttons for this frame. Rects are in GUI coordinates: pixels from the screen's top-left
// corner, y down. Drawn over every canvas, one frame after the OnGUI pass that made it.
#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

#include <string>

struct CanvasDrawList;

struct GUIStyle {
    int fontSize = 14;
    Color textColor = Color::white();
    Color background{0.2f, 0.2f, 0.2f, 0.85f};
    Color hoverBackground{0.3f, 0.3f, 0.3f, 0.9f};
    Color activeBackground{0.12f, 0.12f, 0.12f, 0.95f};
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wordWrap = false;
};

struct GUISkin {
    GUIStyle box;
    GUIStyle button;
    GUIStyle label;
    GUISkin();
};

class GUI {
public:
    // True in the frame a click ends on it: a pointer pressed inside the rect and released inside it.
    static bool Button(const Rect& position, const std::string& text);
    static void Label(const Rect& position, const std::string& text);
    static void Box(const Rect& position, const std::string& text);

    // Multiplies everything drawn after it (reset to white every frame).
    static Color color();
    static void setColor(const Color& c);
    static GUISkin& skin();

    // What the last OnGUI pass drew (screen pixels, like the canvases' lists).
    static const CanvasDrawList& LastDrawList();
};
