// Tests of image meshes (simple, sliced, filled bars and radial sweeps), rebuilds only on change,
// mesh effects recolouring vertices, shadows, and gradients.
#include "UITestSupport.h"

#include "engine/data/SceneFiles.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace uitest;

namespace {

// The game's vertex gradient: recolours each vertex by its place along x, multiplied in.
class UIImageGradientEffect : public BaseMeshEffect {
    HARROW_CLASS(UIImageGradientEffect, BaseMeshEffect)
public:
    // Both alpha keys are 1, so multiplying by the gradient changes red, green and blue and leaves
    // a vertex's own alpha as it was.
    Gradient gradient; // black to white
    // Goes up before the early return in ModifyMesh, so it tells how often mesh building reached
    // the effect, not how often colours were changed.
    int calls = 0;
    UIImageGradientEffect() {
        gradient.SetKeys({GradientColorKey(Color::black(), 0), GradientColorKey(Color::white(), 1)},
                         {GradientAlphaKey(1, 0), GradientAlphaKey(1, 1)});
    }
    // Works in two passes, because a vertex's place along the gradient depends on the leftmost and
    // rightmost x of the whole mesh. For a mesh 200 wide and centred, lo is -100 and hi is 100, so
    // x = -100 reads the gradient at 0 and x = 100 at 1.
    void ModifyMesh(VertexHelper& vh) override {
        ++calls;
        // An empty mesh has to leave here: lo and hi would otherwise keep their infinite starting
        // values.
        if (!IsActive() || vh.currentVertCount() == 0) return;
        float lo = INFINITY, hi = -INFINITY;
        UIVertex v;
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            vh.PopulateUIVertex(v, i);
            lo = std::min(lo, v.position.x);
            hi = std::max(hi, v.position.x);
        }
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            vh.PopulateUIVertex(v, i);
            const Color g = gradient.Evaluate((v.position.x - lo) / (hi - lo));
            // The product is taken in floating-point colours and then packed back to bytes. A
            // white key gives back the vertex's own colour, a black one gives black.
            v.color = Color32(g * Color(v.color));
            vh.SetUIVertex(v, i);
        }
    }
};

// Adds up the triangle areas, each half the absolute cross product of two edges in x and y. The
// absolute value makes winding irrelevant, and overlapping triangles count twice, so a total that
// matches the expected area also speaks against doubled geometry. A full 100 x 100 quad gives 5000
// + 5000.
float Area(const VertexHelper& vh) {
    float a = 0;
    const auto& v = vh.vertices();
    const auto& idx = vh.indices();
    // Written as i + 2 < size rather than i < size - 2, since the unsigned subtraction would wrap
    // round on an empty index list.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 p = v[idx[i]].position, q = v[idx[i + 1]].position, r = v[idx[i + 2]].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
}

// The smallest rect around all vertices, used or not by a triangle. An empty mesh leaves the
// limits infinite and inside out, so callers check for vertices first.
Rect Bounds(const VertexHelper& vh) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const UIVertex& v : vh.vertices()) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The rect and border are in texture pixels; the border defaults to none. The pivot is the centre,
// at 100 pixels per unit. The texture's pixels are never written, because these tests look at
// geometry and UVs.
std::shared_ptr<Sprite> MakeSprite(int w, int h, Rect rect, Vector4 border = Vector4()) {
    auto tex = std::make_shared<Texture2D>(w, h);
    return Sprite::Create(tex, rect, Vector2(0.5f, 0.5f), 100, border);
}

class UIImage : public UITest {
protected:
    Image* image = nullptr;
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        // The default size matters: it puts the rect at -50..50 both ways, which kAll, the table
        // of fills and several expected edges below rely on. Tests that need another size set it
        // themselves.
        image = Element("Image", canvas)->gameObject()->AddComponent<Image>(); // 100 x 100, centred
    }
};

