// Tests of lookup: by name and path, by tag, by type, and in children and parents.
#include "CoreTestSupport.h"

#include <string>
#include <vector>

using namespace coretest;

namespace {

// Two empty component types, there so that a search for one can be shown to leave out the other.
class Marker : public Behaviour {
    HARROW_CLASS(Marker, Behaviour)
};
class OtherMarker : public Behaviour {
    HARROW_CLASS(OtherMarker, Behaviour)
};

// Player/Rig/Camera, three enemies (the second inactive), a crate, and Depot/Shelf under an inactive Depot.
class CoreLookup : public CoreTest {
protected:
    // The order of creation matters: the tests expect results in scene order, which is Player with
    // its subtree, the enemies, Crate, then Depot with Shelf.
    void SetUp() override {
        CoreTest::SetUp();
        player = Make("Player", "Player");
        rig = Make("Rig");
        camera = Make("Camera", "MainCamera");
        rig->transform()->SetParent(player->transform(), false);
        camera->transform()->SetParent(rig->transform(), false);
        for (int i = 0; i < 3; ++i) enemies.push_back(Make("Enemy" + std::to_string(i), "Enemy"));
        // Enemy1 keeps its tag but is inactive, so searches by tag are expected to give only
        // Enemy0 and Enemy2.
        enemies[1]->SetActive(false);
        crate = Make("Crate");
        depot = Make("Depot");
        shelf = Make("Shelf");
        shelf->transform()->SetParent(depot->transform(), false);
        // Shelf's own flag is never switched off; it is inactive only through Depot. That
        // separates "inactive itself" from "inactive by its parent" in the tests.
        depot->SetActive(false);
    }
    // Objects made without a tag get "Untagged", so they never turn up in the searches for "Enemy"
    // or "Player".
    static GameObject* Make(const std::string& name, const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create(name);
        go->tag = tag;
        return go;
    }

    // These have no value until SetUp has run. The fixture only points at the objects and does not
    // delete them.
    GameObject *player, *rig, *camera, *crate, *depot, *shelf;
    std::vector<GameObject*> enemies;
};

// One query and the result it should give.
struct FindCase {
    const char* name;
    const char* query;
    const char* found; // the object's name, or nullptr
};

class CoreLookupFind : public CoreLookup, public ::testing::WithParamInterface<FindCase> {};

TEST_P(CoreLookupFind, FindsActiveObjectsByNameOrPath) {
    GameObject* go = GameObject::Find(GetParam().query);
    if (GetParam().found) {
        // An ASSERT, because the next line reads the name through the pointer.
        ASSERT_NE(go, nullptr) << GetParam().query;
        EXPECT_EQ(go->name, GetParam().found);
    } else {
        EXPECT_EQ(go, nullptr) << GetParam().query;
    }
}

// A bare name matches at any depth, and a path may start below the root, as "Rig/Camera" does. A
// leading slash ties the path to a root, so "/Rig/Camera" fails. Each step must be a direct child:
// "Player/Camera" fails because it leaves out Rig. Anything inactive, itself or by its parent, is
// not found.
INSTANTIATE_TEST_SUITE_P(Core, CoreLookupFind,
                         ::testing::Values(FindCase{"Name", "Camera", "Camera"},
                                           FindCase{"RootName", "Player", "Player"},
                                           FindCase{"PartialPath", "Rig/Camera", "Camera"},
                                           FindCase{"FullPath", "Player/Rig/Camera", "Camera"},
                                           FindCase{"AnchoredPath", "/Player/Rig", "Rig"},
                                           FindCase{"AnchoredAtANonRoot", "/Rig/Camera", nullptr},
                                           FindCase{"WrongPath", "Player/Camera", nullptr},
                                           FindCase{"Unknown", "Nobody", nullptr},
                                           FindCase{"InactiveObject", "Enemy1", nullptr},
                                           FindCase{"UnderAnInactiveParent", "Shelf", nullptr},
                                           FindCase{"PathThroughAnInactiveParent", "Depot/Shelf", nullptr}),
                         [](const ::testing::TestParamInfo<FindCase>& info) { return info.param.name; });

// In contrast to GameObject::Find, the path starts at the children of the transform it is called
// on, and inactive children count.
TEST_F(CoreLookup, TransformFindLooksBelowItself) {
    EXPECT_EQ(player->transform()->Find("Rig/Camera"), camera->transform());
    EXPECT_EQ(player->transform()->Find("Camera"), nullptr) << "a path from here, not a search";
    EXPECT_EQ(depot->transform()->Find("Shelf"), shelf->transform()) << "inactive children too";
}

TEST_F(CoreLookup, ByTagFindsActiveObjectsInSceneOrder) {
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), enemies[0]);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{enemies[0], enemies[2]}));
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), camera);
    EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Nothing").empty());
}

