// Primitive meshes (bounds, outward normals and windings, counts) and the mesh files.
#include "CoreTestSupport.h"
#include "TempAssetFolder.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"
#include "engine/render/Mesh.h"

#include <filesystem>
#include <optional>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using coretest::CoreTest;
using coretest::Near;

namespace {

// Every triangle is clockwise seen from outside: its face normal points away from the centre and
// agrees with its vertices' normals; every normal has unit length.
::testing::AssertionResult WoundOutward(const Mesh& m) {
    // The sizes are checked first because the loops below read triangles three at a time and index
    // normals by vertex number.
    if (m.triangles.size() % 3 != 0) return ::testing::AssertionFailure() << "triangle list not a multiple of 3";
    if (m.normals.size() != m.vertices.size() || m.uv.size() != m.vertices.size())
        return ::testing::AssertionFailure() << "normals or uv missing";
    for (const Vector3& n : m.normals)
        if (std::fabs(n.magnitude() - 1) > 1e-3f)
            return ::testing::AssertionFailure() << "normal of length " << n.magnitude();
    // The bounds centre serves as a point known to be inside, which holds for the convex shapes
    // that are passed in here.
    const Vector3 centre = m.bounds().center;
    for (size_t i = 0; i < m.triangles.size(); i += 3) {
        const Vector3& a = m.vertices[size_t(m.triangles[i])];
        const Vector3& b = m.vertices[size_t(m.triangles[i + 1])];
        const Vector3& c = m.vertices[size_t(m.triangles[i + 2])];
        // With this order the cross product points towards the side from which a, b, c run
        // clockwise. For a = (-1,-1,0), b = (-1,1,0), c = (1,1,0) it is (0,0,-4), towards a viewer
        // at negative z. Its length is twice the triangle's area.
        Vector3 face = Vector3::Cross(b - a, c - a);
        // Tested before the dot products: a face of zero area would give 0 there and be reported
        // as facing the wrong way. The limit is a squared length, so it means a cross product
        // shorter than 1e-7.
        if (face.sqrMagnitude() < 1e-14f) return ::testing::AssertionFailure() << "degenerate triangle " << i / 3;
        // The sum is not averaged, since only the sign of the dot product is used.
        Vector3 n = m.normals[size_t(m.triangles[i])] + m.normals[size_t(m.triangles[i + 1])] +
                    m.normals[size_t(m.triangles[i + 2])];
        if (Vector3::Dot(face, n) <= 0)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " faces its normals' other way";
        Vector3 mid = (a + b + c) / 3.0f;
        // The small negative limit leaves room for rounding when a face passes close to the
        // centre.
        if (Vector3::Dot(face, mid - centre) < -1e-6f)
            return ::testing::AssertionFailure() << "triangle " << i / 3 << " faces inward";
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(RenderMesh, PrimitivesHaveTheirSizeAndFaceOutward) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // Full extents, not half: a sphere of radius 1.5 measures 3 each way, and a capsule's
        // height of 2 includes its round ends.
        Vector3 size;
    };
    const Case cases[] = {
        {"box", Mesh::Box(Vector3(2, 3, 4)), Vector3(2, 3, 4)},
        {"sphere", Mesh::Sphere(1.5f, 20, 12), Vector3(3, 3, 3)},
        {"capsule", Mesh::Capsule(0.5f, 2, 16), Vector3(1, 2, 1)},
        {"cylinder", Mesh::Cylinder(0.5f, 2, 16), Vector3(1, 2, 1)},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.mesh, nullptr) << c.name;
        EXPECT_TRUE(Near(c.mesh->bounds().center, Vector3::zero(), 1e-4f)) << c.name;
        // The round shapes here use segment counts divisible by four, so that vertices can fall on
        // both the x and z axes. A ring of 18 starting on the x axis would reach only sin 80 =
        // 0.985 of the radius along z and miss this tolerance.
        EXPECT_TRUE(Near(c.mesh->bounds().size(), c.size, 2e-3f)) << c.name;
        EXPECT_TRUE(WoundOutward(*c.mesh)) << c.name;
    }
}

