// Scenery merged into groups when a scene loads: fewer draws, and still exactly the props that are
// on, where they stand, with their materials.
#include "CoreTestSupport.h"

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/BodyMerging.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/StaticBatching.h"

#include <algorithm>

using coretest::CoreTest;

namespace {

class StaticBatchingTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Screen::SetSize(1280, 720);
        // Cells and groups on their own: no look is small, and no body takes the props left alone.
        StaticBatching::smallLookVertices = 0;
        BodyMerging::enabled = false;
        GameObject* go = GameObject::Create("Camera");
        go->tag = "MainCamera";
        camera = go->AddComponent<Camera>();
        camera->farClipPlane = 500;
        stone = std::make_shared<Material>(ShaderKind::Standard);
        wood = std::make_shared<Material>(ShaderKind::Standard);
        wood->SetFloat(Material::kGlossiness, 0.6f); // a look of its own, not only a colour
        glass = std::make_shared<Material>(ShaderKind::Transparent);
        scenery = GameObject::Create("Scenery");
    }

    MeshRenderer* Prop(const Vector3& pos, const std::shared_ptr<Material>& m, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("Prop");
        go->transform()->SetParent((parent ? parent : scenery)->transform(), false);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Box();
        r->SetSharedMaterial(m);
        return r;
    }

    void TearDown() override {
        StaticBatching::smallLookVertices = kSmallLook;
        BodyMerging::enabled = true;
        CoreTest::TearDown();
    }

    static constexpr int kSmallLook = 16384; // the default

    DrawList Build() {
        DrawList list;
        list.Build(CameraView::From(*camera), Renderer::Enabled());
        return list;
    }

    static int Triangles(const DrawList& list) {
        int n = 0;
        for (const DrawItem& d : list.items) n += int((*d.mesh)->triangles.size() / 3);
        return n;
    }

    static int Batched(const DrawList& list) {
        return int(std::count_if(list.items.begin(), list.items.end(), [](const DrawItem& d) { return !d.renderer; }));
    }

    Camera* camera = nullptr;
    GameObject* scenery = nullptr;
    std::shared_ptr<Material> stone, wood, glass;
};

} // namespace

TEST_F(StaticBatchingTest, PropsOfOneMaterialInOneCellDrawOnceWithTheSameTriangles) {
    for (int i = 0; i < 6; ++i) Prop(Vector3(float(i) + 2, 0, 10), i < 4 ? stone : wood);
    Prop(Vector3(3, 2, 10), glass);                                 // transparent: sorted alone
    Prop(Vector3(3, 0, 10 + StaticBatching::kCellSize * 2), stone); // another cell, alone there
    const DrawList before = Build();
    StaticBatching::AddScene({scenery});
    const DrawList after = Build();
    EXPECT_EQ(before.items.size(), 8u);
    // Stone and wood merge; the glass and the lone stone in the far cell draw as before.
    EXPECT_EQ(after.items.size(), 4u);
    EXPECT_EQ(Batched(after), 2);
    EXPECT_EQ(Triangles(after), Triangles(before));
    // Merged vertices sit where the props stand.
    const DrawItem* group = nullptr;
    for (const DrawItem& d : after.items)
        if (!d.renderer && d.material->GetFloat(Material::kGlossiness) == 0.6f) group = &d;
    ASSERT_NE(group, nullptr);
    EXPECT_NEAR((*group->mesh)->bounds().center.x, 6.5f, 1e-4f);
    EXPECT_NEAR(group->bounds.center.z, 10, 1e-4f);
}

TEST_F(StaticBatchingTest, SwitchedOffPropsLeaveTheirGroupUntilSwitchedOnAgain) {
    MeshRenderer* a = Prop(Vector3(3, 0, 10), stone);
    MeshRenderer* b = Prop(Vector3(5, 0, 10), stone);
    GameObject* later = GameObject::Create("Later");
    later->SetActive(false); // an environment switched on after the load
    Prop(Vector3(4, 0, 12), stone, later);
    StaticBatching::AddScene({scenery, later});
    EXPECT_EQ(Triangles(Build()), 24);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Triangles(Build()), 12);
    later->SetActive(true);
    b->enabled = false;
    EXPECT_EQ(Triangles(Build()), 12);
    a->gameObject()->SetActive(true);
    b->enabled = true;
    const DrawList all = Build();
    EXPECT_EQ(Triangles(all), 36);
    EXPECT_EQ(all.items.size(), 1u);
}