struct FillCase {
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method: 0 is left for Horizontal and bottom for Vertical, 1 is
    // right or top. In the Radial360 cases 0 starts at the bottom and 2 at the top.
    int origin;
    bool clockwise;
    float fill;
    // Exact, so it also pins how the shape is cut up. Radial sweeps count as a fan: the full
    // Radial360 has the centre, the start point, four corners and the end point, which makes 7.
    // Zero means nothing is drawn, and then the bounds aren't compared.
    int vertices;
    float area;  // share of the whole rect
    Rect bounds; // in the element's space (the rect is -50..50 both ways)
};

class UIImageFill : public UIImage, public ::testing::WithParamInterface<FillCase> {};

// No sprite is set, so this covers the fill of a plain coloured image. GetMesh is asked straight
// after the fields are assigned, without running a frame.
TEST_P(UIImageFill, FilledGeometryCoversTheFilledShare) {
    const FillCase& k = GetParam();
    image->type = Image::Type::Filled;
    image->fillMethod = k.method;
    image->fillOrigin = k.origin;
    image->fillClockwise = k.clockwise;
    image->fillAmount = k.fill;
    const VertexHelper& mesh = image->GetMesh();
    EXPECT_EQ(mesh.currentVertCount(), k.vertices) << k.name;
    // 10000 is the area of the whole 100 x 100 rect, which turns the measured area into a share.
    EXPECT_NEAR(Area(mesh) / 10000.0f, k.area, 1e-4f) << k.name;
    if (k.vertices > 0) {
        const Rect b = Bounds(mesh);
        EXPECT_NEAR(b.xMin(), k.bounds.xMin(), 1e-3f) << k.name;
        EXPECT_NEAR(b.xMax(), k.bounds.xMax(), 1e-3f) << k.name;
        EXPECT_NEAR(b.yMin(), k.bounds.yMin(), 1e-3f) << k.name;
        EXPECT_NEAR(b.yMax(), k.bounds.yMax(), 1e-3f) << k.name;
    }
}

using FM = Image::FillMethod;
const Rect kAll = Rect::MinMaxRect(-50, -50, 50, 50);

// Radial fills share out the angle, not the area. A quarter of Radial90 sweeps 22.5 degrees from
// the left edge and meets the top edge 100 * tan(22.5°) = 41.4 to the right of the corner. That
// triangle covers about 0.207 of the rect, not 0.25. At one half the cut is the diagonal, so three
// vertices cover half the area while their bounds are still the whole rect.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIImageFill,
    ::testing::Values(
        FillCase{"HorizontalEmpty", FM::Horizontal, 0, true, 0, 0, 0, {}},
        FillCase{"HorizontalHalfFromLeft", FM::Horizontal, 0, true, 0.5f, 4, 0.5f, Rect::MinMaxRect(-50, -50, 0, 50)},
        FillCase{"HorizontalHalfFromRight", FM::Horizontal, 1, true, 0.5f, 4, 0.5f, Rect::MinMaxRect(0, -50, 50, 50)},
        FillCase{"HorizontalFull", FM::Horizontal, 0, true, 1, 4, 1, kAll},
        FillCase{"VerticalEmpty", FM::Vertical, 0, true, 0, 0, 0, {}},
        FillCase{"VerticalHalfFromBottom", FM::Vertical, 0, true, 0.5f, 4, 0.5f, Rect::MinMaxRect(-50, -50, 50, 0)},
        FillCase{"VerticalHalfFromTop", FM::Vertical, 1, true, 0.5f, 4, 0.5f, Rect::MinMaxRect(-50, 0, 50, 50)},
        FillCase{"VerticalFull", FM::Vertical, 0, true, 1, 4, 1, kAll},
        FillCase{"Radial90Empty", FM::Radial90, 0, true, 0, 0, 0, {}},
        FillCase{"Radial90HalfFromBottomLeft", FM::Radial90, 0, true, 0.5f, 3, 0.5f, kAll},
        FillCase{"Radial90QuarterFromBottomLeft", FM::Radial90, 0, true, 0.5f * 0.5f, 3,
                 0.5f * std::tan(22.5f * 3.14159265f / 180.0f),
                 Rect::MinMaxRect(-50, -50, -50 + 100 * std::tan(22.5f * 3.14159265f / 180.0f), 50)},
        FillCase{"Radial90Full", FM::Radial90, 0, true, 1, 4, 1, kAll},
        FillCase{"Radial180Empty", FM::Radial180, 0, true, 0, 0, 0, {}},
        FillCase{"Radial180HalfFromBottomClockwise", FM::Radial180, 0, true, 0.5f, 4, 0.5f,
                 Rect::MinMaxRect(-50, -50, 0, 50)},
        FillCase{"Radial180HalfFromBottomAnticlockwise", FM::Radial180, 0, false, 0.5f, 4, 0.5f,
                 Rect::MinMaxRect(0, -50, 50, 50)},
        FillCase{"Radial180Full", FM::Radial180, 0, true, 1, 5, 1, kAll},
        FillCase{"Radial360Empty", FM::Radial360, 0, true, 0, 0, 0, {}},
        FillCase{"Radial360QuarterFromBottom", FM::Radial360, 0, true, 0.25f, 4, 0.25f,
                 Rect::MinMaxRect(-50, -50, 0, 0)},
        FillCase{"Radial360HalfFromBottomClockwise", FM::Radial360, 0, true, 0.5f, 5, 0.5f,
                 Rect::MinMaxRect(-50, -50, 0, 50)},
        FillCase{"Radial360HalfFromBottomAnticlockwise", FM::Radial360, 0, false, 0.5f, 5, 0.5f,
                 Rect::MinMaxRect(0, -50, 50, 50)},
        FillCase{"Radial360HalfFromTop", FM::Radial360, 2, true, 0.5f, 5, 0.5f, Rect::MinMaxRect(0, -50, 50, 50)},
        FillCase{"Radial360Full", FM::Radial360, 0, true, 1, 7, 1, kAll}),
    [](const ::testing::TestParamInfo<FillCase>& info) { return std::string(info.param.name); });

