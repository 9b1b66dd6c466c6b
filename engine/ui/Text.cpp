// Text graphics: layout through the shared text layout, rebuilt when the string or settings change.
#include "engine/ui/Text.h"

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/TextLayout.h"
#include "engine/ui/internal/UISystem.h"

#include <cmath>

// Turns a string and its settings into glyph geometry, and tells when that geometry is out of
// date. OnPopulateMesh fills a layout settings block, lets best fit replace the size, and has the
// text layout write into the vertex helper. SaveContent records the inputs in built_, and
// ContentChanged compares the current ones with that record. The font's atlas generation is part
// of the comparison, because glyph positions in the atlas can move while the text itself stays the
// same.
void Text::Reflect(ClassBuilder<Text>& c) {
    c.Field("text", &Text::text);
    c.Field("font", &Text::font);
    c.Field("fontSize", &Text::fontSize);
    c.Field("lineSpacing", &Text::lineSpacing);
    c.Field("alignment", &Text::alignment);
    c.Field("horizontalOverflow", &Text::horizontalOverflow);
    c.Field("verticalOverflow", &Text::verticalOverflow);
    c.Field("resizeTextForBestFit", &Text::resizeTextForBestFit);
    c.Field("resizeTextMinSize", &Text::resizeTextMinSize);
    c.Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

std::shared_ptr<Font> Text::usedFont() const { return font ? font : Font::Default(); }

std::shared_ptr<Texture2D> Text::mainTexture() const { return usedFont()->atlas(); }

// Measures at fontSize, even when best fit draws the text at another size.
float Text::preferredWidth() const {
    return textlayout::PreferredWidth(textlayout::DecodeUtf8(text), *usedFont(), float(fontSize));
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    // Without a rect transform the wrapping width is 0.
    const float width = rt ? rt->rect().width : 0;
    return textlayout::PreferredHeight(textlayout::DecodeUtf8(text), *usedFont(), float(fontSize), lineSpacing,
                                       horizontalOverflow == HorizontalWrapMode::Wrap, width);
}

// A new field that affects layout has to be added here, in Built and in SaveContent; otherwise
// changing it alone is not noticed by this test.
bool Text::ContentChanged() const {
    const Font* f = font ? font.get() : Font::Default().get();
    return built_.text != text || built_.font != f || built_.generation != f->atlasGeneration() ||
           built_.fontSize != fontSize || built_.lineSpacing != lineSpacing || built_.alignment != alignment ||
           built_.h != horizontalOverflow || built_.v != verticalOverflow || built_.bestFit != resizeTextForBestFit ||
           built_.minSize != resizeTextMinSize || built_.maxSize != resizeTextMaxSize;
}

void Text::SaveContent() {
    built_.text = text;
    built_.font = font ? font.get() : Font::Default().get();
    built_.fontSize = fontSize;
    built_.lineSpacing = lineSpacing;
    built_.alignment = alignment;
    built_.h = horizontalOverflow;
    built_.v = verticalOverflow;
    built_.bestFit = resizeTextForBestFit;
    built_.minSize = resizeTextMinSize;
    built_.maxSize = resizeTextMaxSize;
    // built_.generation was taken when the glyphs were placed.
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    std::shared_ptr<Font> f = usedFont();
    const uint32_t before = f->atlasGeneration();
    // Holds the generation from before the layout. If Generate raises it from 4 to 5, the stored 4
    // no longer matches and ContentChanged reports true.
    built_.generation = before;
    lines_ = 0;
    sizeUsed_ = fontSize;
    const std::vector<uint32_t> cps = textlayout::DecodeUtf8(text);
    // Comes after the resets above, so an empty text reports 0 lines and its plain fontSize, and
    // adds no geometry.
    if (cps.empty() || fontSize <= 0) return;
    const Rect r = currentRect();

    textlayout::Settings s;
    s.font = f.get();
    s.fontSize = float(fontSize);
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.color = Color32(color);
    if (resizeTextForBestFit) {
        sizeUsed_ = textlayout::BestFitSize(cps, s, r, resizeTextMinSize, resizeTextMaxSize);
        s.fontSize = float(sizeUsed_);
    }
    // Computed after best fit so that it follows the final size: 14 at a pixel scale of 1.5 gives
    // 21. The minimum of 1 covers tiny scales that round to 0.
    s.pixelSize = int(std::lround(s.fontSize * pixelScale()));
    if (s.pixelSize < 1) s.pixelSize = 1;
    lines_ = textlayout::Generate(cps, s, r, &vh);
    // The atlas grew under this text: its first glyphs point at the old layout; build again.
    if (f->atlasGeneration() != before) UISystem::NoteAtlasChanged();
}
