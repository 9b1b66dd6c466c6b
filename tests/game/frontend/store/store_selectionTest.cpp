// The consumables store: pages, purchases against the stored balance, the wallet labels, the pause
// in a level and the way back to the panel that opened it.
#include "StoreFixture.h"

using namespace storetest;
using Type = show_values::value_type;

namespace {

// Calls the store's methods directly on the small store from StoreFixture and checks the stored
// preferences, the labels, the shown page, the time scale and the journal of sounds and loads.
// Build creates the store switched off and Open switches it on over an opener, so coins must be
// stored before Open if the store is to see them from the start. MakeLevel decides whether the
// store behaves as in a level or as in the menu. The journal is cleared just before the action
// under test, so sounds from opening are not counted.
class StoreTest : public StoreFixture {};

// ---------------------------------------------------------------- buying

struct BuyCase {
    const char* name;
    bool inLevel;
    int coins;
    bool bought;
};

class StoreBuyTest : public StoreFixture, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StoreBuyTest, ThreeKitsForHundredTwentyAgainstTheStoredBalance) {
    const BuyCase& c = GetParam();
    if (c.inLevel) MakeLevel();
    PlayerPrefs::SetInt("total_coins", c.coins);
    PlayerPrefs::SetInt("medic_pack_count", 2);
    Build();
    GameObject* kits = Offer("Buy3Kits", 3, 120);
    GameObject* opener = Opener("Opener");
    Open(opener, 0);
    // In a level, one frame lets the newly created components start before the purchase.
    if (c.inLevel) Frames(1);
    coretest::Journal().clear();

    store->buy_medic_pack(kits);

    EXPECT_EQ(Pref("total_coins"), c.bought ? c.coins - 120 : c.coins);
    EXPECT_EQ(Pref("medic_pack_count"), c.bought ? 5 : 2);
    // The store keeps its own kit total, which must move with the stored count: 2 + 3 = 5 after a
    // sale, still 2 after a refusal.
    EXPECT_EQ(store->total_medi_pack, c.bought ? 5 : 2);
    EXPECT_EQ(Label(Type::coins), std::to_string(Pref("total_coins"))) << "every wallet label is current at once";
    EXPECT_EQ(Label(Type::medic), std::to_string(Pref("medic_pack_count")));
    EXPECT_EQ(JournalCount("sound:PurchaseButton"), c.bought ? 1 : 0);
    EXPECT_EQ(nec->activeSelf(), !c.bought);
    if (c.inLevel) {
        EXPECT_EQ(controller->medic_pack_count, Pref("medic_pack_count")) << "the HUD's count follows";
    }
    // What follows applies to a refusal only: the panel knows the store as its way back, and
    // closing it leaves the coins as they were.
    if (c.bought) return;
    EXPECT_EQ(JournalCount("sound:Click"), 1);
    EXPECT_EQ(necPanel->prev_panel.get(), storeObject) << "OK returns to the store";
    necPanel->ok_pressed();
    EXPECT_FALSE(nec->activeSelf());
    EXPECT_TRUE(storeObject->activeSelf());
    EXPECT_EQ(Pref("total_coins"), c.coins);
}

