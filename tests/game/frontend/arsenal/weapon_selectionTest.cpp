// The arsenal screen: buying at the printed price, equipping per weapon type, browsing, leaving.
#include "ArsenalScreenFixture.h"

#include "game/frontend/store/nec_selection.h"

using namespace arsenaltest;

namespace {

// Exercises weapon_selection: buying, rewards, equipping, opening, browsing and leaving. Tests
// prepare PlayerPrefs first, since a screen reads its stored selection as it is built, then browse
// by screen index and act on the weapon shown. The outcome is read from the stored keys, the
// visible models and strip looks, and a journal of sounds and panel calls. Two numberings meet
// throughout: a screen index from 1 to 3 and a weapon number from 1 to 9, converted by
// weapon_types. The set-up stores the ownership a first run would have, so weapons 1, 4 and 7 are
// owned and the rest are locked.
class WeaponSelectionTest : public ArsenalFixture {
protected:
    void SetUp() override {
        ArsenalFixture::SetUp();
        FirstRunOwnership();
    }
};

// ---------------------------------------------------------------- buying

struct BuyCase {
    // A purchase attempt and its expected end. index is a position on the screen, not a weapon
    // number, and price is the text of the label, which is what buy_weapon gets to work with.
    const char* name;
    WeaponTypes type;
    int index; // screen index browsed to before buying
    int coins;
    const char* price;
    bool bought;
    int coinsAfter;
};

class WeaponSelectionBuyTest : public WeaponSelectionTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(WeaponSelectionBuyTest, BuyingChargesThePrintedPriceOrOpensTheNotEnoughCoinsPanel) {
    const BuyCase& c = GetParam();
    PlayerPrefs::SetInt("total_coins", c.coins);
    weapon_selection* screen = BuildScreen(c.type);
    // buy_weapon receives no weapon number; it buys what the screen shows, so the browsing decides
    // the weapon.
    screen->next_weapon_btn_click(c.index);
    // Browsing has already made a click. Clearing here leaves only the sounds and calls of the
    // purchase itself.
    coretest::Journal().clear();
    // Index 2 on the sniper screen, for instance, is weapon 5, and that number is what ownership
    // and selection are stored under.
    const int n = weapon_types::WeaponOnScreen(c.type, c.index);

    screen->buy_weapon(PriceLabel(c.price));

