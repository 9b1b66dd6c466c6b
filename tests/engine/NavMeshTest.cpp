// Tests of the navigation mesh: what it is built from, path, nearest-point and ray queries, the disk cache.
#include "NavTestSupport.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace navtest;

namespace {

// Sets up small scenes of marked boxes or raw triangle lists and checks what the static NavMesh
// calls answer about them. A query builds the mesh itself when there is none, so many tests go
// straight from geometry to query without calling Build. The mesh, its settings, counters and
// cache folder are global state that the fixtures renew for each test; a test that calls
// Engine::Reset midway names its cache folder again before it loads a scene. The cache tests load
// named scenes and tell from the build counters whether a mesh was computed or read from disk.
class NavMeshTest : public NavTest {};

TEST_F(NavMeshTest, PathBendsAroundAWallBetweenStartAndGoal) {
    Floor();
    WallAcross(6);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // A bend needs at least start, turn and goal. This is an ASSERT because front() and back()
    // below must not run on an empty list.
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_TRUE(Near(path.corners.front(), {0, 0, -5}, 0.15f));
    EXPECT_TRUE(Near(path.corners.back(), {0, 0, 5}, 0.15f));
    // With the turn near x = 6.4, each half is about sqrt(6.4² + 5²) = 8.1 m, so a real detour of
    // some 16 m clears the bound easily.
    EXPECT_GT(path.length(), 10.0f + 4.0f); // the straight line is 10 m; the wall's end is 6 m aside
    // Every turn lies beyond an end of the wall, clear of it by about the agent's radius.
    for (size_t i = 1; i + 1 < path.corners.size(); ++i)
        EXPECT_GT(std::fabs(path.corners[i].x), 6.0f) << "corner " << i;
}

TEST_F(NavMeshTest, OpenFloorGivesTheStraightLine) {
    Floor();
    NavMeshPath path;
    // The goal floats 0.3 m above the floor: an end needn't lie exactly on the mesh to be
    // accepted.
    ASSERT_TRUE(NavMesh::CalculatePath({-6, 0, -6}, {6, 0.3f, 6}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(path.length(), std::sqrt(2.0f) * 12, 0.2f);
}

TEST_F(NavMeshTest, GoalOnAnUnconnectedFloorGivesAPartialPathToTheNearestEdge) {
    Box("West", {-6, -0.5f, 0}, {10, 1, 10});
    Box("East", {6, -0.5f, 0}, {10, 1, 10}); // a 2 m gap between x = -1 and x = 1
    NavMeshPath path;
    // A partial path still returns true, so a caller has to read the status to learn that the goal
    // wasn't reached.
    ASSERT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, {8, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    ASSERT_FALSE(path.corners.empty());
    // The west floor ends at x = -1 and the mesh stops about 0.4 m short of that, so the last
    // corner should be near x = -1.4.
    EXPECT_LT(path.corners.back().x, -1.0f);
    EXPECT_GT(path.corners.back().x, -2.0f);
}

struct OffMeshCase {
    // Becomes the end of the test's name, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    Vector3 from, to;
};

class NavMeshOffMeshEnds : public NavTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(NavMeshOffMeshEnds, GiveNoPath) {
    Floor();
    NavMeshPath path;
    // A leftover corner from an earlier use: a failed query must empty the path, not just set its
    // status.
    path.corners.push_back({1, 2, 3});
    EXPECT_FALSE(NavMesh::CalculatePath(GetParam().from, GetParam().to, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

INSTANTIATE_TEST_SUITE_P(Nav, NavMeshOffMeshEnds,
                         ::testing::Values(OffMeshCase{"StartFarAway", {60, 0, 60}, {0, 0, 0}},
                                           OffMeshCase{"GoalFarAway", {0, 0, 0}, {60, 0, 60}},
                                           OffMeshCase{"StartHighAbove", {0, 30, 0}, {2, 0, 2}},
                                           OffMeshCase{"GoalNotANumber", {0, 0, 0}, {NAN, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, NoMarkedGeometryMeansNoMeshAndNoPath) {
    // The box has a collider but no NavigationStatic, and that mark is what brings geometry into
    // the mesh.
    GameObject::Create("Bare")->AddComponent<NavTestBoxCollider>()->size = {20, 1, 20};
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0.5f, 0}, {3, 0.5f, 3}, path));
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_FALSE(NavMesh::Build());
}

TEST_F(NavMeshTest, SamplePositionFindsTheNearestPointOnTheFloor) {
    Floor();
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({3, 1, 2}, hit, 2));
    EXPECT_TRUE(hit.hit);
    EXPECT_TRUE(Near(hit.position, {3, 0, 2}, 0.15f));
    EXPECT_NEAR(hit.distance, 1.0f, 0.15f);
    EXPECT_TRUE(Near(hit.normal, Vector3::up(), 1e-3f));
}

TEST_F(NavMeshTest, SamplePositionBeyondMaxDistanceFindsNothing) {
    Floor();
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({3, 5, 2}, hit, 2));
    EXPECT_FALSE(hit.hit);
    // The point lies on the floor here, yet a search radius of 0 still finds nothing.
    EXPECT_FALSE(NavMesh::SamplePosition({3, 0, 2}, hit, 0));
    // Off the floor's edge (10 m) by 3 m, within a radius of 4.
    ASSERT_TRUE(NavMesh::SamplePosition({13, 0, 0}, hit, 4));
    // The mesh ends near x = 9.6, which is 3.4 m from the query point and so inside the radius of
    // 4.
    EXPECT_NEAR(hit.position.x, 10 - 0.4f, 0.25f);
}

TEST_F(NavMeshTest, SamplePositionInsideAnObstacleComesOutBesideIt) {
    Floor();
    Box("Crate", {0, 0.5f, 0}, {2, 1, 2}, false);
    NavMeshHit hit;
    // The start is off centre on purpose. The mesh edge at x = 1.4 is 0.9 m away, the ones in
    // front and behind 1.4 m and the left one 1.9 m, so the nearest point has only one answer.
    ASSERT_TRUE(NavMesh::SamplePosition({0.5f, 0, 0}, hit, 3));
    // The crate's side is at x = 1; the mesh keeps the agent's radius from it.
    EXPECT_NEAR(hit.position.x, 1.4f, 0.25f);
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
}

TEST_F(NavMeshTest, TopsOfWalkableBoxesAreMeshAndTopsOfObstaclesAreNot) {
    Floor();
    Box("Platform", {-5, 0.5f, 0}, {4, 1, 4}, true);
    Box("Crate", {5, 0.5f, 0}, {4, 1, 4}, false);
    NavMeshHit hit;
    // The radius is kept small so that the floor at y = 0, 1.2 m below, is out of reach: a hit can
    // only be the top of the box, and for the crate a miss means its top has no mesh.
    ASSERT_TRUE(NavMesh::SamplePosition({-5, 1.2f, 0}, hit, 0.5f));
    EXPECT_NEAR(hit.position.y, 1.0f, 0.15f);
    EXPECT_FALSE(NavMesh::SamplePosition({5, 1.2f, 0}, hit, 0.5f));
}

TEST_F(NavMeshTest, RaycastStopsAtTheWall) {
    Floor();
    WallAcross(6);
    NavMeshHit hit;
    // Raycast returns true when something blocks the ray, and false when it gets to its end.
    ASSERT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit));
    EXPECT_TRUE(hit.hit);
    // The wall's face is at z = -0.25; the mesh edge lies the agent's radius before it.
    EXPECT_NEAR(hit.position.z, -0.65f, 0.25f);
    EXPECT_NEAR(hit.position.x, 0, 1e-3f);
    EXPECT_NEAR(hit.position.y, 0, 0.15f);
    EXPECT_NEAR(hit.distance, 5 - 0.65f, 0.25f);
    // The normal points back from the wall towards the side the ray came from.
    EXPECT_TRUE(Near(hit.normal, {0, 0, -1}, 0.05f));
}

TEST_F(NavMeshTest, RaycastAlongOpenFloorReachesItsEnd) {
    Floor();
    WallAcross(6);
    NavMeshHit hit;
    // The ray runs parallel to the wall, 5 m from it. Even with nothing hit, the result is filled
    // in: position holds the ray's end and distance its full length.
    EXPECT_FALSE(NavMesh::Raycast({-8, 0, -5}, {8, 0, -5}, hit));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(Near(hit.position, {8, 0, -5}, 0.15f));
    EXPECT_NEAR(hit.distance, 16, 0.15f);
}

TEST_F(NavMeshTest, RaycastFromOffTheMeshIsBlockedAtOnce) {
    Floor();
    NavMeshHit hit;
    // With no mesh under the start the ray counts as blocked right there: the position is the
    // start itself and the distance is 0.
    EXPECT_TRUE(NavMesh::Raycast({50, 0, 50}, {0, 0, 0}, hit));
    EXPECT_TRUE(Near(hit.position, {50, 0, 50}));
    EXPECT_EQ(hit.distance, 0);
}

// What keeps a floor out of the mesh.
struct ExclusionCase {
    const char* name;
    // Gets the floor after it has been created and marked, but before anything has built a mesh.
    std::function<void(GameObject*)> apply;
};

class NavMeshExclusions : public NavTest, public ::testing::WithParamInterface<ExclusionCase> {};

TEST_P(NavMeshExclusions, LeaveTheFloorOut) {
    GameObject* floor = Floor();
    GetParam().apply(floor);
    // The floor is the scene's only geometry, so leaving it out leaves nothing to build and Build
    // itself fails.
    EXPECT_FALSE(NavMesh::Build());
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 1));
}

// Three cases change the collider, two the mark and one the whole object. Each changes a single
// thing on an otherwise usable floor, so a failing case names its own cause.
INSTANTIATE_TEST_SUITE_P(
    Nav, NavMeshExclusions,
    ::testing::Values(
        ExclusionCase{"Trigger", [](GameObject* f) { f->GetComponent<NavTestBoxCollider>()->setIsTrigger(true); }},
        ExclusionCase{"DisabledCollider",
                      [](GameObject* f) { f->GetComponent<NavTestBoxCollider>()->setEnabled(false); }},
        ExclusionCase{"OnARigidBody", [](GameObject* f) { f->GetComponent<NavTestBoxCollider>()->pretendBody = true; }},
        ExclusionCase{"MarkDisabled", [](GameObject* f) { f->GetComponent<NavigationStatic>()->enabled = false; }},
        ExclusionCase{"MarkRemoved",
                      [](GameObject* f) { Object::DestroyImmediate(f->GetComponent<NavigationStatic>()); }},
        ExclusionCase{"ObjectInactive", [](GameObject* f) { f->SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshTest, ChildCollidersCountAndANearerMarkDecidesForItsSubtree) {
    GameObject* root = GameObject::Create("Yard");
    root->AddComponent<NavigationStatic>();
    GameObject* floor = GameObject::Create("Ground");
    floor->transform()->SetParent(root->transform());
    floor->transform()->SetPosition({0, -0.5f, 0});
    // The ground has no mark of its own; it counts because its parent is marked.
    floor->AddComponent<NavTestBoxCollider>()->size = {20, 1, 20};
    GameObject* platform = GameObject::Create("Stage");
    platform->transform()->SetParent(root->transform());
    platform->transform()->SetPosition({0, 0.5f, 0});
    platform->AddComponent<NavTestBoxCollider>()->size = {4, 1, 4};
    // This mark sits nearer to the collider than the yard's, so its walkable = false wins for the
    // stage.
    platform->AddComponent<NavigationStatic>()->walkable = false;

    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({6, 0, 6}, hit, 0.5f));
    EXPECT_FALSE(NavMesh::SamplePosition({0, 1.2f, 0}, hit, 0.5f)); // the stage is an obstacle
}

TEST_F(NavMeshTest, TheMeshFollowsMarksEnabledAndDisabledLater) {
    Floor();
    GameObject* wall = WallAcross(6);
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_GT(path.length(), 14.0f);
    // No Build call follows: the next query has to notice by itself that the marked geometry has
    // changed.
    wall->SetActive(false);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_NEAR(path.length(), 10.0f, 0.2f);
    wall->SetActive(true);
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_GT(path.length(), 14.0f);
}

TEST_F(NavMeshTest, ATriangleSoupBuildsAMeshThatStaysUntilCleared) {
    NavMeshGeometry soup;
    soup.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // For 0, 2, 1 the edges from vertex 0 are (20, 0, 20) and (20, 0, 0); their cross product is
    // (0, 400, 0), which points up.
    soup.indices = {0, 2, 1, 0, 3, 2}; // normals up
    ASSERT_TRUE(NavMesh::BuildFromTriangles(soup));
    EXPECT_TRUE(NavMesh::IsBuilt());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1));

    // Scene marks don't replace it...
    Box("Elsewhere", {100, -0.5f, 100}, {10, 1, 10});
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1));
    EXPECT_FALSE(NavMesh::SamplePosition({100, 0, 100}, hit, 1));
    // ...until it is cleared: then the scene's mesh is built again.
    NavMesh::Clear();
    EXPECT_FALSE(NavMesh::IsBuilt());
    // This query triggers the rebuild from the scene, which now holds only the box at x = 100.
    EXPECT_TRUE(NavMesh::SamplePosition({100, 0, 100}, hit, 1));
    EXPECT_FALSE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1));
}

