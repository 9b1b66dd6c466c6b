// Textures: generated art, texture descriptions, image files read and written the right way up.
#include "CoreTestSupport.h"
#include "TempAssetFolder.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureIO.h"

#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using coretest::CoreTest;

namespace {

class RenderTextureTest : public AssetFolderTest {
protected:
    RenderTextureTest() : AssetFolderTest("harrow-texture", {"textures"}) {}
};

// Mean absolute difference of two pixel columns (or rows), 0..1.
float EdgeDifference(const Texture2D& t, bool columns) {
    float sum = 0;
    // Columns are as long as the texture is high, rows as long as it is wide.
    const int n = columns ? t.height() : t.width();
    for (int i = 0; i < n; ++i) {
        Color a = columns ? t.GetPixel(0, i) : t.GetPixel(i, 0);
        Color b = columns ? t.GetPixel(t.width() - 1, i) : t.GetPixel(i, t.height() - 1);
        // The mean of red, green and blue; alpha is left out.
        sum += (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
    }
    return sum / float(n);
}

// Mean absolute difference of neighbouring columns inside the texture, for scale.
float InnerDifference(const Texture2D& t) {
    float sum = 0;
    int n = 0;
    // Every seventh column is enough for an average: 9 columns at a width of 64. The limit keeps
    // the right-hand neighbour inside the texture, which must be at least 2 wide or n stays 0.
    for (int x = 0; x + 1 < t.width(); x += 7)
        for (int y = 0; y < t.height(); ++y) {
            Color a = t.GetPixel(x, y), b = t.GetPixel(x + 1, y);
            sum += (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3;
            ++n;
        }
    return sum / float(n);
}

} // namespace

TEST_F(RenderTextureTest, GeneratedArtIsSeededTileableAndNotFlat) {
    for (const char* kind : {"grass", "dirt", "rock", "concrete", "metal", "camo", "wood"}) {
        auto a = ProceduralTexture::Generate(kind, 64, 7);
        auto b = ProceduralTexture::Generate(kind, 64, 7);
        // Only the seed differs from the two before.
        auto c = ProceduralTexture::Generate(kind, 64, 8);
        ASSERT_NE(a, nullptr) << kind;
        EXPECT_EQ(a->width(), 64);
        EXPECT_EQ(a->pixels(), b->pixels()) << kind;
        EXPECT_NE(a->pixels(), c->pixels()) << kind;
        // Opposite edges continue into each other about as smoothly as neighbouring columns do.
        float inner = InnerDifference(*a);
        // Zero would mean a texture without any change from column to column, and it would also
        // make the limits below meaningless.
        EXPECT_GT(inner, 0.0f) << kind;
        // The limit grows with the texture's own roughness: an inner difference of 0.05 allows
        // 0.17 at the seam. The added 0.02 keeps very smooth textures from failing on tiny steps.
        EXPECT_LT(EdgeDifference(*a, true), inner * 3 + 0.02f) << kind;
        EXPECT_LT(EdgeDifference(*a, false), inner * 3 + 0.02f) << kind;
    }
    EXPECT_EQ(ProceduralTexture::Generate("plaid", 64, 1), nullptr);
    // The dot is tested apart because it is a shape in its alpha, opaque in the middle and clear
    // at the corners, not a surface that fills the tile.
    auto dot = ProceduralTexture::Generate("dot", 32, 1);
    EXPECT_GT(dot->GetPixel(16, 16).a, 0.9f);
    EXPECT_LT(dot->GetPixel(0, 0).a, 0.01f);
}

TEST_F(RenderTextureTest, ADescriptionFileGivesTheTextureAndItsSampling) {
    Write("textures/grass.json",
          R"({"procedural": "grass", "size": 32, "seed": 3, "filter": "point", "wrap": "clamp", "mipmaps": false})");
    auto t = AssetDatabase::Load<Texture2D>("textures/grass.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 32);
    EXPECT_EQ(t->filterMode, FilterMode::Point);
    EXPECT_EQ(t->wrapMode, TextureWrapMode::Clamp);
    EXPECT_FALSE(t->mipmaps);
    // The file's size and seed have to reach the generator unchanged: calling it directly with the
    // same values gives the same pixels.
    EXPECT_EQ(t->pixels(), ProceduralTexture::Generate("grass", 32, 3)->pixels());
    EXPECT_GT(t->GetPixel(5, 5).g, t->GetPixel(5, 5).b); // green, as grass goes
}

TEST_F(RenderTextureTest, BadDescriptionsAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"size": 32})", "needs \"procedural\""},
        {R"({"procedural": "plaid"})", "unknown procedural texture 'plaid'"},
        {R"({"procedural": "wood", "filter": "fuzzy"})", "unknown filter 'fuzzy'"},
        {R"({"procedural": "wood", "wrap": "mirror"})", "unknown wrap 'mirror'"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // A path for each case, so that no load can be answered from an earlier one.
        std::string rel = "textures/bad" + std::to_string(i++) + ".json";
        Write(rel, c.text);
        // Cleared each time, so the message found below must come from this case.
        log.Clear();
        EXPECT_EQ(AssetDatabase::Load<Texture2D>(rel), nullptr) << c.text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.text;
    }
}

TEST_F(RenderTextureTest, PngsRoundTripTheRightWayUp) {
    // Unequal sides and different colours in opposite corners make a flip, a mirrored row or
    // swapped dimensions show up in the comparison.
    Texture2D img(3, 2);
    img.SetPixel(0, 0, Color(1, 0, 0, 1));    // bottom-left red
    img.SetPixel(2, 1, Color(0, 0, 1, 0.5f)); // top-right half-transparent blue
    std::string error;
    ASSERT_TRUE(TextureIO::WritePNG((dir / "textures" / "img.png").string(), img, error)) << error;
    auto back = AssetDatabase::Load<Texture2D>("textures/img.png");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), img.pixels());
    // Missing folders are not created: the writer returns false and puts the reason in error.
    EXPECT_FALSE(TextureIO::WritePNG((dir / "no" / "such" / "dir.png").string(), img, error));
    EXPECT_FALSE(error.empty());
    // The name promises an image but the content is plain text, so the failure comes from
    // decoding. The log has to name the file.
    Write("textures/junk.png", "not an image");
    EXPECT_EQ(AssetDatabase::Load<Texture2D>("textures/junk.png"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "textures/junk.png"));
}