    EXPECT_EQ(Coins(), c.coinsAfter);
    EXPECT_EQ(weapon_types::IsOwned(n), c.bought);
    EXPECT_EQ(JournalCount("sound:PurchaseButton"), c.bought ? 1 : 0);
    EXPECT_EQ(nec->activeSelf(), !c.bought);
    const char* selected = weapon_types::SelectedKey(c.type);
    const char* module = weapon_types::ModuleKey(c.type);
    if (c.bought) {
        EXPECT_EQ(PlayerPrefs::GetInt(selected, -1), n);
        EXPECT_EQ(PlayerPrefs::GetInt(module, -1), n);
        EXPECT_EQ(screen->current_weapon, c.index) << "the screen shows the bought weapon again";
        // Builds the expected string by putting the index in its own place among three dashes: for
        // index 2, "---" becomes "-2-".
        EXPECT_EQ(Shown(), std::string(3, '-').replace(static_cast<size_t>(c.index - 1), 1, std::to_string(c.index)));
        EXPECT_TRUE(StripChild(screen, c.index, 1)->activeSelf()) << "its highlight";
        EXPECT_TRUE(JournalWith("set_prev_panel").empty());
    } else {
        // The selection key exists although nothing was bought, because opening the screen created
        // it with 1. The module key is written by a successful selection alone, so it must still
        // be missing.
        EXPECT_EQ(PlayerPrefs::GetInt(selected, -1), 1) << "nothing is selected";
        EXPECT_FALSE(PlayerPrefs::HasKey(module));
        // The journal entry names the screen that was handed over as the one to return to.
        EXPECT_EQ(JournalWith("set_prev_panel"), std::vector<std::string>{"set_prev_panel:Screen"});
        EXPECT_EQ(JournalCount("sound:Click"), 1);
    }
}

// The edges are the cases with exactly the price, 1000 of 1000, which must pass and leave 0, and
// one coin short, 599 of 600, which must fail. Blanks around a number are accepted: " 650 " is
// read as 650 and leaves 50 of 700.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponSelectionBuyTest,
    ::testing::Values(BuyCase{"SecondAssaultWithEnoughCoins", WeaponTypes::Assault, 2, 500, "300", true, 200},
                      BuyCase{"SecondSniperWithEnoughCoins", WeaponTypes::Sniper, 2, 900, "400", true, 500},
                      BuyCase{"LastGunnerWithExactlyThePrice", WeaponTypes::Gunner, 3, 1000, "1000", true, 0},
                      BuyCase{"PriceWithBlanksAround", WeaponTypes::Assault, 3, 700, " 650 ", true, 50},
                      BuyCase{"ThirdAssaultShortOfCoins", WeaponTypes::Assault, 3, 100, "300", false, 100},
                      BuyCase{"SniperOneCoinShort", WeaponTypes::Sniper, 3, 599, "600", false, 599},
                      BuyCase{"NoCoinsStoredAtAll", WeaponTypes::Gunner, 2, 0, "1", false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponSelectionTest, NotEnoughCoinsPanelIsToldToReturnToThisScreen) {
    PlayerPrefs::SetInt("total_coins", 10);
    weapon_selection* screen = BuildScreen(WeaponTypes::Sniper);
    // A real nec_selection is put on the panel here, so the test reads the panel's own prev_panel
    // instead of a journal entry.
    auto* panel = nec->AddComponent<nec_selection>();
    screen->next_weapon_btn_click(3);
    screen->buy_weapon(PriceLabel("2200"));
    EXPECT_TRUE(nec->activeSelf());
    EXPECT_EQ(panel->prev_panel.get(), screen->gameObject());
    EXPECT_EQ(Coins(), 10);
}

// A refused purchase must not create the coin key either, or a read would turn into a write.
TEST_F(WeaponSelectionTest, MissingCoinKeyCountsAsNoCoins) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Assault);
    screen->next_weapon_btn_click(2);
    screen->buy_weapon(PriceLabel("300"));
    EXPECT_FALSE(weapon_types::IsOwned(2));
    EXPECT_FALSE(PlayerPrefs::HasKey("total_coins"));
    EXPECT_TRUE(nec->activeSelf());
}

// A price that cannot be read is never free and never a crash: the purchase is refused.
class WeaponSelectionPriceTextTest : public WeaponSelectionTest, public ::testing::WithParamInterface<const char*> {};

// The 5000 coins would cover any sensible reading of these texts, so a refusal can only come from
// the text itself.
TEST_P(WeaponSelectionPriceTextTest, UnreadableOrNegativePriceRefusesThePurchase) {
    PlayerPrefs::SetInt("total_coins", 5000);
    weapon_selection* screen = BuildScreen(WeaponTypes::Assault);
    screen->next_weapon_btn_click(2);
    coretest::Journal().clear();
    log.Clear();

    screen->buy_weapon(PriceLabel(GetParam()));

    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(weapon_types::IsOwned(2));
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_sel_1", -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("MyWeapon"));
    EXPECT_EQ(JournalCount("sound:PurchaseButton"), 0);
    EXPECT_FALSE(nec->activeSelf()) << "the player has the coins; the price is what is wrong";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing bought"));
}

// The whole text has to be a number: "300 coins" is not cut down to 300, "1e3" and "1,000" are not
// read as a thousand, and "3OO" holds letters in place of zeros. "99999999999" has only digits but
// does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(Texts, WeaponSelectionPriceTextTest,
                         ::testing::Values("", "   ", "abc", "12.5", "300 coins", "1e3", "3OO", "-", "-50",
                                           "99999999999", "1,000"));

TEST_F(WeaponSelectionTest, MissingPriceLabelRefusesThePurchase) {
    PlayerPrefs::SetInt("total_coins", 5000);
    weapon_selection* screen = BuildScreen(WeaponTypes::Sniper);
    screen->next_weapon_btn_click(3);
    // A null label is treated like an unreadable price: the call returns without charging.
    screen->buy_weapon(nullptr);
    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(weapon_types::IsOwned(6));
}

