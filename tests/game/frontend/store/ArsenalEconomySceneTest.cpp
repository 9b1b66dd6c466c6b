// The wallet, the store and the upgrades as the menu scene and the level carry them, driven only
// through the scenes' own buttons: kits bought in the menu store show on every coin label at once,
// and a clip-size upgrade bought in the arsenal is the larger magazine of the next level.
#include "../../mission/LevelSceneSupport.h"

#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "engine/render/Camera.h"
#include "game/frontend/sounds/play_fx.h"
#include "game/mission/match/GameManager.h"

namespace {

// Plays the shipped scenes as a user would: each test seeds the stored preferences, loads a scene,
// presses buttons found by hierarchy path, and then compares labels, stored values and live
// objects. PlayerPrefs is the state that links menu and level, so it is wiped before and after
// each test, while the time scale and GameManager's static level and mode are put back at the end.
// The steps of a test depend on their order, because Press refuses a button that is not active and
// so each panel has to be opened first.
class ArsenalEconomySceneTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // A count or upgrade level left by an earlier test would shift the expected totals, so the
        // test starts with no stored keys.
        PlayerPrefs::DeleteAll();
        savedLevel_ = GameManager::level_no;
        savedMode_ = GameManager::ModeNum;
        Time::setTimeScale(1);
    }
    void TearDown() override {
        // These are statics and outlive the loaded scene; without the restore a later test would
        // start on the level and mode this one chose.
        GameManager::level_no = savedLevel_;
        GameManager::ModeNum = savedMode_;
        PlayerPrefs::DeleteAll();
        Time::setTimeScale(1);
        LevelSceneFixture::TearDown();
    }

    // Returns an AssertionResult so that a failed ASSERT_TRUE names the path. It invokes onClick
    // directly instead of simulating a pointer, then runs one frame so that work the handler
    // leaves for the next frame is done before the caller checks.
    static ::testing::AssertionResult Press(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        if (!o || !o->activeInHierarchy()) return ::testing::AssertionFailure() << "no active " << path;
        Button* b = o->GetComponent<Button>();
        if (!b) return ::testing::AssertionFailure() << path << " is no button";
        b->onClick.Invoke();
        Frames(1);
        return ::testing::AssertionSuccess();
    }
    // A missing object or Text yields a marker holding the path, which equals no expected number
    // and so shows up in the failure message. Passed to std::stoi, the marker throws, since it
    // starts with no digit.
    static std::string TextAt(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no label at " + path + ">";
    }
    // A panel under an inactive parent counts as hidden, and so does a path that does not exist. A
    // false result therefore says most about a path the test has already seen shown.
    static bool Shown(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        return o && o->activeInHierarchy();
    }

    int savedLevel_ = 1, savedMode_ = 0;
};

const std::string kCanvas = "MenuCanvas";
const std::string kStore = kCanvas + "/StorePanel";
const std::string kCard = kCanvas + "/WeaponStorePanel/AssaultWeapons/Weapon1";

