// A soldier's hit zones: the head-shot kill, counted once and never for blasts or dead heads.
#include "SoldierTestSupport.h"

#include "engine/audio/AudioClip.h"

using namespace bodytest;

namespace {

// Checks hits on single body zones by calling ApplyDamage on them directly, with no gun or ray in
// between. SetUp builds a player rig and a soldier whose head carries a clip and a multiplier of
// 3. The tests send hits through Shot, then read back the soldier's hit points and the static
// head-shot counter in GameManager.
class LocationDamageTest : public SoldierTest {
protected:
    void SetUp() override {
        SoldierTest::SetUp();
        Frames(1);
        rig = MakePlayer({0, 0, 10});
        soldier = MakeSoldier("Soldier", {0, 0, 0}, 0, 2, &rig);
        soldier.head->headShot = AudioClip::Create("head_shot", std::vector<float>(441, 0.1f), 1, 44100);
        soldier.head->damageMultiplier = 3;
        Frames(1);
    }
    // The defaults describe a plain bullet from the player, so a test names only the flags it is
    // about.
    void Shot(LocationDamage* part, float damage, bool byPlayer = true, bool explosion = false) {
        part->ApplyDamage(damage, Vector3::forward(), rig.chest(), rig.weapon->transform(), byPlayer, explosion);
    }
    PlayerRig rig;
    Soldier soldier;
};

TEST_F(LocationDamageTest, AHeadShotKillCountsOnceEvenWhenTheDeadHeadIsHitAgain) {
    Shot(soldier.head, 10);
    EXPECT_EQ(GameManager::head_shot_count, 0) << "not a kill";
    Shot(soldier.head, 20);
    EXPECT_EQ(GameManager::head_shot_count, 1);
    EXPECT_TRUE(soldier.head->headShotState);
    Shot(soldier.head, 20);
    Shot(soldier.head, 20);
    EXPECT_EQ(GameManager::head_shot_count, 1);
}

TEST_F(LocationDamageTest, NoHeadShotForWhatDidNotKillThroughTheHead) {
    const struct {
        const char* what;
        bool byPlayer, explosion, chestFirst;
    } cases[] = {
        {"a blast", true, true, false},
        {"another soldier's shot", false, false, false},
        {"a head hit after a chest kill", true, false, true},
    };
    for (const auto& c : cases) {
        // The counter is static and outlives each soldier, so every case starts it from zero.
        GameManager::head_shot_count = 0;
        Soldier s = MakeSoldier(std::string("S ") + c.what, {0, 0, 0}, 0, 2, &rig);
        // With the clip in place, a missing sound cannot be the reason why nothing is counted.
        s.head->headShot = soldier.head->headShot;
        if (c.chestFirst) Shot(s.chest, 100);
        Shot(s.head, 100, c.byPlayer, c.explosion);
        // The soldier must really be dead, or a zero count would prove nothing.
        EXPECT_LE(s.hp->hitPoints, 0) << c.what;
        EXPECT_EQ(GameManager::head_shot_count, 0) << c.what;
    }
}

TEST_F(LocationDamageTest, APartWithoutItsSoldierDoesNothing) {
    soldier.chest->AIComponent = nullptr;
    Shot(soldier.chest, 100);
    EXPECT_FLOAT_EQ(soldier.hp->hitPoints, 100);
}

TEST_F(LocationDamageTest, APartKnowsItsOwnBody) {
    EXPECT_TRUE(soldier.head->thisRigidBody == soldier.head->GetComponent<Rigidbody>());
    EXPECT_TRUE(soldier.head->myTransform == soldier.head->transform());
}

} // namespace