TEST_F(CoreLookup, TagsCanChangeAtRunTime) {
    crate->tag = "Enemy";
    player->tag = "Dead";
    // Enemy1 is still inactive and so missing; crate follows the enemies because it comes after
    // them in the scene.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy"), (std::vector<GameObject*>{enemies[0], enemies[2], crate}));
    EXPECT_EQ(GameObject::FindWithTag("Player"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Dead"), player);
    EXPECT_TRUE(player->CompareTag("Dead"));
    enemies[1]->SetActive(true);
    // With Enemy1 active again there are three enemies and the crate.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 4u);
}

TEST_F(CoreLookup, ByTypeSkipsInactiveObjectsUnlessAsked) {
    // The markers are added in another order than the scene's: Enemy0 gets the first one, yet the
    // camera's must be found first. A search in order of creation would fail here.
    auto* a = enemies[0]->AddComponent<Marker>();
    auto* b = enemies[1]->AddComponent<Marker>(); // inactive
    auto* c = camera->AddComponent<Marker>();
    auto* d = shelf->AddComponent<Marker>(); // under an inactive parent
    crate->AddComponent<OtherMarker>();

    EXPECT_EQ(Object::FindObjectOfType<Marker>(), c) << "scene order: Player's subtree comes first";
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(), (std::vector<Marker*>{c, a}));
    // With inactive objects included the order is still the scene's: Camera, Enemy0, Enemy1, then
    // Shelf at the end.
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(true), (std::vector<Marker*>{c, a, b, d}));
    EXPECT_EQ(Object::FindObjectsOfType<OtherMarker>().size(), 1u);

    // After these calls no marker is on an active object, Shelf's being under the inactive Depot.
    // The plain search must then give null, while the one that includes inactive objects still
    // starts with the camera's.
    enemies[1]->SetActive(false);
    camera->SetActive(false);
    enemies[0]->SetActive(false);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(true), c);
}

TEST_F(CoreLookup, ByTypeSeesObjectsThatSurviveLoads) {
    auto* kept = crate->AddComponent<Marker>();
    // From here on the crate is marked to survive loads. No load takes place; the test only checks
    // that searches by type and by name still reach it.
    Object::DontDestroyOnLoad(crate);
    EXPECT_EQ(Object::FindObjectOfType<Marker>(), kept);
    EXPECT_EQ(GameObject::Find("Crate"), crate);
}

TEST_F(CoreLookup, InChildrenStartsWithItselfAndSkipsInactiveUnlessAsked) {
    auto* onRig = rig->AddComponent<Marker>();
    auto* onCamera = camera->AddComponent<Marker>();
    EXPECT_EQ(player->GetComponentInChildren<Marker>(), onRig);
    EXPECT_EQ(camera->GetComponentInChildren<Marker>(), onCamera);
    EXPECT_EQ(player->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onRig, onCamera}));

    // Switching off Rig hides its own marker and also Camera's below it. Player has none itself,
    // so the plain search comes back empty.
    rig->SetActive(false);
    EXPECT_EQ(player->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(player->GetComponentInChildren<Marker>(true), onRig);
    EXPECT_EQ(player->GetComponentsInChildren<Marker>(true).size(), 2u);

    auto* onShelf = shelf->AddComponent<Marker>();
    // Here the object the search starts from is inactive too, and the flag covers that as well.
    EXPECT_EQ(depot->GetComponentInChildren<Marker>(true), onShelf);
}

TEST_F(CoreLookup, InParentStartsWithItselfAndClimbsToTheRoot) {
    // Markers are added from the top down to show that the nearest one wins. Camera first climbs
    // past Rig to Player's, then finds its own once it has one. Rig still gets Player's, because
    // the search never looks down at Camera.
    auto* onPlayer = player->AddComponent<Marker>();
    EXPECT_EQ(camera->GetComponentInParent<Marker>(), onPlayer);
    auto* onCamera = camera->AddComponent<Marker>();
    EXPECT_EQ(camera->GetComponentInParent<Marker>(), onCamera);
    EXPECT_EQ(rig->GetComponentInParent<Marker>(), onPlayer);
    EXPECT_EQ(crate->GetComponentInParent<Marker>(), nullptr);
    EXPECT_EQ(onCamera->GetComponentInParent<OtherMarker>(), nullptr);
}

} // namespace