TEST_F(StaticBatchingTest, MovedReMaterialledOrDestroyedPropsDrawAloneAgain) {
    MeshRenderer* moved = Prop(Vector3(2, 0, 10), stone);
    MeshRenderer* tinted = Prop(Vector3(4, 0, 10), stone);
    MeshRenderer* broken = Prop(Vector3(6, 0, 10), stone);
    MeshRenderer* still = Prop(Vector3(8, 0, 10), stone);
    Prop(Vector3(10, 0, 10), stone);
    StaticBatching::AddScene({scenery});
    ASSERT_EQ(Build().items.size(), 1u);
    // Marked as moved without moving: it stays.
    scenery->transform()->SetPosition(Vector3::zero());
    EXPECT_EQ(Build().items.size(), 1u);
    moved->transform()->SetPosition(Vector3(2, 1, 10));
    tinted->material()->setColor(Color(1, 0, 0, 1));
    Object::DestroyImmediate(broken->gameObject());
    const DrawList list = Build();
    EXPECT_FALSE(moved->inStaticBatch());
    EXPECT_FALSE(tinted->inStaticBatch());
    EXPECT_TRUE(still->inStaticBatch());
    EXPECT_EQ(list.items.size(), 3u); // the two alone, and the group of the two left
    EXPECT_EQ(Triangles(list), 48);
    auto placed = std::find_if(list.items.begin(), list.items.end(),
                               [&](const DrawItem& d) { return d.renderer == moved; });
    ASSERT_NE(placed, list.items.end());
    EXPECT_FLOAT_EQ(placed->localToWorld->GetPosition().y, 1);
}

TEST_F(StaticBatchingTest, ThingsThatMoveAreNeverMerged) {
    GameObject* body = GameObject::Create("Crate");
    body->transform()->SetParent(scenery->transform(), false);
    body->AddComponent<Rigidbody>();
    MeshRenderer* onBody = Prop(Vector3(2, 0, 10), stone, body);
    MeshRenderer* plain = Prop(Vector3(3, 0, 10), stone);
    Prop(Vector3(4, 0, 10), stone);
    GameObject* skinned = GameObject::Create("Body");
    skinned->transform()->SetParent(scenery->transform(), false);
    auto* s = skinned->AddComponent<SkinnedMeshRenderer>();
    s->mesh = Mesh::Box();
    s->SetSharedMaterial(stone);
    StaticBatching::AddScene({scenery});
    EXPECT_FALSE(onBody->inStaticBatch());
    EXPECT_FALSE(s->inStaticBatch());
    EXPECT_TRUE(plain->inStaticBatch());
    EXPECT_EQ(Build().items.size(), 3u);
}

TEST_F(StaticBatchingTest, GroupsAreCulledByTheirCellAndTheLayerDistance) {
    for (int i = 0; i < 3; ++i) Prop(Vector3(float(i) + 2, 0, -20), stone); // behind the camera
    for (int i = 0; i < 3; ++i) Prop(Vector3(float(i) + 2, 0, 70), wood);   // ahead, 70 m out
    StaticBatching::AddScene({scenery});
    DrawList list = Build();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].material->GetFloat(Material::kGlossiness), 0.6f);
    camera->layerCullDistances.assign(32, 0);
    camera->layerCullDistances[0] = 40;
    EXPECT_TRUE(Build().items.empty());
}

TEST_F(StaticBatchingTest, PropsThatDifferOnlyInColourShareAGroupWithTheirColoursInTheVertices) {
    auto red = std::make_shared<Material>(*stone);
    red->setColor(Color(1, 0, 0, 1));
    auto blue = std::make_shared<Material>(*stone);
    blue->setColor(Color(0, 0, 1, 1));
    MeshRenderer* a = Prop(Vector3(2, 0, 10), red);
    MeshRenderer* b = Prop(Vector3(4, 0, 10), blue);
    MeshRenderer* c = Prop(Vector3(6, 0, 10), blue);
    StaticBatching::AddScene({scenery});
    DrawList list = Build();
    ASSERT_EQ(list.items.size(), 1u);
    EXPECT_EQ(list.items[0].material->color(), Color(1, 1, 1, 1));
    auto colourAt = [&](const MeshRenderer* r) {
        for (const auto& batch : StaticBatching::Batches())
            for (const auto& m : batch->members)
                if (m.renderer.get() == r) return batch->mesh->colors[size_t(m.firstVertex)];
        return Color(0, 0, 0, 0);
    };
    EXPECT_EQ(colourAt(a), Color(1, 0, 0, 1));
    EXPECT_EQ(colourAt(b), Color(0, 0, 1, 1));
    // A new colour is baked in; a new texture tiling is a different look, so those draw alone.
    const uint64_t version = StaticBatching::Batches()[0]->mesh->version();
    red->setColor(Color(0, 1, 0, 1));
    list = Build();
    EXPECT_EQ(list.items.size(), 1u);
    EXPECT_EQ(colourAt(a), Color(0, 1, 0, 1));
    EXPECT_NE(StaticBatching::Batches()[0]->mesh->version(), version);
    blue->setMainTextureScale(Vector2(2, 2));
    list = Build();
    EXPECT_TRUE(a->inStaticBatch());
    EXPECT_FALSE(b->inStaticBatch());
    EXPECT_FALSE(c->inStaticBatch());
    EXPECT_EQ(list.items.size(), 3u); // b and c alone, and the group with a
}

