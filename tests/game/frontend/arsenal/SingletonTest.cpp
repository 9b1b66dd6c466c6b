// The generic singleton, through the load-out record: made on first use and kept across loads,
// adopted when placed once, replaced when placed more than once.
#include "../../../engine/CoreTestSupport.h"

#include "game/frontend/arsenal/game_data.h"

namespace {

class SingletonTest : public coretest::CoreTest {};

// The second call must return the same pointer, and the count of one proves that no extra object
// was made along the way.
TEST_F(SingletonTest, FirstUseMakesOneNamedAfterTheClassAndKeepsIt) {
    game_data* made = game_data::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "game_data");
    EXPECT_EQ(made->ist_clip_size, 1);
    EXPECT_EQ(made->ist_damage, 1);
    EXPECT_EQ(made->zoom, 1);
    EXPECT_EQ(game_data::Instance(), made);
    EXPECT_EQ(Object::FindObjectsOfType<game_data>().size(), 1u);
    // Living in the persistent scene is what lets a made instance outlast scene loads.
    EXPECT_EQ(made->gameObject()->scene(), &SceneManager::GetPersistentScene());
}

TEST_F(SingletonTest, MadeInstanceSurvivesSceneLoads) {
    Scenes({{"Menu", [] { GameObject::Create("MenuThing"); }}, {"Range", [] { GameObject::Create("Target"); }}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    game_data* made = game_data::Instance();
    // Any value other than the starting 1 would do: a silently remade record would be back at 1
    // and fail the last check.
    made->ist_clip_size = 3;
    SceneManager::LoadScene("Range");
    // LoadScene only asks for the load, unlike LoadSceneNow above, so frames have to pass before
    // the new scene is there.
    Frames(2);
    // Proves that the scene really changed; without it the checks below would also pass if no load
    // had happened.
    ASSERT_NE(GameObject::Find("Target"), nullptr);
    EXPECT_EQ(game_data::Instance(), made);
    EXPECT_EQ(game_data::Instance()->ist_clip_size, 3);
}

TEST_F(SingletonTest, OnePlacedInTheSceneIsAdoptedRenamedAndLivesWithItsScene) {
    // The zoom of 2 marks the placed record, so the test can tell it from a fresh one, which
    // starts at 1.
    Scenes({{"Menu", [] { GameObject::Create("LoadOut")->AddComponent<game_data>()->zoom = 2; }},
            {"Range", [] { GameObject::Create("Target"); }}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
    game_data* adopted = game_data::Instance();
    EXPECT_EQ(adopted->zoom, 2);
    EXPECT_EQ(adopted->gameObject()->name, "game_data");
    // Adoption renames the object but leaves it in its own scene, which is why the load below
    // takes it away.
    EXPECT_EQ(adopted->gameObject()->scene(), &SceneManager::GetActiveScene());

    SceneManager::LoadScene("Range");
    Frames(2);
    game_data* next = game_data::Instance();
    EXPECT_EQ(next->zoom, 1) << "the adopted one went with its scene; a fresh one starts at level 1";
    EXPECT_EQ(Object::FindObjectsOfType<game_data>().size(), 1u);
}

TEST_F(SingletonTest, SeveralPlacedAreDestroyedWithTheErrorAndReplacedByANewOne) {
    GameObject* a = GameObject::Create("LoadOutA");
    GameObject* b = GameObject::Create("LoadOutB");
    a->AddComponent<game_data>();
    b->AddComponent<game_data>();
    // The references turn null once their objects are destroyed, which the raw pointers a and b
    // cannot show.
    Ref<GameObject> ra = a, rb = b;

    game_data* made = game_data::Instance();
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "You have more than one game_data in the scene. You only need 1, it's a singleton!"));
    EXPECT_NE(made->gameObject(), a);
    EXPECT_NE(made->gameObject(), b);
    // Destruction is completed by the frame, so the references are checked only after it. The
    // checks above compare addresses and do not look into the objects.
    Frames(1);
    EXPECT_TRUE(ra.IsNull());
    EXPECT_TRUE(rb.IsNull());
    EXPECT_EQ(game_data::Instance(), made);
    EXPECT_EQ(Object::FindObjectsOfType<game_data>().size(), 1u);
}

TEST_F(SingletonTest, DuplicateErrorIsWrittenEvenWithDebugLoggingOff) {
    Log::SetDebugEnabled(false);
    GameObject::Create("A")->AddComponent<game_data>();
    GameObject::Create("B")->AddComponent<game_data>();
    game_data::Instance();
    // Two placed records give one error, not one for each.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(SingletonTest, DestroyedInstanceIsReplacedOnTheNextUse) {
    game_data* first = game_data::Instance();
    first->zoom = 3;
    Object::Destroy(first->gameObject());
    // The frame lets the destruction finish before the next use looks for an instance.
    Frames(1);
    game_data* second = game_data::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->zoom, 1);
}

TEST_F(SingletonTest, SettingStoresOnlyTheClassItself) {
    GameObject* o = GameObject::Create("Other");
    auto* placed = o->AddComponent<game_data>();
    // Called with an argument, Instance stores it instead of looking one up, so no adoption and no
    // renaming takes place.
    game_data::Instance(placed);
    EXPECT_EQ(game_data::Instance(), placed);
    EXPECT_EQ(o->name, "Other") << "a set instance is taken as it is";

    game_data::Instance(o->transform()); // not a game_data: the slot empties, the next use finds or makes one
    game_data* next = game_data::Instance();
    EXPECT_EQ(next, placed) << "the one placed in the scene is adopted again";
    // The name changes only now, because this time the record was found in the scene and adopted
    // rather than set.
    EXPECT_EQ(o->name, "game_data");
}

} // namespace
