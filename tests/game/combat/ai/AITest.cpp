// The soldier's brain: patrols, watch, hunting, attack permission, following and orders, the tick.
#include "SoldierArena.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTestProbe.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace soldiertest;

namespace {

class AIBrain : public SoldierArena {
protected:
    // A hunter in the open with the player ahead: nothing stands between them.
    static AI* Hunter(const Vector3& at, bool allowed) {
        return Soldier(at, [&](AI& a) {
            a.huntPlayer = true;
            a.IsAllowToAttack = allowed;
            a.targetVisible = true;
        });
    }
};

// The route index the soldier is walking to, from its waypoint.
int WaypointIndex(const AI& ai) {
    // The index counts from 0, and -1 stands for no waypoint, no route or a waypoint outside the
    // route. Callers that count from 1 add one, which turns -1 into 0.
    if (!ai.curWayPoint || !ai.waypointGroup) return -1;
    const auto& points = ai.waypointGroup->wayPoints;
    for (size_t i = 0; i < points.size(); ++i)
        if (points[i].get() == ai.curWayPoint.get()) return static_cast<int>(i);
    return -1;
}

// ---- patrol ----

struct RouteCase {
    const char* name;
    std::vector<Vector3> points;
    bool patrolOnce;
    std::vector<int> order; // waypoints walked to, counted from 1
    int watchAt;            // the waypoint it ends up guarding (0: it goes on patrolling)
};

class AIPatrol : public AIBrain, public ::testing::WithParamInterface<RouteCase> {};

// The walk is recorded as a list of changes of waypoint and compared with the expected order. A
// route that ends is then watched a little longer, to see that the soldier stays at the last
// point.
TEST_P(AIPatrol, WalksTheRouteInOrderAndGuardsWhereItEnds) {
    const RouteCase& c = GetParam();
    Floor();
    Player({0, 0, -25});
    Manager();
    WaypointGroup* route = Route(c.points);
    AI* ai = Soldier({-12, 0, -8}, [&](AI& a) {
        a.waypointGroup = route;
        a.patrolOnce = c.patrolOnce;
        a.walkSpeed = 4;
        a.factionNum = 1; // nobody to fight: the route alone decides
    });

    std::vector<int> walked;
    const size_t wanted = c.order.size();
    RunUntil(
        [&] {
            const int n = WaypointIndex(*ai) + 1;
            // No waypoint gives 0 and is skipped, and a waypoint that is still being walked to is
            // not added twice.
            if (n > 0 && (walked.empty() || walked.back() != n)) walked.push_back(n);
            // Waits for one waypoint more than expected. A route that goes on delivers it, and it
            // is cut off below. A route that ends does not, so the run lasts the full 60 seconds
            // and gives a wrong extra waypoint time to appear.
            return walked.size() > wanted;
        },
        60);
    if (walked.size() > wanted) walked.resize(wanted);
    EXPECT_EQ(walked, c.order);

    if (c.watchAt > 0) {
        Run(6);
        // watchAt counts from 1 and the points from 0. This is reached just when watchAt is above
        // 0, so the index cannot go negative.
        const Vector3 post = c.points[static_cast<size_t>(c.watchAt - 1)];
        EXPECT_LT(Flat(ai->startPosition, post), 0.01f) << "guards the waypoint it ended on";
        // A soldier counts as arrived within pickNextDestDist of its goal and stops there, not on
        // the exact point; 0.2 is added for the stop itself.
        EXPECT_LT(Flat(ai->transform()->position(), post), ai->pickNextDestDist + 0.2f);
        EXPECT_EQ(WaypointIndex(*ai) + 1, c.watchAt) << "no further waypoint is picked";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Routes, AIPatrol,
    ::testing::Values(
        RouteCase{"ThreePointsBackAndForth", {{-8, 0, 0}, {0, 0, 8}, {8, 0, 0}}, false, {1, 2, 3, 2, 1, 2}, 0},
        RouteCase{"OnceStopsAtTheLast", {{-8, 0, 0}, {0, 0, 8}, {8, 0, 0}}, true, {1, 2, 3}, 3},
        RouteCase{"OneWaypoint", {{6, 0, 6}}, false, {1}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIBrain, RouteStartsAtItsFirstWaypointSetting) {
    Floor();
    Player({0, 0, -25});
    Manager();
    WaypointGroup* route = Route({{-8, 0, 0}, {0, 0, 8}, {8, 0, 0}});
    AI* ai = Soldier({0, 0, -6}, [&](AI& a) {
        a.waypointGroup = route;
        // The setting counts from 1, so 3 means the point at index 2. That point also becomes the
        // guard position, in place of the spot where the soldier was created.
        a.firstWaypoint = 3;
        a.factionNum = 1;
    });
    Run(0.5f);
    EXPECT_EQ(WaypointIndex(*ai), 2);
    EXPECT_LT(Flat(ai->startPosition, {8, 0, 0}), 0.01f);
}

struct NoRouteCase {
    const char* name;
    bool standWatch;
    int firstWaypoint;
};

class AINoRoute : public AIBrain, public ::testing::WithParamInterface<NoRouteCase> {};

// Each case has a usable route of two points and a reason not to take it: the watch flag, or a
// first waypoint of 3 or 0, which lie outside 1 to 2. The soldier then keeps the place where it
// was created.
TEST_P(AINoRoute, GuardsItsStartPosition) {
    const NoRouteCase& c = GetParam();
    Floor();
    Player({0, 0, -25});
    Manager();
    WaypointGroup* route = Route({{-8, 0, 0}, {8, 0, 0}});
    AI* ai = Soldier({3, 0, 3}, [&](AI& a) {
        a.waypointGroup = route;
        a.standWatch = c.standWatch;
        a.firstWaypoint = c.firstWaypoint;
        a.factionNum = 1;
    });
    Run(4);
    EXPECT_FALSE(ai->curWayPoint);
    EXPECT_LT(Flat(ai->transform()->position(), {3, 0, 3}), 0.5f);
    EXPECT_LT(Flat(ai->startPosition, {3, 0, 3}), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AINoRoute,
                         ::testing::Values(NoRouteCase{"StandWatchSet", true, 1},
                                           NoRouteCase{"FirstWaypointPastTheEnd", false, 3},
                                           NoRouteCase{"FirstWaypointZero", false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIBrain, RouteWhoseWaypointIsDestroyedTurnsIntoWatch) {
    Floor();
    Player({0, 0, -25});
    Manager();
    WaypointGroup* route = Route({{-8, 0, 0}, {8, 0, 0}});
    AI* ai = Soldier({0, 0, -4}, [&](AI& a) {
        a.waypointGroup = route;
        a.factionNum = 1;
    });
    Run(0.5f);
    ASSERT_TRUE(ai->curWayPoint);
    // The waypoint goes while the soldier is on its way to it, so the brain has to cope with a
    // reference that empties between two passes.
    Object::Destroy(ai->curWayPoint->gameObject());
    Run(12); // walking back at 1 unit a second
    EXPECT_FALSE(ai->curWayPoint);
    // The position is taken here and again three seconds later, since a single sample could not
    // tell standing from walking past.
    const Vector3 here = ai->transform()->position();
    EXPECT_LT(Flat(here, ai->startPosition), ai->pickNextDestDist + 0.5f) << "guards its start position";
    Run(3);
    EXPECT_LT(Flat(ai->transform()->position(), here), 0.5f) << "and stays there";
}

// ---- the tick ----

TEST_F(AIBrain, OrdersComeEveryThreeTenthsOfASecondAfterAOneFrameFirstPause) {
    Floor();
    Player({-10, 0, 10});
    Manager();
    AI* ai = Soldier({0, 0, 0}, [](AI& a) {
        a.followPlayer = true; // a follower sends itself after the player on every watch pass
        a.runSpeed = 2;        // slower than the player: it never catches up and stops
    });
    NavMeshAgent* agent = ai->GetComponent<NavMeshAgent>();

    // The player walks on every frame, so every pass gives the agent a new destination.
    std::vector<int> orders;
    Vector3 last = agent->destination();
    for (int f = 0; f < 150; ++f) {
        // The player covers 0.05 units a frame, 3 a second at 60 frames, against the follower's 2.
        // The distance keeps growing and the follower has no reason to stop giving orders.
        player->transform()->SetPosition(Vector3(-10 + f * 0.05f, 1, 10));
        Engine::Step(kFrame);
        if (Vector3::Distance(agent->destination(), last) > 1e-4f) {
            // A pass shows itself by a changed destination, so the frame number of each change is
            // the time of a pass.
            orders.push_back(Time::frameCount());
            last = agent->destination();
        }
    }
    ASSERT_GE(orders.size(), 5u) << ::testing::PrintToString(orders);
    EXPECT_EQ(orders[1] - orders[0], 1) << "the first movement order is followed by a one-frame pause";
    // Three tenths of a second are 18 frames at 60 a second. One frame either way is allowed,
    // because a wait ends on the first frame after its time is up.
    for (size_t i = 2; i < orders.size(); ++i) EXPECT_NEAR(orders[i] - orders[i - 1], 18, 1) << "pass " << i;
}

// ---- hunting ----

TEST_F(AIBrain, HuntingSetAfterSpawnTurnsTheSoldierHostileAndRunsItToThePlayer) {
    Floor();
    GameObject* p = Player({0, 0, 25});
    Manager();
    // The two stand 45 units apart and its own range is 30, so until the hunt is ordered the
    // soldier has no business with the player.
    AI* ai = Soldier({0, 0, -20}, [](AI& a) { a.factionNum = 1; });
    Run(1);
    EXPECT_EQ(ai->factionNum, 1);
    EXPECT_FLOAT_EQ(ai->attackRange, 30);

    ai->huntPlayer = true;
    // The flag is merely read by the brain's tick, so the change of faction and range comes with a
    // pass and not with the assignment above.
    ASSERT_TRUE(RunUntil([&] { return ai->factionNum == 2; }, 1)) << "switches on its next pass";
    EXPECT_FLOAT_EQ(ai->attackRange, 2048);
    EXPECT_EQ(ai->target.get(), p->transform());
    const float before = Flat(ai->transform()->position(), p->transform()->position());
    Run(3);
    const float after = Flat(ai->transform()->position(), p->transform()->position());
    // Three seconds at full speed would be three times runSpeed. Asking for 60 percent of it
    // leaves room for turning round and gathering speed.
    EXPECT_LT(after, before - 3 * ai->runSpeed * 0.6f) << "runs toward the player";
}

TEST_F(AIBrain, HunterSpawnedHuntingGoesStraightForThePlayer) {
    Floor();
    GameObject* p = Player({15, 0, 15});
    Manager();
    AI* ai = Soldier({-15, 0, -15}, [](AI& a) { a.huntPlayer = true; });
    Run(0.5f);
    EXPECT_EQ(ai->factionNum, 2);
    EXPECT_EQ(ai->target.get(), p->transform());
    EXPECT_FLOAT_EQ(ai->speedAmt, ai->runSpeed);
    Run(2);
    // The start is about 42.4 units away, the diagonal of 30 by 30, and at least 6 of them have to
    // be gone by now.
    EXPECT_LT(Flat(ai->transform()->position(), p->transform()->position()), Flat({-15, 0, -15}, {15, 0, 15}) - 6);
}

// ---- attack ----

struct PermissionCase {
    const char* name;
    bool allowed;
};

class AIAttackPermission : public AIBrain, public ::testing::WithParamInterface<PermissionCase> {};

// Both cases go through the same scene for 240 frames. The soldier without permission still finds
// its enemy, so what is withheld is the shot sequence and not the search.
TEST_P(AIAttackPermission, OnlyAPermittedSoldierStartsShotSequences) {
    const PermissionCase& c = GetParam();
    Floor();
    Player({0.5f, 0, 8});
    Manager();
    AI* ai = Hunter({0, 0, 0}, c.allowed);
    NPCAttack* gun = ai->GetComponent<NPCAttack>();
    bool everAttacking = false, everAttackPose = false;
    // Starts from the value the brain was created with, so a soldier that has not fired ends with
    // exactly this number.
    float latestAttackEnd = ai->attackTime;
    int shots = 0;
    float lastShot = -1;
    for (int f = 0; f < 240; ++f) {
        Engine::Step(kFrame);
        // Both flags go up and down during a sequence, so they are gathered frame by frame; a look
        // at the end could miss them.
        everAttacking |= ai->AmAttacking;
        everAttackPose |= !ai->attackFinished;
        latestAttackEnd = std::max(latestAttackEnd, ai->attackTime);
        // A shot is recognised by a start time later than the last one counted. The test for a
        // time above zero skips the value the gun holds before its first shot.
        if (gun->shootStartTime > lastShot && gun->shootStartTime > 0) {
            ++shots;
            lastShot = gun->shootStartTime;
        }
    }
    EXPECT_EQ(shots > 0, c.allowed) << shots << " shots through the gun";
    EXPECT_TRUE(ai->isenemyfound) << "it tried to fire either way";
    EXPECT_EQ(everAttacking, c.allowed);
    EXPECT_EQ(everAttackPose, c.allowed);
    if (c.allowed) {
        EXPECT_GT(latestAttackEnd, 2) << "a shot was fired";
    } else {
        EXPECT_FLOAT_EQ(latestAttackEnd, -16) << "never fired";
    }
}

INSTANTIATE_TEST_SUITE_P(Permission, AIAttackPermission,
                         ::testing::Values(PermissionCase{"Allowed", true}, PermissionCase{"NotAllowed", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIBrain, HunterFiresOnlyOnceWithinShootRangeAndFacingItsTarget) {
    Floor();
    GameObject* p = Player({3, 0, 20});
    Manager();
    // It starts about 30.1 units from the player, so it has to run before it can shoot.
    AI* ai = Hunter({0, 0, -10}, true);
    ASSERT_TRUE(RunUntil([&] { return !ai->attackFinished; }, 10)) << "it starts a shot sequence";
    EXPECT_LT(Vector3::Distance(ai->transform()->position(), p->transform()->position()), ai->shootRange);
    Vector3 to = p->transform()->position() - ai->transform()->position();
    // The turn is made on the level, so the height difference is taken out before the angle is
    // measured.
    to.y = 0;
    EXPECT_LT(Vector3::Angle(ai->transform()->forward(), to), ai->shootAngle + 0.5f);
}

TEST_F(AIBrain, HunterStandsStillWhileItFires) {
    Floor();
    Player({0.5f, 0, 8});
    Manager();
    AI* ai = Hunter({0, 0, 0}, true);
    // An unfinished attack marks the start of a sequence. The position is taken from that moment
    // on, because the soldier may still move before it.
    ASSERT_TRUE(RunUntil([&] { return !ai->attackFinished; }, 4));
    const Vector3 at = ai->transform()->position();
    Run(1);
    EXPECT_LT(Flat(ai->transform()->position(), at), 0.2f);
    EXPECT_FLOAT_EQ(ai->speedAmt, 0);
}

// ---- voice ----

struct VoiceCase {
    const char* name;
    bool playerDied;
};

class AIVoice : public AIBrain, public ::testing::WithParamInterface<VoiceCase> {};

// With the player failed, the alert and the taunt go through the same steps and the same timer;
// just the sounds are left out. The test therefore waits on the timer and the flag, which work in
// both cases, and counts the sounds separately.
TEST_P(AIVoice, AlertFirstThenTauntsUnlessThePlayerHasFailed) {
    const VoiceCase& c = GetParam();
    AudioTestProbe::Start();
    Floor();
    Player({0.5f, 0, 25});
    Manager();
    auto alert = AudioClip::Create("alert", std::vector<float>(441, 0.1f), 1, 44100);
    auto taunt = AudioClip::Create("taunt", std::vector<float>(441, 0.1f), 1, 44100);
    AI* ai = Soldier({0, 0, 0}, [&](AI& a) {
        a.huntPlayer = true;
        a.alertSnds = {alert};
        a.tauntSnds = {taunt};
        // A chance of 1 takes the luck out: a taunt is due as soon as its delay has passed.
        a.tauntChance = 1;
        a.tauntDelay = 2;
    });
    Run(0.2f);
    ai->PlayerDied = c.playerDied; // the director sets it after the soldier started
    ASSERT_TRUE(RunUntil([&] { return ai->alertTaunt; }, 2));
    // Kept because the next taunt overwrites the timer, and the delay is measured from the alert.
    const float alertAt = ai->lastTauntTime;
    EXPECT_GT(alertAt, 0) << "the timer advances either way";
    EXPECT_EQ(AudioTestProbe::PlaysOf("alert").size(), c.playerDied ? 0u : 1u);
    EXPECT_TRUE(AudioTestProbe::PlaysOf("taunt").empty()) << "no taunt before the alert's delay";

    ASSERT_TRUE(RunUntil([&] { return ai->lastTauntTime > alertAt; }, 3));
    EXPECT_GE(ai->lastTauntTime, alertAt + ai->tauntDelay);
    EXPECT_EQ(AudioTestProbe::PlaysOf("taunt").size(), c.playerDied ? 0u : 1u);
    EXPECT_EQ(AudioTestProbe::PlaysOf("alert").size(), c.playerDied ? 0u : 1u) << "one alert per engagement";
}

INSTANTIATE_TEST_SUITE_P(Voice, AIVoice,
                         ::testing::Values(VoiceCase{"PlayerAlive", false}, VoiceCase{"PlayerFailed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIBrain, HuntCalledOffAndOrderedAgainIsTakenUpAgain) {
    Floor();
    GameObject* p = Player({0, 0, 10});
    Manager();
    AI* ai = Soldier({0, 0, -10}, [](AI& a) { a.huntPlayer = true; });
    Run(1);
    ai->huntPlayer = false; // the director stands its soldiers down
    p->transform()->SetPosition(Vector3(0, 1, 28));
    Run(0.2f);
    p->transform()->SetPosition(Vector3(25, 1, 28)); // far out of its range now
    // Giving up the hunt brings the range back from 2048 to 30, but just at a later pass, so the
    // target is waited for and not checked at once.
    ASSERT_TRUE(RunUntil([&] { return !ai->target; }, 3)) << "the called-off hunter lets its target go";
    Run(1);
    EXPECT_FALSE(ai->target) << "and guards with its own range again";
    EXPECT_FLOAT_EQ(ai->attackRange, 30);

    ai->huntPlayer = true;
    const float before = Flat(ai->transform()->position(), p->transform()->position());
    Run(3);
    EXPECT_EQ(ai->target.get(), p->transform());
    EXPECT_LT(Flat(ai->transform()->position(), p->transform()->position()), before - 6)
        << "it runs at the player again";
}

TEST_F(AIBrain, TargetUnseenForSixSecondsIsDroppedAndTheNextEngagementAlertsAgain) {
    AudioTestProbe::Start();
    Floor();
    Player({1, 0, 10});
    Manager();
    auto alert = AudioClip::Create("alert", std::vector<float>(441, 0.1f), 1, 44100);
    AI* ai = Soldier({0, 0, 0}, [&](AI& a) {
        // Hostile but not hunting: a hunter would know the player's place whatever stands between
        // them, while this soldier depends on seeing it.
        a.factionNum = 2;
        a.alertSnds = {alert};
        a.tauntChance = 0;
    });
    ASSERT_TRUE(RunUntil([&] { return ai->alertTaunt; }, 3)) << "it engages the player in the open";
    EXPECT_EQ(AudioTestProbe::PlaysOf("alert").size(), 1u);
    Run(0.5f);

    // A wall nobody walks round comes up between them.
    GameObject* wall = GameObject::Create("Wall");
    // Half the height of 3, so the wall stands on the floor. Its width of 60 leaves no line of
    // sight past its ends.
    wall->transform()->SetPosition({0, 1.5f, 5});
    wall->AddComponent<BoxCollider>()->size = Vector3(60, 3, 0.5f);
    wall->AddComponent<NavigationStatic>()->walkable = false;
    const float raised = Time::time();
    ASSERT_TRUE(RunUntil([&] { return !ai->alertTaunt; }, 8)) << "the engagement ends";
    // Checked against 5.5 and not 6, because the last sighting may lie a little before the moment
    // the wall went up.
    EXPECT_GT(Time::time() - raised, 5.5f) << "only six seconds after it last saw the player";
    EXPECT_FALSE(ai->heardPlayer);

    Object::Destroy(wall);
    ASSERT_TRUE(RunUntil([&] { return ai->alertTaunt; }, 5)) << "it sees the player again";
    // The second alert depends on alertTaunt having been cleared when the first engagement ended.
    EXPECT_EQ(AudioTestProbe::PlaysOf("alert").size(), 2u) << "and calls the alert again";
}

// ---- the engagement range ----

TEST_F(AIBrain, EngagementRangeIsSixfoldForSixSecondsAfterAHit) {
    Floor();
    Player({0, 0, -25});
    Manager();
    AI* ai = Soldier({0, 0, 0}, [](AI& a) { a.factionNum = 1; });
    Run(1);
    EXPECT_FLOAT_EQ(ai->attackRangeAmt, 30);
    // Stands in for a hit by setting the time the brain compares with. The range goes from 30 to
    // 180, six times as much.
    ai->attackedTime = Time::time();
    // Longer than the 0.3 seconds between two passes, so at least one pass has worked out the
    // range anew.
    Run(0.4f);
    EXPECT_FLOAT_EQ(ai->attackRangeAmt, 180);
    // Together with the 0.4 seconds above, 6.4 have passed since the hit, which is beyond the six.
    Run(6);
    EXPECT_FLOAT_EQ(ai->attackRangeAmt, 30);
}

// ---- following, commands and orders ----

struct FollowCase {
    const char* name;
    float distance; // from the soldier to the player
    bool recentRun; // the follower ran less than 2 s ago
    float speed;    // what it moves at: run, walk, or 0 (stopped)
};

class AIFollow : public AIBrain, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(AIFollow, PaceDependsOnHowFarThePlayerIs) {
    const FollowCase& c = GetParam();
    Floor();
    Player({0, 0, 0});
    Manager();
    AI* ai = Soldier({-20, 0, -20}, [](AI& a) {
        a.followPlayer = true;
        a.runSpeed = 5;
        a.walkSpeed = 1.5f;
    });
    Run(1);
    NavMeshAgent* agent = ai->GetComponent<NavMeshAgent>();
    agent->Warp(Vector3(c.distance, 0, 0));
    // A follower that ran a moment ago goes on running at a distance at which it would otherwise
    // walk, so the two cases at 4 units differ in this time alone.
    ai->lastRunTime = c.recentRun ? Time::time() : -10;
    // Hold it in place between passes, so only the rule decides.
    for (int i = 0; i < 24; ++i) {
        agent->Warp(Vector3(c.distance, 0, 0));
        // Any running during the hold would renew the time and turn the case into the other one.
        // It is kept at least 3 seconds back, outside the 2 second window.
        if (!c.recentRun) ai->lastRunTime = std::min(ai->lastRunTime, Time::time() - 3);
        Engine::Step(kFrame);
    }
    // Speeds differ between soldiers, so the table holds a code: -1 stands for runSpeed, 1 for
    // walkSpeed and 0 for standing.
    const float expected = c.speed < 0 ? ai->runSpeed : (c.speed > 0 ? ai->walkSpeed : 0);
    EXPECT_FLOAT_EQ(ai->speedAmt, expected);
    EXPECT_EQ(agent->isStopped, c.speed == 0);
}

// speed -1: run; 1: walk; 0: stop.
INSTANTIATE_TEST_SUITE_P(Distances, AIFollow,
                         ::testing::Values(FollowCase{"FarRuns", 8, false, -1}, FollowCase{"NearWalks", 4, false, 1},
                                           FollowCase{"NearSoonAfterARunKeepsRunning", 4, true, -1},
                                           FollowCase{"CloseStops", 1.5f, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIBrain, FollowerKeepsUpWithThePlayer) {
    Floor();
    Player({0, 0, 0});
    Manager();
    AI* ai = Soldier({-3, 0, 0}, [](AI& a) {
        a.followPlayer = true;
        a.runSpeed = 5;
        a.walkSpeed = 1.5f;
    });
    Run(1);
    for (int i = 0; i < 240; ++i) { // the player walks 12 units in 4 s
        // Twelve units in four seconds are 3 a second, between the walk of 1.5 and the run of 5. A
        // follower that just walked would fall behind, so it has to change to running by itself.
        player->transform()->SetPosition(Vector3(0, 1, i * 0.05f));
        Engine::Step(kFrame);
    }
    Run(3);
    EXPECT_LT(Flat(ai->transform()->position(), player->transform()->position()), 2 * ai->pickNextDestDist);
}

TEST_F(AIBrain, OrderedToAPositionItRunsThereAndGuardsIt) {
    Floor();
    Player({0, 0, 0});
    Manager();
    AI* ai = Soldier({-3, 0, 0}, [](AI& a) { a.followPlayer = true; });
    Run(1);
    // The registry's group order: go there, stop following.
    ai->GoToPosition(Vector3(10, 0, 10), true);
    ai->followPlayer = false;
    // The order cancels a turn in progress, which would otherwise work against the new heading.
    EXPECT_TRUE(ai->cancelRotate);
    ASSERT_TRUE(RunUntil([&] { return Flat(ai->transform()->position(), {10, 0, 10}) < ai->pickNextDestDist; }, 8));
    // The player leaves in the opposite direction. A soldier still following would go after it, so
    // staying put shows that the order replaced the following.
    player->transform()->SetPosition(Vector3(-15, 1, -15));
    Run(4);
    EXPECT_LT(Flat(ai->transform()->position(), {10, 0, 10}), ai->pickNextDestDist + 0.5f)
        << "stays at the ordered post";
}

TEST_F(AIBrain, PatrollerOrderedToAPositionLeavesTheRouteAndGuardsThere) {
    Floor();
    Player({0, 0, -25});
    Manager();
    WaypointGroup* route = Route({{-8, 0, 0}, {8, 0, 0}});
    AI* ai = Soldier({0, 0, -4}, [&](AI& a) { a.waypointGroup = route; });
    Run(1);
    ai->GoToPosition(Vector3(0, 0, 12), true);
    // Reaching the spot is half of it. The four seconds after it would be enough for a soldier
    // still bound to its route to walk off again.
    ASSERT_TRUE(RunUntil([&] { return Flat(ai->transform()->position(), {0, 0, 12}) < ai->pickNextDestDist; }, 8));
    Run(4);
    EXPECT_LT(Flat(ai->transform()->position(), {0, 0, 12}), ai->pickNextDestDist + 0.5f);
}

TEST_F(AIBrain, GroupMoveSendsOnlyTheFollowingFriendsAndTheyGuardTheSpot) {
    Floor();
    Player({0, 0, 0});
    Manager();
    struct Member {
        const char* name;
        int faction;
        bool following;
        bool leadPlayer;
        bool goes;
    };
    // One row for each rule: the two followers go, the idle friend is left because it does not
    // follow, and the leader is left although it follows, because it leads the player.
    const Member members[] = {{"Follower", 1, true, false, true},
                              {"FollowerToo", 1, true, false, true},
                              {"Idle", 1, false, false, false},
                              {"Leader", 1, true, true, false}};
    std::vector<AI*> ais;
    float x = -6;
    for (const Member& m : members) {
        ais.push_back(Soldier(
            {x, 0, -3},
            [&](AI& a) {
                a.factionNum = m.faction;
                a.followPlayer = m.following;
                a.leadPlayer = m.leadPlayer;
                a.IsAllowToAttack = false;
            },
            m.name));
        x += 3;
    }
    Run(1);
    const Vector3 spot(12, 0, 14);
    registry->MoveFolowingNpcs(spot);
    for (size_t i = 0; i < ais.size(); ++i) {
        // Checked before a frame has run: the registry gives the order, ends the following and
        // sets the new guard position within the call itself.
        EXPECT_EQ(ais[i]->orderedMove, members[i].goes) << members[i].name;
        if (members[i].goes) {
            EXPECT_FALSE(ais[i]->followPlayer) << members[i].name;
            EXPECT_LT(Flat(ais[i]->startPosition, spot), 0.01f) << members[i].name;
        }
    }
    Run(8);
    for (size_t i = 0; i < ais.size(); ++i) {
        const float d = Flat(ais[i]->transform()->position(), spot);
        if (members[i].goes) {
            EXPECT_LT(d, ais[i]->pickNextDestDist + 1) << members[i].name << " is at the spot";
        } else {
            // The two that stay were placed about 21 and 19 units from the spot, so 8 leaves room
            // for their own small movements.
            EXPECT_GT(d, 8) << members[i].name << " stayed away";
        }
    }
}

struct CommandCase {
    const char* name;
    int faction;
    bool followOnUse;
    bool following; // before the command
    bool followsAfter;
};

class AICommand : public AIBrain, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(AICommand, UseTogglesFollowOnlyForCommandableFriends) {
    const CommandCase& c = GetParam();
    Floor();
    Player({0, 0, 5});
    Manager();
    AI* ai = Soldier({0, 0, 0}, [&](AI& a) {
        a.factionNum = c.faction;
        a.followOnUse = c.followOnUse;
        a.followPlayer = c.following;
    });
    Run(1);
    // Moved by hand just before the command, so the guard position can be told from the spot where
    // the soldier was created.
    ai->transform()->SetPosition(Vector3(0.5f, 0, 0.25f));
    ai->CommandNPC();
    EXPECT_EQ(ai->followPlayer, c.followsAfter);
    if (c.following && !c.followsAfter) {
        EXPECT_LT(Flat(ai->startPosition, {0.5f, 0, 0.25f}), 0.01f) << "stays where it is";
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, AICommand,
                         ::testing::Values(CommandCase{"FriendStartsFollowing", 1, true, false, true},
                                           CommandCase{"FriendStays", 1, true, true, false},
                                           CommandCase{"FriendNotCommandable", 1, false, false, false},
                                           CommandCase{"EnemyIgnoresIt", 2, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AIBrain, CommandsWithinHalfASecondCountOnce) {
    Floor();
    Player({0, 0, 5});
    Manager();
    AI* ai = Soldier({0, 0, 0}, [](AI& a) { a.followOnUse = true; });
    Run(1);
    ai->CommandNPC();
    EXPECT_TRUE(ai->followPlayer);
    Run(0.2f);
    ai->CommandNPC();
    EXPECT_TRUE(ai->followPlayer) << "too soon: ignored";
    // Now 0.6 seconds after the first command but just 0.4 after the ignored one. That this
    // command counts shows that an ignored command does not start the wait again.
    Run(0.4f);
    ai->CommandNPC();
    EXPECT_FALSE(ai->followPlayer);
}

TEST_F(AIBrain, CommandsAreAcknowledgedWithTheFollowOrStayLine) {
    AudioTestProbe::Start();
    Floor();
    Player({0, 0, 5});
    Manager();
    auto follow = AudioClip::Create("follow", std::vector<float>(441, 0.1f), 1, 44100);
    auto stay = AudioClip::Create("stay", std::vector<float>(441, 0.1f), 1, 44100);
    AI* ai = Soldier({0, 0, 0}, [&](AI& a) {
        a.followOnUse = true;
        a.followFx2 = follow; // only one line of each set: it is always the one spoken
        a.stayFx1 = stay;
    });
    Run(1);
    for (int i = 0; i < 4; ++i) {
        ai->CommandNPC();
        // More than the half second in which a repeated command is ignored, so all four count:
        // follow, stay, follow, stay, which makes two of each line.
        Run(0.6f);
    }
    EXPECT_EQ(AudioTestProbe::PlaysOf("follow").size(), 2u);
    EXPECT_EQ(AudioTestProbe::PlaysOf("stay").size(), 2u);
}

TEST_F(AIBrain, ManyQuickUsesPlayAJoke) {
    AudioTestProbe::Start();
    Floor();
    Player({0, 0, 5});
    Manager();
    auto joke = AudioClip::Create("joke", std::vector<float>(4410, 0.1f), 1, 44100);
    AI* ai = Soldier({0, 0, 0}, [&](AI& a) {
        a.followOnUse = true;
        a.jokeFx = joke;
    });
    Run(1);
    for (int i = 0; i < 33; ++i) {
        ai->CommandNPC();
        // One long frame of a tenth of a second, so the uses come close together; most of them are
        // too soon to change the following but still count toward the joke.
        Engine::Step(kFrame * 6);
    }
    EXPECT_TRUE(AudioTestProbe::PlaysOf("joke").empty()) << "33 uses: not yet";
    ai->CommandNPC();
    Engine::Step(kFrame);
    EXPECT_EQ(AudioTestProbe::PlaysOf("joke").size(), 1u) << "the 34th quick use";
    // The count starts again from 0, so the next joke needs a new run of quick uses.
    EXPECT_EQ(ai->jokeCount, 0);
}

TEST_F(AIBrain, ChangeFactionDropsTheTarget) {
    Floor();
    GameObject* p = Player({0, 0, 5});
    Manager();
    AI* ai = Soldier({0, 0, 0}, [](AI& a) { a.factionNum = 1; });
    Run(0.5f);
    // Set by hand, because a soldier of faction 1 would not choose the player itself.
    ai->target = p->transform();
    ai->SendMessage("ChangeFaction", Value(3));
    EXPECT_EQ(ai->factionNum, 3);
    EXPECT_FALSE(ai->target);
}

// ---- waypoint choice ----

TEST_F(AIBrain, NextWaypointGoesBackAndForth) {
    WaypointGroup* route = Route({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
    GameObject* go = GameObject::Create("Soldier");
    AI* ai = go->AddComponent<AI>();
    ai->waypointGroup = route;
    Engine::Step(kFrame);
    const auto& w = route->wayPoints;
    ASSERT_EQ(w.size(), 4u);
    struct Step {
        int from;
        bool backwards;
        int to;
        bool backwardsAfter;
    };
    // At either end the direction flips and the neighbour is taken at once, so an end point is not
    // visited twice in a row: from 3 back to 2, from 0 on to 1.
    const Step steps[] = {
        {0, false, 1, false}, {2, false, 3, false}, {3, false, 2, true}, {2, true, 1, true}, {0, true, 1, false}};
    for (const Step& s : steps) {
        // Set for each row, so no row depends on the direction the one before it left.
        ai->countBackwards = s.backwards;
        Transform* next = ai->PickNextWaypoint(w[static_cast<size_t>(s.from)].get(), s.from);
        EXPECT_EQ(next, w[static_cast<size_t>(s.to)].get()) << "from " << s.from;
        EXPECT_EQ(ai->countBackwards, s.backwardsAfter) << "from " << s.from;
    }
}

// ---- spawning and the registry ----

TEST_F(AIBrain, SurvivalChanceRemovesSoldiersBeforeTheyAreListed) {
    Floor();
    Player({0, 0, -25});
    Manager();
    std::vector<AI*> kept, dropped;
    for (int i = 0; i < 4; ++i) kept.push_back(Soldier({-6.0f + 4 * i, 0, 0}, {}, "Kept" + std::to_string(i)));
    for (int i = 0; i < 4; ++i)
        Soldier(
            {-6.0f + 4 * i, 0, 6}, [](AI& a) { a.randomSpawnChance = 0; }, "Dropped" + std::to_string(i));
    Run(0.2f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(GameObject::Find("Kept" + std::to_string(i))) << i;
        EXPECT_FALSE(GameObject::Find("Dropped" + std::to_string(i))) << i;
    }
    for (const Ref<AI>& a : registry->Npcs) {
        // The references empty themselves when a soldier is destroyed, so an entry left behind
        // would show up here as null.
        ASSERT_TRUE(a) << "no empty entry stays listed";
        // Searching backwards from position 0 can match at the very start alone, so this asks
        // whether the name begins with Kept.
        EXPECT_EQ(a->gameObject()->name.rfind("Kept", 0), 0u);
    }
}

TEST_F(AIBrain, HalfTheSoldiersSurviveAHalfChance) {
    // The row reaches from -30 to 28.5, so it needs a wider floor than the other tests.
    Floor(80);
    Player({0, 0, -35});
    Manager();
    // A fixed seed makes the outcome the same on each run.
    Random::InitState(12345);
    for (int i = 0; i < 40; ++i)
        Soldier(
            {-30.0f + 1.5f * i, 0, 0}, [](AI& a) { a.randomSpawnChance = 0.5f; }, "S" + std::to_string(i));
    Run(0.2f);
    int alive = 0;
    for (int i = 0; i < 40; ++i) alive += GameObject::Find("S" + std::to_string(i)) != nullptr;
    // Forty soldiers at one half give 20 on average, with a spread of about 3.2. Limits of 10 and
    // 30 lie three spreads away, yet still catch a chance that is ignored or reversed.
    EXPECT_GT(alive, 10);
    EXPECT_LT(alive, 30);
}

TEST_F(AIBrain, DestroyedSoldierLeavesTheRegistry) {
    Floor();
    Player({0, 0, -25});
    Manager();
    AI* a = Soldier({-3, 0, 0}, {}, "A");
    AI* b = Soldier({3, 0, 0}, {}, "B");
    Run(0.2f);
    ASSERT_EQ(registry->Npcs.size(), 2u);
    Object::Destroy(a->gameObject());
    Run(0.1f);
    // The size is asserted and not just expected, because the next line reads the first entry.
    ASSERT_EQ(registry->Npcs.size(), 1u);
    EXPECT_EQ(registry->Npcs[0].get(), b);
}

TEST_F(AIBrain, SoldierOffTheNavigationMeshStaysPut) {
    Floor(20);
    Player({0, 0, -5});
    Manager();
    AI* ai = Soldier({200, 0, 200}, [](AI& a) { a.huntPlayer = true; });
    Run(3);
    EXPECT_LT(Flat(ai->transform()->position(), {200, 0, 200}), 0.01f);
    EXPECT_FLOAT_EQ(ai->spawnTime, 0) << "never stood on the mesh";
    // A hunter changes to faction 2 on its first pass, so the 1 shows that the brain has not begun
    // its passes.
    EXPECT_EQ(ai->factionNum, 1) << "no behaviour started";
}

// ---- footsteps and the model's yaw ----

TEST_F(AIBrain, FootstepsPlayAtTheWalkingPaceAndStopWithTheSoldier) {
    AudioTestProbe::Start();
    Floor();
    Player({0, 0, -25});
    Manager();
    auto step = AudioClip::Create("step", std::vector<float>(441, 0.1f), 1, 44100);
    WaypointGroup* route = Route({{-10, 0, 0}, {10, 0, 0}});
    AI* ai = Soldier({-10, 0, -2}, [&](AI& a) {
        a.waypointGroup = route;
        a.footSteps = {step};
        a.walkStepTime = 0.5f;
        a.walkSpeed = 2;
        a.factionNum = 1;
    });
    Run(2);
    // Two seconds are let go by for the soldier to turn and reach its pace, and the steps are
    // counted from here on.
    const size_t before = AudioTestProbe::PlaysOf("step").size();
    Run(3);
    const size_t during = AudioTestProbe::PlaysOf("step").size() - before;
    // Three seconds at a step each half second make six, give or take one at the edges of the
    // window.
    EXPECT_GE(during, 5u);
    EXPECT_LE(during, 7u);
    EXPECT_GT(ai->stepInterval, 0);

    ai->stepInterval = -1; // as a stop sets it
    ai->GetComponent<NavMeshAgent>()->enabled = false;
    ai->enabled = false;
    // Longer than one step interval, so a step that was already due can still sound before the
    // count is taken.
    Run(0.6f);
    const size_t stopped = AudioTestProbe::PlaysOf("step").size();
    ai->stepInterval = -1;
    // Two seconds would hold four more steps if the sound were still running.
    Run(2);
    EXPECT_EQ(AudioTestProbe::PlaysOf("step").size(), stopped);
}

TEST_F(AIBrain, ModelYawTurnsTowardTheMovingYawAtHalfATurnASecond) {
    Floor();
    Player({0, 0, -25});
    Manager();
    GameObject* model = nullptr;
    AI* ai = Soldier({0, 0, 0}, [&](AI& a) {
        model = GameObject::Create("Model");
        model->transform()->SetParent(a.transform(), false);
        a.objectWithAnims = model->transform();
        a.movingYaw = 90;
        a.idleYaw = -30;
        a.factionNum = 1;
    });
    Run(1);
    EXPECT_FLOAT_EQ(ai->yawAmt, -30) << "standing";
    ai->GoToPosition(Vector3(0, 0, 20), true);
    float largestStep = 0, last = ai->yawAmt;
    ASSERT_TRUE(RunUntil(
        [&] {
            largestStep = std::max(largestStep, std::fabs(ai->yawAmt - last));
            last = ai->yawAmt;
            // An exact comparison works because the yaw lands on its goal and does not just come
            // near it.
            return ai->yawAmt == 90;
        },
        3))
        << "stepping";
    // Half a turn a second is 180 degrees times the frame time, 3 degrees at 60 frames a second.
    // From -30 to 90 it therefore takes about 40 frames, and a jump would show up as one large
    // step.
    EXPECT_LE(largestStep, 180 * kFrame + 1e-3);
    EXPECT_NEAR(model->transform()->localEulerAngles().y, 90, 0.1f);
    ASSERT_TRUE(RunUntil([&] { return ai->yawAmt == -30; }, 12)) << "standing again at the ordered post";
}

// ---- turning ----

TEST_F(AIBrain, TurnEndsWhenCancelled) {
    Floor();
    GameObject* p = Player({0, 0, -10});
    Manager();
    AI* ai = Soldier({0, 0, 0}, [](AI& a) { a.factionNum = 1; });
    Run(0.5f);
    // The point lies almost straight behind the soldier, so the turn is far from finished after
    // one frame and there is something to cancel.
    ai->StartCoroutine(ai->RotateTowards(p->transform()->position() + Vector3(0.1f, 0, 0), 1, 2, false),
                       "RotateTowards");
    Engine::Step(kFrame);
    EXPECT_TRUE(ai->turning);
    ai->cancelRotate = true;
    Engine::Step(kFrame);
    EXPECT_FALSE(ai->turning);
    // The turn clears the request as it ends; left set, it would end the next turn as well.
    EXPECT_FALSE(ai->cancelRotate);
}

TEST_F(AIBrain, TurnFacesThePointLevel) {
    Floor();
    Player({0, 0, -25});
    Manager();
    AI* ai = Soldier({0, 0, 0}, [](AI& a) { a.factionNum = 1; });
    Run(0.5f);
    // The point is 5 units up and 10 to the side. The soldier has to end facing (1, 0, 0), with
    // the height left out, or the body would lean back.
    ai->StartCoroutine(ai->RotateTowards(Vector3(10, 5, 0), 20, 2, false), "RotateTowards");
    Run(2.2f);
    EXPECT_FALSE(ai->turning);
    const Vector3 f = ai->transform()->forward();
    EXPECT_NEAR(f.x, 1, 0.01f);
    EXPECT_NEAR(f.y, 0, 1e-4f) << "no pitch";
}

} // namespace
