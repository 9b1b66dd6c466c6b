// Tests of navigation agents: walking to a goal, stopping, placement, steering objects moved by other code.
#include "NavTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

using namespace navtest;

namespace {

class NavAgentTest : public NavTest {
protected:
    // The object gets its position before the component is added, because an agent is placed on
    // the mesh as soon as it is enabled. In the other order it would be placed near wherever a new
    // object starts. Build the floor first if the agent should be on the mesh at once.
    static NavMeshAgent* Agent(const Vector3& at, const std::string& name = "Soldier") {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }

    // Steps frames until the condition holds or the time runs out; the seconds it took.
    static float RunUntil(const std::function<bool()>& done, float limit) {
        // The condition is tested before each step, so one that already holds costs no frame and
        // returns 0. Running out of time is not reported as a failure: the function just returns,
        // and the caller has to check the state it was waiting for.
        float t = 0;
        while (t < limit && !done()) {
            Engine::Step(kFrame);
            t += static_cast<float>(kFrame);
        }
        return t;
    }
};

// One set of agent settings for the walking test. The name becomes part of the test's name, so it
// must be unique within the suite and use only letters and digits.
struct WalkCase {
    const char* name;
    float speed;
    float acceleration;
    float stoppingDistance;
};

class NavAgentWalks : public NavAgentTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(NavAgentWalks, ToItsGoalInAboutTheTimeItsSpeedAllowsAndStopsWithinTheStoppingDistance) {
    const WalkCase& c = GetParam();
    Floor(40, 10);
    NavMeshAgent* agent = Agent({-15, 0, 0});
    agent->speed = c.speed;
    agent->acceleration = c.acceleration;
    agent->stoppingDistance = c.stoppingDistance;
    const Vector3 goal{15, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));

    Transform* t = agent->transform();
    // Both conditions are needed. Distance alone would already hold while the agent passes the
    // goal at speed, and low velocity alone holds before it has set off.
    const float took = RunUntil(
        [&] {
            return Vector3::Distance(t->position(), goal) <= c.stoppingDistance + 0.05f &&
                   agent->velocity().magnitude() < 0.05f;
        },
        30);
    // Speeding up and braking cost v / a over the straight run, plus a settling margin.
    const float ideal = (30 - c.stoppingDistance) / c.speed + c.speed / c.acceleration;
    // For the default case the run is 30 / 3.5 = 8.57 s plus 3.5 / 8 = 0.44 s, so it must take
    // less than about 10.4 s. The lower bound of about 8.1 s catches an agent that moves faster
    // than its speed allows.
    EXPECT_LT(took, ideal * 1.1f + 0.5f);
    EXPECT_GT(took, (30 - c.stoppingDistance) / c.speed * 0.95f);
    const float left = Vector3::Distance(t->position(), goal);
    EXPECT_LE(left, c.stoppingDistance + 0.05f);
    // With a stopping distance of 2 the agent has to rest between 1.75 and 2.05 from the goal, so
    // walking right up to it fails as well.
    EXPECT_GE(left, c.stoppingDistance - 0.25f);
    EXPECT_LE(agent->remainingDistance(), c.stoppingDistance + 0.05f);

