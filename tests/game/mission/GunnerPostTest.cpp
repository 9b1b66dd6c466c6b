// At the gunner post of scene "1" the player fires the bunker's machine gun: moved there from the
// assault, he takes up the bunker's own tripod gun, and his hand-held copy is put away.
#include "LevelSceneSupport.h"

#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/CameraOnTripodGun.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/director/EnemyWaveSystem.h"

namespace {

using GunnerPostTest = LevelSceneFixture;

// Only an active environment is searched, so with one environment shown the gun found is that
// environment's own. An active environment without the path is passed over, and nullptr comes back
// when none has it.
GameObject* BunkerGun(game_starter* starter) {
    for (const auto& env : starter->Environments)
        if (env && env->activeSelf())
            if (Transform* t = env->transform()->Find("Posts/GunnerBunker/Gun")) return t->gameObject();
    return nullptr;
}

TEST_F(GunnerPostTest, MovedToThePostThePlayerTakesUpTheBunkersOwnGun) {
    // The seed is fixed at 1 so that the random choices repeat from run to run.
    ASSERT_TRUE(LoadLevel(4, 0, 1));
    auto* starter = Object::FindObjectOfType<game_starter>();
    auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
    ASSERT_TRUE(starter && director);
    ASSERT_TRUE(TapToStart());
    Frames(2);
    GameObject* bunkerGun = BunkerGun(starter);
    ASSERT_TRUE(bunkerGun);
    EXPECT_TRUE(bunkerGun->activeInHierarchy()) << "on foot the bunker's gun stands in its bunker";

    // Each pass destroys one living enemy, companions spared, and reports the death to the
    // director by hand, since the object is removed here without being shot. The loop ends when
    // the director leaves the assault module or nobody is left; 200 passes bound it if neither
    // happens.
    for (int guard = 0; guard < 200 && director->InAssaulterModule; ++guard) {
        std::vector<GameObject*> alive;
        for (CharacterDamage* hp : Object::FindObjectsOfType<CharacterDamage>())
            if (!hp->IsCompanion) alive.push_back(hp->gameObject());
        if (alive.empty()) break;
        Object::Destroy(alive.front());
        director->EnemyDiedNew(false);
        Frames(1);
    }
    // 2.8 seconds at 60 frames a second make 168 frames, and 30 more give half a second of slack:
    // 198 in all.
    Frames(static_cast<int>(2.8 * 60) + 30);
    ASSERT_TRUE(starter->IsGunner);
    EXPECT_TRUE(bunkerGun->activeInHierarchy()) << "the bunker's gun stays at the post";
    auto* weapons = Object::FindObjectOfType<PlayerWeapons>();
    ASSERT_TRUE(weapons && weapons->CurrentWeaponBehaviorComponent);
    WeaponBehavior* held = weapons->CurrentWeaponBehaviorComponent;
    EXPECT_EQ(held->gameObject()->name, "MachineGun");
    auto* tripod = bunkerGun->GetComponent<CameraOnTripodGun>();
    ASSERT_TRUE(tripod);
    EXPECT_TRUE(tripod->mounted) << "the player's machine gun is the bunker's";
    ASSERT_TRUE(held->weaponMesh);
    EXPECT_FALSE(held->weaponMesh->activeInHierarchy()) << "a second, hand-held machine gun shows beside it";
}

} // namespace
