// Weapon skins: the first owned from the start, buying owns and applies, applying moves the mark,
// and the chooser shows the applied skin on the model.
#include "ArsenalScreenFixture.h"

#include "game/frontend/arsenal/SkinWeaponLockUnlock.h"
#include "game/frontend/arsenal/SkinWeaponsHandler.h"
#include "game/frontend/store/show_values.h"

using namespace arsenaltest;

namespace {

// One skin card's component and the four objects whose switches make up its look.
struct SkinCard {
    SkinWeaponLockUnlock* card = nullptr;
    GameObject *locked = nullptr, *unlocked = nullptr, *apply = nullptr, *applied = nullptr;
    // Reduces the switches to one letter, so three cards compare as a short string: "aAL" means
    // the first is owned, the second applied and the third locked.
    std::string Looks() const {
        // L locked, A owned and applied, a owned and not applied
        if (locked->activeSelf() && !unlocked->activeSelf()) return "L";
        // As the locked look was ruled out above, an inactive unlocked part here means that
        // neither part is shown.
        if (!unlocked->activeSelf()) return "?";
        if (applied->activeSelf() && !apply->activeSelf()) return "A";
        if (apply->activeSelf() && !applied->activeSelf()) return "a";
        // Both buttons on, or both off, is no valid look for an owned skin.
        return "?";
    }
};

class SkinsTest : public ArsenalFixture {
protected:
    // Cards for skins 1..3 of weapon 5 under one panel, switched on at the end.
    void Build() {
        panel = GameObject::Create("SkinPanel");
        // The panel stays off while the cards are built, so they wake together with their fields
        // set when it is switched on at the end.
        panel->SetActive(false);
        nec = GameObject::Create("NotEnoughCoins");
        nec->AddComponent<PanelNotes>();
        nec->SetActive(false);
        cards.assign(4, SkinCard{});
        for (int s = 1; s <= 3; ++s) {
            GameObject* o = Child(panel, "Card" + std::to_string(s));
            SkinCard& c = cards[static_cast<size_t>(s)];
            c.locked = Child(o, "Locked");
            c.unlocked = Child(o, "Unlocked");
            c.apply = Child(c.unlocked, "Apply");
            c.applied = Child(c.unlocked, "Applied");
            c.card = o->AddComponent<SkinWeaponLockUnlock>();
            // Weapon 5 fixes the keys the tests look at: "5_SkinNum1" to "5_SkinNum3" for
            // ownership and "weapon_5_skin" for the applied skin.
            c.card->WeaponNum = 5;
            c.card->SkinNum = s;
            c.card->LockedObj = c.locked;
            c.card->UnLockedObj = c.unlocked;
            c.card->ApplyButton = c.apply;
            c.card->AppliedButton = c.applied;
            c.card->NecPanel = nec;
        }
        GameObject* wallet = GameObject::Create("Wallet");
        // The label lets a test see that the printed balance follows a purchase, besides the
        // stored one.
        coinsLabel = wallet->AddComponent<Text>();
        wallet->AddComponent<show_values>()->text = coinsLabel;
        panel->SetActive(true);
    }
    std::string Looks() const { return cards[1].Looks() + cards[2].Looks() + cards[3].Looks(); }

