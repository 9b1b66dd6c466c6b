// Collider shapes as other code reads them: world triangles for the navigation mesh, bounds, scene
// files and templates setting physics fields, and material files.
#include "PhysicsTestSupport.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace phystest;
namespace fs = std::filesystem;

namespace {

// Builds colliders in code or from scene text and compares what the engine reports about them with
// values worked out by hand. Read gathers a collider's world triangles into a Surface, whose
// winding, positions and counts are then checked against bounds, ray hits and known centres. Tests
// that need material files use a second fixture, which writes them to a temporary folder and
// installs that folder for scene loading before the test body runs. Most expected numbers follow
// from the sizes and positions set a few lines earlier, so the two must be changed together.
class PhysicsShape : public PhysicsTest {};

// A triangle list in which three consecutive indices make one triangle. When it comes from Read,
// vertices[0] is a placeholder, so loops over the real vertices start at 1.
struct Surface {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    int triangles() const { return static_cast<int>(indices.size() / 3); }
    // The cross product is not normalized: its direction follows the winding and its length is
    // twice the triangle's area. For a = (0,0,0), b = (0,0,1), c = (1,0,0) it gives (0,1,0), so
    // that order faces up.
    Vector3 Normal(int t) const {
        const Vector3& a = vertices[indices[3 * t]];
        const Vector3& b = vertices[indices[3 * t + 1]];
        const Vector3& c = vertices[indices[3 * t + 2]];
        return Vector3::Cross(b - a, c - a);
    }
    Vector3 Centroid(int t) const {
        return (vertices[indices[3 * t]] + vertices[indices[3 * t + 1]] + vertices[indices[3 * t + 2]]) / 3.0f;
    }
};

Surface Read(const Collider* c) {
    Surface s;
    s.vertices.push_back(Vector3(99, 99, 99)); // what the list held before: indices must skip it
    c->AppendWorldTriangles(s.vertices, s.indices);
    return s;
}

// Every triangle faces away from the solid's centre, and none points at the old vertex.
::testing::AssertionResult FacesOut(const Surface& s, const Vector3& center) {
    // A surface without triangles passes, so callers check the triangle count as well.
    for (int t = 0; t < s.triangles(); ++t) {
        for (int k = 0; k < 3; ++k)
            if (s.indices[3 * t + k] == 0) return ::testing::AssertionFailure() << "triangle " << t << " uses vertex 0";
        // A triangle with no area has a zero normal, so the dot product is 0 and it fails here
        // too. Testing against one centre suits solids such as boxes and spheres, where each face
        // looks away from the middle.
        if (Vector3::Dot(s.Normal(t), s.Centroid(t) - center) <= 0)
            return ::testing::AssertionFailure() << "triangle " << t << " faces inwards";
    }
    return ::testing::AssertionSuccess();
}

TEST_F(PhysicsShape, ABoxGivesTwelveOutwardTrianglesInWorldSpace) {
    GameObject* go = Box("Box", Vector3(3, 1, 2), Vector3(2, 1, 4));
    // The quarter turn swaps the x and z extents, so a local size of (2, 1, 4) becomes a world
    // size of (4, 1, 2). Triangles or bounds left in local space would not match.
    go->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Surface s = Read(go->GetComponent<BoxCollider>());
    ASSERT_EQ(s.triangles(), 12);
    EXPECT_TRUE(FacesOut(s, Vector3(3, 1, 2)));
    Bounds b = go->GetComponent<BoxCollider>()->bounds();
    EXPECT_TRUE(Near(b.center, Vector3(3, 1, 2), 1e-4f));
    EXPECT_TRUE(Near(b.size(), Vector3(4, 1, 2), 1e-4f)) << "turned a quarter about y";
    // Starts at 1 because the placeholder at (99, 99, 99) lies far outside the bounds.
    for (size_t i = 1; i < s.vertices.size(); ++i) EXPECT_TRUE(b.Contains(s.vertices[i]));
}

// The floor is centred at y = -0.5 and is 1 high, which puts its top at y = 0. The final count of
// two, one face split into two triangles, also keeps the height check inside the loop from passing
// merely because no triangle faced up.
TEST_F(PhysicsShape, ATopFaceOfAFloorFacesUp) {
    GameObject* floor = Floor();
    Surface s = Read(floor->GetComponent<BoxCollider>());
    int up = 0;
    for (int t = 0; t < s.triangles(); ++t)
        if (s.Normal(t).normalized().y > 0.99f) {
            ++up;
            EXPECT_NEAR(s.Centroid(t).y, 0.0f, 1e-4f);
        }
    EXPECT_EQ(up, 2);
}

TEST_F(PhysicsShape, SpheresAndCapsulesAreClosedOutwardSurfaces) {
    GameObject* ball = Ball("Ball", Vector3(1, 2, 3), 0.5f);
    // The collider's own offset is added to the object's position: (1, 2, 3) + (0, 1, 0) gives the
    // world centre (1, 3, 3) used below.
    ball->GetComponent<SphereCollider>()->center = Vector3(0, 1, 0);
    Surface s = Read(ball->GetComponent<SphereCollider>());
    // Only a lower bound, so the sphere may be divided more finely without breaking the test.
    EXPECT_GT(s.triangles(), 40);
    EXPECT_TRUE(FacesOut(s, Vector3(1, 3, 3)));
    for (size_t i = 1; i < s.vertices.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(s.vertices[i], Vector3(1, 3, 3)), 0.5f, 1e-4f);

    GameObject* pill = GameObject::Create("Pill");
    pill->transform()->SetPosition(Vector3(0, 1, 0));
    auto* cap = pill->AddComponent<CapsuleCollider>();
    cap->radius = 0.5f;
    // The height includes both round caps. Half of 3 is 1.5, and taking off the radius 0.5 leaves
    // spine ends at x = -1 and x = 1.
    cap->height = 3;
    cap->direction = 0; // along x: from -1.5 to 1.5
    Surface c = Read(cap);
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = 1; i < c.vertices.size(); ++i) {
        lo = std::min(lo, c.vertices[i].x);
        hi = std::max(hi, c.vertices[i].x);
    }
    EXPECT_NEAR(lo, -1.5f, 1e-4f);
    EXPECT_NEAR(hi, 1.5f, 1e-4f);
    EXPECT_TRUE(Near(cap->bounds().size(), Vector3(3, 1, 1), 1e-4f));
    Vector3 a, b;
    float r;
    cap->GetWorldEnds(a, b, r);
    // Taking the smaller x keeps the check independent of which end is returned first.
    EXPECT_NEAR(std::min(a.x, b.x), -1.0f, 1e-4f);
    EXPECT_NEAR(r, 0.5f, 1e-5f);
    // Each triangle faces away from the nearest point of the spine.
    for (int t = 0; t < c.triangles(); ++t) {
        Vector3 m = c.Centroid(t);
        // The clamp finds the nearest spine point. A centroid at x = 0.4 is compared with the
        // point at 0.4, directly inside the tube, while one at x = 1.3 is compared with the cap
        // centre at 1. The y of 1 is the object's height.
        Vector3 spine(std::clamp(m.x, -1.0f, 1.0f), 1, 0);
        EXPECT_GT(Vector3::Dot(c.Normal(t), m - spine), 0) << t;
    }
}