// The exact-price case pins the comparison: 120 coins do pay for a price of 120 and leave 0.
INSTANTIATE_TEST_SUITE_P(Cases, StoreBuyTest,
                         ::testing::Values(BuyCase{"MenuWithHundredCoins", false, 100, false},
                                           BuyCase{"MenuWithFiveHundredCoins", false, 500, true},
                                           BuyCase{"MenuWithExactlyThePrice", false, 120, true},
                                           BuyCase{"LevelWithHundredCoins", true, 100, false},
                                           BuyCase{"LevelWithFiveHundredCoins", true, 500, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AirStrikesAddToTheirOwnCount) {
    PlayerPrefs::SetInt("total_coins", 1000);
    Build();
    GameObject* strikes = Offer("Buy3Strikes", 3, 440, 4);
    Open(Opener("Opener"), 1);
    store->buy_air_strike_pack(strikes);
    store->buy_air_strike_pack(strikes);
    // Two packs cost 2 * 440, which leaves 1000 - 880 = 120 coins. That is below 440, so the third
    // purchase further down must change nothing.
    EXPECT_EQ(Pref("total_coins"), 120);
    EXPECT_EQ(Pref("air_strike_count"), 6);
    EXPECT_EQ(Label(Type::airstrike), "6");
    EXPECT_EQ(Pref("medic_pack_count"), -1) << "the kits are untouched";
    store->buy_air_strike_pack(strikes);
    EXPECT_EQ(Pref("total_coins"), 120) << "the wallet never goes negative";
    EXPECT_EQ(Pref("air_strike_count"), 6);
}

// A button without an offer, or with a negative one, sells nothing and gives nothing away.
TEST_F(StoreTest, BrokenOffersSellNothing) {
    PlayerPrefs::SetInt("total_coins", 300);
    Build();
    Open(Opener("Opener"), 0);
    GameObject* bare = GameObject::Create("NoOffer");
    GameObject* refund = Offer("Refund", 3, -100);
    GameObject* takeBack = Offer("TakeBack", -5, 10);
    // The refund would add 100 coins and the take-back would lower a count, while the bare object
    // and the null carry no offer at all. Each goes through all three buy methods, so the check
    // has to be present in every one.
    for (GameObject* b : {bare, refund, takeBack, static_cast<GameObject*>(nullptr)}) {
        store->buy_medic_pack(b);
        store->buy_air_strike_pack(b);
        store->buy_armour_pack(b);
    }
    EXPECT_EQ(Pref("total_coins"), 300);
    EXPECT_EQ(Pref("medic_pack_count"), -1);
    EXPECT_EQ(Pref("air_strike_count"), -1);
    EXPECT_EQ(Pref("armour_equipped"), -1);
    // A broken offer is ignored without a message; the not-enough-coins panel is kept for real
    // offers the wallet cannot cover.
    EXPECT_FALSE(nec->activeSelf());
}

// The armour reads the balance afresh: coins spent elsewhere since the store opened cannot pay.
TEST_F(StoreTest, ArmourReadsTheBalanceWhenBought) {
    PlayerPrefs::SetInt("total_coins", 500);
    Build();
    GameObject* armour = Offer("Armour", 1, 400);
    Open(Opener("Opener"), 0);
    // The store holds a copy of the balance from its opening. That copy would still cover the
    // price of 400 after the stored value drops to 100, so a sale here would mean the copy was
    // trusted.
    EXPECT_EQ(store->total_coins, 500);
    PlayerPrefs::SetInt("total_coins", 100); // spent on another screen while the store stayed open
    coretest::Journal().clear();

    store->buy_armour_pack(armour);

    EXPECT_EQ(Pref("total_coins"), 100);
    EXPECT_EQ(Pref("armour_equipped"), -1);
    EXPECT_TRUE(nec->activeSelf());
    EXPECT_EQ(JournalCount("sound:Click"), 1);

    PlayerPrefs::SetInt("total_coins", 450);
    // The refusal left this panel open, so it is closed by hand to let the last check show that a
    // paid purchase does not open it.
    nec->SetActive(false);
    store->buy_armour_pack(armour);
    // 450 - 400 = 50, worked out from the new stored balance and not from the 500 seen at opening.
    EXPECT_EQ(Pref("total_coins"), 50);
    EXPECT_EQ(Pref("armour_selected"), 0);
    EXPECT_EQ(Pref("armour_equipped"), 1);
    EXPECT_EQ(Label(Type::coins), "50");
    EXPECT_FALSE(nec->activeSelf());
}

// ---------------------------------------------------------------- pages

TEST_F(StoreTest, OpensSilentlyOnTheKitPageOrTheStrikePage) {
    Build();
    // Each pair holds the requested panel number and the page it must lead to: 0 gives the kits on
    // page 1, while 1 and 2 both give the strikes on page 4. The repeated 0 at the end shows that
    // an earlier opening on page 4 does not stick.
    for (auto [panelNo, page] : {std::pair{0, 1}, {1, 4}, {2, 4}, {0, 1}}) {
        coretest::Journal().clear();
        Open(Opener("Opener"), panelNo);
        EXPECT_EQ(store->counterPanel, page);
        EXPECT_EQ(ShownPage(), page);
        EXPECT_EQ(JournalCount("sound:Click"), 0) << "the page shown on opening is silent";
        // The next round needs the store off, since setting an active object active again would
        // not count as an opening.
        storeObject->SetActive(false);
    }
}

TEST_F(StoreTest, NextAndPrevCycleThroughPagesOneToLast) {
    Build();
    Open(Opener("Opener"), 0);
    coretest::Journal().clear();
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        store->Next();
        seen.push_back(ShownPage());
    }
    // Page 0 is left out of the cycle, so Next goes from 4 to 1. Going back from page 2, Prev
    // gives 1 and then wraps to 4.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 1, 2}));
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        store->Prev();
        seen.push_back(ShownPage());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 4, 3}));
    // Five turns forward and three back, one click each.
    EXPECT_EQ(JournalCount("sound:Click"), 8) << "later page turns click";
}

