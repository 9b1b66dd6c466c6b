// Tests of text layout: wrapping, alignment, overflow and truncation, UTF-8, right-to-left strings in
// stored order, preferred sizes, best fit, and the glyph atlas the draw commands use.
#include "UITestSupport.h"

#include "engine/ui/internal/TextLayout.h"

using namespace uitest;

namespace {

class UIText : public UITest {
protected:
    Text* text = nullptr;
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        text = Element("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 200})
                   ->gameObject()
                   ->AddComponent<Text>();
        text->fontSize = 20;
    }
    // Glyph quads (four vertices each) in drawing order, as their lower-left corner and width.
    struct Quad {
        float x0, y0, x1, y1;
    };
    std::vector<Quad> Quads() {
        std::vector<Quad> out;
        const auto& v = text->GetMesh().vertices();
        for (size_t i = 0; i + 3 < v.size(); i += 4)
            out.push_back(Quad{v[i].position.x, v[i].position.y, v[i + 2].position.x, v[i + 2].position.y});
        return out;
    }
    float Advance(uint32_t cp) { return text->usedFont()->Advance(cp, float(text->fontSize)); }
    float LineHeight() { return text->usedFont()->LineHeight(float(text->fontSize)); }
};

TEST_F(UIText, DefaultFontHasLatinAndArabicPresentationForms) {
    std::shared_ptr<Font> f = Font::Default();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->HasCharacter('A'));
    EXPECT_TRUE(f->HasCharacter(0x00E9)); // é
    EXPECT_TRUE(f->HasCharacter(0xFE8E)); // alef, final form
    EXPECT_TRUE(f->HasCharacter(0xFEDF)); // lam, initial form
    EXPECT_GT(f->Advance('W', 20), f->Advance('i', 20));
    EXPECT_GT(f->LineHeight(20), 20.0f);
    EXPECT_NEAR(f->LineHeight(40), 2 * f->LineHeight(20), 1e-3f);
}

TEST_F(UIText, OneQuadPerVisibleCharacterLaidLeftToRight) {
    text->text = "Ab c";
    const auto q = Quads();
    ASSERT_EQ(q.size(), 3u); // the blank has no picture
    EXPECT_LT(q[0].x0, q[1].x0);
    EXPECT_LT(q[1].x0, q[2].x0);
    // Upper-left alignment: the first glyph starts near the rect's left edge, below its top.
    EXPECT_NEAR(q[0].x0, -150, 3);
    EXPECT_LT(q[0].y1, 100.01f);
    EXPECT_GT(q[0].y1, 100 - LineHeight());
    // The blank still moves the pen.
    EXPECT_NEAR(q[2].x0 - q[1].x0, Advance('b') + Advance(' ') - 0, 3);
    EXPECT_EQ(text->lineCount(), 1);
}

TEST_F(UIText, MultibyteUtf8DecodesToOneGlyphEach) {
    EXPECT_EQ(textlayout::DecodeUtf8("é€😀"), (std::vector<uint32_t>{0xE9, 0x20AC, 0x1F600}));
    EXPECT_EQ(textlayout::DecodeUtf8(std::string("a\xC3") + "b\xFF"),
              (std::vector<uint32_t>{'a', 0xFFFD, 'b', 0xFFFD}));
    text->text = "café";
    EXPECT_EQ(Quads().size(), 4u);
    EXPECT_NEAR(text->preferredWidth(), Advance('c') + Advance('a') + Advance('f') + Advance(0xE9), 1e-3f);
}

TEST_F(UIText, ArabicPresentationFormsAreLaidOutInStoredOrder) {
    // Shaped and already in display order: "lam-alef" ligature pieces, then beh, as the shaper left them,
    // with the no-break filler the ligature leaves behind.
    const std::string shaped = "\uFEDF\uFE8E\uFEFF\uFE91";
    text->text = shaped;
    const auto q = Quads();
    ASSERT_EQ(q.size(), 3u); // the filler takes no room and draws nothing
    EXPECT_LT(q[0].x0, q[1].x0);
    EXPECT_LT(q[1].x0, q[2].x0);
    EXPECT_NEAR(text->preferredWidth(), Advance(0xFEDF) + Advance(0xFE8E) + Advance(0xFE91), 1e-3f);
}