    // And it stays there, settling at most a few centimetres further.
    const Vector3 rest = t->position();
    Frames(60);
    EXPECT_TRUE(Near(t->position(), rest, 0.05f));
    EXPECT_LE(Vector3::Distance(t->position(), goal), c.stoppingDistance + 0.05f);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Nav, NavAgentWalks,
                         ::testing::Values(WalkCase{"Default", 3.5f, 8, 0}, WalkCase{"Running", 6, 60, 0},
                                           WalkCase{"StopsShort", 3.5f, 8, 2}, WalkCase{"SlowStart", 2, 2, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgentTest, WalksAroundTheWallToItsGoal) {
    Floor();
    WallAcross(6);
    NavMeshAgent* agent = Agent({0, 0, -5});
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // The length is read straight after SetDestination, before a frame has run. The straight line
    // is 10 long, but going round an end at x = 6 takes twice the root of 61, about 15.6, so more
    // than 14 proves the detour.
    const float pathLength = agent->remainingDistance();
    EXPECT_GT(pathLength, 14.0f);
    // The flag is never cleared, so one frame inside the wall's strip is enough to fail the test
    // even if the agent reaches its goal afterwards.
    bool crossedWall = false;
    RunUntil(
        [&] {
            const Vector3 p = agent->transform()->position();
            crossedWall = crossedWall || (std::fabs(p.z) < 0.25f && std::fabs(p.x) < 6);
            return Vector3::Distance(p, {0, 0, 5}) < 0.05f;
        },
        20);
    EXPECT_FALSE(crossedWall);
    EXPECT_TRUE(Near(agent->transform()->position(), {0, 0, 5}, 0.05f));
}

TEST_F(NavAgentTest, HasPathInTheFrameTheDestinationIsSetAndMovesThatFrame) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    auto* driver = Spawn<Driver>("Orders");
    // Each flag starts with the opposite of its expected value, so the test also fails if the
    // callback never reaches its body.
    bool accepted = false, hadPath = false, pending = true;
    driver->onUpdate = [&] {
        // The order is given in the third frame, from inside Update. The two frames before it show
        // that there is no path yet, and the position saved between them and the third isolates
        // the movement of that one frame.
        if (Time::frameCount() != 3) return;
        accepted = agent->SetDestination({5, 0, 0});
        hadPath = agent->hasPath();
        pending = agent->pathPending();
    };
    Frames(2);
    EXPECT_FALSE(agent->hasPath());
    const Vector3 before = agent->transform()->position();
    Frames(1);
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(hadPath);
    EXPECT_FALSE(pending);
    EXPECT_GT(agent->transform()->position().x, before.x); // the crowd ran after Update
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    EXPECT_TRUE(Near(agent->destination(), {5, 0, 0}, 0.15f));
}

// A refused call must change nothing: it returns false and leaves both the earlier path and the
// earlier destination in place.
TEST_F(NavAgentTest, ADestinationFarFromTheMeshIsRefusedAndTheOldPathStays) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    EXPECT_FALSE(agent->SetDestination({80, 0, 80}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_TRUE(Near(agent->destination(), {5, 0, 0}, 0.15f));
}

TEST_F(NavAgentTest, AnUnreachableDestinationGivesAPartialPathToTheEdge) {
    // Centre and size put the western floor from x = -11 to -1 and the eastern one from 1 to 11,
    // both with their top at y = 0. The gap of 2 units separates them, so the goal at x = 8 is on
    // the mesh but cannot be reached.
    Box("West", {-6, -0.5f, 0}, {10, 1, 10});
    Box("East", {6, -0.5f, 0}, {10, 1, 10});
    NavMeshAgent* agent = Agent({-8, 0, 0});
    ASSERT_TRUE(agent->SetDestination({8, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
    RunUntil([&] { return agent->transform()->position().x > -1.7f; }, 10);
    // Two more seconds after reaching the edge show that the agent waits there and does not drift
    // over it.
    Frames(120);
    const float x = agent->transform()->position().x;
    EXPECT_GT(x, -2.0f);
    EXPECT_LT(x, -1.0f); // waits at the edge of its own floor
}

TEST_F(NavAgentTest, IsStoppedHaltsOnTheSpotAndResumingCarriesOn) {
    Floor(40, 10);
    NavMeshAgent* agent = Agent({-15, 0, 0});
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Frames(60);
    Transform* t = agent->transform();
    // The agent must really be under way before it is halted, or the checks for standing still
    // would prove nothing.
    ASSERT_GT(t->position().x, -13.0f);

    agent->isStopped = true;
    // The halt takes effect in the next step, so one frame runs before the resting place is
    // recorded. From then on the agent may not slide, although it keeps its path for resuming.
    Frames(1);
    const Vector3 held = t->position();
    Frames(60);
    EXPECT_TRUE(Near(t->position(), held, 1e-3f));
    EXPECT_LT(agent->velocity().magnitude(), 1e-3f);
    EXPECT_EQ(agent->desiredVelocity().magnitude(), 0);
    EXPECT_TRUE(agent->hasPath());

    agent->isStopped = false;
    Frames(30);
    EXPECT_GT(t->position().x, held.x + 0.5f);
    RunUntil([&] { return Vector3::Distance(t->position(), {15, 0, 0}) < 0.05f; }, 15);
    EXPECT_TRUE(Near(t->position(), {15, 0, 0}, 0.05f));
}

TEST_F(NavAgentTest, ResetPathLetsTheAgentComeToRest) {
    Floor(40, 10);
    NavMeshAgent* agent = Agent({-15, 0, 0});
    ASSERT_TRUE(agent->SetDestination({15, 0, 0}));
    Frames(60);
    // Dropping the path shows at once in hasPath and remainingDistance, but the agent may still
    // have speed. It gets a second to come to rest before its position is recorded and compared.
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    Frames(60);
    const Vector3 rest = agent->transform()->position();
    Frames(30);
    EXPECT_TRUE(Near(agent->transform()->position(), rest, 1e-3f));
    EXPECT_LT(rest.x, 0.0f);
}

TEST_F(NavAgentTest, DisablingTakesTheAgentOffAndEnablingPlacesItAtTheNearestMeshPoint) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Disabling and enabling act immediately, with no frame in between. Disabling discards the
    // path, and enabling does not bring it back, so the caller has to set the destination again.
    agent->enabled = false;
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());

    // Enabling starts from where the object is now, not from where the agent left the mesh. Only
    // the height changes here: from 1.5 down to the floor at 0.
    agent->transform()->SetPosition({3, 1.5f, 2}); // floating above the floor
    agent->enabled = true;
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->hasPath());
    EXPECT_TRUE(Near(agent->transform()->position(), {3, 0, 2}, 0.15f));
    EXPECT_TRUE(Near(agent->nextPosition(), agent->transform()->position()));
    Frames(10);
    EXPECT_TRUE(Near(agent->transform()->position(), {3, 0, 2}, 0.15f)); // no path: it stands
}

TEST_F(NavAgentTest, AnAgentInsideAnObstacleIsPlacedBesideIt) {
    Floor();
    // The crate covers x from -1 to 1, and the agent starts inside it at 0.6, nearest to the
    // right-hand side. It is expected around 1.4 because the mesh keeps some clearance from the
    // crate.
    Box("Crate", {0, 0.5f, 0}, {2, 1, 2}, false);
    NavMeshAgent* agent = Agent({0.6f, 0, 0});
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform()->position().x, 1.4f, 0.25f);
}

// The object's name is distinctive so that the log searches find the messages about this agent.
// Failing to be placed gives a warning, while giving orders to an agent that is off the mesh gives
// an error and returns false.
TEST_F(NavAgentTest, AnAgentFarFromTheMeshIsNotOnItAndSaysSo) {
    Floor();
    NavMeshAgent* agent = Agent({60, 0, 60}, "Lost");
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Lost"));
    EXPECT_TRUE(Near(agent->transform()->position(), {60, 0, 60})); // not moved
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Lost"));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->desiredVelocity().magnitude(), 0);
    Frames(5);
    EXPECT_TRUE(Near(agent->transform()->position(), {60, 0, 60}));
}

// An agent that found no mesh when it was enabled is not given up. It is placed during a later
// frame, which is why one frame has to run after the floor is built.
TEST_F(NavAgentTest, AgentsEnabledBeforeTheMeshExistedArePlacedOnceItIsBuilt) {
    NavMeshAgent* agent = Agent({2, 0, 2});
    EXPECT_FALSE(agent->isOnNavMesh());
    Floor();
    Frames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, WarpMovesTheAgentAndKeepsItsDestination) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, -5});
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    // The target is half a unit above the floor, and the agent lands on the mesh below it. The
    // route is worked out again from there: from (5, 0, -5) to (5, 0, 5) leaves 10, with no frame
    // needed in between.
    ASSERT_TRUE(agent->Warp({5, 0.5f, -5}));
    EXPECT_TRUE(Near(agent->transform()->position(), {5, 0, -5}, 0.15f));
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 10, 0.2f);
    // A warp to a point too far from the mesh returns false and leaves the agent where it was.
    EXPECT_FALSE(agent->Warp({70, 0, 70}));
    EXPECT_TRUE(Near(agent->transform()->position(), {5, 0, -5}, 0.15f));
}