    // These hide the base fixture's members of the same names. Build fills these and leaves the
    // base's own untouched.
    GameObject *panel = nullptr, *nec = nullptr;
    std::vector<SkinCard> cards;
    Text* coinsLabel = nullptr;
};

TEST_F(SkinsTest, FirstSkinIsOwnedWithoutBuying) {
    Build();
    // Waking the cards is enough to store this key. The default of -1 shows that it was really
    // written, and skin 2 must have no key at all.
    EXPECT_EQ(PlayerPrefs::GetInt("5_SkinNum1", -1), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("5_SkinNum2"));
    EXPECT_EQ(Looks(), "aLL") << "owned, not applied (none is)";
}

TEST_F(SkinsTest, BuyingSkinTwoOwnsAndAppliesItAndApplyingOneMovesTheMarkBack) {
    PlayerPrefs::SetInt("total_coins", 800);
    Build();
    // Drops what was noted during building, so the one click counted below belongs to the
    // purchase.
    coretest::Journal().clear();

    // 800 coins less the printed 300 leave 500. Buying also applies the skin at once, without a
    // call to ApplyClicked.
    cards[2].card->BuyClicked(PriceLabel("300"));

    EXPECT_EQ(PlayerPrefs::GetInt("5_SkinNum2"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_5_skin"), 2);
    EXPECT_EQ(Coins(), 500);
    EXPECT_EQ(coinsLabel->text, "500");
    EXPECT_EQ(Looks(), "aAL");
    EXPECT_EQ(JournalCount("sound:Click"), 1);

    // Applying moves the single stored number from 2 to 1, and the card of skin 2 must lose its
    // mark although it was not the one clicked. No coins are taken.
    cards[1].card->ApplyClicked();
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_5_skin"), 1);
    EXPECT_EQ(Looks(), "AaL") << "only one card shows the applied mark";
    EXPECT_EQ(Coins(), 500);

    // Switching the panel off and on enables the cards again, so their looks must be rebuilt from
    // the stored keys.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(Looks(), "AaL") << "the looks come back from the store";
}

TEST_F(SkinsTest, TooFewCoinsOpensThePanelAndOwnsNothing) {
    PlayerPrefs::SetInt("total_coins", 100);
    Build();
    // The price of 450 is above the 100 coins held, so the refusal must leave both coins and keys
    // alone.
    cards[3].card->BuyClicked(PriceLabel("450"));
    EXPECT_FALSE(PlayerPrefs::HasKey("5_SkinNum3"));
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(nec->activeSelf());
    // The card hands over its own object as the panel to return to. Comparing the whole list also
    // shows that this happened just once.
    EXPECT_EQ(JournalWith("set_prev_panel"), std::vector<std::string>{"set_prev_panel:Card3"});
    EXPECT_EQ(Looks(), "aLL");
}

class SkinPriceTextTest : public SkinsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SkinPriceTextTest, PriceThatIsNoWholeNumberRefusesTheSkin) {
    // The 5000 coins would cover any price a lax reading could find in these texts, so a refusal
    // can only come from the text itself. The not-enough-coins panel must stay closed for the same
    // reason.
    PlayerPrefs::SetInt("total_coins", 5000);
    Build();
    cards[2].card->BuyClicked(PriceLabel(GetParam()));
    EXPECT_FALSE(PlayerPrefs::HasKey("5_SkinNum2"));
    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(nec->activeSelf());
    EXPECT_EQ(Looks(), "aLL");
}

// A reading that stops at the first odd character would take "3e2" as 3 and "300$" as 300. A
// negative price that got through would raise 5000 coins to 5300.
INSTANTIATE_TEST_SUITE_P(Texts, SkinPriceTextTest, ::testing::Values("", "free", "-300", "3e2", "300$"));

TEST_F(SkinsTest, MissingPriceLabelRefusesTheSkin) {
    PlayerPrefs::SetInt("total_coins", 5000);
    Build();
    // A null label must be refused like an unreadable price, with no coins taken and no key
    // written.
    cards[2].card->BuyClicked(nullptr);
    EXPECT_EQ(Coins(), 5000);
    EXPECT_FALSE(PlayerPrefs::HasKey("5_SkinNum2"));
}

TEST_F(SkinsTest, ALockedSkinCannotBeApplied) {
    Build();
    // The apply button of a locked skin is hidden, but the method is called directly here, so it
    // has to check ownership itself.
    cards[3].card->ApplyClicked();
    EXPECT_FALSE(PlayerPrefs::HasKey("weapon_5_skin"));
    EXPECT_EQ(Looks(), "aLL");
}

// ---------------------------------------------------------------- the chooser

class SkinChooserTest : public ArsenalFixture {
protected:
    // Builds entries 0 to entries - 1, where entry 0 stands for no applied skin. The chooser is
    // switched on last, so it reads the stored skin with its lists complete.
    void Build(int entries = 4) {
        GameObject* o = GameObject::Create("Chooser");
        o->SetActive(false);
        chooser = o->AddComponent<SkinWeaponsHandler>();
        chooser->WeaponNum = 5;
        for (int s = 0; s < entries; ++s) {
            GameObject* b = GameObject::Create("Button" + std::to_string(s));
            // The mark must be the button's first child, as Shown looks it up at position 0.
            Child(b, "Mark");
            chooser->SkinButtons.push_back(b);
            chooser->SkinPanels.push_back(GameObject::Create("Skin" + std::to_string(s)));
        }
        o->SetActive(true);
    }
    std::string Shown() const {
        std::string out;
        for (size_t s = 0; s < chooser->SkinPanels.size(); ++s) {
            const bool mark = chooser->SkinButtons[s]->transform()->GetChild(0)->gameObject()->activeSelf();
            const bool panel = chooser->SkinPanels[s]->activeSelf();
            // A button's mark and its skin must agree: X for both on, - for both off, and ? when
            // they differ, which no expected string contains.
            out += mark && panel ? 'X' : !mark && !panel ? '-' : '?';
        }
        return out;
    }
    SkinWeaponsHandler* chooser = nullptr;
};

TEST_F(SkinChooserTest, ShowsTheAppliedSkinOrEntryZeroWhenNoneIs) {
    struct Case {
        int stored; // -1: no key
        const char* shown;
    };
    // Each round builds a new chooser and looks only at that one. With entries 0 to 3, the stored
    // 7 and -4 are out of range and show nothing at all, so only a missing key leads to entry 0.
    for (const Case& c : {Case{-1, "X---"}, Case{2, "--X-"}, Case{3, "---X"}, Case{7, "----"}, Case{-4, "----"}}) {
        PlayerPrefs::DeleteAll();
        if (c.stored != -1) PlayerPrefs::SetInt("weapon_5_skin", c.stored);
        Build();
        EXPECT_EQ(Shown(), c.shown) << "stored " << c.stored;
    }
}

TEST_F(SkinChooserTest, ClickingASkinShowsItWithoutApplyingIt) {
    PlayerPrefs::SetInt("weapon_5_skin", 1);
    Build();
    coretest::Journal().clear();
    // The click is a preview: skin 3 is shown while the stored number stays 1.
    chooser->SkinButtonClicked(3);
    EXPECT_EQ(Shown(), "---X");
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_5_skin"), 1);
    EXPECT_EQ(JournalCount("sound:Click"), 1);
    chooser->SkinButtonClicked(12); // no such skin: nothing shown, nothing read outside the arrays
    EXPECT_EQ(Shown(), "----");
}

} // namespace