TEST_F(UIText, WrapsAtSpacesToTheRectWidth) {
    text->GetComponent<RectTransform>()->SetSizeDelta(Vector2(Advance('a') * 7.5f, 200));
    text->text = "aaa aaa aaa";
    text->GetMesh();
    EXPECT_EQ(text->lineCount(), 2); // "aaa aaa" fits in 7.5 a's; the third word wraps
    const auto q = Quads();
    ASSERT_EQ(q.size(), 9u);
    EXPECT_NEAR(q[6].x0, q[0].x0, 1e-3f); // the third word starts the second line
    EXPECT_NEAR(q[0].y0 - q[6].y0, LineHeight(), 1e-3f);

    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->GetMesh();
    EXPECT_EQ(text->lineCount(), 1);
}

TEST_F(UIText, AWordLongerThanTheLineBreaksInsideIt) {
    text->GetComponent<RectTransform>()->SetSizeDelta(Vector2(Advance('m') * 3.5f, 200));
    text->text = "mmmmmmm";
    text->GetMesh();
    EXPECT_EQ(text->lineCount(), 3);
}

TEST_F(UIText, NewlinesStartNewLinesAndLineSpacingSpreadsThem) {
    text->text = "a\nb\n\nc";
    const auto q = Quads();
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(text->lineCount(), 4);
    EXPECT_NEAR(q[0].y0 - q[2].y0, 3 * LineHeight(), 0.01f);
    text->lineSpacing = 2;
    const auto spread = Quads();
    EXPECT_NEAR(spread[0].y0 - spread[2].y0, 6 * LineHeight(), 0.01f);
}

struct AlignCase {
    TextAnchor anchor;
    int column; // 0 left, 1 centre, 2 right
    int row;    // 0 upper, 1 middle, 2 lower
};

