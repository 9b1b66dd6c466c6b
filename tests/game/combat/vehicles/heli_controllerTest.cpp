// The helicopter behaviour: it faces the player (follow kind), arms its gun and effects at the
// attack point, and its own ways to go: the "explode" message and its private health.
#include "VehicleTestSupport.h"

#include "game/combat/vehicles/guns/hi_qm_Turret.h"
#include "game/combat/vehicles/heli_controller.h"

#include <string>

using coretest::CoreTest;
using Kind = heli_controller::Ai_type;
using namespace vehicletest;

namespace {

class heli_controllerTest : public CoreTest {
protected:
    // The kind must be set before the object is switched on, since enabling picks which start
    // transform to record from it. The returned pointer is raw: tests that outlive the helicopter
    // keep a Ref to its object instead.
    heli_controller* Heli(Kind kind, Vector3 at = {0, 20, 0}) {
        // Set up asleep, as a template copy is: its kind is known when it is enabled.
        GameObject* h = GameObject::Create("Heli");
        h->SetActive(false);
        h->transform()->SetPosition(at);
        auto* c = h->AddComponent<heli_controller>();
        c->_AI = kind;
        h->SetActive(true);
        return c;
    }
    // A bare object with the "Player" tag and no player behaviour. It has to exist before the
    // frame in which the helicopter looks for it.
    GameObject* Player(Vector3 at) {
        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        p->transform()->SetPosition(at);
        return p;
    }
};

struct FacingCase {
    const char* label;
    Kind kind;
    bool faces;
};

class Facing : public heli_controllerTest, public ::testing::WithParamInterface<FacingCase> {};

// The helicopter is at height 20, so the first player position gives the direction (30, -20, 10):
// matching it needs pitch as well as yaw. The second position shows that the turn is repeated and
// not made once.
TEST_P(Facing, OnlyTheFollowKindKeepsLookingAtThePlayerPitchIncluded) {
    const FacingCase& c = GetParam();
    GameObject* player = Player({30, 0, 10});
    heli_controller* h = Heli(c.kind);
    Frames(1);
    // Checked for both kinds, so the direct one's still rotation can't be explained by a player it
    // never found.
    EXPECT_TRUE(h->player.get() == player->transform());
    for (Vector3 at : {Vector3(30, 0, 10), Vector3(-15, 2, 40)}) {
        player->transform()->SetPosition(at);
        Frames(1);
        const Vector3 toPlayer = (at - h->transform()->position()).normalized();
        if (c.faces)
            EXPECT_TRUE(coretest::Near(h->transform()->forward(), toPlayer, 1e-3f));
        else
            EXPECT_TRUE(coretest::Near(h->transform()->rotation(), Quaternion::identity()));
    }
}

INSTANTIATE_TEST_SUITE_P(heli_controller, Facing,
                         ::testing::Values(FacingCase{"Follow", Kind::follow_attack, true},
                                           FacingCase{"Direct", Kind::direct_attack, false}),
                         [](const ::testing::TestParamInfo<FacingCase>& info) {
                             // The label becomes part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return std::string(info.param.label);
                         });

// Uses the follow kind, the one that would turn each frame, to show that an empty player reference
// is tolerated and leaves the rotation alone.
TEST_F(heli_controllerTest, WithoutAPlayerTheHelicopterHoldsItsHeading) {
    heli_controller* h = Heli(Kind::follow_attack);
    Frames(5);
    EXPECT_FALSE(h->player);
    EXPECT_TRUE(coretest::Near(h->transform()->rotation(), Quaternion::identity()));
}

// No frame runs here: everything checked was recorded while Heli switched the object on. Each kind
// fills its own start reference and leaves the other empty, while the position is stored for both.
TEST_F(heli_controllerTest, EnablingRecordsTheStartTransformOfItsKindAndWhereItStands) {
    heli_controller* direct = Heli(Kind::direct_attack, {1, 2, 3});
    heli_controller* follow = Heli(Kind::follow_attack, {4, 5, 6});
    EXPECT_TRUE(direct->direct_heli_start_pos.get() == direct->transform());
    EXPECT_FALSE(direct->follow_heli_start_pos);
    EXPECT_TRUE(follow->follow_heli_start_pos.get() == follow->transform());
    EXPECT_FALSE(follow->direct_heli_start_pos);
    EXPECT_TRUE(coretest::Near(direct->temp_heli_end_points, Vector3(1, 2, 3)));
    EXPECT_TRUE(coretest::Near(follow->temp_heli_end_points, Vector3(4, 5, 6)));
}

// ---------------------------------------------------------------- arrival

TEST_F(heli_controllerTest, ArrivalSwitchesOnTheEffectsAndTheGunAimedAtThePlayer) {
    GameObject* player = Player({0, 0, 50});
    heli_controller* h = Heli(Kind::direct_attack);
    GameObject* wash = GameObject::Create("RotorWash");
    GameObject* lights = GameObject::Create("Lights");
    GameObject* gun = GameObject::Create("Weapon");
    // All start switched off, so being on afterwards is the work of on_fps_main.
    for (GameObject* o : {wash, lights, gun}) o->SetActive(false);
    auto* turret = gun->AddComponent<hi_qm_Turret>();
    // The empty entry sits in the middle on purpose: it must be skipped without stopping the loop,
    // or the lights after it would stay off.
    h->MyParticals = {wash, nullptr, lights};
    h->weapon = gun;
    // Gives the helicopter a frame to find the player, whom on_fps_main then hands to the turret
    // as its target.
    Frames(1);
    EXPECT_FALSE(turret->Target);
    h->on_fps_main();
    EXPECT_TRUE(wash->activeSelf());
    EXPECT_TRUE(lights->activeSelf());
    EXPECT_TRUE(gun->activeSelf());
    EXPECT_TRUE(turret->Target.get() == player->transform());
}

TEST_F(heli_controllerTest, AGunObjectWithoutItsTurretIsSwitchedOnAndTheGapIsSaid) {
    Player({0, 0, 50});
    heli_controller* h = Heli(Kind::follow_attack);
    GameObject* gun = GameObject::Create("Weapon");
    gun->SetActive(false);
    h->weapon = gun;
    Frames(1);
    h->on_fps_main();
    EXPECT_TRUE(gun->activeSelf());
    // Exactly one warning and no error: a gun without the turret component is reported, yet
    // arrival still completes.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Neither a weapon nor a player is present, so arrival must cope with both references being empty.
TEST_F(heli_controllerTest, ArrivalOfAVehicleWithoutAGunSwitchesOnItsEffectsOnly) {
    heli_controller* h = Heli(Kind::direct_attack);
    GameObject* wash = GameObject::Create("RotorWash");
    wash->SetActive(false);
    h->MyParticals = {wash};
    Frames(1);
    h->on_fps_main();
    EXPECT_TRUE(wash->activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// ---------------------------------------------------------------- going

TEST_F(heli_controllerTest, ExplodeRemovesTheHelicopterOnceWithoutAWreck) {
    heli_controller* h = Heli(Kind::follow_attack);
    h->Destroyed_Heli_Prefab = Template("Wreck");
    // The Ref turns empty once the object is destroyed, which lets the test ask about it after the
    // raw pointer can no longer be used.
    Ref<GameObject> heli = h->gameObject();
    Frames(1);
    heli->SendMessage("explode");
    // The second call comes in the same frame, before the object is removed, and must change
    // nothing. A wreck template is set, so the empty list of copies shows that this path ignores
    // it.
    h->explode();
    EXPECT_TRUE(h->is_destroyed);
    EXPECT_TRUE(Copies("Wreck").empty());
    Frames(1);
    EXPECT_FALSE(heli);
}

struct OwnHealthCase {
    const char* label;
    int health;
    std::vector<int> hits;
    bool destroyed;
};

class OwnHealth : public heli_controllerTest, public ::testing::WithParamInterface<OwnHealthCase> {};

// All hits land within one frame, while the fallen helicopter still exists, so is_destroyed has to
// stop later hits from leaving a second wreck or blast.
TEST_P(OwnHealth, DropsBelowZeroToLeaveOneExplosionAndOneWreck) {
    const OwnHealthCase& c = GetParam();
    heli_controller* h = Heli(Kind::direct_attack, {3, 15, -4});
    h->transform()->SetRotation(Quaternion::Euler(10, 45, 0));
    h->total_health = c.health;
    h->Destroyed_Heli_Prefab = Template("Wreck");
    h->air_strike_explosion = Template("Blast");
    Ref<GameObject> heli = h->gameObject();
    Frames(1);
    for (int hit : c.hits) h->damage_is(hit);
    EXPECT_EQ(h->is_destroyed, c.destroyed);
    const size_t n = c.destroyed ? 1 : 0;
    std::vector<GameObject*> wrecks = Copies("Wreck"), blasts = Copies("Blast");
    ASSERT_EQ(wrecks.size(), n);
    ASSERT_EQ(blasts.size(), n);
    if (c.destroyed) {
        EXPECT_TRUE(coretest::Near(wrecks[0]->transform()->position(), Vector3(3, 15, -4)));
        // The wreck takes over the helicopter's rotation as well as its place; the blast takes
        // only the place and stays unrotated.
        EXPECT_TRUE(coretest::Near(wrecks[0]->transform()->rotation(), Quaternion::Euler(10, 45, 0)));
        EXPECT_TRUE(coretest::Near(blasts[0]->transform()->position(), Vector3(3, 15, -4)));
        EXPECT_TRUE(coretest::Near(blasts[0]->transform()->rotation(), Quaternion::identity()));
    }
    Frames(1);
    EXPECT_EQ(static_cast<bool>(heli), !c.destroyed);
}

// The fall needs health below zero, not at it: 30 - 10 - 20 = 0 still flies, while 30 - 10 - 21 =
// -1 falls. With three hits of 50 the first already leaves -20, so the other two must be ignored.
INSTANTIATE_TEST_SUITE_P(heli_controller, OwnHealth,
                         ::testing::Values(OwnHealthCase{"DownToZeroStillFlies", 30, {10, 20}, false},
                                           OwnHealthCase{"BelowZeroFalls", 30, {10, 21}, true},
                                           OwnHealthCase{"HitsAfterTheFallChangeNothing", 30, {50, 50, 50}, true},
                                           OwnHealthCase{"NoHealthFallsAtTheFirstHit", 0, {1}, true}),
                         [](const ::testing::TestParamInfo<OwnHealthCase>& info) {
                             return std::string(info.param.label);
                         });

// Both templates are left empty, so the fall must skip the copies and still remove the object. It
// also relies on the default total_health being under 5, as a single hit of 5 has to bring it
// below zero.
TEST_F(heli_controllerTest, OwnHealthWithoutTemplatesJustRemovesTheHelicopter) {
    heli_controller* h = Heli(Kind::direct_attack);
    Ref<GameObject> heli = h->gameObject();
    Frames(1);
    h->damage_is(5);
    Frames(1);
    EXPECT_FALSE(heli);
}

TEST_F(heli_controllerTest, AnExplodedHelicopterTakesNoMoreDamage) {
    heli_controller* h = Heli(Kind::direct_attack);
    h->total_health = 10;
    h->Destroyed_Heli_Prefab = Template("Wreck");
    Frames(1);
    h->explode();
    // Without the guard this hit would take health from 10 to -90 and leave a wreck. The pointer
    // is still valid because no frame has run since the explosion.
    h->damage_is(100);
    EXPECT_TRUE(Copies("Wreck").empty());
    EXPECT_EQ(h->total_health, 10);
}

// ---------------------------------------------------------------- facing on request

struct TurnCase {
    const char* label;
    float turnSpeed;
    float fraction; // of the way to facing the player
};

class TurnToPlayer : public heli_controllerTest, public ::testing::WithParamInterface<TurnCase> {};

// turnSpeed is used directly as the share of the turn made by one call, capped at 1: 15 faces the
// player at once, 0.5 covers 45 of the 90 degrees, and 0 doesn't move. The player is at the same
// height, so the direction is flat.
TEST_P(TurnToPlayer, TurnsByTheFactorLimitedToOne) {
    const TurnCase& c = GetParam();
    Player({20, 20, 0});
    // The direct kind doesn't turn by itself, so the frame that finds the player leaves the
    // rotation at identity for the requested turn to start from.
    heli_controller* h = Heli(Kind::direct_attack);
    h->turnSpeed = c.turnSpeed;
    Frames(1);
    h->RotateTowardPlayer();
    const Quaternion facing = Quaternion::LookRotation(Vector3(1, 0, 0));
    EXPECT_TRUE(coretest::Near(h->direction, Vector3(1, 0, 0)));
    EXPECT_TRUE(coretest::Near(h->transform()->rotation(),
                               Quaternion::Slerp(Quaternion::identity(), facing, c.fraction), 1e-3f));
}

INSTANTIATE_TEST_SUITE_P(heli_controller, TurnToPlayer,
                         ::testing::Values(TurnCase{"DefaultFacesAtOnce", 15, 1}, TurnCase{"Half", 0.5f, 0.5f},
                                           TurnCase{"None", 0, 0}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return std::string(info.param.label); });

TEST_F(heli_controllerTest, OnThePlayersSpotThereIsNoWayToFaceAndTheRotationStays) {
    Player({0, 20, 0});
    heli_controller* h = Heli(Kind::direct_attack);
    // A heading other than identity shows that the rotation is really kept: a zero direction has
    // no facing, and a reset to identity would be caught here.
    h->transform()->SetRotation(Quaternion::Euler(0, 70, 0));
    Frames(1);
    h->RotateTowardPlayer();
    EXPECT_TRUE(coretest::Near(h->direction, Vector3::zero()));
    EXPECT_TRUE(coretest::Near(h->transform()->rotation(), Quaternion::Euler(0, 70, 0)));
}

} // namespace
