// Text layout: UTF-8, greedy word wrapping, alignment in the rect, truncation, glyph quads.
#include "engine/ui/internal/TextLayout.h"

#include "engine/ui/Font.h"
#include "engine/ui/VertexHelper.h"

#include <cmath>

namespace textlayout {

// The lead byte gives the length and its top bits, then each continuation byte adds six more. E2
// 82 AC starts at 0x2, becomes 0x82, then 0x20AC.
std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra = 0;
        uint32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            // The length test comes first, so a sequence cut off by the end of the text never
            // reads past it.
            if (i + size_t(k) >= n || (s[i + size_t(k)] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not the whole sequence, so a valid character after a broken lead
            // survives: C3 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

bool IsZeroWidth(uint32_t cp) {
    return cp == 0xFEFF || (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2060 && cp <= 0x2064) || (cp >= 0x2066 && cp <= 0x2069) || cp == '\r';
}

// A tab is as wide as four spaces wherever it stands; there are no tab stops. Line breaking,
// measuring and drawing all use this function, which keeps their widths in agreement.
float Advance(Font& font, uint32_t cp, float size) {
    if (IsZeroWidth(cp)) return 0;
    if (cp == '\t') return 4 * font.Advance(' ', size);
    return font.Advance(cp, size);
}

namespace {

float Measure(const std::vector<uint32_t>& cps, size_t begin, size_t end, Font& font, float size) {
    while (end > begin && (cps[end - 1] == ' ' || cps[end - 1] == '\t')) --end;
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += Advance(font, cps[i], size);
    return w;
}

} // namespace

// Greedy: characters join the line until one would pass the limit, then the line ends at its last
// space, or before that character if it has none. With 10-wide characters and width 30, "aa bb"
// breaks at the second b into [0,2) and [3,5); the space belongs to neither line. The last line is
// pushed even when empty, so empty input yields one line.
void BreakLines(const std::vector<uint32_t>& cps, Font& font, float size, bool wrap, float width,
                std::vector<Line>& out) {
    out.clear();
    // The small slack keeps rounding from wrapping text that fits exactly.
    const float limit = width + 0.001f;
    size_t start = 0;
    // SIZE_MAX means the current line has no space to break at.
    size_t lastSpace = SIZE_MAX;
    float x = 0;
    for (size_t i = 0; i < cps.size(); ++i) {
        const uint32_t cp = cps[i];
        if (cp == '\n') {
            out.push_back(Line{start, i, Measure(cps, start, i, font, size)});
            start = i + 1;
            x = 0;
            lastSpace = SIZE_MAX;
            continue;
        }
        const float adv = Advance(font, cp, size);
        // Each pass moves the line start forward, so this ends.
        while (wrap && x + adv > limit && i > start && cp != ' ') {
            if (lastSpace != SIZE_MAX && lastSpace >= start) {
                out.push_back(Line{start, lastSpace, Measure(cps, start, lastSpace, font, size)});
                start = lastSpace + 1;
                lastSpace = SIZE_MAX;
                x = 0;
                // The characters after the space have moved to the new line, so its width is
                // summed again. If the current character still doesn't fit, the loop goes round
                // once more and breaks in front of it.
                for (size_t k = start; k < i; ++k) x += Advance(font, cps[k], size);
            } else {
                out.push_back(Line{start, i, Measure(cps, start, i, font, size)});
                start = i;
                x = 0;
            }
        }
        // A space never triggers a wrap itself; it may hang past the limit, and the next word then
        // breaks at it.
        if (cp == ' ') lastSpace = i;
        x += adv;
    }
    out.push_back(Line{start, cps.size(), Measure(cps, start, cps.size(), font, size)});
}

// Counts whole lines only: height 50 with 20-high lines shows 2. The slack saves a last line that
// fits exactly, and a line height of zero or less skips the division.
size_t VisibleLines(size_t lines, const Settings& s, float height) {
    if (!s.truncate) return lines;
    const float lh = s.font->LineHeight(s.fontSize) * s.lineSpacing;
    if (lh <= 0) return lines;
    const size_t fit = size_t(std::floor((height + 0.01f) / lh));
    return fit < lines ? fit : lines;
}

// With a null `out` nothing is drawn, but the line count is still worked out and returned.
int Generate(const std::vector<uint32_t>& cps, const Settings& s, const Rect& rect, VertexHelper* out) {
    if (!s.font || cps.empty() || s.fontSize <= 0) return 0;
    Font& font = *s.font;
    std::vector<Line> lines;
    BreakLines(cps, font, s.fontSize, s.wrap, rect.width, lines);
    const size_t kept = VisibleLines(lines.size(), s, rect.height);
    const float lh = font.LineHeight(s.fontSize) * s.lineSpacing;
    const float ascent = font.Ascent(s.fontSize);
    const float block = float(kept) * lh;

    // The alignment value is read as a 3 by 3 grid, rows from the top and columns from the left: 5
    // gives row 1, column 2, which is middle right.
    const int a = int(s.alignment);
    const int row = a / 3, col = a % 3;
    float top = rect.yMax();
    if (row == 1) top = rect.center().y + block * 0.5f;
    if (row == 2) top = rect.yMin() + block;

    for (size_t li = 0; li < kept && out; ++li) {
        const Line& line = lines[li];
        float pen = rect.xMin();
        if (col == 1) pen = rect.center().x - line.width * 0.5f;
        if (col == 2) pen = rect.xMax() - line.width;
        // Y grows upward, so each further line lies one line height lower, and the first baseline
        // sits one ascent below the top of the block.
        const float baseline = top - ascent - float(li) * lh;
        for (size_t i = line.begin; i < line.end; ++i) {
            const uint32_t cp = cps[i];
            if (IsZeroWidth(cp)) continue;
            if (cp != '\t' && cp != ' ') {
                Font::Glyph g;
                if (font.GetGlyph(cp, s.fontSize, s.pixelSize, g) && g.visible) {
                    UIVertex q[4];
                    q[0].position = Vector3(pen + g.box.xMin(), baseline + g.box.yMin(), 0);
                    q[1].position = Vector3(pen + g.box.xMin(), baseline + g.box.yMax(), 0);
                    q[2].position = Vector3(pen + g.box.xMax(), baseline + g.box.yMax(), 0);
                    q[3].position = Vector3(pen + g.box.xMax(), baseline + g.box.yMin(), 0);
                    q[0].uv0 = Vector2(g.uv.xMin(), g.uv.yMin());
                    q[1].uv0 = Vector2(g.uv.xMin(), g.uv.yMax());
                    q[2].uv0 = Vector2(g.uv.xMax(), g.uv.yMax());
                    q[3].uv0 = Vector2(g.uv.xMax(), g.uv.yMin());
                    for (UIVertex& v : q) v.color = s.color;
                    out->AddUIVertexQuad(q);
                }
            }
            // The pen moves even when no glyph was drawn, so blanks and missing glyphs keep their
            // room and the line matches its measured width.
            pen += Advance(font, cp, s.fontSize);
        }
    }
    return int(kept);
}

// s.font must be set. The settings are taken by value because the trial sizes overwrite fontSize.
int BestFitSize(const std::vector<uint32_t>& cps, Settings s, const Rect& rect, int minSize, int maxSize) {
    if (minSize < 1) minSize = 1;
    if (maxSize < minSize) maxSize = minSize;
    std::vector<Line> lines;
    auto fits = [&](int size) {
        s.fontSize = float(size);
        BreakLines(cps, *s.font, s.fontSize, s.wrap, rect.width, lines);
        const float lh = s.font->LineHeight(s.fontSize) * s.lineSpacing;
        if (float(lines.size()) * lh > rect.height + 0.01f) return false;
        // Unwrapped lines, or a word longer than a wrapped line, must fit the width too.
        for (const Line& l : lines)
            if (l.width > rect.width + 0.001f) return false;
        return true;
    };
    // The search relies on larger text never fitting where smaller text doesn't. For 10 to 20 with
    // 13 the largest fit it tries 15, 12, 13 and 14, and returns 13.
    int lo = minSize, hi = maxSize, best = minSize;
    while (lo <= hi) { // binary search: at most ~log2(range) rounds
        const int mid = lo + (hi - lo) / 2;
        if (fits(mid)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

float PreferredWidth(const std::vector<uint32_t>& cps, Font& font, float size) {
    // Without this, the single empty line BreakLines returns for empty text would be measured.
    if (cps.empty()) return 0;
    std::vector<Line> lines;
    BreakLines(cps, font, size, false, 0, lines);
    float w = 0;
    for (const Line& l : lines) w = l.width > w ? l.width : w;
    return w;
}

float PreferredHeight(const std::vector<uint32_t>& cps, Font& font, float size, float lineSpacing, bool wrap,
                      float width) {
    // Empty text has no height, although BreakLines would report one line for it.
    if (cps.empty()) return 0;
    std::vector<Line> lines;
    BreakLines(cps, font, size, wrap, width, lines);
    return float(lines.size()) * font.LineHeight(size) * lineSpacing;
}

} // namespace textlayout
