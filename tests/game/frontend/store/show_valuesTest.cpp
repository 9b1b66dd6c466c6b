// Wallet labels: each type shows its stored count; the star total reads the three star texts.
#include "StoreFixture.h"

using namespace storetest;
using Type = show_values::value_type;

namespace {

// Checks the labels that copy stored counts into Text objects, the star sum behind one of them,
// the default values written by two older store components, and the price label of an offer.
// Values are stored first and Build comes after, because a label reads its count when it is
// switched on. A later change of the preferences reaches the labels through show_values::ShowAll.
class ShowValuesTest : public StoreFixture {};

TEST_F(ShowValuesTest, EachLabelShowsItsOwnCountWhenItWakes) {
    PlayerPrefs::SetInt("total_coins", 1234);
    PlayerPrefs::SetInt("medic_pack_count", 7);
    PlayerPrefs::SetInt("air_strike_count", 3);
    Build();
    EXPECT_EQ(Label(Type::coins), "1234");
    EXPECT_EQ(Label(Type::medic), "7");
    EXPECT_EQ(Label(Type::airstrike), "3");
    EXPECT_EQ(Label(Type::stars), "0") << "no star texts stored";
    PlayerPrefs::SetInt("total_coins", 5);
    show_values::ShowAll();
    EXPECT_EQ(Label(Type::coins), "5");
}

TEST_F(ShowValuesTest, UnknownTypeLeavesTheLabelAndSaysSo) {
    GameObject* o = GameObject::Create("Odd");
    auto* text = o->AddComponent<Text>();
    text->text = "keep";
    auto* label = o->AddComponent<show_values>();
    label->text = text;
    label->type = static_cast<Type>(7);
    // Drops whatever was logged while the component was added, so the warning found below comes
    // from the explicit show().
    log.Clear();
    label->show();
    EXPECT_EQ(text->text, "keep");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "select your type"));
}

struct StarCase {
    const char* name;
    std::string stars1, stars2, stars3;
    int total;
};

class StarTotalTest : public StoreFixture, public ::testing::WithParamInterface<StarCase> {};

// The total adds the digits at positions 1 to 30 of each of the three texts. In ThirtyThrees the
// 3s fill exactly those positions, 30 * 3 = 90, and the 9s from position 31 on add nothing.
TEST_P(StarTotalTest, StarTotalCountsPositionsOneToThirty) {
    const StarCase& c = GetParam();
    PlayerPrefs::SetString("stars_value1", c.stars1);
    PlayerPrefs::SetString("stars_value2", c.stars2);
    PlayerPrefs::SetString("stars_value3", c.stars3);
    EXPECT_EQ(show_values::StarTotal(), c.total);
    Build();
    EXPECT_EQ(Label(Type::stars), std::to_string(c.total));
}

const std::string kZeros(61, '0');

// EveryText puts one digit in each text, 1 + 2 + 3 = 6. ShortTextsCountWhatTheyHold gets 6 from
// "0123" alone, because the "5" stands at position 0 and the empty text adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, StarTotalTest,
    ::testing::Values(StarCase{"FirstRunTexts", kZeros, kZeros, kZeros, 0},
                      StarCase{"PositionZeroIsNotCounted", "9" + std::string(60, '0'), kZeros, kZeros, 0},
                      StarCase{"ThirtyThrees", "0" + std::string(30, '3') + std::string(30, '9'), kZeros, kZeros, 90},
                      StarCase{"EveryText", "01" + std::string(59, '0'), "002" + std::string(58, '0'),
                               "0003" + std::string(57, '0'), 6},
                      StarCase{"NonDigitCountsMinusOne", "0x" + std::string(59, '0'), kZeros, kZeros, -1},
                      StarCase{"ShortTextsCountWhatTheyHold", "0123", "", "5", 6},
                      StarCase{"EmptyTexts", "", "", "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShowValuesTest, OlderStoresFillOnlyMissingKeys) {
    PlayerPrefs::SetInt("total_coins", 90);
    PlayerPrefs::SetInt("medic_pack_count", 5);
    // The leading :: is needed because the fixture has a member named store that hides the class.
    GameObject::Create("Old")->AddComponent<::store>();
    EXPECT_EQ(Pref("total_coins"), 90);
    EXPECT_EQ(Pref("medic_pack_count"), 5);
    EXPECT_EQ(Pref("air_strike_count"), 4);
    EXPECT_EQ(Pref("armour_selected"), -1);
    // Pref answers -1 for a missing key, so a 0 proves that the component wrote one.
    EXPECT_EQ(Pref("armour_equipped"), 0);
    EXPECT_EQ(Pref("rate_us_pressed"), 0);

    // The second component has to find nothing stored, or its own defaults, such as 1 strike
    // instead of 4, would not be written.
    PlayerPrefs::DeleteAll();
    GameObject::Create("Older")->AddComponent<store1>();
    EXPECT_EQ(Pref("air_strike_count"), 1);
    EXPECT_EQ(Pref("medic_pack_count"), 1);
    EXPECT_EQ(Pref("total_coins"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("rate_us_pressed"));
}

TEST_F(ShowValuesTest, PriceLabelShowsTheOfferedPrice) {
    GameObject* b = GameObject::Create("Offer");
    // Kept off until price and label are set, so the component wakes with both in place.
    b->SetActive(false);
    auto* meta = b->AddComponent<purchase_meta>();
    meta->price = 440;
    meta->text_label = GameObject::Create("Price")->AddComponent<Text>();
    b->SetActive(true);
    Frames(1);
    EXPECT_EQ(meta->text_label->text, "440");
}

} // namespace
