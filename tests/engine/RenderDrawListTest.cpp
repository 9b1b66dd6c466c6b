// Culling decisions (culling mask, per-layer distance, frustum) and the sorted draw list, headless.
#include "CoreTestSupport.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

using coretest::CoreTest;
using coretest::Near;

namespace {

// Follows renderers from the scene into a sorted draw list. The fixture makes one camera with a
// far plane of 200 and two shared meshes, and tests add props in front of it or behind. A view
// taken from the camera feeds the mask, distance and frustum checks, and building a list runs them
// over the enabled renderers and counts the outcome. Later tests check the sort order, the
// materials and mesh each item uses, and how renderers enter and leave the enabled list.
class RenderDrawListTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Screen::SetSize(1280, 720);
        box = Mesh::Box();
        sphere = Mesh::Sphere();
        GameObject* go = GameObject::Create("Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        camera->farClipPlane = 200;
    }

    // A null material leaves the renderer with none set, which is how tests reach the default
    // material. The new object holds the renderer, so callers keep a plain pointer.
    MeshRenderer* Prop(const Vector3& pos, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& m,
                       int layer = 0) {
        GameObject* go = GameObject::Create("Prop");
        go->layer = layer;
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        if (m) r->SetSharedMaterial(m);
        return r;
    }

    // Reads the camera and the enabled renderers at the moment of the call, so props, masks and
    // distances must be in place before it.
    DrawList Build() {
        DrawList list;
        list.Build(CameraView::From(*camera), Renderer::Enabled());
        return list;
    }

    std::shared_ptr<Mesh> box, sphere;
    Camera* camera = nullptr;
};

} // namespace

