// The load-out record's selected weapon per type: created with 1 at the first read, written only
// with an owned weapon of the type.
#include "../../../engine/CoreTestSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/arsenal/game_data.h"

namespace {

// Checks the reads and writes of the selected weapon in the game_data singleton, and the number
// and key helpers in weapon_types beneath it. The results are looked up in PlayerPrefs directly,
// so a test sees which keys were created as well as what was returned. Stored keys outlive a
// single test, which is why they are wiped both before and after each one. The parameterised
// fixture reuses this set-up for the writes that must be refused.
class GameDataTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        // 1, 4 and 7 are the first weapons of the three types. A refusal in a later test therefore
        // comes from the weapon asked for and not from an empty arsenal.
        for (int n : {1, 4, 7}) PlayerPrefs::SetInt(weapon_types::OwnedKey(n), 1);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }
};

// Pairs a type with the key the arsenal screens read back (selected) and the separate key written
// for the module (module). A read may create the first but must leave the second alone.
struct KeyCase {
    WeaponTypes type;
    const char* selected;
    const char* module;
};

const KeyCase kKeys[] = {{WeaponTypes::Assault, "weapon_sel_1", "MyWeapon"},
                         {WeaponTypes::Sniper, "Second_weapon_sel_1", "Second_MyWeapon"},
                         {WeaponTypes::Gunner, "Gunner_weapon_sel_1", "Gunner_MyWeapon"}};

TEST_F(GameDataTest, FirstReadOfEachTypeCreatesItsSelectionKeyWithOne) {
    for (const KeyCase& c : kKeys) {
        EXPECT_FALSE(PlayerPrefs::HasKey(c.selected));
        EXPECT_EQ(game_data::Instance()->get_ist_weapon_no(c.type), 1);
        // The default of -1 tells a stored 1 from a missing key, which a default of 1 would hide.
        EXPECT_EQ(PlayerPrefs::GetInt(c.selected, -1), 1) << c.selected;
        EXPECT_FALSE(PlayerPrefs::HasKey(c.module)) << "reading selects nothing for the module";
    }
}

TEST_F(GameDataTest, StoredSelectionIsReturned) {
    PlayerPrefs::SetInt("Second_weapon_sel_1", 5);
    PlayerPrefs::SetInt("Gunner_weapon_sel_1", 9);
    EXPECT_EQ(game_data::Instance()->get_ist_weapon_no(WeaponTypes::Sniper), 5);
    EXPECT_EQ(game_data::Instance()->get_ist_weapon_no(WeaponTypes::Gunner), 9);
}

// 3 and -1 lie just outside the enum's three values, so the casts exercise the branch for a type
// without keys. The read still answers 1, a usable weapon number, but stores nothing.
TEST_F(GameDataTest, UnknownTypeReadsOneAndWritesNothing) {
    EXPECT_EQ(game_data::Instance()->get_ist_weapon_no(static_cast<WeaponTypes>(3)), 1);
    game_data::Instance()->set_ist_weapon_no(2, static_cast<WeaponTypes>(-1));
    for (const KeyCase& c : kKeys) {
        EXPECT_FALSE(PlayerPrefs::HasKey(c.selected));
        EXPECT_FALSE(PlayerPrefs::HasKey(c.module));
    }
}

TEST_F(GameDataTest, SettingAnOwnedWeaponWritesTheTypesTwoKeysOnly) {
    PlayerPrefs::SetInt(weapon_types::OwnedKey(8), 1);
    game_data::Instance()->set_ist_weapon_no(8, WeaponTypes::Gunner);
    EXPECT_EQ(PlayerPrefs::GetInt("Gunner_weapon_sel_1"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("Gunner_MyWeapon"), 8);
    EXPECT_FALSE(PlayerPrefs::HasKey("MyWeapon"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Second_MyWeapon"));
}

struct RefusedCase {
    const char* name;
    int weapon;
    WeaponTypes type;
};

class GameDataRefusedTest : public GameDataTest, public ::testing::WithParamInterface<RefusedCase> {};

// Ownership and type are checked separately: weapon 2 is an assault weapon that is not owned,
// while weapon 4 is owned but is a sniper.
TEST_P(GameDataRefusedTest, ModuleKeysNeverTakeAWeaponNotOwnedOrOfAnotherType) {
    const RefusedCase& c = GetParam();
    // The module key starts at the type's first weapon, so a wrong write would replace a known
    // value. The selection key is left unset, so its absence afterwards shows that a refused write
    // does not even create it.
    PlayerPrefs::SetInt(weapon_types::ModuleKey(c.type), weapon_types::FirstWeapon(c.type));
    game_data::Instance()->set_ist_weapon_no(c.weapon, c.type);
    EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::ModuleKey(c.type)), weapon_types::FirstWeapon(c.type));
    EXPECT_FALSE(PlayerPrefs::HasKey(weapon_types::SelectedKey(c.type)));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "selection stays"));
}

INSTANTIATE_TEST_SUITE_P(Cases, GameDataRefusedTest,
                         ::testing::Values(RefusedCase{"AssaultNotOwned", 2, WeaponTypes::Assault},
                                           RefusedCase{"SniperNotOwned", 6, WeaponTypes::Sniper},
                                           RefusedCase{"OwnedSniperOnAssault", 4, WeaponTypes::Assault},
                                           RefusedCase{"OwnedAssaultOnGunner", 1, WeaponTypes::Gunner},
                                           RefusedCase{"ScreenIndexOnSniper", 2, WeaponTypes::Sniper},
                                           RefusedCase{"Zero", 0, WeaponTypes::Gunner},
                                           RefusedCase{"PastTheLast", 10, WeaponTypes::Gunner}),
                         [](const auto& info) { return std::string(info.param.name); });

// Weapon numbers run from 1 to 9 in blocks of three, and the screen index restarts at 1 in each
// block. Weapon 5 is thus Sniper at index 2, and WeaponOnScreen(Sniper, 2) leads back to 5.
TEST(WeaponTypesTest, NumbersKeysAndScreenIndexesOfTheThreeTypes) {
    struct Row {
        int n;
        WeaponTypes type;
        int index;
    };
    const Row rows[] = {{1, WeaponTypes::Assault, 1}, {2, WeaponTypes::Assault, 2}, {3, WeaponTypes::Assault, 3},
                        {4, WeaponTypes::Sniper, 1},  {5, WeaponTypes::Sniper, 2},  {6, WeaponTypes::Sniper, 3},
                        {7, WeaponTypes::Gunner, 1},  {8, WeaponTypes::Gunner, 2},  {9, WeaponTypes::Gunner, 3}};
    for (const Row& r : rows) {
        EXPECT_EQ(weapon_types::TypeOfWeapon(r.n), r.type) << r.n;
        EXPECT_EQ(weapon_types::ScreenIndex(r.n), r.index) << r.n;
        EXPECT_EQ(weapon_types::WeaponOnScreen(r.type, r.index), r.n);
        EXPECT_EQ(weapon_types::OwnedKey(r.n), "weapons_unlocked_" + std::to_string(r.n));
        EXPECT_EQ(weapon_types::OwnedFromStart(r.n), r.index == 1);
    }
    EXPECT_FALSE(weapon_types::IsWeapon(0));
    EXPECT_FALSE(weapon_types::IsWeapon(10));
    // Index 4 must not run on into the next block, where it would name weapon 7, a gunner. 0 is
    // the answer for no weapon.
    EXPECT_EQ(weapon_types::WeaponOnScreen(WeaponTypes::Sniper, 4), 0);
}

} // namespace