// ---------------------------------------------------------------- leaving

TEST_F(StoreTest, FromTheHudWithNoStrikesTheLevelPausesAndBackResumesIt) {
    MakeLevel();
    Build();
    GameObject* inLevel = Opener("InGamePanel");
    Open(inLevel, 1);
    // On a first opening the pause is checked only after a frame, when the store has started; the
    // second opening below is checked at once.
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0) << "the pause of a first opening, once the store has started";
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(ShownPage(), 4);
    store->back_pressed();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(inLevel->activeSelf());
    EXPECT_FALSE(storeObject->activeSelf());

    // Time runs again before the second opening, so the 0 that follows can only come from that
    // opening.
    Time::setTimeScale(1);
    Open(inLevel, 0);
    EXPECT_EQ(Time::timeScale(), 0) << "every later opening pauses too";
    store->play_btn_pressed();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(inLevel->activeSelf());
    EXPECT_TRUE(JournalWith("load:").empty()) << "a level still running just goes on";
}

TEST_F(StoreTest, FromTheFailPanelBackReturnsThereAndPlayRestarts) {
    MakeLevel();
    Build();
    // This flag is what separates the two meanings of play: with the match over the level is
    // loaded again, while a match still running is simply resumed.
    match->game_end_called = true;
    GameObject* failPanel = Opener("FailPanel");
    Open(failPanel, 0);
    Frames(1);
    store->back_pressed();
    EXPECT_TRUE(failPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);

    // Going back switched the fail panel on, so it is hidden again to match the state in which the
    // store is opened.
    failPanel->SetActive(false);
    Open(failPanel, 0);
    store->play_btn_pressed();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(storeObject->activeSelf());
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_EQ(JournalWith("load:"), std::vector<std::string>{"load:<reload>"});
}

// Without MakeLevel there is no match, so play asks the loading panel for scene "1" by name. The
// opener stays hidden because the player is leaving the menu, not returning to it.
TEST_F(StoreTest, PlayInTheMenuLoadsTheLevel) {
    Build();
    GameObject* menu = Opener("MainPanel");
    Open(menu, 0);
    EXPECT_EQ(Time::timeScale(), 1) << "the menu never pauses";
    coretest::Journal().clear();
    store->play_btn_pressed();
    EXPECT_EQ(JournalWith("load:"), std::vector<std::string>{"load:1"});
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(storeObject->activeSelf());
    EXPECT_FALSE(menu->activeSelf());
    EXPECT_EQ(JournalCount("sound:Click"), 1);
}

TEST_F(StoreTest, NotEnoughCoinsPanelPausesOnlyInALevelAndOkKeepsThePause) {
    Build();
    nec->SetActive(true);
    EXPECT_FALSE(necPanel->is_game_play);
    EXPECT_EQ(Time::timeScale(), 1);
    nec->SetActive(false);

    // The same panel is switched on a second time, now with a match present, so it must look for
    // the level at each opening and not keep its first answer.
    MakeLevel();
    nec->SetActive(true);
    EXPECT_TRUE(necPanel->is_game_play);
    EXPECT_EQ(Time::timeScale(), 0);
    GameObject* back = Opener("Back");
    necPanel->set_prev_panel(back);
    necPanel->ok_pressed();
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FALSE(nec->activeSelf());
    // Closing this panel must not restart time, because the player returns to a store that is
    // still open; the store's own back and play buttons end the pause.
    EXPECT_EQ(Time::timeScale(), 0) << "a store behind it keeps the level paused";
}

} // namespace
