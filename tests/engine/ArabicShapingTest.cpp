// Arabic shaping: letters take their joined forms, lam-alef becomes one glyph, lines read right to left.
#include "engine/platform/ArabicShaping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + size_t(k) < s.size(); ++k) cp = (cp << 6) | (s[i + size_t(k)] & 0x3F);
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

using CP = std::vector<char32_t>;

TEST(ArabicShaping, WordTakesInitialMedialAndFinalFormsInVisualOrder) {
    // بيت: beh, yeh, teh.
    EXPECT_EQ(CodePoints(ArabicShaping::Shape("\u0628\u064A\u062A")),
              (CP{0xFE96 /* teh final */, 0xFEF4 /* yeh medial */, 0xFE91 /* beh initial */}));
}

TEST(ArabicShaping, LamAlefBecomesOneGlyphWithoutFiller) {
    // سلام: seen, lam, alef, meem. Lam joined on the right and alef make the final lam-alef; the
    // meem after an alef stands alone.
    std::string shaped = ArabicShaping::Shape("\u0633\u0644\u0627\u0645");
    EXPECT_EQ(CodePoints(shaped),
              (CP{0xFEE1 /* meem isolated */, 0xFEFC /* lam-alef final */, 0xFEB3 /* seen initial */}));
    EXPECT_EQ(shaped.find("\xEF\xBB\xBF"), std::string::npos); // no U+FEFF
}

TEST(ArabicShaping, LoneLamAlefIsTheIsolatedLigature) {
    EXPECT_EQ(CodePoints(ArabicShaping::Shape("\u0644\u0627")), (CP{0xFEFB}));
}

TEST(ArabicShaping, LatinWordAndDigitsInsideKeepTheirOrder) {
    // "level 12" between two Arabic words: the Arabic reads right to left around a left-to-right run.
    std::vector<char32_t> out = CodePoints(ArabicShaping::Shape("\u0628\u064A\u062A level 12 \u0644\u0627"));
    std::u32string s(out.begin(), out.end());
    EXPECT_NE(s.find(U"level 12"), std::u32string::npos);
    // The second word comes first on screen.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), 0xFEFBu);
    EXPECT_EQ(out.back(), 0xFE91u);
}

TEST(ArabicShaping, LinesAreShapedOneByOne) {
    std::string shaped = ArabicShaping::Shape("\u0644\u0627\n\u0628\u064A\u062A\nplain");
    EXPECT_EQ(CodePoints(shaped), (CP{0xFEFB, U'\n', 0xFE96, 0xFEF4, 0xFE91, U'\n', U'p', U'l', U'a', U'i', U'n'}));
}

TEST(ArabicShaping, TextWithoutArabicComesBackUnchanged) {
    for (const char* s : {"", "Level 5", "Score: 1200\nNext", "caf\u00E9"}) EXPECT_EQ(ArabicShaping::Shape(s), s);
}

TEST(ArabicShaping, InvalidBytesBecomeReplacementCharacters) {
    EXPECT_EQ(CodePoints(ArabicShaping::Shape(std::string("a\xFF"
                                                          "b"))),
              (CP{U'a', 0xFFFD, U'b'}));
    EXPECT_EQ(CodePoints(ArabicShaping::Shape(std::string("\xD9"))), (CP{0xFFFD})); // cut short
}

TEST(ArabicShaping, ContainsArabicFindsLettersAndPresentationForms) {
    EXPECT_TRUE(ArabicShaping::ContainsArabic("score \u0633"));
    EXPECT_TRUE(ArabicShaping::ContainsArabic("\uFEFB"));
    EXPECT_FALSE(ArabicShaping::ContainsArabic("score 12"));
    EXPECT_FALSE(ArabicShaping::ContainsArabic(""));
    EXPECT_FALSE(ArabicShaping::ContainsArabic("\uFEFF")); // the filler is no letter
}

} // namespace
