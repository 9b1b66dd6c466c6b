// Reward buttons: shown only while a video is ready, the video played through the ad manager, and
// each kind's reward; the coin-gift panel that hides the menu panel under it.
#include "RewardedTestSupport.h"

#include <set>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/reward_coins.h"
#include "game/ads/reward_video_interface.h"
#include "game/frontend/arsenal/RewardWeaponImages.h"
#include "game/frontend/store/show_values.h"

using adstest::RewardedTest;

namespace {
constexpr char kReward[] = "Rewarded_Android";
}

class RewardButtonTest : public RewardedTest {
protected:
    GameObject* buttonObject = nullptr;
    GameObject* badge = nullptr;

    // A button with its image and one child, set up by `configure` before it wakes.
    reward_video_interface* MakeButton(const std::function<void(reward_video_interface*)>& configure) {
        buttonObject = GameObject::Create("RewardButton");
        buttonObject->SetActive(false);
        buttonObject->AddComponent<Image>();
        badge = GameObject::Create("Badge");
        badge->transform()->SetParent(buttonObject->transform(), false);
        auto* b = buttonObject->AddComponent<reward_video_interface>();
        configure(b);
        buttonObject->SetActive(true);
        return b;
    }
    // Image and child must both be on, so a half-hidden button counts as not shown. The object's
    // own active state is not looked at, because a hidden button stays active to go on checking
    // for a video.
    bool Shown() const { return buttonObject->GetComponent<Image>()->enabled && badge->activeSelf(); }
    static GameObject* Panel(const std::string& name, bool active) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
};

// Each completed video raises the stored count by one, under a key that starts with the weapon
// number: "5VideoAds" for num 5. The first two videos just count. The third, equal to HowManyAds,
// opens the reward panel, unlocks weapon 5 and selects it.
TEST_F(RewardButtonTest, WeaponIsWonOnTheThirdVideoAndTheCountShowsOnTheWay) {
    Loaded();
    TestAdNetwork::Script(kReward).show = TestAdNetwork::ShowOutcome::Completes;
    Text* count = GameObject::Create("Count")->AddComponent<Text>();
    GameObject* rewardPanel = Panel("RewardPanel", false);
    auto* images = rewardPanel->AddComponent<RewardWeaponImages>();
    // Ten pictures, all switched on at the start, so that picture 4 being off at the end proves
    // the reward switched the others off and did not merely turn picture 5 on.
    for (int i = 0; i <= 9; ++i) images->WeaponsImage.emplace_back(Panel("Weapon" + std::to_string(i), true));
    reward_video_interface* b = MakeButton([&](reward_video_interface* r) {
        r->IsUnlockCarsOrWeapons = true;
        r->num = 5;
        r->HowManyAds = 3;
        r->NumberText = count;
        r->panel_to_enable_for_reward = rewardPanel;
    });
    // Read with a default of -1, so the 0 has to have been written when the button woke.
    EXPECT_EQ(PlayerPrefs::GetInt("5VideoAds", -1), 0);
    EXPECT_EQ(count->text, "0/3");
    EXPECT_TRUE(Shown());
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        b->double_coins_pressed();
        // The manager keeps hold of the pressed button, which is how the finished video finds the
        // button whose reward is due.
        EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), buttonObject);
        // Half a second more than the video lasts, so its completion has been delivered before the
        // checks.
        Seconds(TestAdNetwork::settings().videoSeconds + 0.5f);
        EXPECT_EQ(PlayerPrefs::GetInt("5VideoAds", -1), video);
        EXPECT_FALSE(Shown());
        // While hidden, the button keeps a repeated check scheduled; it is what brings the button
        // back, and it has to stop once the button is shown.
        EXPECT_TRUE(b->IsInvoking("CheckVideoReady"));
        EXPECT_EQ(rewardPanel->activeSelf(), video == 3);
        EXPECT_EQ(PlayerPrefs::GetInt("weapons_unlocked_5", 0), video == 3 ? 1 : 0);
        // The button comes back by itself once the next video is in.
        Seconds(7);
        EXPECT_TRUE(Shown());
        EXPECT_FALSE(b->IsInvoking("CheckVideoReady"));
        // Switching the object off and on runs its enabling step again. The label is compared
        // after that and reads 1/3, 2/3 and then 3/3.
        buttonObject->SetActive(false);
        buttonObject->SetActive(true);
        EXPECT_EQ(count->text, std::to_string(video) + "/3");
    }
    EXPECT_EQ(PlayerPrefs::GetInt("weapon_sel_1", 0), 5);
    EXPECT_TRUE(images->WeaponsImage[5]->activeSelf());
    EXPECT_FALSE(images->WeaponsImage[4]->activeSelf());
}