TEST_F(UIImage, SimpleImageIsOneQuadOverItsRectWithTheSpritesUvs) {
    // The sprite is a part of its texture, so the UVs must be too: u runs from 64/256 = 0.25 to
    // 192/256 = 0.75, and v from 0 to 128/256 = 0.5.
    image->sprite = MakeSprite(256, 256, Rect(64, 0, 128, 128));
    image->color = Color(1, 0, 0, 1);
    const VertexHelper& mesh = image->GetMesh();
    ASSERT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.currentIndexCount(), 6);
    const Rect b = Bounds(mesh);
    EXPECT_EQ(b, kAll);
    // The limits start crossed over, at the far ends of the 0..1 range of UVs, so the vertices
    // replace them.
    float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
    for (const UIVertex& v : mesh.vertices()) {
        u0 = std::min(u0, v.uv0.x);
        u1 = std::max(u1, v.uv0.x);
        v0 = std::min(v0, v.uv0.y);
        v1 = std::max(v1, v.uv0.y);
        EXPECT_EQ(v.color, Color32(255, 0, 0, 255));
    }
    EXPECT_FLOAT_EQ(u0, 0.25f);
    EXPECT_FLOAT_EQ(u1, 0.75f);
    EXPECT_FLOAT_EQ(v0, 0);
    EXPECT_FLOAT_EQ(v1, 0.5f);
}

TEST_F(UIImage, FilledBarUvsFollowTheFill) {
    image->sprite = MakeSprite(256, 256, Rect(64, 0, 128, 128));
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    // The sprite spans u 0.25 to 0.75, and half of that width is 0.25, so the filled edge reads
    // 0.25 + 0.25 = 0.5. Were the whole sprite squeezed into the bar, it would read 0.75.
    image->fillAmount = 0.5f;
    float u1 = 0;
    for (const UIVertex& v : image->GetMesh().vertices()) u1 = std::max(u1, v.uv0.x);
    EXPECT_FLOAT_EQ(u1, 0.5f); // halfway across the sprite's part of the texture
}

