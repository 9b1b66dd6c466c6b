// A soldier's perception: sight along the ray, walls, the player behind it, hearing of the
// player's shots, the lean object, friends and the player's body, dead targets.
#include "SoldierTestSupport.h"

#include <cmath>

using namespace bodytest;

namespace {

// Each test sets up the soldier's senses by hand, calls CanSeeTarget() directly and reads the
// resulting flags from the AI. The soldier stands at the origin facing +z with the player 10 ahead
// of him, so a plain test starts with the player in full view.
class PerceptionTest : public SoldierTest {
protected:
    void SetUp() override {
        SoldierTest::SetUp();
        Frames(1);
        rig = MakePlayer({0, 0, 10});
        soldier = MakeSoldier("Soldier", {0, 0, 0}, 0, 2, &rig);
    }
    // Puts the player `distance` away at `degrees` off the soldier's facing (to its right).
    void PlayerAt(float degrees, float distance = 10) {
        // The angle is measured from +z towards +x, so at distance 10, 90 degrees gives (10, 0, 0)
        // and 180 gives (0, 0, -10). This holds only while the soldier stands at the origin with
        // rotation 0.
        const float a = degrees * Mathf::Deg2Rad;
        rig.MoveTo({std::sin(a) * distance, 0, std::cos(a) * distance});
    }

public:
    // Target and eye height belong together: the height is the offset from the target's transform
    // to the point looked at. Setting both here leaves out target selection, so the tests judge
    // sight alone.
    void LookAtPlayer() {
        soldier.ai->target = rig.body->transform();
        soldier.ai->targetEyeHeight = 0.5f;
    }
    // These members are public because the case lambdas reach them through a PerceptionTest
    // reference. Protected members could not be used that way from the class TEST_F derives.
    PlayerRig rig;
    Soldier soldier;
};

TEST_F(PerceptionTest, SeesThePlayerInTheOpen) {
    LookAtPlayer();
    soldier.ai->CanSeeTarget();
    EXPECT_TRUE(soldier.ai->targetVisible);
    EXPECT_FALSE(soldier.ai->sightBlocked);
    EXPECT_TRUE(soldier.ai->attackHit.collider == rig.capsule);
    EXPECT_TRUE(coretest::Near(soldier.ai->targetPos, rig.chest()));
}

TEST_F(PerceptionTest, AWallHidesThePlayerBehindIt) {
    // The wall is centred at z 5, halfway along the ray to the player at z 10. Besides hiding him
    // it must raise sightBlocked.
    Wall({0, 1.5f, 5}, {4, 3, 0.3f});
    LookAtPlayer();
    soldier.ai->CanSeeTarget();
    EXPECT_FALSE(soldier.ai->targetVisible);
    EXPECT_TRUE(soldier.ai->sightBlocked);
}

TEST_F(PerceptionTest, AWallBehindThePlayerDoesNotHideHim) {
    // The ray's hits come nearest first: the player is met before the wall behind him.
    Wall({0, 1.5f, 10.8f}, {4, 3, 0.3f});
    LookAtPlayer();
    soldier.ai->CanSeeTarget();
    EXPECT_TRUE(soldier.ai->targetVisible);
}

TEST_F(PerceptionTest, ATargetBeyondTheRangeIsNotSeen) {
    LookAtPlayer();
    // The player is 10 away and nothing stands between, yet sightBlocked is expected too: a ray
    // that ends short of its target counts as blocked, just as a wall does.
    soldier.ai->attackRangeAmt = 8;
    soldier.ai->CanSeeTarget();
    EXPECT_FALSE(soldier.ai->targetVisible);
    EXPECT_TRUE(soldier.ai->sightBlocked);
}

TEST_F(PerceptionTest, NothingHappensInTheFirstSecondOnTheMesh) {
    LookAtPlayer();
    // The spawn time is moved instead of the clock. At 0.5 s the check leaves targetVisible alone,
    // and at 1.01 s, just past the limit, the same scene is seen.
    soldier.ai->spawnTime = Time::time() - 0.5f;
    soldier.ai->CanSeeTarget();
    EXPECT_FALSE(soldier.ai->targetVisible);
    soldier.ai->spawnTime = Time::time() - 1.01f;
    soldier.ai->CanSeeTarget();
    EXPECT_TRUE(soldier.ai->targetVisible);
}

TEST_F(PerceptionTest, PlayerBehindTheSoldierByAngle) {
    // Not seen beyond about 117 degrees off the facing (dot below -0.45).
    const struct {
        float degrees;
        bool seen;
    } cases[] = {{0, true},    {60, true},   {90, true},    {115, true}, {119, false},
                 {150, false}, {180, false}, {-119, false}, {-115, true}};
    // The limit is on the cosine: cos 115 is about -0.42, above -0.45 and seen, while cos 119 is
    // about -0.48 and not seen. The negative angles check that left and right are treated alike.
    // In this open scene playerIsBehind is the exact opposite of being seen.
    for (const auto& c : cases) {
        PlayerAt(c.degrees);
        LookAtPlayer();
        soldier.ai->CanSeeTarget();
        EXPECT_EQ(soldier.ai->targetVisible, c.seen) << c.degrees << " degrees";
        EXPECT_EQ(soldier.ai->playerIsBehind, !c.seen) << c.degrees << " degrees";
    }
}

TEST_F(PerceptionTest, PlayerBehindIsSeenWhenTheSoldierIsAlerted) {
    // No frame passes inside the loop, so the times captured here stay exact for each case.
    const float now = Time::time();
    const struct {
        const char* why;
        std::function<void(PerceptionTest&)> set;
    } cases[] = {
        {"sprinting", [](PerceptionTest& t) { t.rig.walker->sprintActive = true; }},
        {"hurt 5 s ago", [now](PerceptionTest& t) { t.soldier.ai->attackedTime = now - 5; }},
        {"still searching", [now](PerceptionTest& t) { t.soldier.ai->timeout = now + 1; }},
        {"heard him", [](PerceptionTest& t) { t.soldier.ai->heardPlayer = true; }},
        {"hunting", [](PerceptionTest& t) { t.soldier.ai->huntPlayer = true; }},
    };
    for (const auto& c : cases) {
        // Every alert source is cleared first, otherwise the one set by the previous case would
        // still let the soldier see behind him and the next case would prove nothing. The -16 puts
        // the last hit well into the past.
        rig.walker->sprintActive = false;
        soldier.ai->attackedTime = -16;
        soldier.ai->timeout = 0;
        soldier.ai->heardPlayer = false;
        soldier.ai->huntPlayer = false;
        PlayerAt(180);
        LookAtPlayer();
        soldier.ai->CanSeeTarget();
        // This confirms the unalerted baseline, so the sighting below can only come from the one
        // condition the case sets.
        ASSERT_FALSE(soldier.ai->targetVisible) << c.why;
        c.set(*this);
        soldier.ai->CanSeeTarget();
        EXPECT_TRUE(soldier.ai->targetVisible) << c.why;
        EXPECT_FALSE(soldier.ai->playerIsBehind) << c.why;
    }
}

TEST_F(PerceptionTest, HearsAnUnsilencedShotForTwoSeconds) {
    PlayerAt(180, 12); // behind, so that sight alone would not find him
    Frames(240);       // well past the start of the level
    const float now = Time::time();
    const struct {
        const char* what;
        float shotAgo;
        bool silenced;
        float droppedAgo;
        float distance;
        bool heard;
    } cases[] = {
        {"a shot 0.5 s ago", 0.5f, false, 100, 12, true},
        {"a shot 1.9 s ago", 1.9f, false, 100, 12, true},
        {"a shot 2.1 s ago", 2.1f, false, 100, 12, false},
        {"a silenced shot", 0.5f, true, 100, 12, false},
        {"a shot 2 s after landing", 0.5f, false, 2.0f, 12, false},
        {"a shot 3 s after landing", 0.5f, false, 3.0f, 12, true},
        {"a shot beyond the listening range", 0.5f, false, 100, 35, false},
    };
    for (const auto& c : cases) {
        PlayerAt(180, c.distance);
        // With the target cleared, only hearing can supply one, and clearing the flag and the
        // timeout keeps an earlier case's shot from counting again.
        soldier.ai->target = nullptr;
        soldier.ai->heardPlayer = false;
        soldier.ai->timeout = 0;
        rig.weapon->shootStartTime = now - c.shotAgo;
        rig.weapon->silentShots = c.silenced;
        // A recent landing keeps a shot from being heard: 2 s after it the shot is missed, 3 s
        // after it is heard. The value 100 in the other cases puts the landing too far back to
        // matter.
        rig.walker->dropTime = now - c.droppedAgo;
        soldier.ai->CanSeeTarget();
        EXPECT_EQ(soldier.ai->heardPlayer, c.heard) << c.what;
        if (c.heard) {
            EXPECT_TRUE(soldier.ai->target == rig.body->transform()) << c.what;
            EXPECT_FLOAT_EQ(soldier.ai->targetEyeHeight, 0.5f) << c.what;
            EXPECT_FLOAT_EQ(soldier.ai->timeout, now + 6) << c.what; // chased for 6 s
        }
    }
}

TEST_F(PerceptionTest, AFriendIgnoresThePlayerUntilHurtByHim) {
    soldier.ai->factionNum = 1;
    Frames(240);
    // An unsilenced shot half a second old at distance 10 would be heard by a soldier of faction
    // 2, so the silence here comes from faction 1 alone.
    rig.weapon->shootStartTime = Time::time() - 0.5f;
    soldier.ai->CanSeeTarget();
    EXPECT_FALSE(soldier.ai->heardPlayer);
    EXPECT_FALSE(soldier.ai->target);

    // No time passes and no new shot is fired, so this flag is the only difference between
    // ignoring the player and hearing him.
    soldier.ai->playerAttacked = true;
    soldier.ai->CanSeeTarget();
    EXPECT_TRUE(soldier.ai->heardPlayer);
}

TEST_F(PerceptionTest, AFriendDoesNotSeeThroughThePlayersBody) {
    soldier.ai->factionNum = 1;
    Soldier enemy = MakeSoldier("Enemy", {0, 0, 20}, 180, 2, &rig);
    rig.MoveTo({0, 0.6f, 10}); // between the two, chest high in the line of sight
    // The target's transform, AI component and eye height are set together, as sight at another
    // soldier uses his own eye height instead of the player's 0.5.
    soldier.ai->target = enemy.root->transform();
    soldier.ai->TargetAIComponent = enemy.ai;
    soldier.ai->targetEyeHeight = enemy.ai->eyeHeight;
    soldier.ai->CanSeeTarget();
    EXPECT_FALSE(soldier.ai->targetVisible);

    // Moving the player 5 to the side clears the line between the two soldiers, which shows that
    // his body was what blocked it.
    rig.MoveTo({5, 0, 10});
    soldier.ai->CanSeeTarget();
    EXPECT_TRUE(soldier.ai->targetVisible);
}

TEST_F(PerceptionTest, ALeaningPlayerIsTrackedByHisLeanObjectOnceTheSoldierIsAlerted) {
    LookAtPlayer();
    rig.walker->leanAmt = 0.5f;
    soldier.ai->CanSeeTarget();
    EXPECT_TRUE(soldier.ai->target == rig.body->transform()) << "not alerted: the player himself";

    // A hit one second ago is enough to alert the soldier. The lean itself is unchanged, so the
    // switch of target comes from the alert.
    soldier.ai->attackedTime = Time::time() - 1;
    soldier.ai->CanSeeTarget();
    EXPECT_TRUE(soldier.ai->target == rig.lean->transform());
    EXPECT_FLOAT_EQ(soldier.ai->targetEyeHeight, 0);
    EXPECT_TRUE(soldier.ai->targetVisible);
    EXPECT_TRUE(soldier.ai->pursueTarget);

    // The soldier is still alerted, so the return to the body follows from the end of the lean
    // alone. The eye height must go back from 0 to 0.5 with it, or the ray would aim at the wrong
    // height.
    rig.walker->leanAmt = 0;
    soldier.ai->CanSeeTarget();
    EXPECT_TRUE(soldier.ai->target == rig.body->transform());
    EXPECT_FLOAT_EQ(soldier.ai->targetEyeHeight, 0.5f);
    EXPECT_FALSE(soldier.ai->pursueTarget);
}

TEST_F(PerceptionTest, ADeadOrSwitchedOffTargetIsDropped) {
    Soldier enemy = MakeSoldier("Enemy", {3, 0, 8}, 180, 3, &rig);
    soldier.ai->target = enemy.root->transform();
    soldier.ai->TargetAIComponent = enemy.ai;
    // Both flags start true so that the checks below prove they are cleared and were not simply
    // left at false.
    soldier.ai->heardTarget = true;
    soldier.ai->targetVisible = true;
    // Only the component is switched off. The enemy's object and transform still exist, so a null
    // check alone would not drop him.
    enemy.ai->enabled = false;
    soldier.ai->CanSeeTarget();
    EXPECT_FALSE(soldier.ai->target);
    EXPECT_FALSE(soldier.ai->TargetAIComponent);
    EXPECT_FALSE(soldier.ai->heardTarget);
    EXPECT_FALSE(soldier.ai->targetVisible);
}

TEST_F(PerceptionTest, HearsAFightingSoldierBehindAWall) {
    Soldier enemy = MakeSoldier("Enemy", {0, 0, 12}, 180, 3, &rig);
    Wall({0, 1.5f, 6}, {4, 3, 0.3f});
    // The player is about 28 away and behind the soldier, which keeps him out of both the line of
    // sight and this test's outcome.
    rig.MoveTo({20, 0, -20});
    soldier.ai->target = enemy.root->transform();
    soldier.ai->TargetAIComponent = enemy.ai;
    soldier.ai->targetEyeHeight = 1.6f;
    soldier.ai->CanSeeTarget();
    EXPECT_FALSE(soldier.ai->heardTarget) << "quiet behind the wall";

    // An attack time in the future marks the enemy as firing. He stays hidden by the wall but is
    // heard, and the chase lasts 6 s, as it does for the player's shot.
    enemy.ai->attackTime = Time::time() + 2; // in the middle of a shot sequence
    soldier.ai->CanSeeTarget();
    EXPECT_FALSE(soldier.ai->targetVisible);
    EXPECT_TRUE(soldier.ai->heardTarget);
    EXPECT_FLOAT_EQ(soldier.ai->timeout, Time::time() + 6);
}

} // namespace
