// Text: a UTF-8 string laid out in the element's rect with a font (wrapping, alignment, overflow).
// Right-to-left strings arrive shaped and in display order; glyphs are laid left to right as stored.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
    HARROW_CLASS(Text, Graphic)

public:
    std::string text;
    std::shared_ptr<Font> font; // none: the default face
    int fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Picks the largest size in min..max at which the text fits the rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The face in use (the default one when none is set).
    std::shared_ptr<Font> usedFont() const;
    // Width of the longest line unwrapped; height of the lines wrapped at the rect's width.
    float preferredWidth() const;
    float preferredHeight() const;
    // Of the last build: lines drawn and the size used (after best fit).
    int lineCount() const { return lines_; }
    int fontSizeUsedForBestFit() const { return sizeUsed_; }

    std::shared_ptr<Texture2D> mainTexture() const override;
    bool alphaTexture() const override { return true; }
    static void Reflect(ClassBuilder<Text>& c);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool ContentChanged() const override;
    void SaveContent() override;

private:
    struct Built {
        std::string text;
        const Font* font = nullptr;
        uint32_t generation = 0;
        int fontSize = 0, minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode h = HorizontalWrapMode::Wrap;
        VerticalWrapMode v = VerticalWrapMode::Truncate;
        bool bestFit = false;
    } built_;
    int lines_ = 0;
    int sizeUsed_ = 0;
};