TEST_F(UIImage, FillAmountIsClampedOnAssignment) {
    image->fillAmount = 1.5f;
    // fillAmount isn't a bare float: assigning to it clamps to 0..1. The cast reads back the
    // stored number for the comparison.
    EXPECT_EQ(float(image->fillAmount), 1.0f);
    image->fillAmount = -2.0f;
    EXPECT_EQ(float(image->fillAmount), 0.0f);
    // Comes to about 0.6666668, inside the range, so clamping must leave it alone. The product
    // below also shows that the field can be used directly in arithmetic.
    image->fillAmount = 4 * 0.1666667f;
    EXPECT_NEAR(image->fillAmount * 100, 66.66668f, 1e-3f);
}

// The image is cut into a 3 x 3 grid of quads that share no vertices, hence 9 * 4. The rect's left
// edge is at -50 and the border is 8 wide, so the inner edge stands at -42 and must read u = 8/32
// = 0.25.
TEST_F(UIImage, SlicedImageKeepsItsBordersAndStretchesTheMiddle) {
    image->sprite = MakeSprite(32, 32, Rect(0, 0, 32, 32), Vector4(8, 8, 8, 8));
    image->type = Image::Type::Sliced;
    image->GetComponent<RectTransform>()->SetSizeDelta(Vector2(100, 60));
    const VertexHelper& mesh = image->GetMesh();
    EXPECT_EQ(mesh.currentVertCount(), 9 * 4);
    EXPECT_NEAR(Area(mesh), 6000, 1e-2f);
    // Records that a vertex was found on the inner edge; without it the UV check could pass by
    // never running.
    bool innerEdge = false;
    for (const UIVertex& v : mesh.vertices())
        if (std::fabs(v.position.x - (-42)) < 1e-4f) {
            innerEdge = true;
            EXPECT_FLOAT_EQ(v.uv0.x, 0.25f);
        }
    EXPECT_TRUE(innerEdge);

    // Leaves out the middle quad alone. It measures 100 - 16 = 84 by 60 - 16 = 44, which is the
    // area taken off below.
    image->fillCenter = false;
    EXPECT_EQ(image->GetMesh().currentVertCount(), 8 * 4);
    EXPECT_NEAR(Area(image->GetMesh()), 6000 - 84 * 44, 1e-2f);
}

TEST_F(UIImage, SlicedBordersShrinkTogetherInARectSmallerThanThem) {
    image->sprite = MakeSprite(32, 32, Rect(0, 0, 32, 32), Vector4(8, 8, 8, 8));
    image->type = Image::Type::Sliced;
    // Two borders of 8 need 16 but there are 10, so each shrinks to 5. What remains is four 5 x 5
    // corners, together still covering the full 100.
    image->GetComponent<RectTransform>()->SetSizeDelta(Vector2(10, 10));
    const VertexHelper& mesh = image->GetMesh();
    EXPECT_EQ(mesh.currentVertCount(), 4 * 4); // the middle row and column have no room
    EXPECT_NEAR(Area(mesh), 100, 1e-3f);
}

TEST_F(UIImage, PreserveAspectFitsTheSpriteInsideTheRect) {
    // A shape of 2:1 in a square 100 x 100 rect takes the full width and half the height, centred,
    // so y runs from -25 to 25.
    image->sprite = MakeSprite(256, 256, Rect(0, 0, 200, 100));
    image->preserveAspect = true;
    const Rect b = Bounds(image->GetMesh());
    EXPECT_EQ(b, Rect::MinMaxRect(-50, -25, 50, 25));
}

TEST_F(UIImage, NativeSizeIsTheSpritesPixelSize) {
    // The sprite's rect differs from its texture's size, so a size taken from the texture would
    // show up as 128 x 128.
    image->sprite = MakeSprite(128, 128, Rect(0, 0, 64, 32));
    image->SetNativeSize();
    EXPECT_TRUE(Near2(image->GetComponent<RectTransform>()->rect().size(), Vector2(64, 32)));
}