TEST_F(RenderDrawListTest, CullingMaskKeepsOnlyTheLayersItNames) {
    struct Case {
        int mask, layer;
        bool visible;
    };
    // Bit n of the mask stands for layer n, and -1 has all 32 bits set. Layers 32 and -1 have no
    // bit and must be turned down before shifting, since a shift by such an amount is undefined.
    // Bit 31 is built from an unsigned 1 to stay clear of signed overflow.
    const Case cases[] = {
        {-1, 0, true},      {-1, 31, true},        {0, 0, false},        {1 << 8, 8, true},
        {1 << 8, 9, false}, {~(1 << 2), 2, false}, {~(1 << 2), 3, true}, {int(1u << 31), 31, true},
        {-1, 32, false},    {-1, -1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderCulling::LayerVisible(c.mask, c.layer), c.visible) << c.mask << " layer " << c.layer;
}

TEST_F(RenderDrawListTest, LayerCullDistanceCullsWhatLiesWhollyBeyondIt) {
    camera->layerCullDistances[8] = 30;
    // Taken after the layer distance is set, so that the view carries it.
    CameraView view = CameraView::From(*camera);
    struct Case {
        float z;
        int layer;
        bool visible;
    };
    const Case cases[] = {
        {20, 8, true},                     // inside the layer's distance
        {30.4f, 8, true},                  // its near face is still inside
        {31, 8, false},                    // wholly beyond it
        {150, 0, true},                    // layer 0 keeps the far plane
        {199, 0, true},   {201, 0, false}, // and the far plane culls
    };
    for (const Case& c : cases) {
        // The box is 1 unit wide, so it reaches 0.5 either way. At z 30.4 its near face is at
        // 29.9, inside 30; at 31 it is at 30.5, outside. The far plane works alike: 201 puts the
        // near face at 200.5, past 200.
        Bounds b(Vector3(0, 0, c.z), Vector3(1, 1, 1));
        EXPECT_EQ(RenderCulling::IsVisible(view, b, c.layer), c.visible) << "z " << c.z << " layer " << c.layer;
    }
    // Negative and zero distances mean the far plane, as for every layer not set.
    EXPECT_FLOAT_EQ(RenderCulling::LayerFarDistance({0, -20, 50}, 200, 1), 200);
    // The list is indexed by layer: layer 1 holds -20 and gets the far plane, layer 2 holds 50 and
    // keeps it, and layer 20 lies past the end of the list and gets the far plane too.
    EXPECT_FLOAT_EQ(RenderCulling::LayerFarDistance({0, -20, 50}, 200, 2), 50);
    EXPECT_FLOAT_EQ(RenderCulling::LayerFarDistance({0, -20, 50}, 200, 20), 200);
}

TEST_F(RenderDrawListTest, FrustumKeepsWhatTheCameraCanSee) {
    CameraView view = CameraView::From(*camera);
    struct Case {
        Vector3 centre;
        bool visible;
        const char* what;
    };
    // The boxes are 2 units wide and reach 1 from their centre. One centred at z -0.5 spans -1.5
    // to 0.5 and pokes through the near plane; one at -1.5 ends at -0.5 and stays wholly behind.
    const Case cases[] = {
        {{0, 0, 10}, true, "ahead"},
        {{0, 0, -10}, false, "behind"},
        {{40, 0, 10}, false, "far to the right"},
        {{0, 30, 10}, false, "far above"},
        {{9, 0, 10}, true, "at the right edge"},
        {{0, 0, 0.1f}, true, "around the camera"},
        {{0, 0, -0.5f}, true, "reaching past the near plane"},
        {{0, 0, -1.5f}, false, "just behind the near plane"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RenderCulling::InFrustum(view.frustum, Bounds(c.centre, Vector3(2, 2, 2))), c.visible) << c.what;
    // The camera turned round sees what was behind it.
    camera->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    // The view has to be taken again for the turned camera to count. The two boxes then swap
    // results.
    view = CameraView::From(*camera);
    EXPECT_TRUE(RenderCulling::InFrustum(view.frustum, Bounds(Vector3(0, 0, -10), Vector3(1, 1, 1))));
    EXPECT_FALSE(RenderCulling::InFrustum(view.frustum, Bounds(Vector3(0, 0, 10), Vector3(1, 1, 1))));
}

TEST_F(RenderDrawListTest, BuildCullsAndCountsWhy) {
    auto m = std::make_shared<Material>("Standard");
    // All bits but the fifth, so layer 5 alone is hidden.
    camera->cullingMask = ~(1 << 5);
    camera->layerCullDistances[9] = 15;
    // Each culled prop fails a single check: the masked one is in front, and the one at z 40 is
    // inside the frustum and the far plane. The counts therefore don't depend on the order of the
    // checks.
    Prop({0, 0, 10}, box, m);
    Prop({0, 0, -10}, box, m);   // behind
    Prop({0, 0, 10}, box, m, 5); // masked out
    Prop({0, 0, 40}, box, m, 9); // beyond its layer's distance
    Prop({0, 0, 12}, box, m, 9); // within it
    MeshRenderer* off = Prop({0, 0, 8}, box, m);
    off->enabled = false; // disabled renderers never reach the list
    DrawList list = Build();
    // Six props less the disabled one. The parts add up to the whole, 1 + 1 + 1 culled and 2
    // drawn, so a prop is counted under one reason.
    EXPECT_EQ(list.stats.considered, 5);
    EXPECT_EQ(list.stats.culledByFrustum, 1);
    EXPECT_EQ(list.stats.culledByMask, 1);
    EXPECT_EQ(list.stats.culledByDistance, 1);
    EXPECT_EQ(list.stats.drawn, 2);
    EXPECT_EQ(list.items.size(), 2u);
}

TEST_F(RenderDrawListTest, OpaqueSortsByStateThenFrontToBackAndTransparentBackToFront) {
    auto a = std::make_shared<Material>("Standard");
    auto b = std::make_shared<Material>("Unlit");
    auto glass = std::make_shared<Material>("Transparent");
    // Added out of depth order, so a list left in scene order would fail.
    Prop({0, 0, 30}, box, a);
    Prop({1, 0, 10}, box, a);
    Prop({-1, 0, 20}, box, a);
    Prop({0, 1, 15}, box, b);
    Prop({0, 0, 5}, box, glass);
    Prop({0, 0, 25}, box, glass);
    Prop({0, 0, 12}, box, glass);
    DrawList list = Build();
    ASSERT_EQ(list.items.size(), 7u);
    // Index of the first see-through item, and so also the number of opaque ones. Near-to-far
    // opaque drawing lets the depth test skip hidden pixels; blending needs the far surfaces drawn
    // first.
    ASSERT_EQ(list.firstTransparent, 4u);
    // Opaque: Standard's three by distance, then the Unlit one.
    EXPECT_EQ(list.items[0].material, a.get());
    // Depth is measured along the camera's forward to the centre of the box. The prop at (1, 0,
    // 10) gives exactly 10, where a straight-line distance would give about 10.05.
    EXPECT_FLOAT_EQ(list.items[0].depth, 10);
    EXPECT_FLOAT_EQ(list.items[1].depth, 20);
    EXPECT_FLOAT_EQ(list.items[2].depth, 30);
    EXPECT_EQ(list.items[3].material, b.get());
    // Transparent: far to near.
    EXPECT_FLOAT_EQ(list.items[4].depth, 25);
    EXPECT_FLOAT_EQ(list.items[5].depth, 12);
    EXPECT_FLOAT_EQ(list.items[6].depth, 5);
}

TEST_F(RenderDrawListTest, SortingMakesFewerStateChangesThanSceneOrder) {
    std::vector<std::shared_ptr<Material>> mats;
    // Even indices get Unlit and odd ones Standard: six materials over two shaders.
    for (int i = 0; i < 6; ++i) mats.push_back(std::make_shared<Material>(i % 2 ? "Standard" : "Unlit"));
    // Scene order interleaves materials and meshes, as a level's props would.
    for (int i = 0; i < 120; ++i)
        Prop({float(i % 10) - 5, float(i / 10) * 0.5f - 2, 10 + float(i % 7)}, i % 3 ? box : sphere,
             mats[size_t(i % 6)]);
    DrawList list = Build();
    // The props are spread over x -5 to 4, y -2 to 3.5 and z 10 to 16. All must pass culling, or
    // the comparison would run on fewer items.
    ASSERT_EQ(list.items.size(), 120u);
    std::vector<DrawItem> sceneOrder = list.items;
    // Puts a copy of the items back in creation order, which relies on instance IDs running in the
    // order the renderers were made.
    std::sort(sceneOrder.begin(), sceneOrder.end(), [](const DrawItem& x, const DrawItem& y) {
        return x.renderer->GetInstanceID() < y.renderer->GetInstanceID();
    });
    int sorted = DrawList::CountStateChanges(list.items);
    int unsorted = DrawList::CountStateChanges(sceneOrder);
    // Neighbours in scene order always differ in material, which makes 119 material switches at
    // least. The bound below is 20 for the sorted list, and four times that is 80, so the margin
    // is wide.
    EXPECT_LT(sorted * 4, unsorted) << sorted << " vs " << unsorted;
    // At most: one program switch per shader, one per material, and a mesh switch per run of a mesh in a material.
    EXPECT_LE(sorted, 2 + 6 + 12);
}

TEST_F(RenderDrawListTest, ExtraMaterialsDrawTheMeshAgainAndNoMaterialDrawsTheDefault) {
    auto a = std::make_shared<Material>("Standard");
    auto b = std::make_shared<Material>("Unlit");
    MeshRenderer* two = Prop({0, 0, 10}, box, nullptr);
    // Two materials on one box give two items for the same renderer, one per material.
    two->SetSharedMaterials({a, b});
    Prop({0, 0, 11}, box, nullptr);
    DrawList list = Build();
    ASSERT_EQ(list.items.size(), 3u);
    int forTwo = int(
        std::count_if(list.items.begin(), list.items.end(), [&](const DrawItem& d) { return d.renderer == two; }));
    EXPECT_EQ(forTwo, 2);
    // Sorting decides where the items end up, so they are found by renderer and not by index.
    auto plain = std::find_if(list.items.begin(), list.items.end(),
                              [&](const DrawItem& d) { return d.renderer != two; });
    // Must stop the test here, as the next line would otherwise dereference the end iterator.
    ASSERT_NE(plain, list.items.end());
    EXPECT_EQ(plain->material->shader(), ShaderKind::Standard);
}

TEST_F(RenderDrawListTest, MeshComesFromTheFilterWhenThereIsOne) {
    GameObject* go = GameObject::Create("Filtered");
    go->transform()->SetPosition(Vector3(0, 0, 10));
    auto* r = go->AddComponent<MeshRenderer>();
    auto* f = go->AddComponent<MeshFilter>(); // added after the renderer: still picked up
    r->mesh = box;
    f->mesh = Mesh::Box(Vector3(4, 4, 4));
    ASSERT_NE(r->drawnMesh(), nullptr);
    // Both components hold a mesh at this point and the filter's wins. The bounds have to agree
    // with it: 4 units, not the 1 of the plain box.
    EXPECT_EQ(r->drawnMesh()->get(), f->mesh.get());
    EXPECT_TRUE(Near(r->bounds().size(), Vector3(4, 4, 4)));
    f->mesh.reset();
    // With the filter emptied, the renderer's own mesh is used again, with no call needed to
    // refresh it.
    EXPECT_EQ(r->drawnMesh()->get(), box.get());
}

TEST_F(RenderDrawListTest, BoundsFollowTheTransform) {
    MeshRenderer* r = Prop({3, 1, 2}, box, nullptr);
    r->transform()->SetLocalScale(Vector3(2, 1, 1));
    r->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Bounds b = r->bounds();
    EXPECT_TRUE(Near(b.center, Vector3(3, 1, 2)));
    // Scale acts on the object's own axes before rotation. The length of 2 along local x is turned
    // onto world z, so (2, 1, 1) becomes (1, 1, 2).
    EXPECT_TRUE(Near(b.size(), Vector3(1, 1, 2)));
}

TEST_F(RenderDrawListTest, RenderersLeaveTheListWhenDisabledOrDestroyed) {
    // Counting from the present size keeps the test independent of renderers that may already
    // exist.
    size_t before = Renderer::Enabled().size();
    MeshRenderer* r = Prop({0, 0, 10}, box, nullptr);
    EXPECT_EQ(Renderer::Enabled().size(), before + 1);
    r->gameObject()->SetActive(false);
    EXPECT_EQ(Renderer::Enabled().size(), before);
    r->gameObject()->SetActive(true);
    EXPECT_EQ(Renderer::Enabled().size(), before + 1);
    Object::Destroy(r->gameObject());
    Frames(1);
    EXPECT_EQ(Renderer::Enabled().size(), before);
    // After the frame the renderer is gone, so the old pointer is compared but not dereferenced.
    // Taking begin and end from separate calls works as long as Enabled hands out the same
    // container.
    EXPECT_TRUE(std::find(Renderer::Enabled().begin(), Renderer::Enabled().end(), r) == Renderer::Enabled().end());
}

TEST_F(RenderDrawListTest, IsVisibleAsksTheEnabledCameras) {
    MeshRenderer* ahead = Prop({0, 0, 10}, box, nullptr);
    MeshRenderer* behind = Prop({0, 0, -10}, box, nullptr);
    // Asked directly, with no draw list built beforehand.
    EXPECT_TRUE(ahead->isVisible());
    EXPECT_FALSE(behind->isVisible());
    camera->enabled = false;
    // The prop has not moved; with no enabled camera left to see it, the answer turns false.
    EXPECT_FALSE(ahead->isVisible());
}