TEST_F(NavMeshTest, FloorsWoundDownwardAreNotWalkable) {
    NavMeshGeometry soup;
    soup.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
    // The same square as in the test above with the order reversed: for 0, 1, 2 the cross product
    // is (0, -400, 0).
    soup.indices = {0, 1, 2, 0, 2, 3}; // normals down
    EXPECT_FALSE(NavMesh::BuildFromTriangles(soup));
    EXPECT_FALSE(NavMesh::IsBuilt());
}

TEST_F(NavMeshTest, BadTrianglesAreLeftOutAndTheRestBuilds) {
    NavMeshGeometry soup;
    soup.vertices = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}, {NAN, 0, 0}};
    // Five triangles. The first two make the square; then 0, 9, 1 has an index past the five
    // vertices, 0, 4, 1 uses the NaN vertex and -3, 1, 2 has a negative index. That gives the 3 in
    // the warning.
    soup.indices = {0, 2, 1, 0, 3, 2, 0, 9, 1, 0, 4, 1, -3, 1, 2};
    ASSERT_TRUE(NavMesh::BuildFromTriangles(soup));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "3 triangles"));
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({5, 0.5f, 5}, hit, 1));
}

// A collider whose indices point outside the vertices it added.
class NavTestBrokenCollider : public Collider {
    HARROW_CLASS(NavTestBrokenCollider, Collider)
public:
    // Adds one vertex but refers to three. The indices also aren't offset by the number of
    // vertices already in the list, as NavTestBoxCollider does with its base.
    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override {
        vertices.push_back({0, 0, 0});
        indices.insert(indices.end(), {0, 1, 2});
    }
};

