// The props as the gameplay scene "1" places them: barrels with crates at the barrel points,
// mines that settle on the ground, and the crosshair targeting on the player.
#include "../../mission/LevelSceneSupport.h"

#include "engine/physics/Colliders.h"
#include "engine/ui/Image.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/objects/GrenadeObject.h"
#include "game/combat/objects/MineExplosion.h"
#include "game/combat/player/FPSPlayer.h"

namespace {

// Loads level 1 and checks that the props really placed there are wired the way the hand-built
// tests assume. SetUp finds the environment that is shown and its LiveProps node, and Prop looks
// up barrels and crates beneath that node by name. The remaining tests check the player's
// crosshair targeting, the grenade in the live pool and the rocket template. A failed ASSERT in
// SetUp keeps the test body from running, so the bodies can use live unchecked.
class PropsSceneTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        ASSERT_TRUE(LoadLevel(1));
        GameObject* envs = GameObject::Find("Environments");
        ASSERT_TRUE(envs);
        // Inactive environments are passed over. The loop does not stop at the first match, so if
        // two were shown the last would be used.
        for (int i = 0; i < envs->transform()->childCount(); ++i)
            if (GameObject* e = envs->transform()->GetChild(i)->gameObject(); e->activeInHierarchy()) env = e;
        ASSERT_TRUE(env) << "one environment is shown";
        live = env->transform()->Find("LiveProps");
        ASSERT_TRUE(live);
    }

    // Gives null both when the name is missing and when the object lacks the component, so one
    // check by the caller covers both.
    template <typename T> T* Prop(const std::string& name) const {
        Transform* t = live->Find(name);
        return t ? t->GetComponent<T>() : nullptr;
    }

    GameObject* env = nullptr;
    Transform* live = nullptr;
};

TEST_F(PropsSceneTest, EveryBarrelPointHasABarrelWithTwoCratesBesideIt) {
    for (int i = 1; i <= 5; ++i) {
        ExplosiveObject* barrel = Prop<ExplosiveObject>("ExplosiveBarrel_" + std::to_string(i));
        ASSERT_TRUE(barrel) << i;
        EXPECT_EQ(barrel->objectPoolIndex, 0) << "barrels are not pooled";
        EXPECT_GT(barrel->transform()->childCount(), 0) << "its model is the first child";
        EXPECT_TRUE(Prop<BreakableObject>("BreakableCrate_" + std::to_string(i) + "_1"));
        EXPECT_TRUE(Prop<BreakableObject>("BreakableCrate_" + std::to_string(i) + "_2"));
    }
}

TEST_F(PropsSceneTest, ShotBarrelBlowsUpAndBreaksTheCratesBesideIt) {
    ExplosiveObject* barrel = Prop<ExplosiveObject>("ExplosiveBarrel_1");
    BreakableObject* crate = Prop<BreakableObject>("BreakableCrate_1_1");
    ASSERT_TRUE(barrel);
    ASSERT_TRUE(crate);
    // Damage equal to the hit points is enough: the barrel goes off on reaching zero and need not
    // fall below it.
    barrel->ApplyDamage(barrel->hitPoints);
    // Half a second at 60 frames a second, time for the delay and for the blast to reach the
    // crate.
    Frames(30);
    EXPECT_TRUE(barrel->detonated);
    EXPECT_TRUE(crate->broken);
}

TEST_F(PropsSceneTest, MinesThatAreThereLieOnTheGround) {
    int present = 0;
    // The true takes in inactive objects as well. A mine shows up twice in this list, as root and
    // as sphere, and the sphere half is skipped because it neither settles nor carries the blast.
    for (MineExplosion* mine : live->GetComponentsInChildren<MineExplosion>(true)) {
        if (mine->isRadiusCollider) continue;
        ++present;
        EXPECT_TRUE(mine->inPosition) << mine->gameObject()->name;
        EXPECT_GT(mine->radius, 0);
        EXPECT_FALSE(mine->detonated) << "the ground never sets it off";
    }
    // Presence is drawn at random for each mine. Without this check a level with none left would
    // pass the loop without testing anything.
    EXPECT_GT(present, 0) << "with this seed some mines are there";
}

TEST_F(PropsSceneTest, PlayerCarriesTheTargetingWithTheHudsCrosshairs) {
    // The true also finds a player that is inactive, which matters because the match has not been
    // started yet.
    FPSPlayer* player = Object::FindObjectOfType<FPSPlayer>(true);
    ASSERT_TRUE(player);
    auto* aim = player->GetComponent<MakeCrossHairRed>();
    ASSERT_TRUE(aim);
    EXPECT_TRUE(aim->SatrterScript);
    ASSERT_EQ(aim->CrossHairs.size(), 3u);
    for (size_t i = 0; i < aim->CrossHairs.size(); ++i) EXPECT_TRUE(aim->CrossHairs[i]) << "role crosshair " << i;
    ASSERT_TRUE(aim->_CrossHairImage);
    // The image is checked only after the match has begun and run for a few frames, so the
    // targeting has had time to switch it off.
    ASSERT_TRUE(TapToStart());
    Frames(5);
    EXPECT_FALSE(aim->_CrossHairImage->enabled) << "the holder's own image is switched off";
}

} // namespace

namespace {

// The pool entry the grenade throw draws from is the live grenade: once handed out its fuse
// burns down, it blows up and goes back to the pool for the next throw.
TEST_F(PropsSceneTest, ThePoolsGrenadeEntryIsALiveGrenadeThatBlowsUpAndReturns) {
    constexpr int kGrenadeEntry = 13;
    OrvObjectPool* pool = OrvObjectPool::instance.get();
    ASSERT_TRUE(pool);
    ASSERT_GT(static_cast<int>(pool->objRegistry.size()), kGrenadeEntry);
    GameObject* grenade = pool->SpawnPooledObj(kGrenadeEntry, Vector3(0, 40, 0), Quaternion::identity());
    ASSERT_TRUE(grenade);
    auto* fuse = grenade->GetComponent<GrenadeObject>();
    auto* blast = grenade->GetComponent<ExplosiveObject>();
    ASSERT_TRUE(fuse && blast);
    // The grenade goes back under the index it carries. If that differed from the entry it was
    // drawn from, it would return to the wrong place.
    EXPECT_EQ(blast->objectPoolIndex, kGrenadeEntry);
    fuse->fuseTimeAmt = 0.5f;
    bool blew = false;
    // Stops as soon as the grenade is switched off, and after 300 frames at the latest, so a dud
    // fails the checks below and does not hang the test.
    for (int i = 0; i < 5 * 60 && grenade->activeSelf(); ++i) {
        Frames(1);
        // Remembered across frames, because detonated is cleared again for the next throw and may
        // already be false when the loop ends.
        blew = blew || blast->detonated;
    }
    EXPECT_TRUE(blew);
    EXPECT_FALSE(grenade->activeSelf()) << "back in the pool";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// The rocket launcher's visible rocket hides itself when it blows up.
TEST_F(PropsSceneTest, ThePlayersRocketIsMarkedAsARocket) {
    // The flag is read straight from the template, so no rocket has to be fired.
    GameObject* rocket = Templates::Get("PlayerRocket");
    ASSERT_TRUE(rocket);
    auto* blast = rocket->GetComponent<ExplosiveObject>();
    ASSERT_TRUE(blast);
    EXPECT_TRUE(blast->IsRocket);
}

} // namespace
