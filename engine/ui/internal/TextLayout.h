// Text layout shared by Text and the immediate-mode GUI: UTF-8 decoding, line breaking, alignment
// and glyph quads. Internal to engine/ui.
#pragma once

#include "engine/math/Math.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

class Font;
class VertexHelper;

namespace textlayout {

// Invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
// Joiners, direction marks and the no-break filler shaping leaves behind take no room.
bool IsZeroWidth(uint32_t cp);

struct Line {
    size_t begin = 0, end = 0; // codepoints [begin, end)
    float width = 0;           // without trailing blanks
};

struct Settings {
    Font* font = nullptr;
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = true;
    Color32 color;
    int pixelSize = 14; // rasterising size in screen pixels
};

float Advance(Font& font, uint32_t cp, float size);
void BreakLines(const std::vector<uint32_t>& cps, Font& font, float size, bool wrap, float width,
                std::vector<Line>& out);
// Lines that fit the rect's height (all of them without truncation).
size_t VisibleLines(size_t lines, const Settings& s, float height);
// Lays the text out in the rect; appends glyph quads to `out` when given. Returns the lines drawn.
int Generate(const std::vector<uint32_t>& cps, const Settings& s, const Rect& rect, VertexHelper* out);
// The largest size in min..max at which the text fits the rect (min when none does).
int BestFitSize(const std::vector<uint32_t>& cps, Settings s, const Rect& rect, int minSize, int maxSize);
float PreferredWidth(const std::vector<uint32_t>& cps, Font& font, float size);
float PreferredHeight(const std::vector<uint32_t>& cps, Font& font, float size, float lineSpacing, bool wrap,
                      float width);

} // namespace textlayout