TEST_F(NavMeshTest, AColliderWithBadIndicesIsReportedAndLeftOut) {
    Floor();
    GameObject* broken = GameObject::Create("Broken");
    broken->AddComponent<NavTestBrokenCollider>();
    broken->AddComponent<NavigationStatic>();
    // The build succeeds on the floor alone: one bad collider costs only its own triangles, and
    // the error names its object.
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Broken"));
}

TEST_F(NavMeshTest, BadSettingsAreRefusedWithAnError) {
    Floor();
    NavMeshBuildSettings bad;
    bad.cellSize = 0;
    NavMesh::SetBuildSettings(bad);
    // The floor is a good one, so only the settings can make this fail.
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cell size"));
}

TEST_F(NavMeshTest, ResetDropsTheMeshAndTheSettings) {
    Floor();
    NavMeshBuildSettings coarse;
    // Has to differ from the default cell size, or the check after the reset would prove nothing.
    coarse.cellSize = 0.3f;
    NavMesh::SetBuildSettings(coarse);
    ASSERT_TRUE(NavMesh::Build());
    Engine::Reset();
    EXPECT_FALSE(NavMesh::IsBuilt());
    EXPECT_EQ(NavMesh::buildSettings().cellSize, NavMeshBuildSettings{}.cellSize);
    EXPECT_EQ(NavMesh::buildCount(), 0);
}

