// The upgrade rows: level bar, percentage and next price from the table; buying a level with coins;
// the last level's end state; the upgrade effect per kind.
#include "ArsenalScreenFixture.h"

#include "engine/ui/Image.h"

#include "game/frontend/arsenal/inventory.h"
#include "game/frontend/store/show_values.h"

using namespace arsenaltest;

namespace {

// Runs a single upgrade row against stored levels and coins. Row builds the component with its
// labels, bar, button and effect, then switches it on, at which point it reads its level and fills
// in its display. Tests store level and coins first, build the row, press upgrade, and then
// compare PlayerPrefs with what the row shows. The pointers the helpers use are set by Row, so
// Percent, Price and EffectChildren need a row built beforehand.
class InventoryTest : public ArsenalFixture {
protected:
    // A row for weapon 2, switched on at the end. Prices: level 2 costs 150, level 3 costs 300.
    inventory* Row(const std::string& kind, int weapon = 2) {
        GameObject* o = GameObject::Create("Row_" + kind);
        // Off until the fields are set: the row takes its kind, weapon number and prices when it
        // is switched on.
        o->SetActive(false);
        row = o->AddComponent<inventory>();
        row->inventory_name = kind;
        row->weapon_number = weapon;
        // The index is the level being bought, so upgrade_prices[2] is the 150 paid to go from
        // level 1 to level 2. Places 0 and 1 only keep the index aligned, since level 1 is where a
        // row starts.
        row->upgrade_prices = {0, 0, 150, 300};
        row->TextForPercent = GameObject::Create("Percent")->AddComponent<Text>();
        button = GameObject::Create("UpgradeButton");
        row->upgrade_btn = button;
        GameObject* price = Child(button, "Price");
        row->upgrade_price_text = price->AddComponent<Text>();
        row->bar_image = GameObject::Create("Bar")->AddComponent<Image>();
        nec = GameObject::Create("NotEnoughCoins");
        nec->AddComponent<PanelNotes>();
        nec->SetActive(false);
        row->not_enough_coinobj = nec;
        effect = GameObject::Create("Effect");
        effect->SetActive(false);
        // The order matters, because EffectChildren reads the children by position: 0 Clip, 1
        // Damage, 2 Other.
        for (const char* child : {"Clip", "Damage", "Other"}) Child(effect, child);
        row->UpgradePartical = effect;
        GameObject* wallet = GameObject::Create("Wallet");
        coinsLabel = wallet->AddComponent<Text>();
        // The wallet label is tied to a show_values component, so a test can see whether a
        // purchase refreshed the displayed coins and not just the stored ones.
        wallet->AddComponent<show_values>()->text = coinsLabel;
        o->SetActive(true);
        return row;
    }
    std::string Percent() const { return row->TextForPercent->text; }
    std::string Price() const { return row->upgrade_price_text->text; }
    // One digit per effect child, 1 for on: "010" means that Damage alone is showing.
    std::string EffectChildren() const {
        std::string out;
        for (int i = 0; i < 3; ++i) out += effect->transform()->GetChild(i)->gameObject()->activeSelf() ? '1' : '0';
        return out;
    }

