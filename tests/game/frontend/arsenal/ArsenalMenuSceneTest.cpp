// The arsenal screens as the menu scene "main_menu" carries them: tabs, strip, buying and equipping
// through the scene's own buttons.
#include "../../mission/LevelSceneSupport.h"

#include "game/frontend/arsenal/weapon_selection.h"

#include <cstdlib>

namespace {

// Click and PrintedPrice put this path in front of theirs. GameObject::Find reaches active objects
// only, so a null result also serves the tests as proof that a panel is closed.
const std::string kArsenal = "MenuCanvas/WeaponStorePanel";

// The game's own assets, as the level's scene tests install them.
class ArsenalMenuSceneTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // Coins, ownership and equipped weapons all live in PlayerPrefs, so leftovers would change
        // which buttons the scene shows.
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        LevelSceneFixture::TearDown();
    }

    ::testing::AssertionResult OpenArsenal(int coins) {
        // The balance is stored before the scene loads, so the scene's scripts already find it
        // when they wake. Other keys a test needs, such as an owned weapon, must be set before
        // this call for the same reason.
        PlayerPrefs::SetInt("total_coins", coins);
        if (!SceneManager::LoadSceneNow("main_menu")) return ::testing::AssertionFailure() << "main_menu did not load";
        Frames(2);
        GameObject* arsenal = GameObject::Find(kArsenal);
        if (arsenal) return ::testing::AssertionFailure() << "the arsenal is open before it is asked for";
        // Find cannot reach the panel while it is switched off. The search therefore starts at the
        // scene's root objects and goes through the transform of "MenuCanvas", which also finds
        // inactive children.
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects())
            if (Transform* t = root->transform()->Find("WeaponStorePanel"); t && root->name == "MenuCanvas")
                t->gameObject()->SetActive(true);
        // This second look fails both when the panel was not found above and when something over
        // it is still switched off.
        if (!GameObject::Find(kArsenal)) return ::testing::AssertionFailure() << "no arsenal panel";
        Frames(1);
        return ::testing::AssertionSuccess();
    }

    // Invokes the button's listeners directly, without a pointer event. The object must be active,
    // so a button on a closed tab or in a hidden part of a card gives a failure, and a wrong order
    // of clicks is noticed.
    static ::testing::AssertionResult Click(const std::string& path) {
        GameObject* o = GameObject::Find(kArsenal + "/" + path);
        if (!o) return ::testing::AssertionFailure() << "no active " << path;
        Button* b = o->GetComponent<Button>();
        if (!b) return ::testing::AssertionFailure() << path << " is no button";
        b->onClick.Invoke();
        return ::testing::AssertionSuccess();
    }

    // Gives -1 when the label is not active or carries no Text, while atoi gives 0 for text that
    // does not start with a number. Callers that ask for a price above 0 catch both.
    static int PrintedPrice(const std::string& screen, int index) {
        GameObject* o = GameObject::Find(kArsenal + "/" + screen + "/Weapon" + std::to_string(index) +
                                         "/Locked/BuyButton/Price");
        return o && o->GetComponent<Text>() ? std::atoi(o->GetComponent<Text>()->text.c_str()) : -1;
    }
};

TEST_F(ArsenalMenuSceneTest, SniperTabBuysTheSecondSniperRifleAtItsPrintedPrice) {
    ASSERT_TRUE(OpenArsenal(5000));
    ASSERT_TRUE(GameObject::Find(kArsenal + "/AssaultWeapons")) << "the arsenal opens on the assault tab";
    ASSERT_TRUE(Click("Tabs/SniperButton"));
    ASSERT_TRUE(GameObject::Find(kArsenal + "/SniperWeapons"));
    EXPECT_FALSE(GameObject::Find(kArsenal + "/AssaultWeapons"));
    ASSERT_TRUE(Click("SniperWeapons/Browse/Strip/Slot2"));
    // The price is read before buying, because the label sits in the locked part of the card and
    // can no longer be found once that part is hidden.
    const int price = PrintedPrice("SniperWeapons", 2);
    ASSERT_GT(price, 0);

    ASSERT_TRUE(Click("SniperWeapons/Weapon2/Locked/BuyButton"));

    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 5000 - price);
    // The second card of the sniper tab is weapon 5, so 5 is both the number in the ownership key
    // and the value stored as equipped.
    EXPECT_EQ(PlayerPrefs::GetInt("weapons_unlocked_5"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Second_weapon_sel_1"), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Second_MyWeapon"), 5);
    EXPECT_FALSE(PlayerPrefs::HasKey("MyWeapon"));
    EXPECT_TRUE(GameObject::Find(kArsenal + "/SniperWeapons/Weapon2/Owned/PlayButton"))
        << "the bought rifle is equipped";
}

TEST_F(ArsenalMenuSceneTest, BuyingWithoutEnoughCoinsOpensTheNotEnoughCoinsPanel) {
    ASSERT_TRUE(OpenArsenal(10));
    // Weapon2's buy button can be clicked only while its card is shown, so the strip is moved on
    // by one first.
    ASSERT_TRUE(Click("AssaultWeapons/Browse/NextButton"));
    ASSERT_TRUE(Click("AssaultWeapons/Weapon2/Locked/BuyButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 10);
    // Holds both for a missing key and for a stored 0, as either means not owned.
    EXPECT_NE(PlayerPrefs::GetInt("weapons_unlocked_2", 0), 1);
    EXPECT_TRUE(GameObject::Find("MenuCanvas/NecPanel")) << "the not-enough-coins panel is shown";
}

TEST_F(ArsenalMenuSceneTest, EquippingAnOwnedGunnerWeaponStoresTheGunnerKeysOnly) {
    // Ownership is written before the menu loads, so the second gunner card opens with its owned
    // part. The 0 coins show that equipping costs nothing.
    PlayerPrefs::SetInt("weapons_unlocked_8", 1);
    ASSERT_TRUE(OpenArsenal(0));
    ASSERT_TRUE(Click("Tabs/GunnerButton"));
    ASSERT_TRUE(Click("GunnerWeapons/Browse/Strip/Slot2"));
    ASSERT_TRUE(Click("GunnerWeapons/Weapon2/Owned/EquipButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("Gunner_weapon_sel_1"), 8);
    EXPECT_EQ(PlayerPrefs::GetInt("Gunner_MyWeapon"), 8);
    // The plain and the "Second_" keys must stay absent, since each type of weapon keeps its own
    // equipped entry.
    EXPECT_FALSE(PlayerPrefs::HasKey("MyWeapon"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Second_MyWeapon"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
