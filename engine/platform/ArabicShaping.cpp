// Arabic shaping and reordering on fribidi.
#include "engine/platform/ArabicShaping.h"

#include <fribidi.h>

#include <vector>

namespace {

// Turns UTF-8 text in reading order into UTF-8 that can be drawn left to right. Shape decodes the
// whole text to code points, cuts it at newlines, passes each line through ShapeLine, where
// fribidi joins and reorders the letters, and encodes the result again. Lines are handled one at a
// time so that reordering can't move text across a line break.
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kFiller = 0xFEFF; // left where a lam-alef pair became one glyph

std::u32string Decode(const std::string& s) {
    // Indexed by the number of continuation bytes, so kMin[1] is the smallest value that needs two
    // bytes.
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000}; // shortest form per length
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t extra = 0;
        char32_t cp = c;
        if (c < 0x80) {
            out.push_back(cp);
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        }
        // A stray continuation byte, or a lead of 0xF8 and above, leaves extra at 0 and fails
        // here, as does a sequence cut short by the end of the text. For C3 A9, cp starts as 3 and
        // the loop makes it (3 << 6) | 0x29 = 0xE9.
        bool ok = extra > 0 && i + extra < s.size();
        for (size_t k = 1; ok && k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Also refuses overlong forms, surrogates and values past the Unicode range: C0 80 decodes
        // to 0, below kMin[1] = 0x80.
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement); // one per bad lead byte; its continuation bytes follow as bad too
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out.push_back(char(cp));
    } else if (cp < 0x800) {
        out.push_back(char(0xC0 | (cp >> 6)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(char(0xE0 | (cp >> 12)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (cp >> 18)));
        out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(char(0x80 | (cp & 0x3F)));
    }
}

bool IsArabic(char32_t c) {
    // The last range ends at 0xFEFC, so a byte order mark (0xFEFF) alone doesn't make a line count
    // as Arabic.
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x08A0 && c <= 0x08FF) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

bool HasArabic(const std::u32string& s) {
    for (char32_t c : s)
        if (IsArabic(c)) return true;
    return false;
}

std::u32string ShapeLine(const std::u32string& line) {
    if (!HasArabic(line)) return line;
    std::vector<FriBidiChar> in(line.begin(), line.end());
    std::vector<FriBidiChar> visual(in.size() + 1, 0);
    // Passed by pointer because fribidi writes the resolved direction back. Starting from RTL
    // makes a line that begins with a Latin word still run right to left.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // log2vis shapes with the Arabic flags on (presentation forms and ligatures).
    if (!fribidi_log2vis(in.data(), FriBidiStrIndex(in.size()), &base, visual.data(), nullptr, nullptr, nullptr))
        return line;
    std::u32string out;
    out.reserve(in.size());
    // Any U+FEFF already in an Arabic line is dropped here along with the fillers.
    for (size_t i = 0; i < in.size(); ++i)
        if (visual[i] != kFiller) out.push_back(char32_t(visual[i]));
    return out;
}

} // namespace

std::string ArabicShaping::Shape(const std::string& utf8) {
    std::u32string text = Decode(utf8);
    std::string out;
    // Two-byte Arabic letters can become three-byte presentation forms, so the output may outgrow
    // the input.
    out.reserve(utf8.size() * 2);
    size_t start = 0;
    // The loop leaves through the break below. With "a\n", start reaches 2, equal to the size, and
    // one last empty line is handled, so the closing newline is kept and none is added.
    while (start <= text.size()) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();
        std::u32string line = text.substr(start, end - start);
        // The carriage return is held back from shaping, which could otherwise move it away from
        // the end of the line.
        bool cr = !line.empty() && line.back() == U'\r';
        if (cr) line.pop_back();
        for (char32_t c : ShapeLine(line)) Encode(c, out);
        if (cr) out.push_back('\r');
        if (end == text.size()) break;
        out.push_back('\n');
        start = end + 1;
    }
    return out;
}

bool ArabicShaping::ContainsArabic(const std::string& utf8) { return HasArabic(Decode(utf8)); }