// VideoAdCompleted() is called directly, so no video is played and just the payment is tested.
// Every row starts with 100 coins and one level: the default gift of 10 ends at 110, a gift of 25
// at 125.
TEST_F(RewardButtonTest, EachKindPaysItsReward) {
    struct Case {
        const char* name;
        std::function<void(reward_video_interface*)> kind;
        int coins, levels, medKits, airStrikes;
        // A med kit or an air strike hides the button and schedules the next check, double coins
        // hides it without one, and the remaining kinds leave it on screen.
        bool panelShown, levelSelectionShown, hidden, checksAgain;
    };
    const std::vector<Case> cases = {
        {"coin gift", [](reward_video_interface* r) { r->is_any_panel_to_enable = true; }, 110, 1, 0, 0, true, true,
         false, false},
        {"coin gift of 25",
         [](reward_video_interface* r) {
             r->is_any_panel_to_enable = true;
             r->how_much_coins_to_give = 25;
         },
         125, 1, 0, 0, true, true, false, false},
        {"one more level", [](reward_video_interface* r) { r->IsUnlockLevels = true; }, 100, 2, 0, 0, true, false,
         false, false},
        {"med kit", [](reward_video_interface* r) { r->ifMedicKit = true; }, 100, 1, 1, 0, false, true, true, true},
        {"air strike", [](reward_video_interface* r) { r->IfAirstrike = true; }, 100, 1, 0, 1, false, true, true, true},
        {"ammunition", [](reward_video_interface* r) { r->IsGetAmmoButton = true; }, 100, 1, 0, 0, false, true, false,
         false},
        // No HUD controller in this scene: nothing paid, the button hides.
        {"double coins", [](reward_video_interface* r) { r->is_double_coins = true; }, 100, 1, 0, 0, false, true, true,
         false},
        // The first flag in order decides.
        {"double coins and med kit",
         [](reward_video_interface* r) {
             // With the med kit flag alone a kit is paid and the check is scheduled. Here neither
             // happens, so the double coins branch was taken and the other one skipped.
             r->is_double_coins = true;
             r->ifMedicKit = true;
         },
         100, 1, 0, 0, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's SetUp() runs once per test, so the loop calls it again for a new scene.
        // The pack counts are not seeded below: the zeros in the table rely on these three calls
        // clearing what the previous row stored.
        Engine::Reset();
        AdNetwork::ResetRecord();
        SetUp();
        PlayerPrefs::SetInt("total_coins", 100);
        PlayerPrefs::SetInt("levels_unlocked", 1);
        Loaded();
        GameObject* rewardPanel = Panel("RewardPanel", false);
        GameObject* levelSelection = Panel("LevelSelection", true);
        Text* coinsText = GameObject::Create("CoinsText")->AddComponent<Text>();
        // The wallet labels on screen follow the reward.
        std::vector<Text*> wallet;
        // The order of the types fixes the indexes used further down: 0 is coins, 1 med kits, 2
        // air strikes.
        for (auto type :
             {show_values::value_type::coins, show_values::value_type::medic, show_values::value_type::airstrike}) {
            GameObject* go = GameObject::Create("Wallet");
            // Kept inactive until its type and label are set, so it does not wake with neither.
            go->SetActive(false);
            auto* shown = go->AddComponent<show_values>();
            shown->type = type;
            shown->text = go->AddComponent<Text>();
            wallet.push_back(shown->text.get());
            go->SetActive(true);
        }
        reward_video_interface* b = MakeButton([&](reward_video_interface* r) {
            c.kind(r);
            r->panel_to_enable_for_reward = rewardPanel;
            r->LevelSelection = levelSelection;
            r->coins_text = coinsText;
        });
        b->OnMe();
        b->VideoAdCompleted();
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins", 0), c.coins);
        EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked", 0), c.levels);
        EXPECT_EQ(PlayerPrefs::GetInt("medic_pack_count", 0), c.medKits);
        EXPECT_EQ(PlayerPrefs::GetInt("air_strike_count", 0), c.airStrikes);
        EXPECT_EQ(wallet[0]->text, std::to_string(c.coins));
        EXPECT_EQ(wallet[1]->text, std::to_string(c.medKits));
        EXPECT_EQ(wallet[2]->text, std::to_string(c.airStrikes));
        EXPECT_EQ(rewardPanel->activeSelf(), c.panelShown);
        EXPECT_EQ(levelSelection->activeSelf(), c.levelSelectionShown);
        // The text shows the size of the gift and not the new total: a wallet of 110 goes with a
        // text of 10. Rows that pay no coins are left out.
        if (c.coins != 100) {
            EXPECT_EQ(coinsText->text, std::to_string(c.coins - 100));
        }
        EXPECT_EQ(!Shown(), c.hidden);
        EXPECT_EQ(b->IsInvoking("CheckVideoReady"), c.checksAgain);
    }
}

TEST_F(RewardButtonTest, RandomCoinGiftWithTheDefaultsPaysZeroToNine) {
    Loaded();
    Text* coinsText = GameObject::Create("CoinsText")->AddComponent<Text>();
    reward_video_interface* b = MakeButton([&](reward_video_interface* r) {
        r->is_any_panel_to_enable = true;
        r->random_coins_or_not = true;
        r->coins_text = coinsText;
    });
    // An ordered set, so its first element is the smallest amount seen and its last the largest.
    // If the draws are even, the chance of 300 of them missing one of the ten amounts is far below
    // one in a billion.
    std::set<int> seen;
    int total = 0;
    for (int i = 0; i < 300; ++i) {
        b->VideoAdCompleted();
        const int amount = std::stoi(coinsText->text);
        seen.insert(amount);
        total += amount;
    }
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), 9);
    EXPECT_EQ(seen.size(), 10u);
    // The sum of the amounts shown has to equal the wallet, so what the player reads is what was
    // paid.
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", 0), total);
}