TEST_F(StaticBatchingTest, ALookWithLittleGeometryIsOneGroupForTheWholeScene) {
    StaticBatching::smallLookVertices = 3 * int(Mesh::Box()->vertices.size());
    for (int i = 0; i < 3; ++i) Prop(Vector3(2, 0, 10 + StaticBatching::kCellSize * float(i)), stone); // three cells
    for (int i = 0; i < 4; ++i)
        Prop(Vector3(2, 0, 10 + StaticBatching::kCellSize * float(i)), wood); // one box too many
    StaticBatching::AddScene({scenery});
    const DrawList list = Build();
    EXPECT_EQ(std::count_if(list.items.begin(), list.items.end(),
                            [&](const DrawItem& d) { return d.material->GetFloat(Material::kGlossiness) != 0.6f; }),
              1);
    EXPECT_EQ(list.items.size(), 5u); // stone once, wood alone in each of its four cells
}

TEST_F(StaticBatchingTest, GroupsBeyondTheFarDetailDistanceDrawTheirMembersFarCopies) {
    auto ball = Mesh::Sphere(0.5f, 20, 14);
    ball->farDetail = Mesh::Sphere(0.5f, 10, 7);
    const int near = int(ball->triangles.size() / 3), far = int(ball->farDetail->triangles.size() / 3);
    const int box = int(Mesh::Box()->triangles.size() / 3);
    // Two balls and a box close by, the same far out in another cell.
    std::vector<MeshRenderer*> close, away;
    for (float z : {10.0f, 10.0f + StaticBatching::kCellSize * 4})
        for (int i = 0; i < 3; ++i) {
            MeshRenderer* r = Prop(Vector3(float(i) * 2 + 2, 0, z), stone);
            if (i < 2) r->mesh = ball;
            (z < 50 ? close : away).push_back(r);
        }
    StaticBatching::AddScene({scenery});
    ASSERT_EQ(Batched(Build()), 2);
    auto trianglesBeyond = [&](float distance) {
        DrawList list = Build();
        int n = 0;
        for (const DrawItem& d : list.items)
            if (d.bounds.center.z > distance) n += int((*d.mesh)->triangles.size() / 3);
        return n;
    };
    auto trianglesWithin = [&](float distance) { return Triangles(Build()) - trianglesBeyond(distance); };
    EXPECT_EQ(trianglesWithin(50), 2 * near + box);
    EXPECT_EQ(trianglesBeyond(50), 2 * far + box);
    // A far member switched off leaves the far mesh too; on again, it is back.
    away[0]->gameObject()->SetActive(false);
    EXPECT_EQ(trianglesBeyond(50), far + box);
    away[0]->gameObject()->SetActive(true);
    EXPECT_EQ(trianglesBeyond(50), 2 * far + box);
    // Walk up to the far group: it draws every triangle again; the near one is now far behind.
    camera->transform()->SetPosition(Vector3(0, 0, 10 + StaticBatching::kCellSize * 4 - 20));
    EXPECT_EQ(trianglesBeyond(50), 2 * near + box);
    // A tinted group's far copy carries the members' colours too, and follows a new one.
    stone->setColor(Color(1, 0, 0, 1));
    Build();
    for (const auto& batch : StaticBatching::Batches()) {
        ASSERT_NE(batch->farMesh, nullptr);
        ASSERT_EQ(batch->farMesh->colors.size(), batch->farMesh->vertices.size());
        for (const Color& c : batch->farMesh->colors) EXPECT_EQ(c, Color(1, 0, 0, 1));
    }
}