// ---------------------------------------------------------------- the cache

class NavMeshCache : public NavTest {
protected:
    void SetUp() override {
        // Comes first because it starts the fresh engine and sets the private cache folder that
        // the scenes' meshes are saved in.
        NavTest::SetUp();
        Scenes({{"Yard",
                 [] {
                     Floor();
                     WallAcross(6);
                 }},
                {"YardMovedWall",
                 [] {
                     Floor();
                     // Same floor and same wall size as in Yard, only 2 m further along z, so the
                     // position alone must be enough to tell the two scenes apart.
                     Box("Wall", {0, 1, 2}, {12, 2, 0.5f}, false);
                 }},
                {"Empty", [] { GameObject::Create("Nothing"); }}});
    }

    // Loads the scene and makes sure the mesh is there.
    static void Load(const std::string& scene) {
        // A failed ASSERT returns from Load only, not from the test that called it. It is also why
        // Load returns void.
        ASSERT_TRUE(SceneManager::LoadSceneNow(scene));
        ASSERT_TRUE(NavMesh::Build());
    }
};

TEST_F(NavMeshCache, TheSecondLoadOfASceneReadsTheCache) {
    Load("Yard");
    EXPECT_FALSE(NavMesh::lastBuildFromCache());
    EXPECT_EQ(NavMesh::buildCount(), 1);
    EXPECT_EQ(CacheFiles().size(), 1u);

    ASSERT_TRUE(SceneManager::LoadSceneNow("Empty"));
    NavMeshPath path;
    // The yard's mesh must not outlive its scene: Empty has no collider, so there is nothing to
    // walk on.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));

    ASSERT_TRUE(SceneManager::LoadSceneNow("Yard"));
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path)); // built lazily by the query
    EXPECT_TRUE(NavMesh::lastBuildFromCache());
    // Still 1 from the first load. Reading from the cache is counted separately, by
    // cacheLoadCount.
    EXPECT_EQ(NavMesh::buildCount(), 1);
    EXPECT_EQ(NavMesh::cacheLoadCount(), 1);
    EXPECT_GT(path.length(), 14.0f); // and the cached mesh still has the wall
}