TEST_F(RewardButtonTest, MedKitButtonIsHiddenOfflineAndWithoutAVideoAndThenAsksForOne) {
    SendConsent();
    wrapper->InitializeVantelAds();
    Frames(40); // started, nothing loaded yet
    GameObject* ammoPanel = Panel("AmmoPanel", true);
    // Set before the buttons are made, because they look at the connection as they wake.
    Application::SetReachabilityForTests(NetworkReachability::NotReachable);
    MakeButton([](reward_video_interface* r) { r->ifMedicKit = true; });
    EXPECT_FALSE(Shown());
    // The next MakeButton() replaces buttonObject and badge, so the med kit button is kept here
    // and put back further down for Shown() to look at.
    GameObject* medKit = buttonObject;
    MakeButton([&](reward_video_interface* r) {
        r->IsGetAmmoButton = true;
        r->PanelToOffAfterAd_GetAmmo = ammoPanel;
    });
    EXPECT_FALSE(ammoPanel->activeSelf()); // offline: the ammunition offer closes

    Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
    wrapper->StopAllCoroutines();
    // A stopped coroutine does not reach the code that would clear its flag, so the flag is
    // cleared by hand. Left at true, it would satisfy the expectation below without the button
    // having asked for anything.
    wrapper->isLoadLoopRunning = false;
    buttonObject = medKit;
    badge = medKit->transform()->GetChild(0)->gameObject();
    // Off and on again makes the button repeat its check, now with a connection but still without
    // a video.
    medKit->SetActive(false);
    medKit->SetActive(true);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(wrapper->isLoadLoopRunning); // the miss asked the wrapper to load
    Seconds(3);
    medKit->SetActive(false);
    medKit->SetActive(true);
    EXPECT_TRUE(Shown());
}

TEST_F(RewardButtonTest, ButtonWithoutAKindOrWithoutAdsDoesNothing) {
    Loaded();
    reward_video_interface* none = MakeButton([](reward_video_interface*) {});
    none->double_coins_pressed();
    EXPECT_TRUE(AdNetwork::showRequests.empty());
    EXPECT_EQ(manager->DoubleCoinsButtonObj.get(), nullptr);

    // Destroyed at once and not at the end of the frame, so the button made on the next line
    // already finds no ads object.
    Object::DestroyImmediate(ads);
    reward_video_interface* medKit = MakeButton([](reward_video_interface* r) { r->ifMedicKit = true; });
    EXPECT_FALSE(Shown()); // no ads object: hidden
    medKit->double_coins_pressed();
    EXPECT_TRUE(AdNetwork::showRequests.empty());
}

TEST_F(RewardButtonTest, CoinGiftPanelHidesTheOpenMenuPanelAndReturnsToItOnOk) {
    GameObject* mainMenu = Panel("MainMenu", true);
    GameObject* settings = Panel("Settings", false);
    GameObject* levels = Panel("Levels", true);
    GameObject* characters = Panel("Characters", false);
    GameObject* gift = Panel("Gift", false);
    auto* panel = gift->AddComponent<reward_coins>();
    panel->main_menu_panel = mainMenu;
    panel->setting_menu_panel = settings;
    panel->level_selection_panel = levels;
    panel->character_Selection = characters;
    // The panel fields are filled while the gift is inactive, because activating it is what closes
    // the open panels and picks the one to return to.
    gift->SetActive(true);
    EXPECT_EQ(panel->ads_obj.get(), ads);
    EXPECT_FALSE(mainMenu->activeSelf());
    EXPECT_FALSE(levels->activeSelf());
    EXPECT_EQ(panel->prev_panel.get(), levels); // the last open one in order
    panel->ok_pressed();
    EXPECT_FALSE(gift->activeSelf());
    EXPECT_TRUE(levels->activeSelf());
    // Two panels were open but just one is remembered, so the main menu stays closed after OK.
    EXPECT_FALSE(mainMenu->activeSelf());
    EXPECT_FALSE(settings->activeSelf());
}
