// A soldier on guard in a small arena with a wall, the player on the far side of it: the soldier
// must not shoot through the wall, and must open fire once the player steps out.
#include "SoldierArena.h"
#include "SoldierTestSupport.h"

#include "engine/nav/NavMeshAgent.h"

namespace {

class SoldierInArena : public soldiertest::SoldierArena {
protected:
    void SetUp() override {
        SoldierArena::SetUp();
        GameManager::ModeNum = 0;
        Floor(40);
        bodytest::Wall({0, 1.5f, 5}, {5, 3, 0.4f});
        rig = bodytest::MakePlayer({0, 0, 12});
        Manager();
        ai = Guard({0, 0, 0});
        gun = ai->GetComponent<NPCAttack>();
        gun->burstShots = 3;
        gun->inaccuracy = 0;
        lastShot_ = gun->shootStartTime;
    }
    // Shots fired since the last call.
    int NewShots() {
        int n = 0;
        if (gun->shootStartTime > lastShot_) {
            ++n;
            lastShot_ = gun->shootStartTime;
        }
        return n;
    }
    // Shots fired over some seconds. A shot that reaches the player must have had a clear line.
    int ShotsDuring(float seconds) {
        int shots = 0;
        for (float t = 0; t < seconds; t += static_cast<float>(coretest::kFrame)) {
            Engine::Step(coretest::kFrame);
            if (NewShots() == 0) continue;
            ++shots;
            const Transform* first = nullptr;
            for (const RaycastHit& h : gun->hits)
                if (h.transform && !h.transform->IsChildOf(ai->transform())) {
                    first = h.transform;
                    break;
                }
            if (!first || !first->IsChildOf(rig.body->transform())) continue;
            ++hitsOnPlayer;
            const Vector3 eye = ai->transform()->position() + Vector3(0, ai->eyeHeight, 0);
            EXPECT_FALSE(Physics::Linecast(eye, rig.chest(), 1 << 0)) << "a shot through the wall at " << Time::time();
        }
        return shots;
    }
    int hitsOnPlayer = 0;

    bodytest::PlayerRig rig;
    AI* ai = nullptr;
    NPCAttack* gun = nullptr;

private:
    float lastShot_ = -1;
};

TEST_F(SoldierInArena, HoldsFireWhileTheWallIsBetweenAndShootsOnceThePlayerStepsOut) {
    EXPECT_EQ(ShotsDuring(6), 0) << "never through the wall";
    EXPECT_FALSE(ai->targetVisible);
    EXPECT_FALSE(ai->AmAttacking);

    rig.MoveTo({9, 0, 12});
    EXPECT_GT(ShotsDuring(8), 0) << "the player in the open is shot at";
    EXPECT_GT(hitsOnPlayer, 0);
    EXPECT_TRUE(ai->isenemyfound);
}

TEST_F(SoldierInArena, NoShotReachesThePlayerThroughTheWallAfterHeDucksBack) {
    rig.MoveTo({9, 0, 12});
    ASSERT_GT(ShotsDuring(8), 0);
    // Back behind the wall: shots already under way stop at the wall or miss; the soldier may come
    // looking for him, and hits him only with a clear line.
    rig.MoveTo({0, 0, 12});
    ShotsDuring(10);
}

} // namespace
