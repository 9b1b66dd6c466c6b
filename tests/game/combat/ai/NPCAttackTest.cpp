// The NPC gun: burst lengths with the random extra shots, the fire rate, the aim, what the ray
// hits (nearest first, never through a wall), the damage it does, the sound and the flash.
#include "SoldierTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"

#include <set>

using namespace bodytest;

namespace {

// Drives a soldier's gun without waiting for its brain to find a target: the aim helpers write the
// target, eye height and aim point into the brain, and the gun reads them when it fires. Tests of
// pacing call Fire and step frames, since a burst unfolds over time; tests of a single shot call
// FireOneShot and read the gun's last aim point, hit flag and damage at once. The audio probe
// records sounds for the whole test. A target must be set before firing, because a burst ends when
// it is gone.
class NPCAttackTest : public SoldierTest {
protected:
    void SetUp() override {
        SoldierTest::SetUp();
        AudioTestProbe::Start();
        Frames(1);
        rig = MakePlayer({0, 0, 10});
        shooter = MakeSoldier("Shooter", {0, 0, 0}, 0, 2, &rig);
        Frames(1);
    }
    void TearDown() override {
        AudioTestProbe::Stop();
        SoldierTest::TearDown();
    }
    // The chest position is copied here, so after moving the player a test has to aim again or the
    // gun still shoots at the old place.
    void AimAtPlayer() {
        shooter.ai->target = rig.body->transform();
        shooter.ai->targetEyeHeight = 0.5f;
        shooter.ai->lastVisibleTargetPosition = rig.chest();
    }
    // Also names the target's brain, which the player does not have. For a soldier at (0, 0, 8)
    // the default gives the aim point (0, 1.2, 8).
    void AimAt(const Soldier& s, float eye = 1.2f) {
        shooter.ai->target = s.root->transform();
        shooter.ai->TargetAIComponent = s.ai;
        shooter.ai->targetEyeHeight = eye;
        shooter.ai->lastVisibleTargetPosition = s.root->transform()->position() + Vector3(0, eye, 0);
    }
    // Fires the first shot as the brain does and counts the shots of the burst it opens.
    int Burst(std::vector<float>* times = nullptr) {
        int shots = 0;
        // Read before Fire, so that the opening shot, which comes inside that call, is counted
        // too.
        int last = shooter.gun->shotsFired;
        shooter.gun->Fire();
        // The frame limit keeps a burst that never finishes from hanging the test.
        for (int frame = 0; frame < 240; ++frame) {
            if (shooter.gun->shotsFired > last) {
                shots += shooter.gun->shotsFired - last;
                if (times) times->push_back(shooter.gun->shootStartTime);
            }
            // The gun's counter drops back to 0 when a burst ends. Following it down as well as up
            // keeps such a reset from being counted as shots or hiding later ones.
            last = shooter.gun->shotsFired;
            if (shooter.gun->doneShooting) break;
            Frames(1);
        }
        return shots;
    }
    PlayerRig rig;
    Soldier shooter;
};

TEST_F(NPCAttackTest, ABurstHasItsShotsAndUpToRandomShotsMinusOneMore) {
    // The extra shots run from 0 to randomShots - 1: with 3 and 2 a burst has 3 or 4 shots, with 2
    // and 3 it has 2 to 4. A burst length of 0 still gives one shot, because Fire shoots at once.
    const struct {
        int burstShots, randomShots;
        std::set<int> lengths;
    } cases[] = {{0, 0, {1}}, {1, 0, {1}}, {3, 0, {3}}, {3, 2, {3, 4}}, {2, 3, {2, 3, 4}}};
    for (const auto& c : cases) {
        shooter.gun->burstShots = c.burstShots;
        shooter.gun->randomShots = c.randomShots;
        AimAtPlayer();
        std::set<int> seen;
        for (int run = 0; run < 40; ++run) {
            seen.insert(Burst());
            Frames(10);
        }
        // The sets must match exactly, so a length that never came up in the 40 bursts fails just
        // like one that is not allowed.
        EXPECT_EQ(seen, c.lengths) << c.burstShots << " + random " << c.randomShots;
    }
}

TEST_F(NPCAttackTest, ShotsOfABurstAreAtLeastTheFireRateApart) {
    shooter.gun->burstShots = 5;
    // Not a whole number of frames: at 60 a second, five frames are 0.083 s and too early, so the
    // sixth, at 0.1 s, is the first that may shoot.
    shooter.gun->fireRate = 0.097f;
    AimAtPlayer();
    std::vector<float> times;
    EXPECT_EQ(Burst(&times), 5);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 0.097f) << i;
}