// Index 7 is beyond the four vertices, so one triangle must remain, and the count is asserted
// because the next lines read triangle 0.
TEST_F(PhysicsShape, MeshTrianglesKeepTheirWindingUnlessMirrored) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0), Vector3(0, 0, 0)};
    mesh->triangles = {0, 1, 2, 0, 1, 7}; // the second has a bad index and is left out
    mesh->MarkChanged();
    GameObject* go = GameObject::Create("Ground");
    go->transform()->SetPosition(Vector3(0, 2, 0));
    auto* mc = go->AddComponent<MeshCollider>();
    mc->sharedMesh = mesh;
    Surface s = Read(mc);
    ASSERT_EQ(s.triangles(), 1);
    EXPECT_GT(s.Normal(0).y, 0) << "(b - a) x (c - a) faces up";
    EXPECT_NEAR(s.vertices[s.indices[0]].y, 2.0f, 1e-5f);
    // The ray meets the triangle because at (0.2, 0.2) x + z is below 1, the line of its long
    // edge. It shows that the collision shape also survives the bad index.
    EXPECT_TRUE(Physics::Raycast(Vector3(0.2f, 5, 0.2f), Vector3::down(), 10));
    // The mesh is flat at local y = 0, so this mirror moves no vertex at all. The normal can only
    // turn over if two indices of the triangle are swapped for a negative scale.
    go->transform()->SetLocalScale(Vector3(1, -1, 1));
    Surface m = Read(mc);
    EXPECT_LT(m.Normal(0).y, 0) << "mirrored upside down, the front faces down";
}