    inventory* row = nullptr;
    GameObject *button = nullptr, *nec = nullptr, *effect = nullptr;
    Text* coinsLabel = nullptr;
};

// One stored level and the display it must give. offered says whether the upgrade button stays on;
// next is the level the row would buy, or the current level once there is nothing more to buy.
struct LevelCase {
    int stored; // -1: no key
    float fill;
    const char* percent;
    const char* price;
    bool offered;
    int next;
};

class InventoryLevelTest : public InventoryTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(InventoryLevelTest, RowShowsItsLevelAndTheNextPrice) {
    const LevelCase& c = GetParam();
    // Stored before Row, because the level is read as the row goes on. For -1 the key stays
    // missing, and the row must create it with level 1.
    if (c.stored >= 0) PlayerPrefs::SetInt("weapon_2_clipsize", c.stored);
    Row("clipsize");
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_2_clipsize", -1), c.stored >= 0 ? c.stored : 1);
    EXPECT_EQ(row->weapon_name, "weapon_2_clipsize");
    EXPECT_FLOAT_EQ(row->bar_image->fillAmount, c.fill);
    EXPECT_EQ(Percent(), c.percent);
    EXPECT_EQ(Price(), c.price);
    EXPECT_EQ(button->activeSelf(), c.offered);
    EXPECT_EQ(row->next_invent_no, c.next);
}

// The bar gains 0.2 a level, so level 3 gives 0.6 and "60". Level 9 would give 1.8 and is held at
// 1.0 and "100". The price table ends at index 3, which makes level 3 the last one on sale.
INSTANTIATE_TEST_SUITE_P(Levels, InventoryLevelTest,
                         ::testing::Values(LevelCase{-1, 0.2f, "20", "150", true, 2},
                                           LevelCase{1, 0.2f, "20", "150", true, 2},
                                           LevelCase{2, 0.4f, "40", "300", true, 3},
                                           LevelCase{3, 0.6f, "60", "UPGRADED", false, 3},
                                           LevelCase{9, 1.0f, "100", "UPGRADED", false, 9}));

// Level 3 costs 300, so 1000 coins become 700. A press at the last level must then neither charge
// nor raise the level.
TEST_F(InventoryTest, BuyingTheLastLevelStoresItChargesAndShowsTheEndState) {
    PlayerPrefs::SetInt("weapon_2_damage", 2);
    PlayerPrefs::SetInt("total_coins", 1000);
    Row("damage");
    coretest::Journal().clear();

    row->upgrade_pressed();

    EXPECT_EQ(PlayerPrefs::GetInt("weapon_2_damage"), 3);
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(coinsLabel->text, "700") << "the wallet is refreshed";
    EXPECT_EQ(Price(), "UPGRADED");
    EXPECT_FALSE(button->activeSelf()) << "the price text's parent, the button, is off";
    EXPECT_FLOAT_EQ(row->bar_image->fillAmount, 0.6f);
    EXPECT_EQ(JournalCount("sound:PurchaseButton"), 1);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_EQ(EffectChildren(), "010");

    row->upgrade_pressed(); // a stray press at the last level
    EXPECT_EQ(Coins(), 700);
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_2_damage"), 3);
}

// The second press must use the price shown after the first: 500 - 150 = 350, then 350 - 300 = 50.
TEST_F(InventoryTest, TwoUpgradesInARowChargeEachLevelsPrice) {
    PlayerPrefs::SetInt("total_coins", 500);
    Row("clipsize");
    row->upgrade_pressed();
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_2_clipsize"), 2);
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(Price(), "300");
    EXPECT_EQ(Percent(), "40");
    row->upgrade_pressed();
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_2_clipsize"), 3);
    EXPECT_EQ(Coins(), 50);
}

TEST_F(InventoryTest, TooFewCoinsOpensThePanelAndStoresNothing) {
    // One coin below the 150 for level 2, so a check that is off by one would let the purchase
    // through.
    PlayerPrefs::SetInt("total_coins", 149);
    Row("stability");
    coretest::Journal().clear();
    row->upgrade_pressed();
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_2_stability"), 1);
    EXPECT_EQ(Coins(), 149);
    EXPECT_TRUE(nec->activeSelf());
    EXPECT_EQ(JournalWith("set_prev_panel"), std::vector<std::string>{"set_prev_panel:Row_stability"});
    EXPECT_EQ(JournalCount("sound:Click"), 1);
    EXPECT_EQ(JournalCount("sound:PurchaseButton"), 0);
    EXPECT_FALSE(effect->activeSelf());
}

class InventoryPriceTextTest : public InventoryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InventoryPriceTextTest, PriceThatIsNoWholeNumberRefusesTheUpgrade) {
    PlayerPrefs::SetInt("total_coins", 5000);
    Row("clipsize");
    // Overwritten after the row has printed its own price. That the press is then refused shows
    // that the charge comes from the label's text, and 5000 coins rule out a lack of money as the
    // reason.
    row->upgrade_price_text->text = GetParam();
    row->upgrade_pressed();
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_2_clipsize"), 1);
    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(nec->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Texts, InventoryPriceTextTest,
                         ::testing::Values("", "abc", "-150", "1.5", "150 coins", "99999999999"));

// At level 2 the next level is 3, but the table's last index is 2. The row must hide the button
// and leave the price empty instead of reading past the end.
TEST_F(InventoryTest, PriceTableWithoutTheNextLevelOffersNothing) {
    PlayerPrefs::SetInt("weapon_2_clipsize", 2);
    GameObject* o = GameObject::Create("Short");
    o->SetActive(false);
    auto* shortRow = o->AddComponent<inventory>();
    shortRow->inventory_name = "clipsize";
    shortRow->weapon_number = 2;
    shortRow->upgrade_prices = {0, 0, 150}; // no price for level 3
    shortRow->upgrade_btn = GameObject::Create("Button");
    shortRow->upgrade_price_text = GameObject::Create("Price")->AddComponent<Text>();
    o->SetActive(true);
    EXPECT_FALSE(shortRow->upgrade_btn->activeSelf());
    EXPECT_EQ(shortRow->upgrade_price_text->text, "");
}

TEST_F(InventoryTest, EffectShowsTheKindsChildAndEndsAfterASecondOfRealTimeWhilePaused) {
    struct Kind {
        const char* name;
        const char* children;
    };
    for (const Kind& k : {Kind{"clipsize", "100"}, Kind{"damage", "010"}, Kind{"stability", "001"}}) {
        PlayerPrefs::SetInt("total_coins", 1000);
        // A new row and a new effect are made for each kind, and the effect member moves on to the
        // latest. The timing check below therefore watches the stability row's effect.
        Row(k.name, 3);
        row->upgrade_pressed();
        EXPECT_EQ(EffectChildren(), k.children) << k.name;
    }
    // With scaled time stopped, a timer running on game time would never end. At 60 frames a
    // second, 50 frames are about 0.83 s and the effect is still on; 65 are about 1.08 s and it is
    // off.
    Time::setTimeScale(0);
    Frames(50);
    EXPECT_TRUE(effect->activeSelf());
    Frames(15);
    EXPECT_FALSE(effect->activeSelf()) << "1 s of real time at time scale 0";
    // The time scale is global, so it is put back before the next test.
    Time::setTimeScale(1);
}

} // namespace
