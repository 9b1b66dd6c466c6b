// The consumables controller: the first-run counts, the med kit's 75 % rule and its message, the
// air-strike count that never goes below 0 and the call of the jet.
#include "PowersTestSupport.h"

using namespace powerstest;

namespace {

// Checks the consumable counts in both places where they live: the stored preferences and the
// controller's fields. Creating the controller stores defaults for missing counts, and its first
// frame copies the stored values into the fields. Tests therefore store their counts before
// Controller(), run one frame, and only then use an item. Using a kit or a strike has to change
// the field and the preference together.
class StoreItems : public PowersTest {};

struct FirstRunCase {
    const char* name;
    int storedStrikes, storedKits, storedShields; // -1: not stored
    int strikes, kits, shields;
};

class StoreItemsFirstRun : public PowersTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(StoreItemsFirstRun, MissingCountsStartAtOneStrikeOneKitNoShield) {
    const FirstRunCase& c = GetParam();
    // A negative value leaves the key unwritten, so the controller meets a missing count and not a
    // stored -1.
    if (c.storedStrikes >= 0) PlayerPrefs::SetInt("air_strike_count", c.storedStrikes);
    if (c.storedKits >= 0) PlayerPrefs::SetInt("medic_pack_count", c.storedKits);
    if (c.storedShields >= 0) PlayerPrefs::SetInt("shield_count", c.storedShields);
    Player();
    Controller();
    // Checked before any frame runs: the defaults are stored as the controller is created. The
    // fallback of -9 can't be mistaken for an expected count.
    EXPECT_EQ(PlayerPrefs::GetInt("air_strike_count", -9), c.strikes);
    EXPECT_EQ(PlayerPrefs::GetInt("medic_pack_count", -9), c.kits);
    EXPECT_EQ(PlayerPrefs::GetInt("shield_count", -9), c.shields);
    Frames(1);
    EXPECT_EQ(controller->air_strike_count, c.strikes) << "read when it starts";
    EXPECT_EQ(controller->medic_pack_count, c.kits);
    EXPECT_EQ(controller->shield_count, c.shields);
}

// The last case stores one count alone, showing that each missing key gets its own default while
// the stored 3 is kept.
INSTANTIATE_TEST_SUITE_P(Powers, StoreItemsFirstRun,
                         ::testing::Values(FirstRunCase{"NothingStored", -1, -1, -1, 1, 1, 0},
                                           FirstRunCase{"AllStored", 5, 0, 2, 5, 0, 2},
                                           FirstRunCase{"OnlyKitsStored", -1, 3, -1, 1, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreItems, CountsAreReadAgainOnRequest) {
    Player();
    Controller();
    Frames(1);
    PlayerPrefs::SetInt("air_strike_count", 7);
    PlayerPrefs::SetInt("medic_pack_count", 4);
    PlayerPrefs::SetInt("shield_count", 1);
    // The new values were stored after the controller had started, so the fields hold the old ones
    // until this call.
    controller->calculate_variable_values();
    EXPECT_EQ(controller->air_strike_count, 7);
    EXPECT_EQ(controller->medic_pack_count, 4);
    EXPECT_EQ(controller->shield_count, 1);
}

// ---------------------------------------------------------------- med kit

struct MedKitCase {
    const char* name;
    float hitPoints, maximum;
    bool heals;
    // Hit points expected after the use; for a refused kit they equal the starting ones.
    float after;
};

class StoreItemsMedKit : public PowersTest, public ::testing::WithParamInterface<MedKitCase> {};

TEST_P(StoreItemsMedKit, AKitHealsOnlyBelowThreeQuartersOfFullHealth) {
    const MedKitCase& c = GetParam();
    PlayerPrefs::SetInt("medic_pack_count", 3);
    Player(c.hitPoints, c.maximum);
    Controller();
    Frames(1);
    // Any scale other than 1 would do: it makes the reset by a heal visible and shows that a
    // refusal leaves the scale alone.
    Time::setTimeScale(0.5f);
    controller->use_medic_kit();
    EXPECT_FLOAT_EQ(health->hitPoints, c.after);
    // A kit is spent only when it heals, so a refusal leaves all 3 in the field and in the
    // preferences.
    EXPECT_EQ(controller->medic_pack_count, c.heals ? 2 : 3);
    EXPECT_EQ(PlayerPrefs::GetInt("medic_pack_count"), c.heals ? 2 : 3);
    EXPECT_EQ(controller->MedicMessagePanel->activeSelf(), !c.heals);
    EXPECT_EQ(Time::timeScale(), c.heals ? 1.0f : 0.5f) << "healing restores the time scale";
}

// The limit for 400 is 300, and 300 itself is refused. A heal adds 150 up to the maximum: 100
// becomes 250, while 299 would reach 449 and stops at 400. With a maximum of 0 the limit is 0 as
// well, so 50 points are not below it and the kit is refused.
INSTANTIATE_TEST_SUITE_P(Powers, StoreItemsMedKit,
                         ::testing::Values(MedKitCase{"AtThreeQuarters", 300, 400, false, 300},
                                           MedKitCase{"JustBelow", 299, 400, true, 400},
                                           MedKitCase{"LowHealthHeals150", 100, 400, true, 250},
                                           MedKitCase{"FullHealth", 400, 400, false, 400},
                                           MedKitCase{"NoMaximum", 50, 0, false, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreItems, TheRefusalMessageShowsForTwoSeconds) {
    // 390 is above the limit of 300, so the kit is refused and the message appears.
    Player(390, 400);
    Controller();
    Frames(1);
    controller->use_medic_kit();
    ASSERT_TRUE(controller->MedicMessagePanel->activeSelf());
    Frames(115); // 1.92 s
    EXPECT_TRUE(controller->MedicMessagePanel->activeSelf());
    // 125 frames in all, or 2.08 s, just past the two seconds.
    Frames(10);
    EXPECT_FALSE(controller->MedicMessagePanel->activeSelf());
}

TEST_F(StoreItems, AKitUsedWithNoneLeftHealsButLeavesNoDebt) {
    PlayerPrefs::SetInt("medic_pack_count", 0);
    Player(100, 400);
    Controller();
    Frames(1);
    // The use itself doesn't ask for a kit in stock: the heal goes through and the count is held
    // at 0 instead of falling to -1.
    controller->use_medic_kit();
    EXPECT_FLOAT_EQ(health->hitPoints, 250);
    EXPECT_EQ(controller->medic_pack_count, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("medic_pack_count", -9), 0);
}

TEST_F(StoreItems, AKitWithoutAPlayerDoesNothing) {
    PlayerPrefs::SetInt("medic_pack_count", 2);
    // Player() is left out, so the controller's player is null. The use must then end before it
    // spends a kit or shows the refusal message.
    Controller();
    Frames(1);
    controller->use_medic_kit();
    EXPECT_EQ(controller->medic_pack_count, 2);
    EXPECT_FALSE(controller->MedicMessagePanel->activeSelf());
}

// ---------------------------------------------------------------- air strikes

struct StrikeCountCase {
    int before, after;
};

class StoreItemsStrikeCount : public PowersTest, public ::testing::WithParamInterface<StrikeCountCase> {};

// The field and the preference are compared right after the call, with no frame in between, so the
// new count has to be stored at once.
TEST_P(StoreItemsStrikeCount, UsingAStrikeNeverGoesBelowZero) {
    PlayerPrefs::SetInt("air_strike_count", GetParam().before);
    Player();
    Controller();
    Frames(1);
    controller->consume_air_strike();
    EXPECT_EQ(controller->air_strike_count, GetParam().after);
    EXPECT_EQ(PlayerPrefs::GetInt("air_strike_count", -9), GetParam().after);
}

// The last pair is the edge: 0 stays 0 where a plain decrement would store -1.
INSTANTIATE_TEST_SUITE_P(Powers, StoreItemsStrikeCount,
                         ::testing::Values(StrikeCountCase{2, 1}, StrikeCountCase{1, 0}, StrikeCountCase{0, 0}));

TEST_F(StoreItems, CallingAStrikeSendsTheJetFromItsMarkerAndUsesOneStrike) {
    PlayerPrefs::SetInt("air_strike_count", 3);
    Player();
    Controller();
    // Turned away from the default so that a jet made without the marker's rotation would fail the
    // check below.
    controller->HeliAirStrikeSpawnPos->transform()->SetRotation(Quaternion::Euler(0, 30, 0));
    Frames(1);
    controller->bombard_enemies();
    // Searched before another frame runs, so the jet still stands exactly on its marker.
    auto jets = Object::FindObjectsOfType<air_strike_movement>();
    ASSERT_EQ(jets.size(), 1u);
    EXPECT_TRUE(coretest::Near(jets[0]->transform()->position(), Vector3(0, 80, -200)));
    EXPECT_TRUE(coretest::Near(jets[0]->transform()->rotation(), Quaternion::Euler(0, 30, 0)));
    // The jet gets the marker object itself, not just a position.
    EXPECT_EQ(jets[0]->MyDestPos.get(), controller->HeliAirStrikeDestPos.get());
    EXPECT_EQ(controller->air_strike_count, 2);
    EXPECT_EQ(PlayerPrefs::GetInt("air_strike_count"), 2);
}

TEST_F(StoreItems, AStrikeWithoutAJetKeepsTheStrikeAndFreesTheButton) {
    PlayerPrefs::SetInt("air_strike_count", 2);
    Player();
    Hud();
    Controller();
    // With no jet to send, the call has to undo the press itself, because no jet will come and go
    // to release the button.
    controller->jet = nullptr;
    Frames(1);
    hud->AirStrikePressed = true;
    controller->bombard_enemies();
    // The strike is not charged when nothing was launched, and the error log names the missing
    // jet.
    EXPECT_EQ(controller->air_strike_count, 2);
    EXPECT_FALSE(hud->AirStrikePressed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "air-strike jet"));
}

} // namespace