TEST_F(PhysicsShape, ATerrainGivesItsGridFacingUp) {
    auto data = std::make_shared<TerrainData>();
    data->size = Vector3(8, 2, 8);
    // Five samples a side make four cells, each 2 units wide over a size of 8, and two triangles
    // per cell give 32. Sample (2, 2) is the middle one, and its height of 1 is scaled by size.y
    // to a world height of 2.
    data->SetHeightmapResolution(5);
    data->SetHeight(2, 2, 1);
    GameObject* go = GameObject::Create("Terrain");
    go->transform()->SetPosition(Vector3(-4, 0, -4));
    auto* tc = go->AddComponent<TerrainCollider>();
    tc->terrainData = data;
    Surface s = Read(tc);
    EXPECT_EQ(s.triangles(), 4 * 4 * 2);
    for (int t = 0; t < s.triangles(); ++t) EXPECT_GT(s.Normal(t).y, 0);
    EXPECT_TRUE(Near(s.vertices[1], Vector3(-4, 0, -4)));
    // Skips the placeholder, two rows of five samples and two columns. That is vertex 13, at x = z
    // = -4 + 2 * 2 = 0, which is the peak.
    EXPECT_TRUE(Near(s.vertices[1 + 2 * 5 + 2], Vector3(0, 2, 0)));
    EXPECT_TRUE(Near(tc->bounds().min(), Vector3(-4, 0, -4)));
    EXPECT_TRUE(Near(tc->bounds().max(), Vector3(4, 2, 4)));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3::down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f) << "the collision grid has the same peak";
    // Cast beside the peak, so a sloping cell has to stop the sphere as well.
    ASSERT_TRUE(Physics::SphereCast(Vector3(1, 10, 1), 0.25f, Vector3::down(), hit, 20));
    EXPECT_EQ(hit.collider, tc);
}

TEST_F(PhysicsShape, ACollidersBadDataIsReportedAndLeftOut) {
    GameObject* go = GameObject::Create("Empty");
    go->AddComponent<MeshCollider>();
    // Two steps are needed to tell one report from a report per step, which would make the count
    // 2.
    Steps(2);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "reported once, not every step";
    EXPECT_TRUE(log.Contains("has no mesh"));
    EXPECT_TRUE(Read(go->GetComponent<MeshCollider>()).indices.empty());
}