TEST_F(UIImage, MeshIsRebuiltOnlyWhenSomethingItDependsOnChanged) {
    // Lets the first builds settle. Later checks compare with this count, so the test doesn't
    // depend on how many builds the start takes.
    Frames(3);
    const int built = image->meshBuildCount();
    EXPECT_GE(built, 1);
    Frames(5);
    EXPECT_EQ(image->meshBuildCount(), built);
    // Moving the element moves the drawn vertices, not the mesh.
    image->GetComponent<RectTransform>()->SetAnchoredPosition(Vector2(30, 0));
    Frames(2);
    EXPECT_EQ(image->meshBuildCount(), built);
    // The colour is stored in the vertices, so unlike a move it does need a new mesh.
    image->color = Color(0, 1, 0, 1);
    Frames(2);
    EXPECT_EQ(image->meshBuildCount(), built + 1);
    image->type = Image::Type::Filled;
    // Two fields change before the next frame, yet the count goes up by one: changes are gathered
    // into a single rebuild.
    image->fillAmount = 0.3f;
    Frames(1);
    EXPECT_EQ(image->meshBuildCount(), built + 2);
    image->GetComponent<RectTransform>()->SetSizeDelta(Vector2(40, 40));
    Frames(1);
    EXPECT_EQ(image->meshBuildCount(), built + 3);
}

TEST_F(UIImage, MeshEffectRecoloursTheVerticesWhenTheMeshIsRebuilt) {
    // Centred, so the corners lie at x = -100 and 100, and the sign of x tells the black edge from
    // the white one.
    image->GetComponent<RectTransform>()->SetSizeDelta(Vector2(200, 100));
    image->color = Color(1, 0.5f, 0, 1);
    auto* effect = image->gameObject()->AddComponent<UIImageGradientEffect>();
    Frames(1);
    EXPECT_GE(effect->calls, 1);
    // Multiplied by black to white along x: the left edge goes black, the right keeps the colour.
    for (const UIVertex& v : image->GetMesh().vertices()) {
        if (v.position.x < 0) {
            EXPECT_EQ(v.color, Color32(0, 0, 0, 255));
        }
        if (v.position.x > 0) {
            // Green of 0.5 is 127.5 in bytes and rounds up to 128.
            EXPECT_EQ(v.color, Color32(255, 128, 0, 255));
        }
    }
    // What is drawn carries the recoloured vertices.
    ASSERT_EQ(DrawLists().size(), 1u);
    const CanvasDrawList& list = DrawLists()[0];
    ASSERT_EQ(list.vertices.size(), 4u);
    for (const CanvasVertex& v : list.vertices) {
        // Drawn vertices are in screen coordinates. The element is centred on a screen 1280 wide,
        // so 640 parts left from right here, as 0 does in the mesh.
        if (v.position.x < 640) {
            EXPECT_EQ(v.color, Color32(0, 0, 0, 255));
        }
        if (v.position.x > 640) {
            EXPECT_EQ(v.color, Color32(255, 128, 0, 255));
        }
    }

    // A change to the effect's own settings shows at the next rebuild only.
    const int calls = effect->calls;
    // An empty list of alpha keys reads as fully opaque, which is why the expected alpha below
    // stays at 255.
    effect->gradient.SetKeys({GradientColorKey(Color::white(), 0), GradientColorKey(Color::white(), 1)}, {});
    Frames(2);
    EXPECT_EQ(effect->calls, calls);
    // The effect's gradient doesn't mark the image as changed, so the rebuild has to be asked for.
    image->SetVerticesDirty();
    Frames(1);
    EXPECT_EQ(effect->calls, calls + 1);
    for (const UIVertex& v : image->GetMesh().vertices()) EXPECT_EQ(v.color, Color32(255, 128, 0, 255));

    // Switching the effect off rebuilds without it doing anything.
    effect->gradient.SetKeys({GradientColorKey(Color::black(), 0), GradientColorKey(Color::black(), 1)}, {});
    effect->enabled = false;
    Frames(1);
    for (const UIVertex& v : image->GetMesh().vertices()) EXPECT_EQ(v.color, Color32(255, 128, 0, 255));
}

