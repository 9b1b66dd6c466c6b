// Where a soldier's shots go: at the player's chest, wherever the player object's origin sits on
// his body. The level's rig stands the origin well above the capsule's centre; aiming from the
// origin as if it were the centre sent every shot over the player's head.
#include "SoldierArena.h"
#include "SoldierTestSupport.h"

#include "game/mission/match/GameManager.h"

namespace {

struct BodyShape {
    const char* what;
    float height;       // of the capsule
    float originAbove;  // the origin's height above the feet
    float centreOffset; // the capsule's centre relative to the origin, along up
};

class SoldierAim : public soldiertest::SoldierArena, public ::testing::WithParamInterface<BodyShape> {
protected:
    void SetUp() override {
        SoldierArena::SetUp();
        GameManager::ModeNum = 0;
        Floor(40);
        rig = bodytest::MakePlayer({0, 0, 12});
        const BodyShape& shape = GetParam();
        rig.capsule->height = shape.height;
        rig.capsule->center = Vector3(0, shape.centreOffset, 0);
        rig.body->transform()->SetPosition({0, shape.originAbove, 12});
        Physics::SyncTransforms();
        Manager();
        ai = Guard({0, 0, 0});
        gun = ai->GetComponent<NPCAttack>();
        gun->burstShots = 3;
        gun->inaccuracy = 0;
    }

    bodytest::PlayerRig rig;
    AI* ai = nullptr;
    NPCAttack* gun = nullptr;
};

TEST_P(SoldierAim, ShotsAtAStandingPlayerGoAtHisBodyAndLandOnIt) {
    const BodyShape& shape = GetParam();
    EXPECT_NEAR(AI::PlayerChestHeight(rig.walker), shape.centreOffset + 0.25f * shape.height, 1e-4f);

    int shots = 0, onBody = 0;
    float last = gun->shootStartTime;
    for (float t = 0; t < 8; t += static_cast<float>(coretest::kFrame)) {
        Engine::Step(coretest::kFrame);
        if (gun->shootStartTime <= last) continue;
        last = gun->shootStartTime;
        ++shots;
        const float aimAboveFeet = gun->targetPos.y;
        EXPECT_GT(aimAboveFeet, 0.5f * shape.height) << "below the chest at " << Time::time();
        // A body whose origin is its centre is aimed at the crown: one more chest height up.
        EXPECT_LE(aimAboveFeet, shape.height + 0.01f) << "over his head at " << Time::time();
        for (const RaycastHit& h : gun->hits)
            if (h.transform && !h.transform->IsChildOf(ai->transform())) {
                if (h.transform->IsChildOf(rig.body->transform())) ++onBody;
                break;
            }
    }
    ASSERT_GT(shots, 0) << "the soldier never fired at a player in the open";
    EXPECT_GT(onBody, 0) << "of " << shots << " shots";
}

INSTANTIATE_TEST_SUITE_P(BodyShapes, SoldierAim,
                         ::testing::Values(BodyShape{"origin at the capsule's centre", 2.0f, 1.0f, 0.0f},
                                           BodyShape{"origin above the centre, as the level's rig", 1.8f, 1.355f,
                                                     0.9f - 1.355f}),
                         [](const ::testing::TestParamInfo<BodyShape>& info) {
                             return info.index == 0 ? std::string("OriginAtCentre") : std::string("OriginAboveCentre");
                         });

} // namespace
