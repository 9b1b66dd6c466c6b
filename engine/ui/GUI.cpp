// The immediate-mode GUI: boxes, labels and buttons drawn into an overlay list with the UI's font.
#include "engine/ui/GUI.h"

#include "engine/platform/Screen.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/VertexHelper.h"
#include "engine/ui/internal/TextLayout.h"
#include "engine/ui/internal/UISystem.h"

namespace {

// Button, Label and Box multiply this tint into their background and text colours as they draw.
// The product is stored in the vertices, so a new tint affects later calls and leaves what is
// already in the list alone.
Color gColor = Color::white();

// Built on first use, so the order of static initialisation doesn't matter. Callers get a mutable
// reference, and their edits last until the Reset hook below puts a fresh skin in place.
GUISkin& Skin() {
    static GUISkin skin;
    return skin;
}

const bool registered = [] {
    // Each frame's GUI starts untinted.
    EngineHooks::Add(
        EnginePhase::Render, [] { gColor = Color::white(); }, 499);
    EngineHooks::Add(EnginePhase::Reset, [] {
        gColor = Color::white();
        Skin() = GUISkin();
    });
    return true;
}();

// GUI rects count from the top-left, y down; the draw lists from the bottom-left, y up.
Rect ToScreen(const Rect& r) { return Rect(r.x, float(Screen::height()) - r.y - r.height, r.width, r.height); }

bool Inside(const Rect& r, const Vector2& p) { return r.Contains(p); }

// Copies a mesh to the end of the list, extending the last draw command where it can, so a run of
// plain boxes costs one command.
void Append(CanvasDrawList& list, const std::vector<UIVertex>& verts, const std::vector<uint32_t>& idx,
            const std::shared_ptr<Texture2D>& texture, bool alpha) {
    if (idx.empty()) return;
    // Incoming indices count from the mesh's own first vertex. With 8 vertices already in the
    // list, a quad's indices 0, 1, 2 become 8, 9, 10.
    const uint32_t base = uint32_t(list.vertices.size());
    for (const UIVertex& v : verts)
        list.vertices.push_back(CanvasVertex{Vector2(v.position.x, v.position.y), v.uv0, v.color});
    const uint32_t first = uint32_t(list.indices.size());
    for (uint32_t i : idx) list.indices.push_back(base + i);
    if (!list.commands.empty()) {
        CanvasDrawCommand& last = list.commands.back();
        // Only the last command can grow: its indices must stay contiguous, and joining an earlier
        // one would change what is painted over what. A clipped command is left alone because this
        // mesh has no clip.
        if (last.texture == texture && last.alphaTexture == alpha && !last.clip) {
            last.indexCount += uint32_t(idx.size());
            return;
        }
    }
    CanvasDrawCommand cmd;
    cmd.texture = texture;
    cmd.firstIndex = first;
    cmd.indexCount = uint32_t(idx.size());
    cmd.alphaTexture = alpha;
    list.commands.push_back(std::move(cmd));
}

void Fill(const Rect& r, const Color& c) {
    // A transparent background stops here, which is how the default label draws text alone.
    if (c.a <= 0 || r.width <= 0 || r.height <= 0) return;
    VertexHelper vh;
    const Color32 k(c);
    UIVertex q[4] = {UIVertex{Vector3(r.xMin(), r.yMin(), 0), k, Vector2(0, 0)},
                     UIVertex{Vector3(r.xMin(), r.yMax(), 0), k, Vector2(0, 1)},
                     UIVertex{Vector3(r.xMax(), r.yMax(), 0), k, Vector2(1, 1)},
                     UIVertex{Vector3(r.xMax(), r.yMin(), 0), k, Vector2(1, 0)}};
    vh.AddUIVertexQuad(q);
    Append(UISystem::GuiBuilding(), vh.vertices(), vh.indices(), nullptr, false);
}

// Lays the text out in the rect inset by 2 pixels a side. A rect 4 pixels wide or less gets an
// inner width of 0, not a negative one; height works the same way.
void Write(const Rect& r, const std::string& text, const GUIStyle& style, const Color& c) {
    if (text.empty() || c.a <= 0) return;
    std::shared_ptr<Font> font = Font::Default();
    textlayout::Settings s;
    s.font = font.get();
    s.fontSize = float(style.fontSize > 0 ? style.fontSize : 14);
    s.alignment = style.alignment;
    s.wrap = style.wordWrap;
    s.truncate = false;
    s.color = Color32(c);
    // GUI units are screen pixels, so glyphs are rasterised at the font size itself, with no
    // canvas scale.
    s.pixelSize = int(s.fontSize);
    // A little inset, as legacy GUI boxes have.
    const Rect inner(r.x + 2, r.y + 2, r.width > 4 ? r.width - 4 : 0, r.height > 4 ? r.height - 4 : 0);
    VertexHelper vh;
    textlayout::Generate(textlayout::DecodeUtf8(text), s, inner, &vh);
    // The atlas is fetched after layout because adding glyph pictures can enlarge or clear it.
    Append(UISystem::GuiBuilding(), vh.vertices(), vh.indices(), font->atlas(), true);
}

} // namespace

GUISkin::GUISkin() {
    box.alignment = TextAnchor::UpperCenter;
    label.alignment = TextAnchor::UpperLeft;
    label.background = Color(0, 0, 0, 0);
    label.wordWrap = true;
}

bool GUI::Button(const Rect& position, const std::string& text) {
    const Rect r = ToScreen(position);
    bool clicked = false, held = false;
    // The press point and the release point must both be inside, so dragging onto the button from
    // elsewhere, or off it before letting go, is not a click.
    for (const UISystem::GuiPointer& p : UISystem::GuiReleases())
        if (Inside(r, p.press) && Inside(r, p.position)) clicked = true;
    for (const UISystem::GuiPointer& p : UISystem::GuiHeld())
        if (Inside(r, p.press) && Inside(r, p.position)) held = true;
    const GUIStyle& style = Skin().button;
    // Held wins over hover. A pointer that was pressed here and has slid off no longer counts as
    // held.
    const Color bg = held ? style.activeBackground
                          : (Inside(r, UISystem::GuiHover()) ? style.hoverBackground : style.background);
    Fill(r, bg * gColor);
    Write(r, text, style, style.textColor * gColor);
    return clicked;
}

void GUI::Label(const Rect& position, const std::string& text) {
    const Rect r = ToScreen(position);
    const GUIStyle& style = Skin().label;
    Fill(r, style.background * gColor);
    Write(r, text, style, style.textColor * gColor);
}

void GUI::Box(const Rect& position, const std::string& text) {
    const Rect r = ToScreen(position);
    const GUIStyle& style = Skin().box;
    Fill(r, style.background * gColor);
    Write(r, text, style, style.textColor * gColor);
}

Color GUI::color() { return gColor; }
void GUI::setColor(const Color& c) { gColor = c; }
GUISkin& GUI::skin() { return Skin(); }
const CanvasDrawList& GUI::LastDrawList() { return UISystem::GuiBuilding(); }
