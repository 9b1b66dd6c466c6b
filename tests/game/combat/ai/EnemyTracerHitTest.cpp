// The NPC tracer's hit on the player: a drawn amount, applied twice per particle contact, from
// the soldier that fired last, who may be gone by then.
#include "SoldierTestSupport.h"

#include "game/combat/ai/EnemyTracerHit.h"
#include "game/combat/player/LeanColliderDamage.h"

using namespace bodytest;

namespace {

// The tests call HitObject() or OnParticleCollision() directly, without running particles. The
// tracer has no shooter unless a test sets myTransform.
class EnemyTracerHitTest : public SoldierTest {
protected:
    void SetUp() override {
        SoldierTest::SetUp();
        Frames(1);
        rig = MakePlayer({0, 0, 10});
        tracer = GameObject::Create("NpcTracers")->AddComponent<EnemyTracerHit>();
    }
    PlayerRig rig;
    EnemyTracerHit* tracer = nullptr;
};

TEST_F(EnemyTracerHitTest, TheAmountIsDrawnFromDamageToTwiceDamage) {
    tracer->damage = 3;
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 200; ++i) {
        tracer->HitObject(rig.body);
        low = std::min(low, tracer->damageAmt);
        high = std::max(high, tracer->damageAmt);
    }
    EXPECT_GE(low, 3);
    EXPECT_LE(high, 6);
    // With draws spread evenly over 3 to 6, the lowest and highest half point are each a sixth of
    // the range; 200 draws practically cannot miss either.
    EXPECT_LT(low, 3.5f);
    EXPECT_GT(high, 5.5f);
}

TEST_F(EnemyTracerHitTest, EachContactHurtsThePlayerTwiceByTheSameAmount) {
    // A twin player hit twice by hand with the drawn amount loses exactly as much.
    PlayerRig twin = MakePlayer({20, 0, 10});
    Soldier shooter = MakeSoldier("Shooter", {0, 0, 0}, 0, 2, &rig);
    tracer->myTransform = shooter.root->transform();
    const float before = rig.player->hitPoints, twinBefore = twin.player->hitPoints;
    tracer->HitObject(rig.body);
    const float amount = tracer->damageAmt;
    // The twin takes the same two hits directly, so whatever the player's own damage rules make of
    // the amount counts on both sides. The test need not assume a loss of exactly 2 x amount.
    twin.player->ApplyDamage(amount, shooter.root->transform(), false);
    twin.player->ApplyDamage(amount, shooter.root->transform(), false);
    EXPECT_GT(before - rig.player->hitPoints, 0);
    EXPECT_FLOAT_EQ(before - rig.player->hitPoints, twinBefore - twin.player->hitPoints);
}

TEST_F(EnemyTracerHitTest, AContactOnTheLeanColliderHurtsThePlayer) {
    // The lean object passes hits on to the player through this component.
    rig.lean->AddComponent<LeanColliderDamage>();
    const float before = rig.player->hitPoints;
    tracer->OnParticleCollision(rig.lean);
    EXPECT_LT(rig.player->hitPoints, before);
}

TEST_F(EnemyTracerHitTest, AShooterAlreadyGoneLeavesTheHitWithoutAttacker) {
    Soldier shooter = MakeSoldier("Shooter", {0, 0, 0}, 0, 2, &rig);
    tracer->myTransform = shooter.root->transform();
    Object::Destroy(shooter.root);
    // Destruction takes effect with the frame; after it myTransform reads as null instead of
    // pointing at freed memory.
    Frames(1);
    ASSERT_FALSE(tracer->myTransform);
    tracer->HitObject(rig.body); // must not reach a dead soldier
    tracer->HitObject(rig.lean);
    // A contact without an object must be ignored as well.
    tracer->OnParticleCollision(nullptr);
}

TEST_F(EnemyTracerHitTest, OnlyThePlayerAndHisLeanColliderTakeTheHit) {
    Soldier bystander = MakeSoldier("Bystander", {0, 0, 0}, 0, 2, &rig);
    Wall({0, 1, 5}, {1, 1, 1});
    // The chest is a part that does take damage from shots, so unchanged health shows that the
    // tracer passes it over.
    tracer->OnParticleCollision(bystander.chest->gameObject());
    tracer->OnParticleCollision(GameObject::Find("Wall"));
    EXPECT_FLOAT_EQ(bystander.hp->hitPoints, 100);
}

} // namespace