TEST_F(ArsenalEconomySceneTest, KitsBoughtInTheMenuStoreAndAClipUpgradeCarryIntoTheNextLevel) {
    // Stored before the load so the scene wakes with them. The 1000 coins have to cover two kit
    // purchases and the clip upgrade.
    PlayerPrefs::SetInt("total_coins", 1000);
    PlayerPrefs::SetInt("language_selected", 1);
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Frames(2);
    // Read after the load, so a default count written while the scene starts belongs to the
    // baseline and the later +6 still holds.
    const int kitsBefore = PlayerPrefs::GetInt("medic_pack_count", 0);
    EXPECT_EQ(TextAt(kCanvas + "/CoinBar/Value"), "1000");

    // The store from the main menu opens on the med kits.
    ASSERT_TRUE(Press(kCanvas + "/MainPanel/StoreButton"));
    ASSERT_TRUE(Shown(kStore));
    ASSERT_TRUE(Shown(kStore + "/Pages/Page1"));
    // Taking the price from the visible tag ties what the player is shown to what is charged, and
    // lets the scene's price change without touching the test. A tag of 120, for example, would
    // have to leave 1000 - 240 = 760 coins.
    const int price = std::stoi(TextAt(kStore + "/Pages/Page1/Buy3Kits/PriceTag/Price"));
    ASSERT_TRUE(Press(kStore + "/Pages/Page1/Buy3Kits"));
    ASSERT_TRUE(Press(kStore + "/Pages/Page1/Buy3Kits"));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), 1000 - 2 * price);
    EXPECT_EQ(PlayerPrefs::GetInt("medic_pack_count"), kitsBefore + 6);
    EXPECT_EQ(TextAt(kCanvas + "/CoinBar/Value"), std::to_string(1000 - 2 * price)) << "the coin label is current";
    EXPECT_EQ(TextAt(kStore + "/KitsCount/Value"), std::to_string(kitsBefore + 6));
    // Past the strike pages and round to the first again.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(Press(kStore + "/NextButton"));
    // Five presses starting at page 1 must land on page 1 again, so the loop count depends on the
    // number of pages in the scene's store and changes with it.
    EXPECT_TRUE(Shown(kStore + "/Pages/Page1"));
    ASSERT_TRUE(Press(kStore + "/BackButton"));
    EXPECT_TRUE(Shown(kCanvas + "/MainPanel"));
    EXPECT_FALSE(Shown(kStore));

    // The pistol's magazine, one level up, in the arsenal.
    ASSERT_TRUE(Press(kCanvas + "/MainPanel/ArsenalButton"));
    ASSERT_TRUE(Press(kCard + "/Owned/UpgradeButton"));
    ASSERT_TRUE(Shown(kCard + "/Upgrades"));
    EXPECT_EQ(TextAt(kCard + "/Upgrades/clipsize/Percent"), "20");
    // The balance is read again here, so the next check measures the upgrade's cost alone, apart
    // from the kits.
    const int coins = PlayerPrefs::GetInt("total_coins");
    const int upgrade = std::stoi(TextAt(kCard + "/Upgrades/clipsize/Upgrade/Price"));
    ASSERT_TRUE(Press(kCard + "/Upgrades/clipsize/Upgrade"));
    // The stored number is an upgrade level, and the same 2 picks ClipSize[2] in the level further
    // down.
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_1_clipsize"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), coins - upgrade);
    EXPECT_EQ(TextAt(kCanvas + "/CoinBar/Value"), std::to_string(coins - upgrade));
    EXPECT_EQ(TextAt(kCard + "/Upgrades/clipsize/Percent"), "40");
    ASSERT_TRUE(Press(kCard + "/Upgrades/Done"));
    ASSERT_TRUE(Press(kCanvas + "/WeaponStorePanel/BackButton"));

    // PLAY in the store takes the player into the level.
    ASSERT_TRUE(Press(kCanvas + "/MainPanel/StoreButton"));
    ASSERT_TRUE(Press(kStore + "/PlayButton"));
    PlayerWeapons* weapons = nullptr;
    // The level arrives some frames after the press, so the loop polls and stops at the first hit.
    // The 900-frame limit turns a load that never ends into the failed assertion below instead of
    // a hang. The search includes inactive objects.
    for (int i = 0; i < 900 && !weapons; ++i) {
        Frames(1);
        if (SceneManager::GetActiveScene().name() == "1") weapons = Object::FindObjectOfType<PlayerWeapons>(true);
    }
    ASSERT_NE(weapons, nullptr) << "the level did not load";
    // Two more frames give the weapons time to start before their magazines are read.
    Frames(2);
    // The three size checks guard the indexing that follows: entry 1 of the inventory, ClipSize up
    // to index 2, and the slot given by WeaponNumber. They are ASSERTs because going on would read
    // out of range.
    ASSERT_GT(weapons->WeaponInventory.size(), 1u);
    const WeaponInventoryProperties& pistol = weapons->WeaponInventory[1];
    ASSERT_GE(pistol.ClipSize.size(), 3u);
    ASSERT_LT(static_cast<size_t>(pistol.WeaponNumber), weapons->weaponOrder.size());
    GameObject* slot = weapons->weaponOrder[static_cast<size_t>(pistol.WeaponNumber)].get();
    WeaponBehavior* gun = slot ? slot->GetComponentInChildren<WeaponBehavior>(true) : nullptr;
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->bulletsPerClip, pistol.ClipSize[2]) << "the upgraded magazine";
    // Keeps the check above meaningful: if both sizes were equal, the gun would match even when
    // the upgrade had no effect.
    EXPECT_GT(pistol.ClipSize[2], pistol.ClipSize[1]);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "every sound and message found its receiver";
}

TEST_F(ArsenalEconomySceneTest, LevelStoreFromTheHudPausesOnTheStrikePageAndBackResumes) {
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    // With no strikes in stock, the HUD's strike button leads to the store, which is the way in
    // that this test needs.
    PlayerPrefs::SetInt("air_strike_count", 0);
    PlayerPrefs::SetInt("total_coins", 500);
    GameManager::level_no = 1;
    // A fixed seed makes the random choices in the level repeat from run to run.
    Random::InitState(7);
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Frames(2);
    ASSERT_TRUE(TapToStart());
    Frames(5);
    // Time must be running at this point, or the 0 found after the press would not prove that the
    // store paused the level.
    ASSERT_EQ(Time::timeScale(), 1);
    ASSERT_TRUE(Press("GamePlayCanvas/AirStrikeButton"));
    const std::string store = "StoreCanvas/StorePanel";
    ASSERT_TRUE(Shown(store));
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(Shown(store + "/Pages/Page4"));
    EXPECT_EQ(TextAt(store + "/Coins/Value"), "500");
    ASSERT_TRUE(Press(store + "/Pages/Page4/Buy1Strike"));
    EXPECT_EQ(PlayerPrefs::GetInt("air_strike_count"), 1);
    EXPECT_EQ(TextAt("GamePlayCanvas/AirStrikeButton/Count/Text"), "1") << "the HUD's count follows";
    EXPECT_EQ(Time::timeScale(), 0) << "still paused while the store is open";
    ASSERT_TRUE(Press(store + "/BackButton"));
    EXPECT_FALSE(Shown(store));
    EXPECT_EQ(Time::timeScale(), 1);
    // The store's clicks need the camera's sound bus; a level camera without one only says so.
    const bool soundBus = Camera::main() && Camera::main()->GetComponent<play_fx>();
    // Without a sound bus, only the missing-receiver messages for the main camera are passed over,
    // and other errors still fail the test. With one, every entry is checked.
    for (const LogEntry& e : log.entries())
        if (soundBus || e.message.find("has no receiver! (object 'Main Camera')") == std::string::npos) {
            EXPECT_NE(e.level, LogLevel::Error) << e.message;
        }
}

} // namespace
