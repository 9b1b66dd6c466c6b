// The GL backend, drawn offscreen and read back: clears and camera order, culling, canvases,
// billboards, the sky, lighting and GPU copies of destroyed assets.
#include "CoreTestSupport.h"
#include "OffscreenWindowSupport.h"

#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/BillboardQueue.h"
#include "engine/render/Camera.h"
#include "engine/render/CanvasDrawList.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLBackend.h"

#include <cstdlib>

using coretest::CoreTest;

namespace {

// Renders small scenes into an offscreen window and checks single pixels and the frame's counters.
// A test builds cameras, boxes and lights through the fixture's helpers, fills its canvas and
// billboard lists, and calls Draw, which steps the engine by one frame and reads the picture back.
// During that step a late render hook copies the test's lists into the global queues. Pixels count
// from the bottom left, as WorldToScreenPoint does, so a projected world point can be used
// directly as the place to sample. RenderStats::last() describes the latest Draw, so it has to be
// read before the next one.
constexpr int kW = 320, kH = 180;

class RenderBackendTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        std::string error;
        if (!gltest::OpenOffscreenWindow(kW, kH, error)) HARROW_NO_GL(error);
        // Queues are filled after every other render-phase producer, as the UI and particles do.
        queueHook = EngineHooks::Add(
            EnginePhase::Render,
            [this] {
                // Copies are queued and the fixture's own lists stay as they are, so a test can
                // change one field and draw again.
                for (auto& l : canvases) CanvasDrawQueue::Lists().push_back(l);
                for (auto& b : billboards) BillboardQueue::Batches().push_back(b);
            },
            999);
    }
    // The hook's lambda captures this, so it must be removed before the fixture goes away. Opening
    // the window set the screen to 320 by 180, and the last line puts back the size that other
    // tests start from.
    void TearDown() override {
        EngineHooks::Remove(queueHook);
        CanvasDrawQueue::Clear();
        BillboardQueue::Clear();
        Window::Close();
        CoreTest::TearDown();
        Screen::SetSize(1280, 720);
    }

    // The hook appends to the queues, so they are emptied first; the frame then holds what this
    // step produces and nothing from an earlier one. The read is checked with EXPECT because a
    // GoogleTest ASSERT can't be used in a function that returns a value.
    Texture2D Draw() {
        CanvasDrawQueue::Clear();
        BillboardQueue::Clear();
        Engine::Step(coretest::kFrame);
        Texture2D frame;
        EXPECT_TRUE(FrameCapture::ReadPixels(frame));
        return frame;
    }

    // The camera stays at the origin and looks along +z, which is why the scenes place their boxes
    // at positive z.
    Camera* MakeCamera(const Color& background, float depth = 0,
                       CameraClearFlags flags = CameraClearFlags::SolidColor) {
        GameObject* go = GameObject::Create("Camera");
        auto* c = go->AddComponent<Camera>();
        c->backgroundColor = background;
        c->depth = depth;
        c->clearFlags = flags;
        return c;
    }

    static std::shared_ptr<Material> Unlit(const Color& c) {
        auto m = std::make_shared<Material>("Unlit");
        m->setColor(c);
        return m;
    }

    // Boxes made here share the fixture's one mesh, which is what allows the instancing test to
    // merge them. A test that edits or frees a mesh puts its own in afterwards.
    MeshRenderer* Box(const Vector3& pos, const Vector3& size, std::shared_ptr<Material> m, int layer = 0) {
        GameObject* go = GameObject::Create("Box");
        go->layer = layer;
        go->transform()->SetPosition(pos);
        go->transform()->SetLocalScale(size);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = box;
        r->SetSharedMaterial(std::move(m));
        return r;
    }

    static Color At(const Texture2D& t, int x, int y) { return t.GetPixel(x, y); }
    static bool Close(const Color& a, const Color& b, float tol = 0.02f) {
        return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
    }

    std::shared_ptr<Mesh> box = Mesh::Box();
    std::vector<CanvasDrawList> canvases;
    std::vector<BillboardBatch> billboards;
    EngineHooks::Id queueHook = 0;
};