TEST_F(NavMeshCache, AFreshEngineReadsTheCacheToo) {
    Load("Yard");
    Engine::Reset();
    NavMesh::SetCacheDirectory(cacheDir);
    Load("Yard");
    EXPECT_TRUE(NavMesh::lastBuildFromCache());
    // Engine::Reset set the counter back to 0, so 0 here means that the second load computed
    // nothing.
    EXPECT_EQ(NavMesh::buildCount(), 0);
}

TEST_F(NavMeshCache, ChangedGeometryIsBuiltAgain) {
    Load("Yard");
    Load("YardMovedWall");
    EXPECT_FALSE(NavMesh::lastBuildFromCache());
    EXPECT_EQ(NavMesh::buildCount(), 2);
    // The new mesh gets a file of its own and the first scene's file stays beside it.
    EXPECT_EQ(CacheFiles().size(), 2u);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit));
    // The moved wall's face is at z = 1.75, and the mesh stops about 0.4 m before it, near 1.35.
    EXPECT_NEAR(hit.position.z, 2 - 0.65f, 0.25f);
}

TEST_F(NavMeshCache, ChangedSettingsAreBuiltAgain) {
    Load("Yard");
    NavMeshBuildSettings wide;
    wide.agentRadius = 0.8f;
    NavMesh::SetBuildSettings(wide);
    // The scene is unchanged, so only the wider agent radius can make the saved mesh unusable
    // here.
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_FALSE(NavMesh::lastBuildFromCache());
    EXPECT_EQ(NavMesh::buildCount(), 2);
}

TEST_F(NavMeshCache, MeshesBakedWithTheGameAreReadWhenThePlayersCacheHasNone) {
    Load("Yard"); // bakes: the file goes into the folder the game ships
    const std::string baked = cacheDir + "-baked";
    // Renaming a folder onto one that isn't empty fails, so leftovers of an earlier run go first.
    std::filesystem::remove_all(baked);
    std::filesystem::rename(cacheDir, baked);
    // Set before the reset and not repeated after it, unlike the cache folder: the load below
    // still reads from here.
    NavMesh::SetBakedDirectory(baked);
    Engine::Reset();
    NavMesh::SetCacheDirectory(cacheDir);
    Load("Yard");
    EXPECT_TRUE(NavMesh::lastBuildFromCache());
    EXPECT_EQ(NavMesh::buildCount(), 0);
    EXPECT_TRUE(CacheFiles().empty()) << "the baked mesh is read, not copied";
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_GT(path.length(), 14.0f);
    // A scene changed since baking misses the baked files and builds, into the player's cache.
    Load("YardMovedWall");
    EXPECT_FALSE(NavMesh::lastBuildFromCache());
    EXPECT_EQ(NavMesh::buildCount(), 1);
    // The rename took the old cache folder away, so this one file is the mesh just built for the
    // moved wall.
    EXPECT_EQ(CacheFiles().size(), 1u);
    NavMesh::SetBakedDirectory("");
    std::filesystem::remove_all(baked);
}

struct DamageCase {
    const char* name;
    std::function<void(std::string&)> damage; // rewrites the file's bytes
};