TEST_F(NavAgentTest, TimeScaleZeroHoldsEveryAgent) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Frames(10);
    // Frames go on being stepped at scale 0, but no game time passes in them, so the agent may not
    // move at all. It keeps its path and walks on once the scale is back at 1.
    Time::setTimeScale(0);
    const Vector3 held = agent->transform()->position();
    Frames(30);
    EXPECT_TRUE(Near(agent->transform()->position(), held));
    Time::setTimeScale(1);
    Frames(10);
    EXPECT_GT(agent->transform()->position().x, held.x);
}

TEST_F(NavAgentTest, TheObjectTurnsTowardsWhereItWalksAtTheAngularSpeed) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->angularSpeed = 90;
    agent->transform()->SetRotation(Quaternion::identity()); // facing +z; the goal is along +x
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Frames(30); // half a second: at most 45 degrees
    const float turned = Vector3::Angle(Vector3::forward(), agent->transform()->forward());
    // At 90 degrees a second, 30 frames allow a turn of 45, and the extra half degree is slack.
    // The lower bound makes sure that it really turns while walking. After 60 more frames there
    // has been time for 135 degrees, enough for the whole quarter turn.
    EXPECT_GT(turned, 30.0f);
    EXPECT_LE(turned, 45.5f);
    Frames(60);
    EXPECT_LT(Vector3::Angle(Vector3::right(), agent->transform()->forward()), 1.0f);
}

