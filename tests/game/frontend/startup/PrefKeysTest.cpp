// The one table of preference keys: the names on disk are fixed, so the table must hold exactly
// the stored names with their types, and the built keys must come out letter for letter.
#include "game/frontend/startup/PrefKeys.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using prefkeys::Type;

// The stored names as players already have them, written out literally on purpose.
const std::vector<std::pair<std::string, Type>> kStored = {
    {"total_coins", Type::Int},
    {"levels_unlocked", Type::Int},
    {"levels_rampmode_unlocked", Type::Int},
    {"levels_promode_unlocked", Type::Int},
    {"stars_value1", Type::String},
    {"stars_value2", Type::String},
    {"stars_value3", Type::String},
    {"Chap2", Type::Int},
    {"Chap3", Type::Int},
    {"Chap4", Type::Int},
    {"Chap5", Type::Int},
    {"RunningLevel", Type::Int},
    {"PlayerArmour", Type::Float},
    {"PlayerLives", Type::Int},
    {"weapon_sel_1", Type::Int},
    {"Second_weapon_sel_1", Type::Int},
    {"Gunner_weapon_sel_1", Type::Int},
    {"MyWeapon", Type::Int},
    {"Second_MyWeapon", Type::Int},
    {"Gunner_MyWeapon", Type::Int},
    {"current_weapon", Type::Int},
    {"Second_current_weapon", Type::Int},
    {"Gunner_current_weapon", Type::Int},
    {"test_weapon_no", Type::Int},
    {"SelectedLoadOut", Type::Int},
    {"Game Type", Type::Int},
    {"air_strike_count", Type::Int},
    {"medic_pack_count", Type::Int},
    {"shield_count", Type::Int},
    {"grenade_count", Type::Int},
    {"MedKitUsed", Type::Int},
    {"armour_selected", Type::Int},
    {"armour_equipped", Type::Int},
    {"Music", Type::String},
    {"Sound", Type::String},
    {"Audio", Type::String},
    {"music_value", Type::Float},
    {"sound_value", Type::Float},
    {"sen_value", Type::Float},
    {"PlayerSen", Type::Float},
    {"AutoAim", Type::Int},
    {"AutoShoot", Type::Int},
    {"language_selected", Type::Int},
    {"LangNum", Type::Int},
    {"SelLangPanel", Type::Int},
    {"LangPrefNew", Type::Int},
    {"SelLang", Type::Int},
    {"PlayerConsent", Type::Int},
    {"consent", Type::Int},
    {"yes_no_rate_us", Type::Int},
    {"rate_us_pressed", Type::Int},
    {"video_watched", Type::Int},
    {"share_us_propmt", Type::Int},
    {"Mediation_ad_count", Type::Int},
    {"Vantel_ad_count", Type::Int},
    {"Home_ad_count", Type::Int},
    {"Reward_ad_count", Type::Int},
    {"level_start_count", Type::Int},
    {"TutFirstLevel", Type::Int},
    {"TutSecondLevel", Type::Int},
    {"CombinedGameplayTut", Type::Int},
    {"tut", Type::Int},
    {"tutorial", Type::Int},
    {"Playing_first_time", Type::Int},
    {"country_code", Type::Int},
    {"is_russia", Type::Int},
    {"dev_rel", Type::Int},
    {"which_country", Type::String},
    {"fake_loading_time_factor", Type::Float},
    {"level_end_total_fps", Type::Float},
};

} // namespace

// Proves that the table and the literal list hold the same names without comparing them in order.
// No name repeats in the table, both have the same length, and each listed name is found, so there
// is no room left for an extra entry. A key added to the table therefore also needs its line in
// kStored.
TEST(PrefKeysTest, TableHoldsEveryStoredNameOnceWithItsType) {
    std::set<std::string> seen;
    // insert reports false in its second member when the name is already in the set, which is how
    // a duplicate shows up.
    for (const prefkeys::Key& k : prefkeys::kAll) EXPECT_TRUE(seen.insert(k.name).second) << k.name << " twice";
    // A different count ends the test here; the loop below relies on equal sizes to rule out
    // unlisted keys.
    ASSERT_EQ(std::size(prefkeys::kAll), kStored.size());
    for (const auto& [name, type] : kStored) {
        bool found = false;
        for (const prefkeys::Key& k : prefkeys::kAll) {
            // Whole names are compared, with case, so "tut" does not match "tutorial" and
            // "consent" does not match "PlayerConsent".
            if (name != k.name) continue;
            found = true;
            // The type matters as much as the name, since a value is stored and read through the
            // int, float or string call that fits it.
            EXPECT_EQ(k.type, type) << name;
        }
        EXPECT_TRUE(found) << name << " is missing from the table";
    }
}

// The number sits in a different place from key to key: in front in "8VideoAds", in the middle in
// "weapon_2_skin", at the end in "ChapterUnlock0". SkinOwned(3, 1) puts its first argument in
// front and its second at the end, giving "3_SkinNum1". A changed separator or letter would make
// the game look under a new key and miss the player's saved value.
TEST(PrefKeysTest, BuiltKeysKeepTheirStoredSpelling) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {prefkeys::WeaponOwned(1), "weapons_unlocked_1"},
        {prefkeys::WeaponOwned(9), "weapons_unlocked_9"},
        {prefkeys::WeaponUpgrade(4, "clipsize"), "weapon_4_clipsize"},
        {prefkeys::WeaponUpgrade(7, "stabilityscope"), "weapon_7_stabilityscope"},
        {prefkeys::WeaponSkin(2), "weapon_2_skin"},
        {prefkeys::SkinOwned(3, 1), "3_SkinNum1"},
        {prefkeys::VideoAds(8), "8VideoAds"},
        {prefkeys::ChapterUnlock(0), "ChapterUnlock0"},
        {prefkeys::LevelFailCount(5), "level_no_5_fail_count"},
        {prefkeys::WeaponAvailable(6), "6weapon"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports all the spellings that
    // differ.
    for (const auto& [built, stored] : cases) EXPECT_EQ(built, stored);
}