TEST(RenderMesh, PrimitiveCounts) {
    auto box = Mesh::Box();
    // Six faces with four corners each. Corners are not shared between faces, so each face can
    // have its own flat normal.
    EXPECT_EQ(box->vertices.size(), 24u);
    EXPECT_EQ(box->triangles.size(), 36u);
    auto sphere = Mesh::Sphere(0.5f, 24, 16);
    // One column and one row more than the 24 segments and 16 rings: the column at the seam is
    // stored twice, so that the texture can end at u = 1 and start again at 0.
    EXPECT_EQ(sphere->vertices.size(), size_t(25 * 17));
    EXPECT_EQ(sphere->triangles.size(), size_t(24 * (16 * 2 - 2) * 3)); // poles are fans
    auto plane = Mesh::Plane(10, 4);
    // Four cells a side need five vertices a side.
    EXPECT_EQ(plane->vertices.size(), 25u);
    EXPECT_EQ(plane->triangles.size(), size_t(4 * 4 * 2 * 3));
    auto quad = Mesh::Quad(2);
    EXPECT_EQ(quad->vertices.size(), 4u);
    EXPECT_EQ(quad->triangles.size(), 6u);
    auto cyl = Mesh::Cylinder(0.5f, 2, 8);
    // Eight side quads give 16 triangles and each cap fan 8, so 32 triangles or 96 indices.
    EXPECT_EQ(cyl->triangles.size(), size_t((8 * 2 + 8 * 2) * 3)); // side quads and two cap fans
}

TEST(RenderMesh, PlaneAndQuadFaceTheirWay) {
    auto plane = Mesh::Plane(10, 2);
    // The plane is flat in y and the quad in z, so that side of the bounds is exactly zero.
    EXPECT_TRUE(Near(plane->bounds().size(), Vector3(10, 0, 10)));
    auto quad = Mesh::Quad(2);
    EXPECT_TRUE(Near(quad->bounds().size(), Vector3(2, 2, 0)));
    struct Case {
        std::shared_ptr<Mesh> mesh;
        Vector3 facing;
    };
    // A flat mesh contains its own bounds centre, so the inward test of WoundOutward would get 0
    // whichever way it faced. The direction is compared with a fixed one instead.
    for (const Case& c : {Case{plane, Vector3::up()}, Case{quad, Vector3::back()}})
        for (size_t i = 0; i < c.mesh->triangles.size(); i += 3) {
            const auto& v = c.mesh->vertices;
            const auto& t = c.mesh->triangles;
            Vector3 face = Vector3::Cross(v[size_t(t[i + 1])] - v[size_t(t[i])], v[size_t(t[i + 2])] - v[size_t(t[i])]);
            EXPECT_TRUE(Near(face.normalized(), c.facing)) << i;
            EXPECT_TRUE(Near(c.mesh->normals[size_t(t[i])], c.facing));
        }
}

TEST(RenderMesh, PrimitiveByName) {
    for (const char* name : {"box", "sphere", "capsule", "cylinder", "plane", "quad"}) {
        auto m = Mesh::Primitive(name);
        ASSERT_NE(m, nullptr) << name;
        EXPECT_FALSE(m->triangles.empty()) << name;
    }
    // An unknown name gives null rather than a default shape, so callers must check the result.
    EXPECT_EQ(Mesh::Primitive("teapot"), nullptr);
    // Each call is a mesh of its own.
    EXPECT_NE(Mesh::Primitive("box"), Mesh::Primitive("box"));
}

TEST(RenderMesh, RecalculatedNormalsAgreeWithTheBuiltOnes) {
    auto box = Mesh::Box();
    // A copy, because RecalculateNormals overwrites the mesh's own list. The box suits this check
    // since its faces share no vertices: averaging over neighbouring faces would bend the normals
    // at the corners.
    std::vector<Vector3> built = box->normals;
    box->RecalculateNormals();
    for (size_t i = 0; i < built.size(); ++i) EXPECT_TRUE(Near(box->normals[i], built[i])) << i;
}

class RenderMeshFiles : public AssetFolderTest {
protected:
    RenderMeshFiles() : AssetFolderTest("harrow-mesh", {"meshes"}) {}
};

TEST_F(RenderMeshFiles, APrimitiveDescriptionLoadsWithItsSize) {
    Write("meshes/crate.json", R"({"primitive": "box", "size": [2, 1, 0.5]})");
    Write("meshes/pipe.json", R"({"primitive": "cylinder", "radius": 0.25, "height": 3, "segments": 12})");
    auto crate = AssetDatabase::Load<Mesh>("meshes/crate.json");
    auto pipe = AssetDatabase::Load<Mesh>("meshes/pipe.json");
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(pipe, nullptr);
    EXPECT_TRUE(Near(crate->bounds().size(), Vector3(2, 1, 0.5f)));
    // The radius of 0.25 becomes a width of 0.5. Twelve segments again put vertices on both axes.
    EXPECT_TRUE(Near(pipe->bounds().size(), Vector3(0.5f, 3, 0.5f), 1e-3f));
    // The asset is named after its file, without folder or extension.
    EXPECT_EQ(crate->name, "crate");
}

