// The soldiers' registry: who fights whom, the nearest target by faction, the player's sneaking
// factors, entries of soldiers already gone, and the followers' group move.
#include "SoldierTestSupport.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>

using namespace bodytest;

namespace {

// A seeker of faction 2 stands at the origin and a player rig is already in place when the
// registry starts. A test places other soldiers, registers those it needs, calls Search and reads
// the result from the seeker's AI fields, since the search writes its choice there.
class NPCRegistryTest : public SoldierTest {
protected:
    void SetUp() override {
        SoldierTest::SetUp();
        // At 50 m he is beyond the default search range of 30, so a test that never moves him sees
        // only soldiers compete for the target.
        rig = MakePlayer({0, 0, 50});
        registry = GameObject::Create("NPC Manager")->AddComponent<NPCRegistry>();
        // The rig has to exist before this frame, because the registry looks for the player when
        // it starts.
        Frames(1); // the registry starts and finds the player
        seeker = MakeSoldier("Seeker", {0, 0, 0}, 0, 2, &rig);
    }
    void Register(const Soldier& s) { registry->RegisterNPC(s.ai); }
    // The faction is read from the seeker at the time of the call, so a test can change it first
    // and have the search follow.
    void Search(float range = 30) {
        registry->FindClosestTarget(seeker.root, seeker.ai, seeker.root->transform()->position(), range,
                                    seeker.ai->factionNum);
    }
    bool TargetsPlayer() const { return seeker.ai->target == rig.body->transform(); }