class NavMeshDamagedCache : public NavMeshCache, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(NavMeshDamagedCache, IsRebuiltAndRewritten) {
    Load("Yard");
    ASSERT_EQ(CacheFiles().size(), 1u);
    const std::string file = CacheFiles()[0];
    std::string bytes;
    {
        // The inner block closes the file before it is opened again for writing.
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    GetParam().damage(bytes);
    {
        // Truncating matters for the cases that shorten the bytes; otherwise the old tail would
        // stay in the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Drops the mesh held in memory and zeroes the counters, so that the load below has to go to
    // the damaged file.
    Engine::Reset();
    NavMesh::SetCacheDirectory(cacheDir);
    // Cleared just before the load, so the warning found below must come from reading the bad
    // file.
    log.Clear();
    Load("Yard");
    EXPECT_FALSE(NavMesh::lastBuildFromCache());
    EXPECT_EQ(NavMesh::buildCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "damaged"));
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_GT(path.length(), 14.0f);

    // The rebuild replaced the bad file.
    Engine::Reset();
    NavMesh::SetCacheDirectory(cacheDir);
    Load("Yard");
    EXPECT_TRUE(NavMesh::lastBuildFromCache());
}

// The cases damage length and content separately. Flipping bits in the middle byte keeps the size
// and the start intact, so only a check of the content can notice it; the added text leaves every
// saved byte as it was and only the length is wrong.
INSTANTIATE_TEST_SUITE_P(Nav, NavMeshDamagedCache,
                         ::testing::Values(DamageCase{"Empty", [](std::string& b) { b.clear(); }},
                                           DamageCase{"CutInsideTheHeader", [](std::string& b) { b.resize(10); }},
                                           DamageCase{"CutInHalf", [](std::string& b) { b.resize(b.size() / 2); }},
                                           DamageCase{"OneByteChanged",
                                                      [](std::string& b) { b[b.size() / 2] ^= 0x5a; }},
                                           DamageCase{"OtherFormat", [](std::string& b) { b[0] = 'X'; }},
                                           DamageCase{"LongerThanItSays", [](std::string& b) { b += "trailing"; }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavMeshCache, AnUnwritableCacheStillBuildsTheMesh) {
    // Nobody can create folders under /proc, not even root, so saving fails whichever user runs
    // the tests. Failing to save is only a warning, and the mesh is still used.
    NavMesh::SetCacheDirectory("/proc/harrow-no-such-place");
    Load("Yard");
    EXPECT_FALSE(NavMesh::lastBuildFromCache());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "couldn't be saved"));
}

// Restores an environment variable when it goes.
class EnvVar {
public:
    // A null value unsets the variable. The old value is copied before the change, since setenv
    // may invalidate what getenv returned. Only the pointer to the name is kept, so the name must
    // outlive this object, as a string literal does.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvVar() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    // Tells a variable that was set but empty from one that wasn't set at all; the destructor
    // restores the two differently.
    bool had_ = false;
};

TEST_F(NavMeshTest, TheCacheDirectoryComesFromTheOverrideTheEnvironmentOrXdg) {
    EnvVar home("HOME", "/home/soldier");
    {
        // The sources are added from weakest to strongest, and each check expects the newest to
        // win: HOME, XDG_CACHE_HOME, HARROW_NAV_CACHE, then SetCacheDirectory. Two guards may hold
        // the same variable, because they go in reverse order and each puts back what it found.
        EnvVar nav("HARROW_NAV_CACHE", nullptr);
        EnvVar xdg("XDG_CACHE_HOME", nullptr);
        NavMesh::SetCacheDirectory("");
        EXPECT_EQ(NavMesh::cacheDirectory(), "/home/soldier/.cache/harrow-strike-force/navmesh");
        EnvVar xdgSet("XDG_CACHE_HOME", "/tmp/xdg");
        EXPECT_EQ(NavMesh::cacheDirectory(), "/tmp/xdg/harrow-strike-force/navmesh");
        EnvVar navSet("HARROW_NAV_CACHE", "/tmp/navcache");
        EXPECT_EQ(NavMesh::cacheDirectory(), "/tmp/navcache");
        NavMesh::SetCacheDirectory("/tmp/mine");
        EXPECT_EQ(NavMesh::cacheDirectory(), "/tmp/mine");
    }
}

} // namespace