TEST_F(NPCAttackTest, TheBurstEndsWhenTheTargetIsGone) {
    shooter.gun->burstShots = 10;
    AimAtPlayer();
    shooter.gun->Fire();
    Frames(7);
    // The burst must still be open here, otherwise losing the target would not be what ends it.
    EXPECT_FALSE(shooter.gun->doneShooting);
    shooter.ai->target = nullptr;
    Frames(1);
    EXPECT_TRUE(shooter.gun->doneShooting);
    EXPECT_EQ(shooter.gun->shotsFired, 0);
}

TEST_F(NPCAttackTest, AReloadingGunDoesNotFire) {
    AimAtPlayer();
    shooter.gun->reloading = true;
    shooter.gun->Fire();
    EXPECT_EQ(shooter.gun->shotsFired, 0);
    // A refused shot must not leave a burst open, or whoever waits for doneShooting would wait on.
    EXPECT_TRUE(shooter.gun->doneShooting);
}

TEST_F(NPCAttackTest, EveryShotSwitchesTheGunOnAgain) {
    AimAtPlayer();
    shooter.gun->enabled = false; // as the director does when it pauses the soldiers
    shooter.gun->Fire();
    EXPECT_TRUE(shooter.gun->enabled);
    EXPECT_EQ(shooter.gun->shotsFired, 1);
}

TEST_F(NPCAttackTest, ShotsFromCloseAreExactAndAStandingPlayerIsAimedOneEyeHeightHigher) {
    shooter.gun->inaccuracy = 0.5f;
    // Within 2.5 units: the point itself.
    rig.MoveTo({0, 0, 1.5f});
    AimAtPlayer();
    shooter.gun->FireOneShot();
    EXPECT_TRUE(coretest::Near(shooter.gun->targetPos, rig.chest()));

    // Far and standing: the point plus the spread plus one more eye height along his up.
    rig.MoveTo({0, 0, 10});
    AimAtPlayer();
    for (int i = 0; i < 20; ++i) {
        shooter.gun->FireOneShot();
        // Measured from the raised point, the offset stays within the spread of 0.5. Without the
        // raise, off.y would lie between -1 and 0, and twenty shots make it very likely that one
        // falls below -0.5.
        const Vector3 off = shooter.gun->targetPos - (rig.chest() + Vector3(0, 0.5f, 0));
        EXPECT_LE(std::fabs(off.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(off.y), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(off.z), 0.5f + 1e-4f);
    }
    // Crouching: no extra height.
    rig.walker->crouched = true;
    for (int i = 0; i < 20; ++i) {
        shooter.gun->FireOneShot();
        const Vector3 off = shooter.gun->targetPos - rig.chest();
        EXPECT_LE(std::fabs(off.y), 0.5f + 1e-4f);
    }
}

TEST_F(NPCAttackTest, TheRayNeverDamagesThePlayer) {
    AimAtPlayer();
    shooter.gun->inaccuracy = 0;
    rig.player->hitPoints = 100;
    shooter.gun->FireOneShot();
    // Shows that the shot did not simply miss, which would also leave the hit points untouched.
    EXPECT_TRUE(shooter.gun->hitObject) << "the ray meets the player's capsule";
    // Enemy fire reaches the player only through its tracers.
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100);
}

