// Image (a sprite drawn whole, nine-sliced or partly filled) and RawImage (any texture with a uv rect).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UIProperty.h"

class Sprite;

class Image : public Graphic {
    HARROW_CLASS(Image, Graphic)

public:
    // Tiled draws like Simple.
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() : fillAmount(this) {}

    std::shared_ptr<Sprite> sprite; // none: a plain quad in the colour
    Type type = Type::Simple;
    bool preserveAspect = false; // Simple and Filled: the sprite keeps its proportions inside the rect
    bool fillCenter = true;      // Sliced: draw the middle cell
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float GetFillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);
    // Filled: how much is drawn, clamped to 0..1 on assignment.
    UIProperty<Image, float, &Image::GetFillAmount, &Image::SetFillAmount> fillAmount;

    // Sizes the element to the sprite's pixel size (anchors drawn together at their minimum).
    void SetNativeSize();

    std::shared_ptr<Texture2D> mainTexture() const override;
    static void Reflect(ClassBuilder<Image>& c);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool ContentChanged() const override;
    void SaveContent() override;

private:
    float fillAmount_ = 1;

    struct Built {
        const Sprite* sprite = nullptr;
        Type type = Type::Simple;
        bool preserveAspect = false, fillCenter = true, fillClockwise = true;
        FillMethod fillMethod = FillMethod::Radial360;
        int fillOrigin = 0;
        float fillAmount = 1;
    } built_;
};

class RawImage : public Graphic {
    HARROW_CLASS(RawImage, Graphic)

public:
    std::shared_ptr<Texture2D> texture;
    Rect uvRect{0, 0, 1, 1};

    void SetNativeSize();
    std::shared_ptr<Texture2D> mainTexture() const override { return texture; }
    static void Reflect(ClassBuilder<RawImage>& c);

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool ContentChanged() const override;
    void SaveContent() override;

private:
    const Texture2D* builtTexture_ = nullptr;
    Rect builtUv_;
};