// Adds a folder of material files to the physics fixture. The process id in its name keeps test
// processes running at the same time out of each other's files.
class PhysicsShapeFiles : public PhysicsShape {
protected:
    void SetUp() override {
        PhysicsShape::SetUp();
        dir = fs::temp_directory_path() / ("physics-shape-" + std::to_string(getpid()));
        fs::create_directories(dir / "materials");
        // One combine mode is given by name and the other by number, so both spellings are
        // exercised. The temporary stream closes at the end of the statement, so the file is
        // complete before Install is called.
        std::ofstream(dir / "materials" / "ice.json")
            << R"({"dynamicFriction": 0.05, "staticFriction": 0.1, "bounciness": 0.2, "frictionCombine": "Minimum", "bounceCombine": 3})";
        std::ofstream(dir / "materials" / "bad.json") << R"({"frictionCombine": "Sometimes"})";
        SceneFiles::Install(dir.string());
    }
    void TearDown() override {
        // The base fixture is torn down before the folder it was loading from is deleted.
        PhysicsShape::TearDown();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(PhysicsShapeFiles, SceneFilesSetColliderBodyAndJointFields) {
    LoadReport report;
    // The text covers plain numbers, vectors, a nested "fields" object, a reference to another
    // object by name and partly filled limit structs. The constraints value 112 has to come out as
    // FreezeRotation.
    ASSERT_TRUE(SceneFiles::BuildSceneFromText(R"({"objects": [
      {"name": "Hips", "layer": 13, "position": [0, 3, 0], "components": [
         {"type": "Rigidbody", "mass": 12, "isKinematic": true, "drag": 0.5, "constraints": 112,
          "maxAngularVelocity": 20},
         {"type": "CapsuleCollider", "radius": 0.2, "height": 0.9, "direction": 0, "center": [0, 0.1, 0]}]},
      {"name": "Thigh", "layer": 13, "position": [0, 2, 0], "components": [
         {"type": "Rigidbody", "mass": 5, "isKinematic": true},
         {"type": "BoxCollider", "size": [0.3, 1, 0.3], "isTrigger": false, "sharedMaterial": "materials/ice.json",
          "fields": {"enabled": true}},
         {"type": "CharacterJoint", "connectedBody": {"ref": "Hips"}, "anchor": [0, 0.5, 0], "axis": [0, 1, 0],
          "lowTwistLimit": {"limit": -10}, "swing1Limit": {"limit": 30}},
         {"type": "HingeJoint", "useLimits": true, "limits": {"min": -5, "max": 60}}]},
      {"name": "Zone", "components": [{"type": "SphereCollider", "radius": 3, "isTrigger": true}]},
      {"name": "Off", "components": [{"type": "BoxCollider", "enabled": false}]}
    ]})",
                                               "ragdoll.json", report));
    EXPECT_TRUE(report.clean()) << (report.problems.empty() ? "" : report.problems[0].what);
    GameObject* hips = GameObject::Find("Hips");
    GameObject* thigh = GameObject::Find("Thigh");
    auto* rb = hips->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->mass, 12);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_EQ(rb->maxAngularVelocity, 20);
    auto* cap = hips->GetComponent<CapsuleCollider>();
    EXPECT_EQ(cap->direction, 0);
    EXPECT_NEAR(cap->height, 0.9f, 1e-6f);
    auto* box = thigh->GetComponent<BoxCollider>();
    ASSERT_NE(box->sharedMaterial, nullptr);
    EXPECT_NEAR(box->sharedMaterial->dynamicFriction, 0.05f, 1e-6f);
    EXPECT_NEAR(box->sharedMaterial->staticFriction, 0.1f, 1e-6f);
    EXPECT_EQ(box->sharedMaterial->frictionCombine, PhysicMaterialCombine::Minimum);
    // The file gives this mode as the number 3, which must map to Multiply.
    EXPECT_EQ(box->sharedMaterial->bounceCombine, PhysicMaterialCombine::Multiply);
    auto* joint = thigh->GetComponent<CharacterJoint>();
    EXPECT_EQ(joint->connectedBody.get(), rb);
    EXPECT_EQ(joint->lowTwistLimit.limit, -10);
    EXPECT_EQ(joint->swing1Limit.limit, 30);
    EXPECT_EQ(joint->highTwistLimit.limit, 70) << "defaults stay";
    EXPECT_TRUE(thigh->GetComponent<HingeJoint>()->useLimits);
    EXPECT_EQ(thigh->GetComponent<HingeJoint>()->limits.max, 60);
    EXPECT_TRUE(GameObject::Find("Zone")->GetComponent<SphereCollider>()->isTrigger());
    EXPECT_FALSE(GameObject::Find("Off")->GetComponent<BoxCollider>()->enabled()) << "a collider's own flag";

    RaycastHit hit;
    // The capsule's centre is (0, 3.1, 0). Its height 0.9 and radius 0.2 put the spine ends at x =
    // -0.25 and 0.25, so a ray at x = 0.4 passes 0.15 from one end and hits the cap. A capsule
    // standing along y would reach only x = 0.2 and be missed. The mask keeps to layer 13, and the
    // thigh's box ends at y = 2.5, below the ray.
    ASSERT_TRUE(Physics::Raycast(Vector3(0.4f, 3.1f, -5), Vector3::forward(), hit, 10, 1 << 13));
    EXPECT_EQ(hit.collider, cap) << "the capsule lies along x";
}

TEST_F(PhysicsShapeFiles, ABadMaterialFileIsReported) {
    EXPECT_EQ(AssetDatabase::Load<PhysicMaterial>("materials/bad.json"), nullptr);
    // Either the bad value or the name of its field will do, which leaves the wording of the
    // message open.
    EXPECT_TRUE(log.Contains("Sometimes") || log.Contains("frictionCombine"));
}

TEST_F(PhysicsShape, CopiesOfATemplateCollideLikeTheOriginal) {
    GameObject* crate = Box("Crate", Vector3(0, 5, 0), Vector3(1, 2, 1));
    Rigidbody* rb = Body(crate, 3);
    rb->drag = 0.25f;
    crate->GetComponent<BoxCollider>()->setIsTrigger(true);
    GameObject* copy = Object::Instantiate(crate, Vector3(10, 5, 0), Quaternion::identity());
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->mass, 3);
    EXPECT_EQ(copy->GetComponent<Rigidbody>()->drag, 0.25f);
    EXPECT_TRUE(Near(copy->GetComponent<BoxCollider>()->size, Vector3(1, 2, 1)));
    EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger());
    RaycastHit hit;
    // The copy stands at x = 10, well away from the original at x = 0, and no physics step has run
    // since it was made. The ray must therefore see the new collider at once, with its top at 5 +
    // 2 / 2 = 6, and report the copy's own components.
    ASSERT_TRUE(Physics::Raycast(Vector3(10, 20, 0), Vector3::down(), hit));
    EXPECT_EQ(hit.collider, copy->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.point.y, 6.0f, 1e-3f);
    EXPECT_EQ(hit.rigidbody, copy->GetComponent<Rigidbody>());
}

} // namespace