TEST_F(NavAgentTest, WithoutUpdateRotationTheObjectKeepsItsFacing) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    agent->updateRotation = false;
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Frames(60);
    EXPECT_TRUE(Near(agent->transform()->rotation(), Quaternion::identity()));
    // The agent must still walk, so that the unchanged facing is not simply the result of standing
    // still.
    EXPECT_GT(agent->transform()->position().x, -4.0f);
}

TEST_F(NavAgentTest, WithoutUpdatePositionTheObjectStaysAndTheAgentSteersFromIt) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    // With this off, the agent only computes: the result is read from nextPosition and
    // desiredVelocity, and moving the object is left to the caller.
    agent->updatePosition = false;
    ASSERT_TRUE(agent->SetDestination({5, 0, 3}));
    Frames(30);
    EXPECT_TRUE(Near(agent->transform()->position(), {-5, 0, 0}, 0.15f));
    // Each frame the agent starts again from the object, one step ahead of it.
    EXPECT_LT(Vector3::Distance(agent->nextPosition(), agent->transform()->position()), agent->speed / 60 + 0.02f);
    // The goal minus the object's position is (10, 0, 3), so the steering has to point from the
    // object to the goal. It keeps full speed although the object never gets any closer.
    EXPECT_LT(HorizontalAngle(agent->desiredVelocity(), Vector3(10, 0, 3)), 2.0f);
    EXPECT_NEAR(agent->desiredVelocity().magnitude(), agent->speed, 0.05f);
}

// The situation of a vehicle's path finder: its object is moved every frame by other code, and
// the steering it gives must point from where the object is to its next corner.
struct MovedCase {
    const char* name;
    bool updatePosition;
    bool childOfMover; // the agent sits on a child of the object that is moved
};

// Runs the same drive for an agent that moves its object, for one that does not, and for one on a
// child object.
class NavAgentMovedByOtherCode : public NavAgentTest, public ::testing::WithParamInterface<MovedCase> {};

