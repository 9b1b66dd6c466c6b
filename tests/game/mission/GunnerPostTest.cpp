// At the gunner post of scene "1" the player fires the bunker's machine gun: the bunker's own tripod
// gun gives way to the player's, which stands on the tripod; on foot the bunker's gun is back.
#include "LevelSceneSupport.h"

#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/director/EnemyWaveSystem.h"

namespace {

using GunnerPostTest = LevelSceneFixture;

GameObject* BunkerGun(game_starter* starter) {
    for (const auto& env : starter->Environments)
        if (env && env->activeSelf())
            if (Transform* t = env->transform()->Find("Posts/GunnerBunker/Gun")) return t->gameObject();
    return nullptr;
}

TEST_F(GunnerPostTest, PlayerFiresTheMountedGunInPlaceOfTheBunkersOwn) {
    ASSERT_TRUE(LoadLevel(4, 0, 1));
    auto* starter = Object::FindObjectOfType<game_starter>();
    auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
    ASSERT_TRUE(starter && director);
    ASSERT_TRUE(TapToStart());
    Frames(2);
    GameObject* bunkerGun = BunkerGun(starter);
    ASSERT_TRUE(bunkerGun);
    EXPECT_TRUE(bunkerGun->activeInHierarchy()) << "on foot the bunker's gun stands in its bunker";

    for (int guard = 0; guard < 200 && director->InAssaulterModule; ++guard) {
        std::vector<GameObject*> alive;
        for (CharacterDamage* hp : Object::FindObjectsOfType<CharacterDamage>())
            if (!hp->IsCompanion) alive.push_back(hp->gameObject());
        if (alive.empty()) break;
        Object::Destroy(alive.front());
        director->EnemyDiedNew(false);
        Frames(1);
    }
    Frames(static_cast<int>(2.8 * 60) + 30);
    ASSERT_TRUE(starter->IsGunner);
    EXPECT_FALSE(bunkerGun->activeInHierarchy()) << "the player's gun takes the bunker gun's place";
    auto* weapons = Object::FindObjectOfType<PlayerWeapons>();
    ASSERT_TRUE(weapons && weapons->CurrentWeaponBehaviorComponent);
    GameObject* held = weapons->CurrentWeaponBehaviorComponent->gameObject();
    EXPECT_EQ(held->name, "MachineGun");
    Transform* tripod = held->transform()->Find("Model/Tripod");
    ASSERT_TRUE(tripod);
    EXPECT_TRUE(tripod->gameObject()->activeInHierarchy());
}

} // namespace
