// The air-strike jet: its flight, one missile per vehicle and active enemy soldier in that order,
// its end after 10 s (8 s with nothing to strike for) and the release of the HUD's strike button.
#include "PowersTestSupport.h"

using namespace powerstest;

namespace {

// Follows a jet from the controller's call to its end. On its first frame the jet starts, on the
// next it flies and begins the launch routine, and one frame later the missiles appear, so the
// tests step through single frames here. Strike() needs Controller() to have run, and the tests
// run a frame in between so that the controller has started. Where Hud() was called, the strike
// button stays pressed until the jet is gone.
class AirStrikeJet : public PowersTest {
protected:
    // A strike called from the controller, as the HUD's button does.
    air_strike_movement* Strike() {
        if (hud) hud->AirStrikePressed = true;
        controller->bombard_enemies();
        auto jets = Object::FindObjectsOfType<air_strike_movement>();
        // The last jet found is taken as the new one; null means that the call made none.
        return jets.empty() ? nullptr : jets.back();
    }
};

TEST_F(AirStrikeJet, TheJetFliesStraightToItsDestinationAtForty) {
    Player();
    Controller();
    Frames(1);
    air_strike_movement* jet = Strike();
    ASSERT_TRUE(jet);
    Frames(1); // it starts
    EXPECT_TRUE(jet->can_move);
    EXPECT_TRUE(coretest::Near(jet->DestPos, Vector3(0, 80, 200)));
    // Measured only after the starting frame, so that the 60 frames below are all flight: one
    // second at 40 units.
    Vector3 before = jet->transform()->position();
    Frames(60);
    Vector3 moved = jet->transform()->position() - before;
    EXPECT_NEAR(moved.z, 40, 0.1f);
    EXPECT_NEAR(moved.x, 0, 1e-3f);
    EXPECT_NEAR(moved.y, 0, 1e-3f);
}

TEST_F(AirStrikeJet, ItStopsOnItsDestinationAndIsGoneAfterTenSeconds) {
    Player();
    Controller();
    // Only 20 units from the spawn marker, so the jet arrives after about half a second and the
    // rest of the 120 frames show that it doesn't overshoot.
    controller->HeliAirStrikeDestPos->transform()->SetPosition(Vector3(0, 80, -180));
    Frames(1);
    Ref<air_strike_movement> jet = Strike();
    Frames(120);
    ASSERT_TRUE(jet);
    EXPECT_TRUE(coretest::Near(jet->transform()->position(), Vector3(0, 80, -180)));
    Frames(470); // 9.8 s
    EXPECT_TRUE(jet);
    // 590 frames were 9.83 s; these bring it to 610, or 10.17 s, just past the end.
    Frames(20);
    EXPECT_FALSE(jet);
}

// Each case takes away one thing that the jet needs before it will fly.
struct IdleCase {
    const char* name;
    bool player, destination;
};

class AirStrikeJetIdle : public AirStrikeJet, public ::testing::WithParamInterface<IdleCase> {};

TEST_P(AirStrikeJetIdle, WithNothingToStrikeForItStandsForEightSeconds) {
    if (GetParam().player) Player();
    Hud();
    Controller();
    // Cleared before the strike, since the controller passes its marker on to the jet at the call.
    if (!GetParam().destination) controller->HeliAirStrikeDestPos = nullptr;
    // A target is present, so the missing missiles come from the standing jet and not from an
    // empty level.
    Vehicle("Humvee", Vector3(10, 0, 10));
    Frames(1);
    Ref<air_strike_movement> jet = Strike();
    Frames(60);
    ASSERT_TRUE(jet);
    EXPECT_FALSE(jet->can_move);
    EXPECT_TRUE(coretest::Near(jet->transform()->position(), Vector3(0, 80, -200)));
    EXPECT_TRUE(Missiles().empty());
    Frames(410); // 7.85 s
    EXPECT_TRUE(jet);
    EXPECT_TRUE(hud->AirStrikePressed);
    // 490 frames in all, or 8.17 s, take it past the 8 s limit.
    Frames(20);
    EXPECT_FALSE(jet);
    EXPECT_FALSE(hud->AirStrikePressed) << "the button is free once the jet is gone";
}

INSTANTIATE_TEST_SUITE_P(Powers, AirStrikeJetIdle,
                         ::testing::Values(IdleCase{"NoPlayer", false, true}, IdleCase{"NoDestination", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AirStrikeJet, OneMissileForEveryVehicleThenEveryActiveEnemySoldier) {
    Player();
    Controller();
    // Soldiers first in the scene: vehicles still come first.
    CharacterDamage* a = Soldier("SoldierA", Vector3(-20, 0, 30));
    // The companion and the resting soldier, whose brain is switched off, stand among the targets
    // to show that they get no missile.
    CharacterDamage* mate = Soldier("Companion", Vector3(-10, 0, 10), true);
    CharacterDamage* b = Soldier("SoldierB", Vector3(0, 0, 40));
    CharacterDamage* resting = Soldier("Resting", Vector3(5, 0, 40), false, false);
    CharacterDamage* c = Soldier("SoldierC", Vector3(20, 0, 30));
    EnemyVehicleHealth* h1 = Vehicle("Humvee1", Vector3(40, 0, 60));
    EnemyVehicleHealth* h2 = Vehicle("Humvee2", Vector3(-40, 0, 60));
    h2->hitPoints = -5; // already wrecked: still a target
    Frames(1);
    Strike();
    Frames(1); // the jet starts
    EXPECT_TRUE(Missiles().empty());
    Frames(1); // the first flying frame starts the routine, which waits a frame
    Frames(1);
    auto missiles = Missiles();
    ASSERT_EQ(missiles.size(), 5u);
    std::vector<GameObject*> order;
    // Missiles are found in the order they were made, so their targets give the launch order.
    for (MissileMovement* m : missiles) order.push_back(m->MyDestObj.get());
    EXPECT_EQ(order, (std::vector<GameObject*>{h1->gameObject(), h2->gameObject(), a->gameObject(), b->gameObject(),
                                               c->gameObject()}));
    (void)mate;
    (void)resting;
    // Even the closest target is over 200 units from the jet, more than three seconds of flight,
    // so no missile can have struck yet and a second launch would raise the count.
    Frames(30);
    EXPECT_EQ(Missiles().size(), 5u) << "launched once";
}

TEST_F(AirStrikeJet, MissilesLeaveFromTheLaunchPointWithItsRotation) {
    Player();
    Controller();
    Vehicle("Humvee", Vector3(0, 0, 0));
    Frames(1);
    air_strike_movement* jet = Strike();
    Frames(2);
    // Read one frame before the missile appears. In that frame the jet moves about 0.67 units and
    // the missile at most about one, which the bound of 60 * kFrame * 2 + 1 = 3 units covers.
    Vector3 launch = jet->MissileSpawnPos->transform()->position();
    Frames(1);
    auto missiles = Missiles();
    ASSERT_EQ(missiles.size(), 1u);
    // The missile has flown one frame from where the launch point was.
    EXPECT_LT(Vector3::Distance(missiles[0]->transform()->position(), launch), 60 * kFrame * 2 + 1);
    EXPECT_TRUE(coretest::Near(missiles[0]->transform()->rotation(), jet->MissileSpawnPos->transform()->rotation()));
}

TEST_F(AirStrikeJet, AStrikeThatKillsNobodyStillFreesTheButtonWhenTheJetIsGone) {
    Player();
    Hud();
    Controller();
    Frames(1);
    Ref<air_strike_movement> jet = Strike();
    ASSERT_TRUE(hud->AirStrikePressed);
    // Five seconds, half the jet's life; the 320 frames after it make 10.33 s, when both jet and
    // press must be gone.
    Frames(300);
    EXPECT_TRUE(hud->AirStrikePressed) << "held while the jet flies";
    Frames(320);
    EXPECT_FALSE(jet);
    EXPECT_FALSE(hud->AirStrikePressed);
}

TEST_F(AirStrikeJet, EnablingAJetClearsTheBoomOfTheLastStrike) {
    Player();
    Controller();
    // Stands for a boom left over from an earlier strike.
    MissileMovement::Once = true;
    Frames(1);
    Strike();
    // No frame has run since the call, so the flag is cleared as the jet is enabled, not when it
    // starts flying.
    EXPECT_FALSE(MissileMovement::Once);
}

} // namespace