TEST_F(NPCAttackTest, AShotDamagesTheSoldierItHitsByItsDrawnAmountDoubled) {
    Soldier target = MakeSoldier("Target", {0, 0, 8}, 180, 1, &rig);
    // Takes the player out of the line of fire, so the ray can only meet the soldier.
    rig.MoveTo({30, 0, 0});
    shooter.gun->inaccuracy = 0;
    shooter.gun->damage = 10;
    for (int i = 0; i < 3; ++i) {
        AimAt(target);
        const float before = target.hp->hitPoints;
        shooter.gun->FireOneShot();
        ASSERT_TRUE(shooter.gun->hitObject);
        EXPECT_GE(shooter.gun->damageAmt, 10);
        EXPECT_LE(shooter.gun->damageAmt, 20);
        // A drawn amount of 15 costs 30 hit points; the draw itself lies between one and two times
        // the gun's damage.
        EXPECT_NEAR(before - target.hp->hitPoints, 2 * shooter.gun->damageAmt, 1e-3f);
        // One shot can cost up to 40, so three without a refill could kill him and spoil the last
        // comparison.
        target.hp->hitPoints = 100;
    }
}

TEST_F(NPCAttackTest, AWallStopsTheShotBeforeTheSoldierBehindIt) {
    Soldier target = MakeSoldier("Target", {0, 0, 8}, 180, 1, &rig);
    rig.MoveTo({30, 0, 0});
    // Spans z from 3.85 to 4.15, between the shooter at 0 and the target at 8, and reaches from
    // the ground to 3 units up.
    Wall({0, 1.5f, 4}, {4, 3, 0.3f});
    shooter.gun->inaccuracy = 0;
    for (int i = 0; i < 5; ++i) {
        AimAt(target);
        shooter.gun->FireOneShot();
        EXPECT_TRUE(shooter.gun->hitObject);
    }
    EXPECT_FLOAT_EQ(target.hp->hitPoints, 100);
}

TEST_F(NPCAttackTest, AShotAtAPointRightAtTheEyeHitsNothingButIsHeard) {
    auto clip = AudioClip::Create("npc_fire", std::vector<float>(441, 0.1f), 1, 44100);
    AudioSource* source = shooter.root->AddComponent<AudioSource>();
    // Set away from 0.8 so that the check of the gain at the end can tell whether the source's
    // volume was used.
    source->volume = 0.5f;
    shooter.gun->aSource = source;
    shooter.gun->firesnd = clip;
    shooter.ai->target = rig.body->transform();
    // The shooter's own eye point, which leaves the ray no direction. It is also close enough for
    // an exact aim, so no spread adds one.
    shooter.ai->lastVisibleTargetPosition = shooter.root->transform()->position() + Vector3(0, 1.6f, 0);
    shooter.gun->FireOneShot();
    EXPECT_FALSE(shooter.gun->hitObject);
    EXPECT_TRUE(coretest::Near(shooter.gun->targetDir, Vector3::zero()));
    EXPECT_EQ(shooter.gun->shotsFired, 1);
    EXPECT_GE(source->pitch, 0.86f);
    EXPECT_LE(source->pitch, 1.0f);
    Frames(2);
    const auto plays = AudioTestProbe::PlaysOf("npc_fire");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_NEAR(plays[0].gain, 0.8f, 1e-4f) << "heard at 0.8 whatever the source's volume";
}

TEST_F(NPCAttackTest, TheMuzzleFlashShowsBrieflyAfterEachShot) {
    GameObject* flash = Child(shooter.root, "MuzzleFlash", {0, 1.4f, 0.6f});
    flash->SetActive(false);
    shooter.gun->muzzleFlash = flash;
    shooter.gun->enabled = false;
    shooter.gun->enabled = true; // picks up the flash's transform
    ASSERT_TRUE(shooter.gun->muzzleFlashTransform == flash->transform());
    AimAtPlayer();
    // A third of this is about 0.067 s: the flash is still on after one frame and off after seven,
    // and the next shot, due at 0.2 s, cannot light it again in between.
    shooter.gun->fireRate = 0.2f;
    shooter.gun->Fire();
    Frames(1);
    EXPECT_TRUE(flash->activeSelf());
    Frames(6); // 0.1 s: past a third of the fire rate
    EXPECT_FALSE(flash->activeSelf());
}

} // namespace