    PlayerRig rig;
    NPCRegistry* registry = nullptr;
    Soldier seeker;
};

TEST_F(NPCRegistryTest, FindsThePlayerItStarted) {
    EXPECT_TRUE(registry->playerObj == rig.body);
    EXPECT_TRUE(registry->FPSWalker == rig.walker);
}

// The relation runs from attacker to other. Factions 1, 2 and 3 fight everyone but their own,
// while an attacker of 0 or 4 fights nobody.
TEST_F(NPCRegistryTest, WhoFightsWhom) {
    const struct {
        int attacker, other;
        bool fights;
    } cases[] = {{1, 1, false}, {1, 2, true}, {1, 3, true},  {2, 1, true},  {2, 2, false}, {2, 3, true},
                 {3, 1, true},  {3, 2, true}, {3, 3, false}, {0, 2, false}, {4, 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(NPCRegistry::Attacks(c.attacker, c.other), c.fights) << c.attacker << " against " << c.other;
}

TEST_F(NPCRegistryTest, ThePlayerIsNoticedAtARangeSetByHisStance) {
    // Range 30: standing 30, crouching 0.4 x 30 = 12, prone 0.3 x 30 = 9, heard: 30 whatever the stance.
    const struct {
        const char* stance;
        bool crouched, prone, heard;
        float distance;
        bool noticed;
    } cases[] = {
        {"standing", false, false, false, 29, true},      {"standing", false, false, false, 31, false},
        {"crouching", true, false, false, 11.5f, true},   {"crouching", true, false, false, 12.5f, false},
        {"prone", false, true, false, 8.5f, true},        {"prone", false, true, false, 9.5f, false},
        {"heard crouching", true, false, true, 29, true}, {"heard prone", false, true, true, 29, true},
    };
    for (const auto& c : cases) {
        rig.walker->crouched = c.crouched;
        rig.walker->prone = c.prone;
        seeker.ai->heardPlayer = c.heard;
        // Cleared for each row, so that a target found in the row before can't pass for one found
        // in this one.
        seeker.ai->target = nullptr;
        rig.MoveTo({0, 0, c.distance});
        Search();
        EXPECT_EQ(TargetsPlayer(), c.noticed) << c.stance << " at " << c.distance;
        if (c.noticed) {
            // The player's eye height is the same 0.5 in every noticed row; stance changes the
            // range only.
            EXPECT_FLOAT_EQ(seeker.ai->targetEyeHeight, 0.5f) << c.stance;
        }
    }
}

// At 3 m he is inside even the prone range of 9, so only the seeker's faction 1 can rule him out.
TEST_F(NPCRegistryTest, AFriendNeverPicksThePlayer) {
    seeker.ai->factionNum = 1;
    rig.MoveTo({0, 0, 3});
    Search();
    EXPECT_FALSE(seeker.ai->target);
}

// The friend at 4 m is nearest but shares faction 2, so the choice is between 15 m and 8 m. The
// nearer enemy is registered last, which shows that distance decides and not order.
TEST_F(NPCRegistryTest, PicksTheNearestEnemySoldierWithItsEyePoint) {
    Soldier friendNear = MakeSoldier("Friend", {0, 0, 4}, 0, 2, &rig);
    Soldier enemyFar = MakeSoldier("Far", {0, 0, 15}, 0, 1, &rig);
    Soldier enemyNear = MakeSoldier("Near", {8, 0, 0}, 0, 3, &rig);
    for (const Soldier* s : {&seeker, &friendNear, &enemyFar, &enemyNear}) Register(*s);
    Search();
    EXPECT_TRUE(seeker.ai->TargetAIComponent == enemyNear.ai);
    EXPECT_TRUE(seeker.ai->target == enemyNear.root->transform());
    EXPECT_FLOAT_EQ(seeker.ai->targetEyeHeight, enemyNear.ai->eyeHeight);
    // The enemy's position (8, 0, 0) raised by 1.6, so the remembered point is at eye level and
    // not at the feet.
    EXPECT_TRUE(coretest::Near(seeker.ai->lastVisibleTargetPosition, Vector3(8, 1.6f, 0)));
}

TEST_F(NPCRegistryTest, ASoldierNearerThanThePlayerWins) {
    Soldier enemy = MakeSoldier("Enemy", {0, 0, 6}, 0, 1, &rig);
    Register(enemy);
    rig.MoveTo({0, 0, 10});
    Search();
    EXPECT_TRUE(seeker.ai->TargetAIComponent == enemy.ai);
    rig.MoveTo({0, 0, 5});
    Search();
    EXPECT_TRUE(TargetsPlayer());
    // Switching from a soldier to the player must also clear the soldier's AI, or the seeker would
    // hold two targets at once.
    EXPECT_FALSE(seeker.ai->TargetAIComponent);
}

// Registered in the reverse of creation order, so the result can only come from the place in the
// list.
TEST_F(NPCRegistryTest, AtEqualDistanceTheEarlierEntryWins) {
    Soldier first = MakeSoldier("First", {5, 0, 0}, 0, 1, &rig);
    Soldier second = MakeSoldier("Second", {-5, 0, 0}, 0, 1, &rig);
    Register(second);
    Register(first);
    Search();
    EXPECT_TRUE(seeker.ai->TargetAIComponent == second.ai);
}

TEST_F(NPCRegistryTest, AHuntingSoldierAlwaysTakesThePlayer) {
    Soldier enemy = MakeSoldier("Enemy", {0, 0, 2}, 0, 1, &rig);
    Register(enemy);
    seeker.ai->huntPlayer = true;
    // Far outside the range of 30 and with an enemy 2 m away, so neither range nor distance counts
    // while hunting.
    rig.MoveTo({0, 0, 200});
    Search();
    EXPECT_TRUE(TargetsPlayer());
}

TEST_F(NPCRegistryTest, SoldiersAlreadyGoneAreSkippedAndDropped) {
    Soldier gone = MakeSoldier("Gone", {0, 0, 2}, 0, 1, &rig);
    Soldier enemy = MakeSoldier("Enemy", {0, 0, 7}, 0, 1, &rig);
    Register(gone);
    Register(enemy);
    // At 2 m he would beat the enemy at 7 m if his entry were still considered.
    Object::Destroy(gone.root); // as a soldier that its spawn chance removed
    Frames(1);
    rig.MoveTo({0, 0, 100});
    Search();
    EXPECT_TRUE(seeker.ai->TargetAIComponent == enemy.ai);

    // Removing one soldier also sweeps out entries whose soldier no longer exists, so both must be
    // missing afterwards.
    registry->UnregisterNPC(enemy.ai);
    for (const Ref<AI>& entry : registry->Npcs) {
        EXPECT_TRUE(entry) << "no entry of a soldier already gone is left";
        EXPECT_FALSE(entry == enemy.ai);
    }
    // A null soldier must be accepted without a crash.
    registry->UnregisterNPC(nullptr);
}

TEST_F(NPCRegistryTest, ASoldierIsListedOnce) {
    Register(seeker);
    Register(seeker);
    Frames(2); // it also lists itself when it starts
    EXPECT_EQ(std::count(registry->Npcs.begin(), registry->Npcs.end(), Ref<AI>(seeker.ai)), 1);
}

TEST_F(NPCRegistryTest, AGroupMoveSendsTheFollowersAndOneOfThemAnswers) {
    auto clip = AudioClip::Create("move_to", std::vector<float>(441, 0.1f), 1, 44100);
    Soldier a = MakeSoldier("A", {1, 0, 0}, 0, 1, &rig);
    Soldier b = MakeSoldier("B", {2, 0, 0}, 0, 1, &rig);
    Soldier leader = MakeSoldier("Leader", {3, 0, 0}, 0, 1, &rig);
    Soldier idle = MakeSoldier("Idle", {4, 0, 0}, 0, 1, &rig);
    Soldier enemy = MakeSoldier("Enemy", {5, 0, 0}, 0, 2, &rig);
    for (Soldier* s : {&a, &b, &leader, &enemy}) {
        s->ai->followPlayer = true;
        s->ai->vocalFx = s->root->AddComponent<AudioSource>();
        // Both clips are the same, so the test holds whichever of them is picked for the answer.
        s->ai->moveToFx1 = clip;
        s->ai->moveToFx2 = clip;
    }
    leader.ai->leadPlayer = true;
    idle.ai->vocalFx = idle.root->AddComponent<AudioSource>();
    // The order matters: a comes before b, so a is the one expected to answer.
    for (Soldier* s : {&a, &b, &leader, &idle, &enemy}) Register(*s);

    registry->MoveFolowingNpcs({10, 0, 10});
    // The ordered ones stop following (they go to the point); the leader and the enemy follow on.
    for (Soldier* s : {&a, &b}) EXPECT_FALSE(s->ai->followPlayer) << s->root->name;
    for (Soldier* s : {&leader, &enemy}) EXPECT_TRUE(s->ai->followPlayer) << s->root->name;
    // Checked with no frame in between, as the clip lasts only 441 / 44100 = 0.01 s.
    EXPECT_TRUE(a.ai->vocalFx->isPlaying());
    EXPECT_FALSE(b.ai->vocalFx->isPlaying()) << "one answer per order";
    // A blend of 0 plays the answer as plain 2D sound, so distance doesn't make it fainter.
    EXPECT_FLOAT_EQ(a.ai->vocalFx->spatialBlend, 0);
}

} // namespace