TEST_F(RenderMeshFiles, RoundPrimitivesCarryAFarCopyOfTheSameShapeInFewerTriangles) {
    struct Case {
        const char* file;
        const char* text;
        // Whether a far copy is expected. The 20-sided cylinder has one and the 8-sided one does
        // not, so it depends on the segment count as well as the shape.
        bool far;
    } cases[] = {
        {"meshes/ball.json", R"({"primitive": "sphere", "radius": 0.5, "segments": 20, "rings": 14})", true},
        {"meshes/bag.json", R"({"primitive": "capsule", "radius": 0.5, "height": 2, "segments": 16})", true},
        {"meshes/drum.json", R"({"primitive": "cylinder", "radius": 0.5, "height": 1, "segments": 20})", true},
        {"meshes/post.json", R"({"primitive": "cylinder", "radius": 0.5, "height": 1, "segments": 8})", false},
        {"meshes/crate.json", R"({"primitive": "box"})", false},
    };
    for (const Case& c : cases) {
        Write(c.file, c.text);
        auto m = AssetDatabase::Load<Mesh>(c.file);
        ASSERT_NE(m, nullptr) << c.file;
        // This has to stop the test on a mismatch, as farDetail is dereferenced below.
        ASSERT_EQ(m->farDetail != nullptr, c.far) << c.file;
        if (!c.far) continue;
        const Mesh& far = *m->farDetail;
        // Sizes are index counts, so the slack is 48 indices. The drum has 20 * 4 = 80 triangles
        // or 240 indices, so its far copy must stay under 144, which means fewer than 12 segments.
        EXPECT_LT(far.triangles.size() * 2, m->triangles.size() + 2 * 8 * 3) << c.file; // about half or less
        // The same size, but for the corners a polygon of fewer sides cuts off a circle.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(far.bounds().size()[axis], m->bounds().size()[axis] + 1e-4f) << c.file;
            // A ten-sided ring with a corner on the x axis reaches sin 72 = 0.951 of the radius
            // along z, within the tenth allowed here.
            EXPECT_GE(far.bounds().size()[axis], m->bounds().size()[axis] * 0.9f) << c.file;
        }
        EXPECT_TRUE(WoundOutward(far)) << c.file;
        // A mesh changed after loading is no longer the shape its far copy was made from.
        m->vertices[0] += Vector3(0, 1, 0);
        // Writing to vertices directly has to be followed by this call. It drops the far copy, so
        // the reference far must not be used after it.
        m->MarkChanged();
        EXPECT_EQ(m->farDetail, nullptr) << c.file;
    }
}

TEST_F(RenderMeshFiles, AnObjFileLoadsFacingTheEnginesWay) {
    // A right-handed, counter-clockwise square facing +z there: facing -z (towards a camera
    // looking along +z) here.
    Write("meshes/square.obj", "# square\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
                               "vn 0 0 1\nf 1/1/1 2/2/1 3/3/1 4/4/1\n");
    auto m = AssetDatabase::Load<Mesh>("meshes/square.obj");
    ASSERT_NE(m, nullptr);
    // The four-cornered face is split into two triangles.
    ASSERT_EQ(m->triangles.size(), 6u);
    const auto& v = m->vertices;
    const auto& t = m->triangles;
    // Taken in file order, the first three corners would give Cross((2,0,0), (2,2,0)) = (0,0,4),
    // which faces forward. The loader therefore has to turn the winding as well as the normal.
    Vector3 face = Vector3::Cross(v[size_t(t[1])] - v[size_t(t[0])], v[size_t(t[2])] - v[size_t(t[0])]);
    EXPECT_TRUE(Near(face.normalized(), Vector3::back()));
    EXPECT_TRUE(Near(m->normals[0], Vector3::back()));
    // The third corner keeps its vt of (1, 1), so v is not flipped on loading; a flip would give
    // (1, 0).
    EXPECT_EQ(m->uv[2], Vector2(1, 1));
}

TEST_F(RenderMeshFiles, BadMeshFilesAreRefusedWithTheReason) {
    Write("meshes/teapot.json", R"({"primitive": "teapot"})");
    // The face names vertices 1 to 3, but only one is defined.
    Write("meshes/broken.obj", "v 0 0 0\nf 1 2 3\n");
    Write("meshes/mesh.fbx", "binary");
    // A refused file gives null and an entry in the log. The log is not cleared between the three
    // files, so each check looks for words that belong to its own case.
    EXPECT_EQ(AssetDatabase::Load<Mesh>("meshes/teapot.json"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not 'teapot'"));
    EXPECT_EQ(AssetDatabase::Load<Mesh>("meshes/broken.obj"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "missing vertex"));
    EXPECT_EQ(AssetDatabase::Load<Mesh>("meshes/mesh.fbx"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, ".json (a primitive) or .obj"));
}