// No coins are stored, so the balance is 0 and equals the price. A valid 0 must stay distinct from
// a text that fails to parse.
TEST_F(WeaponSelectionTest, FreeWeaponAtPriceZeroIsBoughtWithoutCoins) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Gunner);
    screen->next_weapon_btn_click(2);
    screen->buy_weapon(PriceLabel("0"));
    EXPECT_TRUE(weapon_types::IsOwned(8));
    EXPECT_EQ(Coins(), 0);
}

TEST_F(WeaponSelectionTest, BuyingAnOwnedWeaponEquipsItWithoutChargingAgain) {
    PlayerPrefs::SetInt("total_coins", 800);
    // Weapon 5 is marked as owned before the screen is built, and it is the weapon at index 2 of
    // the sniper screen.
    PlayerPrefs::SetInt(weapon_types::OwnedKey(5), 1);
    weapon_selection* screen = BuildScreen(WeaponTypes::Sniper);
    screen->next_weapon_btn_click(2);
    coretest::Journal().clear();

    screen->buy_weapon(PriceLabel("400"));

    EXPECT_EQ(Coins(), 800);
    EXPECT_EQ(PlayerPrefs::GetInt("Second_weapon_sel_1"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Second_MyWeapon"), 5);
    EXPECT_EQ(JournalCount("sound:PurchaseButton"), 0);
    // An owned weapon skips the coin check as well as the charge.
    EXPECT_FALSE(nec->activeSelf());
}

// The first purchase leaves 1000 - 600 = 400. The second must see the new ownership before it
// looks at coins, as 400 would not pay for it again.
TEST_F(WeaponSelectionTest, SecondPurchaseOfTheSameWeaponCostsNothing) {
    PlayerPrefs::SetInt("total_coins", 1000);
    weapon_selection* screen = BuildScreen(WeaponTypes::Assault);
    screen->next_weapon_btn_click(3);
    screen->buy_weapon(PriceLabel("600"));
    screen->buy_weapon(PriceLabel("600"));
    EXPECT_EQ(Coins(), 400);
}

// A reward for weapon n grants weapon n, whatever the screen shows, without coins or sounds.
struct RewardCase {
    // shownIndex is a screen index and rewarded a weapon number, kept apart so that a case can
    // reward something other than the weapon in view.
    const char* name;
    WeaponTypes screenType;
    int shownIndex;
    int rewarded;
    const char* currentKey; // the "current" key written for the rewarded weapon's type
    int currentValue;
};

class WeaponSelectionRewardTest : public WeaponSelectionTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(WeaponSelectionRewardTest, RewardGrantsAndEquipsTheRewardedWeapon) {
    const RewardCase& c = GetParam();
    PlayerPrefs::SetInt("total_coins", 50);
    weapon_selection* screen = BuildScreen(c.screenType);
    screen->next_weapon_btn_click(c.shownIndex);
    coretest::Journal().clear();
    // The keys are chosen by the type of the rewarded weapon, not by the screen that receives the
    // call.
    const WeaponTypes type = weapon_types::TypeOfWeapon(c.rewarded);

    screen->BuyThisWeapon(c.rewarded);

    EXPECT_TRUE(weapon_types::IsOwned(c.rewarded));
    EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::SelectedKey(type)), c.rewarded);
    EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::ModuleKey(type)), c.rewarded);
    EXPECT_EQ(PlayerPrefs::GetInt(c.currentKey), c.currentValue);
    // Every other weapon must keep its starting ownership, which catches a grant that goes to the
    // shown weapon instead of the rewarded one.
    for (int n = 1; n <= 9; ++n)
        if (n != c.rewarded) {
            EXPECT_EQ(weapon_types::IsOwned(n), weapon_types::OwnedFromStart(n)) << "weapon " << n;
        }
    EXPECT_EQ(Coins(), 50);
    EXPECT_TRUE(coretest::Journal().empty());
    // The screen can move to the reward only if the weapon is among its own three; for a weapon of
    // another type nothing is claimed about what is shown.
    if (weapon_types::IsOfType(c.rewarded, c.screenType)) {
        EXPECT_EQ(screen->current_weapon, weapon_types::ScreenIndex(c.rewarded)) << "the screen shows the reward";
    }
}