class UITextAlign : public UIText, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(UITextAlign, LinesSitInTheRectByTheNineAnchors) {
    const AlignCase& k = GetParam();
    text->alignment = k.anchor;
    text->text = "ab";
    text->GetMesh();
    const float width = Advance('a') + Advance('b');
    const float left = k.column == 0 ? -150 : (k.column == 1 ? -width / 2 : 150 - width);
    const float lh = LineHeight();
    const float top = k.row == 0 ? 100 : (k.row == 1 ? lh / 2 : -100 + lh);
    const float ascent = text->usedFont()->Ascent(20);
    const auto q = Quads();
    ASSERT_EQ(q.size(), 2u);
    // Glyph boxes start within a pixel or two of the pen (their left bearing).
    EXPECT_NEAR(q[0].x0, left, 2.5f);
    EXPECT_NEAR(q[1].x1, left + width, 2.5f);
    // The baseline is an ascent below the block's top; the glyphs stand on it.
    const float baseline = top - ascent;
    EXPECT_NEAR(q[0].y0, baseline, 1.0f); // 'a' sits on the baseline (within its overshoot)
    EXPECT_LT(q[1].y1, top + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, UITextAlign,
    ::testing::Values(AlignCase{TextAnchor::UpperLeft, 0, 0}, AlignCase{TextAnchor::UpperCenter, 1, 0},
                      AlignCase{TextAnchor::UpperRight, 2, 0}, AlignCase{TextAnchor::MiddleLeft, 0, 1},
                      AlignCase{TextAnchor::MiddleCenter, 1, 1}, AlignCase{TextAnchor::MiddleRight, 2, 1},
                      AlignCase{TextAnchor::LowerLeft, 0, 2}, AlignCase{TextAnchor::LowerCenter, 1, 2},
                      AlignCase{TextAnchor::LowerRight, 2, 2}));

TEST_F(UIText, TruncateDropsLinesThatDoNotFitAndOverflowKeepsThem) {
    RectTransform* rt = text->GetComponent<RectTransform>();
    rt->SetSizeDelta(Vector2(300, LineHeight() * 2.5f));
    text->text = "1\n2\n3\n4";
    text->GetMesh();
    EXPECT_EQ(text->lineCount(), 2);
    EXPECT_EQ(Quads().size(), 2u);
    text->verticalOverflow = VerticalWrapMode::Overflow;
    text->GetMesh();
    EXPECT_EQ(text->lineCount(), 4);
    EXPECT_EQ(Quads().size(), 4u);
    // Not even one line fits: nothing is drawn.
    text->verticalOverflow = VerticalWrapMode::Truncate;
    rt->SetSizeDelta(Vector2(300, LineHeight() * 0.5f));
    text->GetMesh();
    EXPECT_EQ(text->lineCount(), 0);
    EXPECT_EQ(text->GetMesh().currentVertCount(), 0);
}

TEST_F(UIText, PreferredSizesMeasureTheText) {
    text->text = "ab\nabc";
    EXPECT_NEAR(text->preferredWidth(), Advance('a') + Advance('b') + Advance('c'), 1e-3f);
    EXPECT_NEAR(text->preferredHeight(), 2 * LineHeight(), 1e-3f);
    text->text = "";
    EXPECT_EQ(text->preferredWidth(), 0);
    EXPECT_EQ(text->preferredHeight(), 0);
}

TEST_F(UIText, BestFitPicksTheLargestSizeThatFits) {
    RectTransform* rt = text->GetComponent<RectTransform>();
    text->text = "Health : 400";
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 60;
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    rt->SetSizeDelta(Vector2(120, 100));
    text->GetMesh();
    const int size = text->fontSizeUsedForBestFit();
    EXPECT_GT(size, 8);
    EXPECT_LT(size, 60);
    std::shared_ptr<Font> f = text->usedFont();
    const std::vector<uint32_t> cps = textlayout::DecodeUtf8(text->text);
    EXPECT_LE(textlayout::PreferredWidth(cps, *f, float(size)), 120.001f);
    EXPECT_GT(textlayout::PreferredWidth(cps, *f, float(size + 1)), 120.0f);
}

TEST_F(UIText, GlyphsDrawFromTheFontAtlasAsCoverage) {
    text->text = "Hi";
    text->color = Color(1, 0, 0, 1);
    Frames(1);
    ASSERT_EQ(DrawLists().size(), 1u);
    const CanvasDrawList& list = DrawLists()[0];
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_TRUE(list.commands[0].alphaTexture);
    EXPECT_EQ(list.commands[0].texture, text->usedFont()->atlas());
    EXPECT_EQ(list.commands[0].indexCount, 12u);
    for (const CanvasVertex& v : list.vertices) EXPECT_EQ(v.color, Color32(255, 0, 0, 255));
    // The glyph pictures are in the atlas: some coverage under the first glyph's uvs.
    const Texture2D& atlas = *text->usedFont()->atlas();
    const Vector2 uv0 = list.vertices[0].uv, uv1 = list.vertices[2].uv;
    float coverage = 0;
    for (int y = int(uv0.y * atlas.height()); y < int(uv1.y * atlas.height()); ++y)
        for (int x = int(uv0.x * atlas.width()); x < int(uv1.x * atlas.width()); ++x)
            coverage += atlas.GetPixel(x, y).a;
    EXPECT_GT(coverage, 5.0f);
}

TEST_F(UIText, ScaledCanvasRasterisesAtScreenSizeWithTheSameLayout) {
    text->text = "Wide";
    const auto small = Quads();
    auto* scaler = text->canvas()->gameObject()->AddComponent<CanvasScaler>();
    scaler->scaleFactor = 2;
    const auto big = Quads();
    ASSERT_EQ(small.size(), big.size());
    // The layout is in canvas units whatever the scale; only the picture is finer.
    for (size_t i = 0; i < small.size(); ++i) EXPECT_NEAR(small[i].x0, big[i].x0, 1.0f);
}

TEST_F(UIText, ManyGlyphSizesGrowTheAtlasAndTheTextsStayCorrect) {
    std::shared_ptr<Font> font = Font::LoadFromFile(Font::DefaultFile());
    ASSERT_NE(font, nullptr);
    text->font = font;
    text->text = "The quick brown fox jumps over the lazy dog 0123456789";
    text->horizontalOverflow = HorizontalWrapMode::Overflow;
    text->verticalOverflow = VerticalWrapMode::Overflow;
    const uint32_t generation = font->atlasGeneration();
    const int startWidth = font->atlas()->width();
    for (int size = 10; size < 90; size += 4) {
        text->fontSize = size;
        Frames(1);
    }
    EXPECT_GT(font->atlasGeneration(), generation);
    EXPECT_GT(font->atlas()->width(), startWidth);
    // Every uv the drawn text uses lies in the atlas as it is now.
    const CanvasDrawList& list = DrawLists()[0];
    EXPECT_EQ(text->GetMesh().currentVertCount(), int(list.vertices.size()));
    for (const CanvasVertex& v : list.vertices) {
        EXPECT_GE(v.uv.x, 0);
        EXPECT_LE(v.uv.x, 1);
    }
    // Rebuilt against the current atlas: the mesh matches a fresh build.
    const std::vector<UIVertex> now = text->GetMesh().vertices();
    text->SetAllDirty();
    const std::vector<UIVertex>& fresh = text->GetMesh().vertices();
    ASSERT_EQ(now.size(), fresh.size());
    for (size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i].uv0, fresh[i].uv0);
}

TEST_F(UIText, UnreadableFontsAreNullWithAnError) {
    EXPECT_EQ(Font::LoadFromFile("/nonexistent/font.ttf"), nullptr);
    EXPECT_EQ(Font::FromMemory({1, 2, 3, 4}, "junk"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "junk"));
}

} // namespace
