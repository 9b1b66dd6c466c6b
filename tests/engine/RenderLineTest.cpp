// Lines and trails headless: their ribbons face the camera, trails lay and drop points in game time.
#include "CoreTestSupport.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"

using coretest::CoreTest;
using coretest::Near;

namespace {
// Checks the ribbon meshes that lines and trails build, and the points a trail keeps over time.
// The fixture supplies a camera at the origin looking along +z, whose view tells the renderers
// where the eye is. Lines get their points by hand, while trails pick them up from the object's
// movement as frames run. Tests move an object, advance frames, then read point counts or the mesh
// returned for drawing.
class RenderLineTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Screen::SetSize(1280, 720);
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
    }
    Camera* camera = nullptr;
};
} // namespace

TEST_F(RenderLineTest, ARibbonFacesTheViewerWithItsWidthsAndColours) {
    Mesh m;
    // The second argument is the eye. Each point becomes a pair of vertices, 0 and 1 at the start
    // and 2 and 3 at the end, and the quad between them takes two triangles, hence 6 indices.
    BuildRibbon({Vector3(0, 0, 5), Vector3(4, 0, 5)}, Vector3::zero(), 0.2f, 0.6f, Color::red(), Color::blue(), m);
    ASSERT_EQ(m.vertices.size(), 4u);
    ASSERT_EQ(m.triangles.size(), 6u);
    // Widths across the line, at right angles to both the line and the way to the eye.
    EXPECT_NEAR(Vector3::Distance(m.vertices[0], m.vertices[1]), 0.2f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(m.vertices[2], m.vertices[3]), 0.6f, 1e-4f);
    // The line runs along x and the eye looks along z, so the width must lie along y. Which side
    // comes first is left open by the absolute value.
    EXPECT_NEAR(std::fabs((m.vertices[1] - m.vertices[0]).normalized().y), 1.0f, 1e-3f);
    EXPECT_EQ(m.colors[0], Color::red());
    EXPECT_EQ(m.colors[3], Color::blue());
    // Fewer than two points make nothing.
    BuildRibbon({Vector3(0, 0, 5)}, Vector3::zero(), 1, 1, Color::red(), Color::red(), m);
    // The mesh still held the earlier ribbon, so this also shows that old triangles are cleared.
    EXPECT_TRUE(m.triangles.empty());
}

TEST_F(RenderLineTest, ALineInLocalSpaceFollowsItsObject) {
    GameObject* go = GameObject::Create("Laser");
    go->transform()->SetPosition(Vector3(10, 0, 0));
    auto* line = go->AddComponent<LineRenderer>();
    // The default material is there from the start, drawn or not.
    ASSERT_EQ(line->sharedMaterials().size(), 1u);
    EXPECT_EQ(line->sharedMaterial()->shader(), ShaderKind::UnlitTransparent);
    // The count comes first, because positions are accepted only at indices below it.
    line->SetPositionCount(2);
    line->SetPosition(0, Vector3(0, 0, 0));
    line->SetPosition(1, Vector3(0, 0, 3));
    line->SetPosition(7, Vector3(9, 9, 9)); // out of range: ignored
    EXPECT_EQ(line->positionCount(), 2);
    // World space is the default, so the object's own place at x 10 has no effect yet.
    EXPECT_TRUE(Near(line->bounds().center, Vector3(0, 0, 1.5f)));
    line->useWorldSpace = false;
    EXPECT_TRUE(Near(line->bounds().center, Vector3(10, 0, 1.5f)));
    const Matrix4x4* placement = nullptr;
    const std::shared_ptr<Mesh>* mesh = line->DrawMesh(CameraView::From(*camera), placement);
    ASSERT_NE(mesh, nullptr);
    // The vertices are already in world space, hence the identity. Applying the object's transform
    // as well would shift the line twice, to x 20.
    EXPECT_EQ(*placement, Matrix4x4::identity());
    EXPECT_NEAR((*mesh)->bounds().center.x, 10, 1e-4f);
}

TEST_F(RenderLineTest, ATrailLaysPointsAsItMovesAndDropsThemAfterItsTime) {
    GameObject* go = GameObject::Create("Rocket");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    Frames(1);
    EXPECT_EQ(trail->positionCount(), 1);
    go->transform()->SetPosition(Vector3(0, 0, 0.2f)); // closer than minVertexDistance: no new point
    Frames(1);
    EXPECT_EQ(trail->positionCount(), 1);
    // Steps of about 1 unit exceed the minimum of 0.5, so each frame adds a point: 10 plus the
    // first makes 11. At 60 frames a second this takes well under the half second, so none has
    // expired.
    for (int i = 1; i <= 10; ++i) {
        go->transform()->SetPosition(Vector3(0, 0, float(i)));
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 11);
    // Standing still, the points age out: half a second is 30 frames.
    Frames(40);
    // While it is emitting, the trail may still hold a point at the object, so one is allowed.
    EXPECT_LE(trail->positionCount(), 1);
    trail->emitting = false;
    // A jump of 10 units would add a point if the trail were emitting. With emitting off the last
    // one just ages out.
    go->transform()->SetPosition(Vector3(0, 0, 20));
    Frames(40);
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(RenderLineTest, ATrailRibbonStartsAtTheObject) {
    GameObject* go = GameObject::Create("Rocket");
    go->transform()->SetPosition(Vector3(0, 0, 5));
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->startWidth = 0.4f;
    trail->endWidth = 0;
    // This frame lays the first point at the old place; without it there would be no second point
    // to draw a ribbon to.
    Frames(1);
    go->transform()->SetPosition(Vector3(2, 0, 5));
    Frames(1);
    const Matrix4x4* placement = nullptr;
    const std::shared_ptr<Mesh>* mesh = trail->DrawMesh(CameraView::From(*camera), placement);
    ASSERT_NE(mesh, nullptr);
    const Mesh& m = **mesh;
    ASSERT_GE(m.vertices.size(), 4u);
    // The ribbon begins at the newest end: the middle of its first vertex pair is where the object
    // is now, and the start width applies there.
    EXPECT_TRUE(Near((m.vertices[0] + m.vertices[1]) * 0.5f, Vector3(2, 0, 5)));
    EXPECT_NEAR(Vector3::Distance(m.vertices[0], m.vertices[1]), 0.4f, 1e-4f);
    // Drops the points at once, with no frame in between. The mesh reference above is read before
    // this call.
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}