::testing::AssertionResult IsColor(const Color& actual, const Color& expected, float tol = 0.02f) {
    // Alpha is left out of the comparison. The default tolerance of 0.02 is about five steps of an
    // 8-bit channel, enough for rounding such as 0.5 being stored as 128/255.
    if (std::fabs(actual.r - expected.r) <= tol && std::fabs(actual.g - expected.g) <= tol &&
        std::fabs(actual.b - expected.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected;
}

// Builds a rectangle in screen pixels with (x0, y0) as its lower left corner and the texture
// stretched once across it.
CanvasDrawList Quad(float x0, float y0, float x1, float y1, Color32 color, std::shared_ptr<Texture2D> tex = nullptr) {
    CanvasDrawList l;
    l.vertices = {{{x0, y0}, {0, 0}, color},
                  {{x1, y0}, {1, 0}, color},
                  {{x1, y1}, {1, 1}, color},
                  {{x0, y1}, {0, 1}, color}};
    // Two triangles share the diagonal from corner 0 to corner 2, which makes the six indices that
    // the single command covers.
    l.indices = {0, 1, 2, 0, 2, 3};
    CanvasDrawCommand cmd;
    cmd.texture = std::move(tex);
    cmd.indexCount = 6;
    l.commands.push_back(cmd);
    return l;
}

} // namespace

TEST_F(RenderBackendTest, TheWindowSetsTheScreenSize) {
    EXPECT_EQ(Screen::width(), kW);
    EXPECT_EQ(Screen::height(), kH);
    EXPECT_EQ(Window::width(), kW);
    EXPECT_EQ(Window::driver(), "offscreen");
}

TEST_F(RenderBackendTest, CamerasClearTheirViewportsInDepthOrder) {
    // The camera with the higher depth is created first on purpose. Drawn in order of creation,
    // the red one would come last and cover the whole frame, including the sample at x = 280.
    MakeCamera(Color(0, 0, 1), 5); // drawn last, over the right half
    Camera* right = Camera::allCameras()[0];
    // The viewport is given in fractions of the window: 0.5 of 320 starts it at x = 160, between
    // the two samples.
    right->rect = Rect(0.5f, 0, 0.5f, 1);
    MakeCamera(Color(1, 0, 0), 0);
    Texture2D f = Draw();
    EXPECT_TRUE(IsColor(At(f, 40, 90), Color(1, 0, 0)));
    EXPECT_TRUE(IsColor(At(f, 280, 90), Color(0, 0, 1)));
    EXPECT_EQ(RenderStats::last().cameras, 2);
}

TEST_F(RenderBackendTest, WithNoCameraTheFrameIsBlack) {
    Texture2D f = Draw();
    EXPECT_TRUE(IsColor(At(f, 160, 90), Color(0, 0, 0)));
}

TEST_F(RenderBackendTest, AWeaponCameraClearingDepthDrawsOverTheWorld) {
    Camera* main = MakeCamera(Color(0, 0, 0), 0);
    // Layer 10 belongs to the weapon camera alone, so the gun can't reach the picture through the
    // main camera.
    main->cullingMask = ~(1 << 10);
    // The white background is a trap: a depth-only clear must leave colour alone, so the corner
    // sample has to stay the wall's grey.
    Camera* weapon = MakeCamera(Color(1, 1, 1), 1, CameraClearFlags::Depth);
    weapon->cullingMask = 1 << 10;
    Box({0, 0, 5}, {20, 20, 1}, Unlit(Color(0.5f, 0.5f, 0.5f))); // a wall filling the view
    // The gun's front face is at z = 7.5 and the wall's at 4.5, so a depth test against the wall's
    // values would reject it.
    Box({0, 0, 8}, {1, 1, 1}, Unlit(Color(0, 1, 0)), 10);        // the gun, behind the wall
    Texture2D f = Draw();
    EXPECT_TRUE(IsColor(At(f, 160, 90), Color(0, 1, 0))); // drawn over the wall
    EXPECT_TRUE(IsColor(At(f, 20, 20), Color(0.5f, 0.5f, 0.5f)));
    // Without the depth clear the wall hides it.
    weapon->clearFlags = CameraClearFlags::Nothing;
    f = Draw();
    EXPECT_TRUE(IsColor(At(f, 160, 90), Color(0.5f, 0.5f, 0.5f)));
}

TEST_F(RenderBackendTest, CullingMaskAndLayerDistanceKeepThingsOff) {
    Camera* cam = MakeCamera(Color(0, 0, 0));
    Box({-2, 0, 10}, {1, 1, 1}, Unlit(Color(1, 0, 0)), 3);
    Box({2, 0, 20}, {1, 1, 1}, Unlit(Color(0, 1, 0)), 8);
    Texture2D f = Draw();
    // Both points are projected once and used again for the second frame, which works because the
    // camera doesn't move in between.
    Vector3 red = cam->WorldToScreenPoint(Vector3(-2, 0, 10)), green = cam->WorldToScreenPoint(Vector3(2, 0, 20));
    EXPECT_TRUE(IsColor(At(f, int(red.x), int(red.y)), Color(1, 0, 0)));
    EXPECT_TRUE(IsColor(At(f, int(green.x), int(green.y)), Color(0, 1, 0)));
    cam->cullingMask = ~(1 << 3);
    // The green box on layer 8 is 20 away, past the limit of 15, while the mask takes out the red
    // one on layer 3.
    cam->layerCullDistances[8] = 15;
    f = Draw();
    EXPECT_TRUE(IsColor(At(f, int(red.x), int(red.y)), Color(0, 0, 0)));
    EXPECT_TRUE(IsColor(At(f, int(green.x), int(green.y)), Color(0, 0, 0)));
    // Renderers dropped by mask and by distance go into the same counter.
    EXPECT_EQ(RenderStats::last().renderersCulled, 2);
    EXPECT_EQ(RenderStats::last().drawCalls, 0);
}

TEST_F(RenderBackendTest, TransparentDrawsBlendOverWhatIsBehind) {
    MakeCamera(Color(0, 0, 0));
    Box({0, 0, 10}, {20, 20, 1}, Unlit(Color(1, 0, 0)));
    auto glass = std::make_shared<Material>("Unlit/Transparent");
    glass->setColor(Color(0, 0, 1, 0.5f));
    Box({0, 0, 5}, {2, 2, 0.1f}, glass);
    Texture2D f = Draw();
    // Half of blue over red: 0.5 * (0, 0, 1) + 0.5 * (1, 0, 0) = (0.5, 0, 0.5). The pane reaches
    // one unit from the middle, so the corner sample sees plain red.
    EXPECT_TRUE(IsColor(At(f, 160, 90), Color(0.5f, 0, 0.5f), 0.03f));
    EXPECT_TRUE(IsColor(At(f, 10, 10), Color(1, 0, 0)));
}

TEST_F(RenderBackendTest, TheDirectionalLightLightsFacesTurnedToIt) {
    MakeCamera(Color(0, 0, 0));
    RenderSettings::setAmbientLight(Color(0.2f, 0.2f, 0.2f));
    auto white = std::make_shared<Material>("Standard");
    white->SetFloat("_Glossiness", 0);
    Box({0, 0, 5}, {2, 2, 2}, white);
    GameObject* sun = GameObject::Create("Sun");
    auto* light = sun->AddComponent<Light>();
    light->type = LightType::Directional;
    // A light shines along its own forward axis. The face in view has its normal along -z, so
    // light travelling along +z meets it head on.
    sun->transform()->SetRotation(Quaternion::LookRotation(Vector3::forward())); // shining onto the face we see
    Texture2D lit = Draw();
    sun->transform()->SetRotation(Quaternion::LookRotation(Vector3::back())); // from behind the box
    Texture2D dark = Draw();
    EXPECT_GT(At(lit, 160, 90).r, 0.95f);
    // Turned away from the light, the face keeps exactly the ambient 0.2 and nothing else.
    EXPECT_TRUE(IsColor(At(dark, 160, 90), Color(0.2f, 0.2f, 0.2f)));
}

TEST_F(RenderBackendTest, APointLightLightsOnlyWithinItsRange) {
    MakeCamera(Color(0, 0, 0));
    RenderSettings::setAmbientLight(Color(0, 0, 0));
    auto white = std::make_shared<Material>("Standard");
    white->SetFloat("_Glossiness", 0);
    Box({-3, 0, 8}, {2, 2, 0.2f}, white);
    Box({3, 0, 8}, {2, 2, 0.2f}, white);
    GameObject* lamp = GameObject::Create("Lamp");
    // The lamp is 1.9 in front of the left box's face. The nearest edge of the right one, at x =
    // 2, is about 5.3 away and so beyond the range of 4.
    lamp->transform()->SetPosition(Vector3(-3, 0, 6));
    auto* l = lamp->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 4;
    l->intensity = 2;
    l->color = Color(1, 0.5f, 0);
    Camera* cam = Camera::allCameras()[0];
    Texture2D f = Draw();
    Vector3 left = cam->WorldToScreenPoint(Vector3(-3, 0, 7.9f)), right = cam->WorldToScreenPoint(Vector3(3, 0, 7.9f));
    Color near = At(f, int(left.x), int(left.y)), far = At(f, int(right.x), int(right.y));
    EXPECT_GT(near.r, 0.3f);
    EXPECT_GT(near.r, near.b + 0.2f); // its orange colour
    // Ambient light is zero here, so a face out of the lamp's reach has to be fully black.
    EXPECT_TRUE(IsColor(far, Color(0, 0, 0)));
}

TEST_F(RenderBackendTest, TheSkyFillsWhatNothingCovers) {
    Camera* cam = MakeCamera(Color(1, 0, 0), 0, CameraClearFlags::Skybox);
    // A negative pitch tilts the view up, so the rows near the top of the frame look well above
    // the horizon.
    cam->transform()->SetRotation(Quaternion::Euler(-30, 0, 0)); // looking up
    Texture2D noSky = Draw();
    EXPECT_TRUE(IsColor(At(noSky, 160, 170), Color(1, 0, 0))); // no skybox: the background colour
    auto sky = std::make_shared<Material>("Skybox");
    sky->SetColor("_SkyTint", Color(0.1f, 0.3f, 0.9f));
    RenderSettings::setSkybox(sky);
    Box({0, 2, 10}, {2, 2, 2}, Unlit(Color(0, 1, 0)));
    Texture2D f = Draw();
    Color top;
    // The row is averaged over its full width because a single sample could land on a white cloud.
    for (int x = 0; x < kW; ++x) top += At(f, x, kH - 5) / float(kW);
    EXPECT_GT(top.b, top.r + 0.2f) << top; // blue, clouds and all
    // The point is the middle of the box's near face, at z = 10 - 1 = 9. Green there shows that
    // the sky stays behind the geometry.
    EXPECT_TRUE(IsColor(At(f, int(cam->WorldToScreenPoint(Vector3(0, 2, 9)).x),
                           int(cam->WorldToScreenPoint(Vector3(0, 2, 9)).y)),
                        Color(0, 1, 0)));
    // Turning the sky moves its clouds.
    sky->SetFloat("_Rotation", 90);
    Texture2D turned = Draw();
    EXPECT_NE(turned.pixels(), f.pixels());
}

TEST_F(RenderBackendTest, OverlayCanvasesDrawLastInSortOrderAndClip) {
    MakeCamera(Color(0, 0, 0));
    Box({0, 0, 5}, {20, 20, 1}, Unlit(Color(0, 0, 1)));
    CanvasDrawList back = Quad(10, 10, 110, 110, Color32(255, 0, 0, 255));
    back.sortOrder = 0;
    CanvasDrawList front = Quad(60, 60, 160, 160, Color32(0, 255, 0, 255));
    front.sortOrder = 1;
    front.commands[0].clip = true;
    // The clip rectangle is x, y, width and height, so 60 wide from 60 ends at x = 120.
    front.commands[0].clipRect = Rect(60, 60, 60, 100); // only x 60..120 of it shows
    // The lists are queued with the front one first, so the right result has to come from
    // sortOrder and not from the order of queuing.
    canvases = {front, back};
    Texture2D f = Draw();
    EXPECT_TRUE(IsColor(At(f, 30, 30), Color(1, 0, 0)));
    EXPECT_TRUE(IsColor(At(f, 90, 90), Color(0, 1, 0)));  // the higher sort order on top
    // x = 140 is inside the front quad but past its clip edge, and also past the back quad's edge
    // at 110, so neither canvas covers it.
    EXPECT_TRUE(IsColor(At(f, 140, 90), Color(0, 0, 1))); // clipped away: the world shows
    EXPECT_TRUE(IsColor(At(f, 200, 150), Color(0, 0, 1)));
    EXPECT_EQ(RenderStats::last().canvasCommands, 2);
}

TEST_F(RenderBackendTest, AlphaTextureCommandsUseTheTextureAsCoverage) {
    MakeCamera(Color(0, 0, 0));
    auto glyphs = std::make_shared<Texture2D>(2, 1);
    // Both texels are black and differ in alpha alone, which lets the test tell coverage from
    // colour.
    glyphs->SetPixel(0, 0, Color(0, 0, 0, 0));
    glyphs->SetPixel(1, 0, Color(0, 0, 0, 1));
    // Point filtering without mipmaps keeps the border between the two texels sharp. Over a quad
    // 200 wide, x = 50 and x = 150 fall in the middle of the left and right texel.
    glyphs->filterMode = FilterMode::Point;
    glyphs->mipmaps = false;
    CanvasDrawList text = Quad(0, 0, 200, 100, Color32(255, 255, 0, 255), glyphs);
    text.commands[0].alphaTexture = true;
    canvases = {text};
    Texture2D f = Draw();
    EXPECT_TRUE(IsColor(At(f, 50, 50), Color(0, 0, 0)));  // no coverage
    EXPECT_TRUE(IsColor(At(f, 150, 50), Color(1, 1, 0))); // covered, in the vertex colour
    // Used as colour, the black texel multiplies the yellow vertex colour down to black.
    canvases[0].commands[0].alphaTexture = false;         // as a plain texture it's black there
    f = Draw();
    EXPECT_TRUE(IsColor(At(f, 150, 50), Color(0, 0, 0)));
}

TEST_F(RenderBackendTest, ScreenCameraCanvasesDrawRightAfterTheirCamera) {
    Camera* main = MakeCamera(Color(0, 0, 0), 0);
    Camera* later = MakeCamera(Color(0, 0, 1), 1);
    later->rect = Rect(0.5f, 0, 0.5f, 1);
    // The quad covers the whole window. An overlay canvas would therefore turn the right half red
    // as well, so blue at x = 280 shows that this one was drawn before the later camera cleared
    // its viewport.
    CanvasDrawList hud = Quad(0, 0, 320, 180, Color32(255, 0, 0, 255));
    hud.camera = main;
    canvases = {hud};
    Texture2D f = Draw();
    EXPECT_TRUE(IsColor(At(f, 40, 90), Color(1, 0, 0)));  // over the main camera
    EXPECT_TRUE(IsColor(At(f, 280, 90), Color(0, 0, 1))); // and under the later one
}

TEST_F(RenderBackendTest, BillboardsFaceTheCameraAndAddLight) {
    Camera* cam = MakeCamera(Color(0, 0, 0));
    BillboardBatch batch;
    batch.additive = true;
    Billboard b;
    b.position = Vector3(0, 0, 5);
    b.size = 2;
    b.color = Color(1, 0, 0, 1);
    batch.items.push_back(b);
    Billboard streak = b;
    streak.position = Vector3(2, 1, 5);
    streak.size = 0.2f;
    streak.velocity = Vector3(-30, 0, 0);
    // With its head at x = 2 and moving left, the streak ends near x = 3.7. The samples at 3.2 and
    // 4.2 are on either side of that end.
    streak.stretch = 0.05f; // 0.2 + 30 * 0.05 = 1.7 long, trailing to the right of its head
    batch.items.push_back(streak);
    // A tracer flying away from the view, a little aside: its streak runs back along its path in
    // the world, not 1.7 m across the view in the direction of its small sideways drift.
    Billboard away = streak;
    away.position = Vector3(-1.5f, -1.2f, 6);
    away.velocity = Vector3(0.6f, 0, 30);
    away.color = Color(0, 1, 0, 1);
    batch.items.push_back(away);
    billboards = {batch};
    Texture2D f = Draw();
    Color centre = At(f, 160, 90);
    EXPECT_GT(centre.r, 0.9f);
    EXPECT_LT(centre.g, 0.05f);
    Vector3 tail = cam->WorldToScreenPoint(Vector3(3.2f, 1, 5));
    Vector3 beyond = cam->WorldToScreenPoint(Vector3(4.2f, 1, 5));
    EXPECT_GT(At(f, int(tail.x), int(tail.y)).r, 0.3f);
    EXPECT_LT(At(f, int(beyond.x), int(beyond.y)).r, 0.05f);
    // A point 0.8 back along the flight path lies inside the 1.7 long streak.
    const Vector3 alongPath = cam->WorldToScreenPoint(away.position - away.velocity.normalized() * 0.8f);
    // This point is 1.1 to the left at the head's own depth, where a streak laid flat across the
    // view would pass.
    const Vector3 across = cam->WorldToScreenPoint(Vector3(-2.6f, -1.2f, 6));
    EXPECT_GT(At(f, int(alongPath.x), int(alongPath.y)).g, 0.3f);
    EXPECT_LT(At(f, int(across.x), int(across.y)).g, 0.05f) << "the streak lies across the view";
    EXPECT_EQ(RenderStats::last().billboards, 3);
    // A camera that masks out the owner's layer shows none of it.
    cam->cullingMask = ~1;
    f = Draw();
    EXPECT_LT(At(f, 160, 90).r, 0.05f);
}

// The counts are compared with those taken after the first draw, so other meshes and textures the
// backend holds don't matter.
TEST_F(RenderBackendTest, DestroyedMeshesAndTexturesFreeTheirGpuCopies) {
    MakeCamera(Color(0, 0, 0));
    auto tex = std::make_shared<Texture2D>(4, 4);
    auto m = Unlit(Color(1, 1, 1));
    m->setMainTexture(tex);
    MeshRenderer* r = Box({0, 0, 5}, {1, 1, 1}, m);
    // The sphere belongs to this renderer alone. The shared box is kept alive by the fixture, so
    // its GPU copy would not be freed.
    r->mesh = Mesh::Sphere();
    Draw();
    int meshes = gl_backend::LiveMeshCount(), textures = gl_backend::LiveTextureCount();
    Object::Destroy(r->gameObject());
    // The renderer holds the mesh and material, and the material holds the texture. The pointer,
    // the material and the texture references are all dropped here, since one that remained would
    // keep its asset and its GPU copy alive.
    r = nullptr;
    m.reset();
    tex.reset();
    // Another frame lets the destruction finish, and with it the renderer's own references go,
    // before garbage is collected.
    Draw();
    gl_backend::CollectGarbage();
    EXPECT_EQ(gl_backend::LiveMeshCount(), meshes - 1);
    EXPECT_EQ(gl_backend::LiveTextureCount(), textures - 1);
}

TEST_F(RenderBackendTest, ChangedMeshesAndTexturesUploadAgain) {
    MakeCamera(Color(0, 0, 0));
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->SetPixel(0, 0, Color(1, 0, 0));
    tex->Apply();
    auto m = Unlit(Color(1, 1, 1));
    m->setMainTexture(tex);
    MeshRenderer* r = Box({0, 0, 5}, {1, 1, 1}, m);
    // The test uses its own mesh because it rewrites the vertices in place.
    auto mesh = Mesh::Box();
    r->mesh = mesh;
    Texture2D f = Draw();
    EXPECT_TRUE(IsColor(At(f, 160, 90), Color(1, 0, 0)));
    tex->SetPixel(0, 0, Color(0, 1, 0));
    tex->Apply();
    for (Vector3& v : mesh->vertices) v += Vector3(-3, 0, 0); // moved to the left
    // The vertices are a public array that is written directly, so the mesh has to be told of the
    // change for its GPU copy to be renewed. Apply does the same for the pixels.
    mesh->MarkChanged();
    f = Draw();
    EXPECT_TRUE(IsColor(At(f, 160, 90), Color(0, 0, 0)));
    Vector3 moved = Camera::allCameras()[0]->WorldToScreenPoint(Vector3(-3, 0, 5));
    // One sample checks both uploads: its place comes from the moved vertices and its green from
    // the new texel.
    EXPECT_TRUE(IsColor(At(f, int(moved.x), int(moved.y)), Color(0, 1, 0)));
}

TEST_F(RenderBackendTest, LinesDrawRibbonsBetweenTheirPoints) {
    Camera* cam = MakeCamera(Color(0, 0, 0));
    GameObject* go = GameObject::Create("Tracer");
    auto* line = go->AddComponent<LineRenderer>();
    line->positions = {Vector3(-3, 0, 6), Vector3(3, 0, 6)};
    line->SetWidth(0.3f, 0.3f);
    line->SetColors(Color(1, 1, 0, 1), Color(1, 1, 0, 1));
    Texture2D f = Draw();
    // The ribbon is 0.3 wide and so reaches 0.15 to each side of its line; a point 1 above it must
    // stay background.
    Vector3 mid = cam->WorldToScreenPoint(Vector3(1, 0, 6)), off = cam->WorldToScreenPoint(Vector3(1, 1, 6));
    EXPECT_TRUE(IsColor(At(f, int(mid.x), int(mid.y)), Color(1, 1, 0)));
    EXPECT_TRUE(IsColor(At(f, int(off.x), int(off.y)), Color(0, 0, 0)));
}

TEST_F(RenderBackendTest, RepeatedMeshesDrawInOneInstancedDrawThatLooksTheSame) {
    MakeCamera(Color(0.1f, 0.1f, 0.1f));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetRotation(Quaternion::Euler(40, -30, 0));
    sun->AddComponent<Light>()->type = LightType::Directional;
    auto crate = std::make_shared<Material>("Standard");
    crate->setColor(Color(0.7f, 0.5f, 0.3f));
    // Six crates turned and scaled their own ways; a lamp reaches the two on the left only, so
    // they draw apart from the other four.
    for (int i = 0; i < 6; ++i) {
        MeshRenderer* r = Box({-5.0f + 2.0f * float(i), 0.3f * float(i % 2), 10}, {1.2f, 0.8f + 0.2f * float(i), 1},
                              crate);
        r->transform()->SetRotation(Quaternion::Euler(15.0f * float(i), 30.0f * float(i), 5));
    }
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetPosition(Vector3(-4, 0, 8.5f));
    auto* l = lamp->AddComponent<Light>();
    l->type = LightType::Point;
    l->range = 2.5f;
    l->intensity = 2;
    l->color = Color(0.2f, 0.6f, 1);
    struct Run {
        Texture2D frame;
        int draws = 0;
    } runs[2];
    for (int k = 0; k < 2; ++k) {
        // The first pass draws with instancing and the second without. The switch is a global that
        // outlives the test.
        gl_backend::instancing = k == 0;
        runs[k].frame = Draw();
        runs[k].draws = RenderStats::last().drawCalls;
        // Triangles are counted for each instance, so both passes must report the same total
        // although their draw counts differ.
        EXPECT_EQ(RenderStats::last().triangles, 6 * int(box->triangles.size() / 3));
    }
    // Put back before the checks, because a failing ASSERT leaves the test at once and would carry
    // the setting into later ones.
    gl_backend::instancing = true;
    // One draw for the two crates the lamp reaches and one for the other four, against six when
    // each is drawn by itself.
    EXPECT_EQ(runs[0].draws, 2);
    EXPECT_EQ(runs[1].draws, 6);
    const auto& a = runs[0].frame.pixels();
    const auto& b = runs[1].frame.pixels();
    ASSERT_EQ(a.size(), b.size());
    int differing = 0, lit = 0;
    // Pixels are four bytes each, and the inner loop compares the three colour bytes and leaves
    // out alpha. A pixel counts as differing when the summed difference is over 6 of 765.
    for (size_t i = 0; i + 3 < a.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d += std::abs(int(a[i + c]) - int(b[i + c]));
        differing += d > 6;
        // The background's red is 0.1 * 255, about 26, so a value above 60 comes from a crate.
        // Without this count two empty frames would pass as equal.
        lit += a[i] > 60;
    }
    // Rounding may move an edge pixel or two; nothing more.
    EXPECT_LE(differing, 8);
    EXPECT_GT(lit, 1500) << "the crates are on screen";
}