TEST_F(UIImage, ShadowDrawsAnOffsetTintedCopyUnderneath) {
    image->color = Color(1, 1, 1, 0.5f);
    auto* shadow = image->gameObject()->AddComponent<Shadow>();
    shadow->effectColor = Color(0, 0, 0, 1);
    shadow->effectDistance = Vector2(3, -4);
    // Marks the mesh as out of date after the shadow's fields are set, so the GetMesh below is
    // built with them.
    image->SetVerticesDirty();
    const VertexHelper& mesh = image->GetMesh();
    ASSERT_EQ(mesh.currentVertCount(), 8);
    ASSERT_EQ(mesh.currentIndexCount(), 12);
    // Vertices 0 to 3 are the shadow copy and 4 to 7 the graphic itself, so matching corners are
    // four apart and differ by effectDistance.
    EXPECT_EQ(mesh.vertices()[0].position, mesh.vertices()[4].position + Vector3(3, -4, 0));
    EXPECT_EQ(mesh.vertices()[0].color, Color32(0, 0, 0, 128)); // the graphic's alpha carries over
    EXPECT_EQ(mesh.vertices()[4].color, Color32(255, 255, 255, 128));
    // The copy's triangles come first, so the graphic is drawn over it.
    EXPECT_LT(mesh.indices()[0], 4u);
    EXPECT_GE(mesh.indices()[6], 4u);

    // Effects stack. The outline takes the 8 vertices the shadow left and adds four copies to
    // them, giving 8 * 5 = 40.
    image->gameObject()->AddComponent<Outline>();
    image->SetVerticesDirty();
    EXPECT_EQ(image->GetMesh().currentVertCount(), 8 * 5);
}

TEST_F(UIImage, RawImageDrawsItsTextureWithTheUvRect) {
    RawImage* raw = Element("Raw", image->canvas())->gameObject()->AddComponent<RawImage>();
    raw->texture = std::make_shared<Texture2D>(64, 32);
    // Position and size, not two corners: u runs from 0.5 to 0.5 + 0.5 = 1 and v from 0 to 1.
    // Vertex 0 is the bottom left corner and vertex 2 the top right.
    raw->uvRect = Rect(0.5f, 0, 0.5f, 1);
    const VertexHelper& mesh = raw->GetMesh();
    ASSERT_EQ(mesh.currentVertCount(), 4);
    EXPECT_EQ(mesh.vertices()[0].uv0, Vector2(0.5f, 0));
    EXPECT_EQ(mesh.vertices()[2].uv0, Vector2(1, 1));
    raw->SetNativeSize();
    // The native size counts the shown part of the texture: 64 * 0.5 = 32 wide and 32 * 1 = 32
    // high.
    EXPECT_TRUE(Near2(raw->GetComponent<RectTransform>()->rect().size(), Vector2(32, 32)));
    EXPECT_EQ(raw->mainTexture(), raw->texture);
}

TEST_F(UIImage, SpritesRefuseRectsOutsideTheirTexture) {
    auto tex = std::make_shared<Texture2D>(16, 16);
    // The rect starts inside but ends at 8 + 16 = 24, past the 16 pixels there are. Refusal is a
    // null sprite plus a logged error, not an exception.
    EXPECT_EQ(Sprite::Create(tex, Rect(8, 8, 16, 16)), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not inside the texture"));
    auto s = Sprite::Create(tex, Rect(0, 0, 16, 8), Vector2(0, 1), 50, Vector4(1, 2, 3, 4));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pivot(), Vector2(0, 1));
    EXPECT_EQ(s->pixelsPerUnit(), 50);
    // UVs are fractions of the texture: 16/16 = 1 across and 8/16 = 0.5 up.
    EXPECT_EQ(s->uvRect(), Rect(0, 0, 1, 0.5f));
}

// ---------------------------------------------------------------- gradients

struct GradientCase {
    const char* name;
    float t;
    Color expected;
};

class UIGradient : public ::testing::TestWithParam<GradientCase> {};