// In the second case the gunner screen shows index 3, weapon 9, while weapon 8 is rewarded, so the
// screen must move to index 2. In the last, the assault screen grants sniper weapon 5 and has to
// write the Second_ keys. The current keys take the weapon number here, not the index.
INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponSelectionRewardTest,
    ::testing::Values(RewardCase{"ShownWeaponItself", WeaponTypes::Gunner, 3, 9, "Gunner_current_weapon", 9},
                      RewardCase{"AnotherWeaponOfThisScreen", WeaponTypes::Gunner, 3, 8, "Gunner_current_weapon", 8},
                      RewardCase{"AssaultWeaponNotShown", WeaponTypes::Assault, 2, 3, "current_weapon", 3},
                      RewardCase{"WeaponOfAnotherScreen", WeaponTypes::Assault, 2, 5, "Second_current_weapon", 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponSelectionTest, RewardForANumberThatIsNoWeaponGrantsNothing) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Sniper);
    screen->next_weapon_btn_click(2);
    // 0 and 10 are the nearest numbers outside the range from 1 to 9, and -1 is a negative one.
    for (int n : {0, -1, 10}) screen->BuyThisWeapon(n);
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(weapon_types::IsOwned(n), weapon_types::OwnedFromStart(n)) << "weapon " << n;
    EXPECT_EQ(PlayerPrefs::GetInt("Second_weapon_sel_1", -1), 1) << "the first read's default, unchanged";
}

// ---------------------------------------------------------------- equipping

struct EquipCase {
    const char* name;
    WeaponTypes type;
};

class WeaponSelectionEquipTest : public WeaponSelectionTest, public ::testing::WithParamInterface<EquipCase> {};

// Index 2 is weapon 2, 5 or 8 depending on the type. Levels are stored for clip size and damage
// but not for zoom, so one equip covers both a stored level and the default.
TEST_P(WeaponSelectionEquipTest, EquipStoresThisScreensKeysForTheWeaponOnItsCard) {
    const WeaponTypes type = GetParam().type;
    const int n = weapon_types::WeaponOnScreen(type, 2);
    PlayerPrefs::SetInt(weapon_types::OwnedKey(n), 1);
    PlayerPrefs::SetInt("weapon_" + std::to_string(n) + "_clipsize", 3);
    PlayerPrefs::SetInt("weapon_" + std::to_string(n) + "_damage", 2);
    weapon_selection* screen = BuildScreen(type);
    screen->next_weapon_btn_click(2);

    cards[2].equip->btn_equip();

    EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::SelectedKey(type), -1), n);
    EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::ModuleKey(type), -1), n);
    // Writing to another type's module key would change a weapon the player did not touch, so the
    // other two must still be missing.
    for (WeaponTypes other : {WeaponTypes::Assault, WeaponTypes::Sniper, WeaponTypes::Gunner})
        if (other != type) {
            EXPECT_FALSE(PlayerPrefs::HasKey(weapon_types::ModuleKey(other))) << weapon_types::ModuleKey(other);
        }
    // Equipping also copies the weapon's upgrade levels into the shared game_data object.
    EXPECT_EQ(game_data::Instance()->ist_clip_size, 3);
    EXPECT_EQ(game_data::Instance()->ist_damage, 2);
    EXPECT_EQ(game_data::Instance()->zoom, 1) << "a weapon never upgraded is at its first level";
    // The card swaps its equip button for the play button once its weapon is selected.
    EXPECT_TRUE(cards[2].play->activeSelf());
    EXPECT_FALSE(cards[2].equipBtn->activeSelf());
}

