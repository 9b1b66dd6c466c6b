// The weapon cards: the first-run ownership (1, 4 and 7) and the owned or locked look.
#include "ArsenalScreenFixture.h"

using namespace arsenaltest;

namespace {

class GunsTest : public ArsenalFixture {
protected:
    // Makes a card without a screen around it. The object is off while the number and looks are
    // set, because waking is when the card writes its default ownership and picks a look.
    guns* Card(int n, bool wake = true) {
        GameObject* o = GameObject::Create("Card" + std::to_string(n));
        o->SetActive(false);
        auto* card = o->AddComponent<guns>();
        card->this_weapon_no = n;
        card->locked_obj = Child(o, "Locked");
        card->unlocked_obj = Child(o, "Unlocked");
        if (wake) o->SetActive(true);
        return card;
    }
};

// This fixture stores no ownership beforehand, so the keys found here were written by the cards
// themselves as they woke.
TEST_F(GunsTest, FirstRunOwnsOneFourAndSevenOnly) {
    for (int n = 1; n <= 9; ++n) {
        guns* card = Card(n);
        const bool owned = n == 1 || n == 4 || n == 7;
        // The default of -1 makes a missing key fail for locked weapons too: they must have a
        // stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::OwnedKey(n), -1), owned ? 1 : 0) << n;
        EXPECT_EQ(card->unlocked_obj->activeSelf(), owned) << n;
        EXPECT_EQ(card->locked_obj->activeSelf(), !owned) << n;
        EXPECT_EQ(card->weapon_string, std::to_string(n));
    }
}

// Stores the opposite of the defaults: 5 would start locked and 7 owned. The cards must follow the
// stored values, so a default may be written only where no key exists.
TEST_F(GunsTest, StoredOwnershipIsKeptAndShown) {
    PlayerPrefs::SetInt(weapon_types::OwnedKey(5), 1);
    PlayerPrefs::SetInt(weapon_types::OwnedKey(7), 0);
    EXPECT_TRUE(Card(5)->unlocked_obj->activeSelf());
    EXPECT_TRUE(Card(7)->locked_obj->activeSelf()) << "a stored 0 is not overwritten by the default";
    EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::OwnedKey(7)), 0);
}

TEST_F(GunsTest, CardShowsAPurchaseTheNextTimeItIsEnabled) {
    guns* card = Card(3);
    EXPECT_TRUE(card->locked_obj->activeSelf());
    PlayerPrefs::SetInt(weapon_types::OwnedKey(3), 1);
    // The look is chosen on being enabled, so a purchase stored while the card is visible shows
    // after switching it off and on.
    card->gameObject()->SetActive(false);
    card->gameObject()->SetActive(true);
    EXPECT_TRUE(card->unlocked_obj->activeSelf());
    EXPECT_FALSE(card->locked_obj->activeSelf());
}

// Neither look object is set here; the card must cope with that and still store weapon 4 as owned.
TEST_F(GunsTest, CardWithoutLooksStillWritesTheDefault) {
    GameObject* o = GameObject::Create("Bare");
    o->SetActive(false);
    o->AddComponent<guns>()->this_weapon_no = 4;
    o->SetActive(true);
    EXPECT_EQ(PlayerPrefs::GetInt(weapon_types::OwnedKey(4), -1), 1);
}

} // namespace