TEST_P(NavAgentMovedByOtherCode, SteersFromWhereTheObjectIsTowardsItsNextCorner) {
    Floor();
    WallAcross(6);
    GameObject* mover = GameObject::Create("Car");
    mover->transform()->SetPosition({-3, 0, -8});
    NavMeshAgent* agent;
    if (GetParam().childOfMover) {
        GameObject* navigator = GameObject::Create("Navigator");
        navigator->transform()->SetParent(mover->transform(), false);
        agent = navigator->AddComponent<NavMeshAgent>();
    } else {
        agent = mover->AddComponent<NavMeshAgent>();
    }
    // A speed of 1 keeps the agent's own step to 1/60 of a unit, well within the 0.1 allowed
    // between it and the object below. The huge acceleration lets its velocity follow a new
    // direction at once instead of lagging behind the car.
    agent->speed = 1;
    agent->acceleration = 100000;
    agent->angularSpeed = 100000;
    agent->avoidancePriority = 99;
    agent->updatePosition = GetParam().updatePosition;
    const Vector3 goal{0, 0, 5};
    ASSERT_TRUE(agent->SetDestination(goal));

    // Other code drives the object up towards the wall's left end, then jumps it to the right.
    auto* driver = Spawn<Driver>("CarPhysics");
    Vector3 where{-3, 0, -8};
    // The car moves a little left and forward each frame and reaches about (-4.8, 0, -3.6) by
    // frame 89. In frame 90 it jumps to (5, 0, -7). It stays in front of the wall throughout, so
    // the route to the goal always has a turn in it.
    driver->onUpdate = [&] {
        where = Time::frameCount() == 90 ? Vector3(5, 0, -7) : where + Vector3(-0.02f, 0, 0.05f);
        mover->transform()->SetPosition(where);
        // As the car does with its path finder: put it where the car is, every frame.
        if (agent->gameObject() != mover) agent->transform()->SetPosition(where);
    };
    // Counts the frames that were really compared. The first of the 120 is skipped, which leaves
    // 119, so a loop that skipped more than that would not pass unnoticed.
    int checked = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        Engine::Step(kFrame);
        if (frame < 2) continue;
        const Vector3 from = agent->transform()->position();
        NavMeshPath expected;
        ASSERT_TRUE(NavMesh::CalculatePath(where, goal, expected));
        // The corners run from the start over the turning points to the goal. At least three means
        // that the way round the wall was found, and it makes corners[1] the turning point rather
        // than the goal.
        ASSERT_GE(expected.corners.size(), 3u);
        // Steering was worked out before this frame's step of the agent: allow for that step.
        EXPECT_LT(HorizontalAngle(agent->desiredVelocity(), expected.corners[1] - where), 3.0f)
            << "frame " << frame << " object at " << from;
        // Heights are dropped from both points, so only the distance in the ground plane counts.
        EXPECT_LT(Vector3::Distance(Vector3(agent->nextPosition().x, 0, agent->nextPosition().z),
                                    Vector3(where.x, 0, where.z)),
                  0.1f);
        ++checked;
    }
    EXPECT_EQ(checked, 119);
    EXPECT_GT(agent->desiredVelocity().x, 0.0f); // after the jump it heads round the right end
}

INSTANTIATE_TEST_SUITE_P(Nav, NavAgentMovedByOtherCode,
                         ::testing::Values(MovedCase{"UpdatePositionOff", false, false},
                                           MovedCase{"UpdatePositionOn", true, false},
                                           MovedCase{"OnAChildOfTheMovedObject", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavAgentTest, AgentsCrossingHeadOnGetPastEachOther) {
    Floor(30, 10);
    NavMeshAgent* a = Agent({-10, 0, 0}, "Alpha");
    NavMeshAgent* b = Agent({10, 0, 0}, "Bravo");
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-10, 0, 0}));
    // Starts above the initial separation of 20, so the first measurement replaces it. The minimum
    // is taken before every step, because the agents are far apart again by the time both have
    // arrived.
    float closest = 100;
    RunUntil(
        [&] {
            closest = std::min(closest, Vector3::Distance(a->transform()->position(), b->transform()->position()));
            return Vector3::Distance(a->transform()->position(), {10, 0, 0}) < 0.1f &&
                   Vector3::Distance(b->transform()->position(), {-10, 0, 0}) < 0.1f;
        },
        20);
    EXPECT_TRUE(Near(a->transform()->position(), {10, 0, 0}, 0.1f));
    EXPECT_TRUE(Near(b->transform()->position(), {-10, 0, 0}, 0.1f));
    EXPECT_GT(closest, a->radius + b->radius - 0.1f); // they went round, not through
}