TEST_P(WeaponSelectionEquipTest, EquipNeverSelectsAWeaponThePlayerDoesNotOwn) {
    const WeaponTypes type = GetParam().type;
    weapon_selection* screen = BuildScreen(type);
    screen->next_weapon_btn_click(3);

    // Two routes lead to a selection, the card's button and the screen's own set_game_data_values.
    // Both have to refuse the locked weapon at index 3.
    cards[3].equip->btn_equip();
    screen->set_game_data_values();

    EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::SelectedKey(type), -1), 1) << "as created at the first read";
    EXPECT_FALSE(PlayerPrefs::HasKey(weapon_types::ModuleKey(type)));
    EXPECT_FALSE(cards[3].play->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, WeaponSelectionEquipTest,
                         ::testing::Values(EquipCase{"Assault", WeaponTypes::Assault},
                                           EquipCase{"Sniper", WeaponTypes::Sniper},
                                           EquipCase{"Gunner", WeaponTypes::Gunner}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both screens exist and each shows an owned weapon, so an equip that reached the wrong one would
// succeed there and leave its mark in MyWeapon.
TEST_F(WeaponSelectionTest, EquipOnTheSniperScreenReachesTheSniperScreenNotTheFirstOneInTheScene) {
    PlayerPrefs::SetInt(weapon_types::OwnedKey(2), 1);
    PlayerPrefs::SetInt(weapon_types::OwnedKey(6), 1);
    weapon_selection* assault = BuildScreen(WeaponTypes::Assault, "Assault");
    assault->next_weapon_btn_click(2);
    weapon_selection* sniper = BuildScreen(WeaponTypes::Sniper, "Sniper");
    sniper->next_weapon_btn_click(3);

    // cards belongs to the screen built last, so this is the sniper card at index 3, weapon 6.
    cards[3].equip->btn_equip();

    EXPECT_EQ(PlayerPrefs::GetInt("Second_weapon_sel_1"), 6);
    EXPECT_EQ(PlayerPrefs::GetInt("Second_MyWeapon"), 6);
    EXPECT_FALSE(PlayerPrefs::HasKey("MyWeapon")) << "the assault screen was not asked";
    // The assault screen was browsed to weapon 2, which is owned, yet its key still says 1:
    // browsing alone selects nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_sel_1"), 1);
}

TEST_F(WeaponSelectionTest, SelectionKeysNeverTakeAWeaponOfAnotherType) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Sniper);
    // A card numbered with an assault weapon on the sniper screen (a scene slip) is not trusted.
    cards[2].card->this_weapon_no = 2;
    // Both candidates are owned, so ownership cannot explain the outcome. The card's number 2 is
    // dropped because it is no sniper, and index 2 of the screen gives 5 in its place.
    PlayerPrefs::SetInt(weapon_types::OwnedKey(2), 1);
    PlayerPrefs::SetInt(weapon_types::OwnedKey(5), 1);
    screen->next_weapon_btn_click(2);
    screen->set_game_data_values();
    EXPECT_EQ(PlayerPrefs::GetInt("Second_MyWeapon"), 5) << "the screen's own weapon at that place";
    EXPECT_FALSE(PlayerPrefs::HasKey("MyWeapon"));
}

// owned decides whether the weapon at index belongs to the player when next is pressed.
struct NextCase {
    const char* name;
    WeaponTypes type;
    int index;
    bool owned;
};

class WeaponSelectionNextTest : public WeaponSelectionTest, public ::testing::WithParamInterface<NextCase> {};