// Colour and alpha have separate key lists and blend independently. At 0.25 the colour is halfway
// from red at 0 to green at 0.5, while alpha is a quarter of the way from 1 to 0, so 0.75.
TEST_P(UIGradient, BlendsBetweenNeighbouringKeys) {
    Gradient g;
    // Keys given out of order on purpose.
    g.SetKeys({GradientColorKey(Color(0, 0, 1), 1), GradientColorKey(Color(1, 0, 0), 0),
               GradientColorKey(Color(0, 1, 0), 0.5f)},
              {GradientAlphaKey(1, 0), GradientAlphaKey(0, 1)});
    const GradientCase& k = GetParam();
    EXPECT_EQ(g.Evaluate(k.t), k.expected) << k.name << ": " << g.Evaluate(k.t);
}

// Times outside 0..1 read the nearest end, and NaN reads the start.
INSTANTIATE_TEST_SUITE_P(Cases, UIGradient,
                         ::testing::Values(GradientCase{"start", 0, Color(1, 0, 0, 1)},
                                           GradientCase{"quarter", 0.25f, Color(0.5f, 0.5f, 0, 0.75f)},
                                           GradientCase{"middle", 0.5f, Color(0, 1, 0, 0.5f)},
                                           GradientCase{"three quarters", 0.75f, Color(0, 0.5f, 0.5f, 0.25f)},
                                           GradientCase{"end", 1, Color(0, 0, 1, 0)},
                                           GradientCase{"below clamps", -3, Color(1, 0, 0, 1)},
                                           GradientCase{"above clamps", 7, Color(0, 0, 1, 0)},
                                           GradientCase{"not a number", NAN, Color(1, 0, 0, 1)}),
                         [](const ::testing::TestParamInfo<GradientCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "three quarters" becomes "three_quarters".
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// Fixed mode doesn't blend: a time takes the colour of the first key at or after it. So 0.1 reads
// the key at 0.3, 0.5 reads the one at 0.7, and 0.9, past them all, keeps the last. Without alpha
// keys the alpha is 1.
TEST(UIGradientModes, FixedModeHoldsTheNextKeysColourAndEmptyKeysReadWhite) {
    Gradient g;
    g.mode = GradientMode::Fixed;
    g.SetKeys({GradientColorKey(Color(1, 0, 0), 0.3f), GradientColorKey(Color(0, 1, 0), 0.7f)}, {});
    EXPECT_EQ(g.Evaluate(0.1f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(0.5f), Color(0, 1, 0, 1));
    EXPECT_EQ(g.Evaluate(0.9f), Color(0, 1, 0, 1));
    Gradient empty;
    empty.SetKeys({}, {});
    EXPECT_EQ(empty.Evaluate(0.4f), Color::white());
    // Never given keys at all, unlike the one above, which was given empty lists. Both must read
    // white.
    Gradient plain;
    EXPECT_EQ(plain.Evaluate(0.4f), Color::white());
}

} // namespace

// ---------------------------------------------------------------- asset files

namespace {

namespace fs = std::filesystem;

// A 2 x 2 24-bit BMP: red, green on top; blue, white below.
std::string TinyBmp() {
    std::string b;
    // BMP numbers are little-endian, so the low byte goes first, whatever the byte order of the
    // machine running the test.
    auto u16 = [&b](int v) {
        b.push_back(char(v & 255));
        b.push_back(char((v >> 8) & 255));
    };
    auto u32 = [&](int v) {
        u16(v & 0xFFFF);
        u16((v >> 16) & 0xFFFF);
    };
    // Each row holds 6 bytes of colour and is padded to a multiple of 4, so 8.
    const int rowBytes = 8; // 2 pixels * 3 bytes, padded to 4
    b += "BM";
    // The whole file: 14 bytes of file header and 40 of picture header make 54, plus two rows of
    // 8, so 70. The fields must be appended in exactly this order, since readers find them by
    // position.
    u32(54 + rowBytes * 2);
    u32(0);
    u32(54);
    u32(40);
    u32(2);
    u32(2); // positive height: rows from the bottom
    u16(1);
    u16(24);
    u32(0);
    u32(rowBytes * 2);
    u32(2835);
    u32(2835);
    u32(0);
    u32(0);
    const unsigned char bottom[8] = {255, 0, 0, 255, 255, 255, 0, 0}; // blue, white (BGR)
    const unsigned char top[8] = {0, 0, 255, 0, 255, 0, 0, 0};        // red, green
    // The length is given because the rows contain zero bytes, at which a plain C string would
    // end. The bottom row goes first to agree with the positive height.
    b.append(reinterpret_cast<const char*>(bottom), 8);
    b.append(reinterpret_cast<const char*>(top), 8);
    return b;
}

// Gives each test its own asset folder on disk, holding a good picture, a font and a broken
// picture, and points SceneFiles at it.
class UIAssets : public UITest {
protected:
    fs::path dir;
    void SetUp() override {
        UITest::SetUp();
        // The process id keeps test programs running side by side out of each other's folder. The
        // folder is wiped first in case an earlier run with the same id left files, since
        // copy_file fails if its target exists.
        dir = fs::temp_directory_path() / ("ui-assets-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "ui");
        fs::create_directories(dir / "fonts");
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a scene reads it.
        std::ofstream(dir / "ui/corner.bmp", std::ios::binary) << TinyBmp();
        fs::copy_file(Font::DefaultFile(), dir / "fonts/face.ttf");
        std::ofstream(dir / "ui/broken.png") << "not a picture";
        SceneFiles::Install(dir.string());
    }
    void TearDown() override {
        UITest::TearDown();
        // The installed folder outlives the test, so the usual one is put back for the tests that
        // follow, before the temporary one is deleted.
        SceneFiles::Install(HARROW_ASSET_DIR);
        fs::remove_all(dir);
    }
};

TEST_F(UIAssets, ScenesLoadSpritesAndFontsFromFiles) {
    LoadReport report;
    ASSERT_TRUE(SceneFiles::BuildSceneFromText(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Icon", "components": [{"type": "Image", "sprite": "ui/corner.bmp"}]},
        {"name": "Label", "components": [{"type": "Text", "font": {"asset": "fonts/face.ttf"}, "text": "ok"}]}]}
    ]})",
                                               "assets.json", report));
    // Prints the first problem on failure, after checking there is one to print.
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems[0].what);
    auto* img = GameObject::Find("Canvas/Icon")->GetComponent<Image>();
    ASSERT_TRUE(img->sprite);
    // The sprite is named after its file, without folder or extension, and covers the whole
    // picture.
    EXPECT_EQ(img->sprite->name, "corner");
    EXPECT_EQ(img->sprite->rect(), Rect(0, 0, 2, 2));
    const Texture2D& tex = *img->sprite->texture();
    // Rows from the bottom up, as textures keep them.
    EXPECT_EQ(tex.GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(tex.GetPixel(1, 0), Color(1, 1, 1, 1));
    EXPECT_EQ(tex.GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(tex.GetPixel(1, 1), Color(0, 1, 0, 1));
    auto* text = GameObject::Find("Canvas/Label")->GetComponent<Text>();
    ASSERT_TRUE(text->font);
    // The file is a copy of the default font, so its glyphs can't tell the two apart. Comparing
    // the pointers shows that the scene's font was loaded and not replaced by the default.
    EXPECT_NE(text->font, Font::Default());
    EXPECT_TRUE(text->font->HasCharacter('k'));
    img->SetNativeSize();
    EXPECT_TRUE(Near2(img->GetComponent<RectTransform>()->rect().size(), {2, 2}));
}

TEST_F(UIAssets, AnUnreadablePictureIsAProblemOfTheSceneAndTheImageStaysPlain) {
    LoadReport report;
    SceneFiles::BuildSceneFromText(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Icon", "components": [{"type": "Image", "sprite": "ui/broken.png"}]}]}
    ]})",
                                   "broken.json", report);
    // Stops the test here if the count is wrong, since the next line reads the first entry.
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_NE(report.problems[0].what.find("ui/broken.png"), std::string::npos);
    // The object and its Image component are still built; just the sprite is left null.
    EXPECT_EQ(GameObject::Find("Canvas/Icon")->GetComponent<Image>()->sprite, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "can't read the picture"));
}

} // namespace