TEST_F(NavAgentTest, ManyAgentsBeyondTheFirstCrowdAllGetOnTheMesh) {
    Floor(40, 40);
    std::vector<NavMeshAgent*> agents;
    // Places the agents in rows of ten, 4 units apart: the remainder picks the column and the
    // integer division the row. Agent 79 stands at (18, 0, 10).
    for (int i = 0; i < 80; ++i) agents.push_back(Agent({-18.0f + (i % 10) * 4, 0, -18.0f + (i / 10) * 4}));
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
    for (NavMeshAgent* a : agents) EXPECT_TRUE(a->SetDestination(a->transform()->position() + Vector3(1, 0, 1)));
    Frames(120);
    int arrived = 0;
    // Each comparison adds 1 or 0. All 80 must be on the mesh and accept a destination, but up to
    // five may still be on their way after two seconds.
    for (NavMeshAgent* a : agents) arrived += a->remainingDistance() < 0.2f;
    EXPECT_GE(arrived, 75);
}

TEST_F(NavAgentTest, DestroyedAgentsLeaveTheCrowd) {
    Floor();
    NavMeshAgent* a = Agent({-5, 0, 0}, "Alpha");
    NavMeshAgent* b = Agent({5, 0, 0}, "Bravo");
    // The frame that follows lets the removal take effect. Bravo is then sent to the exact spot
    // where Alpha stood, so an entry left behind in the crowd would keep it from getting within
    // 0.05.
    Object::Destroy(a->gameObject());
    Frames(1);
    ASSERT_TRUE(b->SetDestination({-5, 0, 0}));
    RunUntil([&] { return Vector3::Distance(b->transform()->position(), {-5, 0, 0}) < 0.05f; }, 10);
    EXPECT_TRUE(Near(b->transform()->position(), {-5, 0, 0}, 0.05f)); // nothing left in the way
}

TEST_F(NavAgentTest, AgentsFromAScenesTemplateWalkAfterTheSceneLoads) {
    // The scene is given as a function that builds its objects, floor included. The agent has to
    // be on the mesh directly after loading, before a frame has run.
    Scenes({{"Range", [] {
                 Floor();
                 GameObject* soldier = GameObject::Create("Soldier");
                 soldier->transform()->SetPosition({-5, 0, 0});
                 soldier->AddComponent<NavMeshAgent>()->speed = 5;
             }}});
    ASSERT_TRUE(SceneManager::LoadSceneNow("Range"));
    auto* agent = Object::FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Two seconds at speed 5 are enough for the whole 10 units. Passing x = 2 needs 7 of them,
    // which leaves room for speeding up.
    Frames(120);
    EXPECT_GT(agent->transform()->position().x, 2.0f);
}

TEST_F(NavAgentTest, ResetClearsTheCrowd) {
    Floor();
    NavMeshAgent* agent = Agent({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    Engine::Reset();
    // The reset comes first, and the cache directory is then set again so that later calls use the
    // fixture's directory. The old agent pointer must not be used after the reset; the test
    // creates a new agent, which finds no mesh because no floor has been built again.
    NavMesh::SetCacheDirectory(cacheDir);
    EXPECT_FALSE(NavMesh::IsBuilt());
    Frames(5); // nothing of the old crowd is touched
    NavMeshAgent* fresh = Agent({0, 0, 0});
    EXPECT_FALSE(fresh->isOnNavMesh());
}

} // namespace