// Leaving must work either way: a locked weapon in view stops the module key from being written
// but not the move to the next panel.
TEST_P(WeaponSelectionNextTest, NextCarriesOnlyAnOwnedWeaponOfTheScreensTypeIntoItsModule) {
    const NextCase& c = GetParam();
    const int n = weapon_types::WeaponOnScreen(c.type, c.index);
    // The locked cases store an explicit 0, so a key that exists with 0 has to count as not owned.
    PlayerPrefs::SetInt(weapon_types::OwnedKey(n), c.owned ? 1 : 0);
    PlayerPrefs::SetInt("TutFirstLevel", 1);
    weapon_selection* screen = BuildScreen(c.type);
    GameObject* levels = GameObject::Create("LevelSelection");
    levels->SetActive(false);
    // CharacterPanel is the panel that next opens, and Parent the one it hides.
    screen->CharacterPanel = levels;
    screen->Parent = container;
    screen->next_weapon_btn_click(c.index);

    screen->next_pressed();

    const char* module = weapon_types::ModuleKey(c.type);
    if (c.owned)
        EXPECT_EQ(PlayerPrefs::GetInt(module, -1), n);
    else
        EXPECT_FALSE(PlayerPrefs::HasKey(module));
    for (WeaponTypes other : {WeaponTypes::Assault, WeaponTypes::Sniper, WeaponTypes::Gunner})
        if (other != c.type) {
            EXPECT_FALSE(PlayerPrefs::HasKey(weapon_types::ModuleKey(other)));
        }
    EXPECT_FALSE(container->activeSelf());
    EXPECT_TRUE(levels->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Screens, WeaponSelectionNextTest,
                         ::testing::Values(NextCase{"AssaultOwned", WeaponTypes::Assault, 2, true},
                                           NextCase{"AssaultLocked", WeaponTypes::Assault, 3, false},
                                           NextCase{"SniperOwned", WeaponTypes::Sniper, 3, true},
                                           NextCase{"SniperLocked", WeaponTypes::Sniper, 2, false},
                                           NextCase{"GunnerOwned", WeaponTypes::Gunner, 2, true},
                                           NextCase{"GunnerLocked", WeaponTypes::Gunner, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- opening and browsing

TEST_F(WeaponSelectionTest, FreshInstallOpensEveryScreenOnItsFirstWeaponAndCreatesTheSelectionKeys) {
    // Strip child 1 is the highlight and child 2 the lock. On a first run, index 1 is highlighted
    // and unlocked while 2 and 3 are locked, the same for all three types.
    for (WeaponTypes type : {WeaponTypes::Assault, WeaponTypes::Sniper, WeaponTypes::Gunner}) {
        weapon_selection* screen = BuildScreen(type);
        EXPECT_EQ(screen->current_weapon, 1);
        EXPECT_EQ(Shown(), "1--");
        EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::SelectedKey(type), -1), 1);
        EXPECT_EQ(screen->total_weapons, 3);
        EXPECT_TRUE(StripChild(screen, 1, 1)->activeSelf());
        EXPECT_FALSE(StripChild(screen, 1, 2)->activeSelf()) << "the first weapon is owned";
        EXPECT_TRUE(StripChild(screen, 2, 2)->activeSelf());
        EXPECT_TRUE(StripChild(screen, 3, 2)->activeSelf());
        // Hides this screen before the next pass builds another, so that two are not on together.
        container->SetActive(false);
    }
}

// stored is the weapon number in the selection key, index the position the screen must open on.
struct OpenCase {
    const char* name;
    WeaponTypes type;
    int stored;
    int index;
};

class WeaponSelectionOpenTest : public WeaponSelectionTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(WeaponSelectionOpenTest, ScreenOpensOnTheStoredSelection) {
    const OpenCase& c = GetParam();
    // Has to be stored before the screen is built, because that is when the selection is read.
    PlayerPrefs::SetInt(weapon_types::SelectedKey(c.type), c.stored);
    weapon_selection* screen = BuildScreen(c.type);
    EXPECT_EQ(screen->current_weapon, c.index);
    // Opening writes the screen index here, whatever the type: sniper weapon 5 leaves 2 under this
    // key.
    EXPECT_EQ(PlayerPrefs::GetInt("current_weapon"), c.index);
    EXPECT_TRUE(cards[static_cast<size_t>(c.index)].model->activeSelf());
    EXPECT_TRUE(StripChild(screen, c.index, 1)->activeSelf());
}

// Sniper 5 is the second of its block and opens on index 2. 42 and 0 name no weapon at all, so
// there the screen falls back to index 1.
INSTANTIATE_TEST_SUITE_P(Stored, WeaponSelectionOpenTest,
                         ::testing::Values(OpenCase{"AssaultThree", WeaponTypes::Assault, 3, 3},
                                           OpenCase{"SniperFive", WeaponTypes::Sniper, 5, 2},
                                           OpenCase{"SniperSix", WeaponTypes::Sniper, 6, 3},
                                           OpenCase{"GunnerEight", WeaponTypes::Gunner, 8, 2},
                                           OpenCase{"DamagedKeyOpensTheFirst", WeaponTypes::Gunner, 42, 1},
                                           OpenCase{"OtherTypesWeaponOpensTheFirst", WeaponTypes::Sniper, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The path is 1, back to 3, forward to 1, forward to 2, with one click for each of the three
// presses.
TEST_F(WeaponSelectionTest, ArrowsWrapAroundBothEnds) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Assault);
    screen->prev_weapon_btn_click();
    EXPECT_EQ(screen->current_weapon, 3);
    EXPECT_EQ(Shown(), "--3");
    screen->next_weapon_btn_click();
    EXPECT_EQ(screen->current_weapon, 1);
    EXPECT_EQ(Shown(), "1--");
    screen->next_weapon_btn_click();
    EXPECT_EQ(Shown(), "-2-");
    EXPECT_EQ(JournalCount("sound:Click"), 3);
}

// Weapon 6, at index 3, is owned and weapon 5, at index 2, is not. The model is shown in both
// cases, and the highlight follows ownership.
TEST_F(WeaponSelectionTest, StripButtonShowsItsWeaponAndHighlightsItOnlyWhenOwned) {
    PlayerPrefs::SetInt(weapon_types::OwnedKey(6), 1);
    weapon_selection* screen = BuildScreen(WeaponTypes::Sniper);
    screen->next_weapon_btn_click(2);
    EXPECT_EQ(Shown(), "-2-");
    EXPECT_FALSE(StripChild(screen, 2, 1)->activeSelf()) << "weapon 5 is locked";
    // The highlight of the first weapon must go out even though the locked weapon gets none in its
    // place.
    EXPECT_FALSE(StripChild(screen, 1, 1)->activeSelf());
    screen->next_weapon_btn_click(3);
    EXPECT_EQ(Shown(), "--3");
    EXPECT_TRUE(StripChild(screen, 3, 1)->activeSelf());
    screen->next_weapon_btn_click(9);
    EXPECT_EQ(screen->current_weapon, 1) << "an index past the last goes to the first";
}

// ---------------------------------------------------------------- leaving

TEST_F(WeaponSelectionTest, TryingAWeaponLoadsTheRangeThroughTheLoadingPanel) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Sniper);
    // Takes a weapon number, not a screen index. Weapon 5 is still locked here, so trying a weapon
    // does not require owning it.
    screen->Test_Weapon(5);
    EXPECT_EQ(PlayerPrefs::GetInt("test_weapon_no"), 5);
    EXPECT_FALSE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(JournalWith("start_loading"), std::vector<std::string>{"start_loading:assult_scene"});
}

// The panel is checked before anything is hidden; otherwise the player would be left without a
// screen.
TEST_F(WeaponSelectionTest, TryingAWeaponWithoutALoadingPanelKeepsTheScreen) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Assault);
    screen->loading_panel = nullptr;
    screen->Test_Weapon(2);
    EXPECT_TRUE(screen->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "loading panel"));
}

TEST_F(WeaponSelectionTest, BackShowsTheMainPanelAndHidesTheScreensContainer) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Gunner);
    screen->back_pressed();
    EXPECT_TRUE(mainPanel->activeSelf());
    // It is the container that goes off, which takes the whole screen with it.
    EXPECT_FALSE(container->activeSelf());
    EXPECT_EQ(JournalCount("sound:Click"), 1);
}

// The argument is used as a plain index into upgrade_guns, counted from 0: 2 leaves Row2 on and
// turns the other three off.
TEST_F(WeaponSelectionTest, UpgradeShowsOnlyThatRowAndHidesTheStripUntilBack) {
    weapon_selection* screen = BuildScreen(WeaponTypes::Assault);
    std::vector<GameObject*> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(GameObject::Create("Row" + std::to_string(i)));
        screen->upgrade_guns.push_back(rows.back());
    }
    screen->upgrade_weapon(2);
    EXPECT_FALSE(strip->activeSelf());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rows[static_cast<size_t>(i)]->activeSelf(), i == 2);
    screen->back_of_upgrade();
    EXPECT_TRUE(strip->activeSelf());
}

} // namespace

namespace {

// Derives from the bare fixture and not from WeaponSelectionTest, whose set-up would store the
// ownership that has to be missing here.
class WeaponSelectionFirstRunTest : public arsenaltest::ArsenalFixture {};

// Nothing stored yet (the menu writes the first-run ownership when it starts): the strip still
// shows each type's first weapon owned and the others locked.
TEST_F(WeaponSelectionFirstRunTest, LockLooksBeforeAnyOwnershipIsStoredShowTheFirstWeaponOwned) {
    for (WeaponTypes type : {WeaponTypes::Assault, WeaponTypes::Sniper, WeaponTypes::Gunner}) {
        // Building a screen stores keys of its own, so they are wiped again before each type to
        // keep every pass a true first start.
        PlayerPrefs::DeleteAll();
        weapon_selection* screen = BuildScreen(type);
        EXPECT_FALSE(StripChild(screen, 1, 2)->activeSelf());
        EXPECT_TRUE(StripChild(screen, 2, 2)->activeSelf());
        EXPECT_TRUE(StripChild(screen, 3, 2)->activeSelf());
        container->SetActive(false);
    }
}

} // namespace
