// The ad manager's interstitials: the pacing policy by type, the curtain on real time, the dispatch
// to the priority walkers and their two sources, and the small components that follow the remote
// ad setting.
#include "AdsTestSupport.h"

#include "engine/ads/AdNetwork.h"
#include "engine/ui/UI.h"
#include "game/ads/AdLabel.h"
#include "game/ads/AdManager.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/VantelAds.h"
#include "game/ads/can_enable.h"
#include "game/ads/make_active_any_way.h"
#include "game/ads/show_interstitial_ad.h"
#include "game/frontend/startup/PrefKeys.h"
#include "game/mission/match/GameManager.h"

#include <optional>

using adstest::AdsTest;
using T = INTERSTITIALTYPE;

namespace {
constexpr std::optional<float> kNothing = std::nullopt;
// Not the same as kNothing: the optional holds a value, meaning an ad is dispatched with no
// curtain before it. Comparing the optionals keeps the two apart, where a plain 0 would not.
constexpr std::optional<float> kAtOnce = 0.0f;
} // namespace

class AdManagerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
        AdNetwork::ResetRecord();
        // An optional override; false makes the manager behave as in a release build whichever way
        // the tests were compiled.
        AdManager::debugBuildForTests = false;
        GameManager::level_no = 1;
        GameObject* ads = GameObject::Create("Ads");
        ads->tag = "ads_obj";
        // Keeps the manager alive over a scene load, which the scene-change test relies on: what
        // ends there must be the request, not the manager.
        Object::DontDestroyOnLoad(ads);
        network = ads->AddComponent<VantelAds>();
        manager = ads->AddComponent<AdManager>();
        // Set by hand, so the network counts as started without waiting for its own
        // initialisation.
        network->initializationComplete = true;
    }
    void TearDown() override {
        // Emptied and not set to false, so that later tests see the real kind of build again.
        AdManager::debugBuildForTests.reset();
        // A static that would otherwise stay true after a test that showed the own ad and make
        // OwnAdShown lie in the next one.
        Custom_Interstitial::custom_ins_started = false;
        GameManager::level_no = 1;
        AdNetwork::ResetRecord();
        AdsTest::TearDown();
    }
    // A makers' interstitial in the scene that only records that it was asked to show.
    Custom_Interstitial* OwnAd() {
        GameObject* holder = GameObject::Create("Inst");
        auto* ad = holder->AddComponent<Custom_Interstitial>();
        GameObject* picture = GameObject::Create("Picture");
        picture->transform()->SetParent(holder->transform(), false);
        picture->AddComponent<RectTransform>();
        ad->inst_bg = picture->AddComponent<RawImage>();
        // Starts hidden, like a picture that has not been asked for yet.
        picture->SetActive(false);
        return ad;
    }
    static bool OwnAdShown() { return Custom_Interstitial::custom_ins_started; }
    // Find passes over inactive objects, so null means either that there was no curtain or that it
    // has been hidden.
    static GameObject* Curtain() { return GameObject::Find("AdScreen"); }
    static size_t Shows() { return AdNetwork::showRequests.size(); }
    static size_t Loads() { return AdNetwork::loadRequests.size(); }
    // Real seconds at a paused game: the curtain's waits must run anyway.
    static void RealSeconds(float s) {
        Time::setTimeScale(0);
        // Counts 60 frames to the second and rounds to the nearest: 0.15 seconds become 9 frames,
        // 2.15 become 129. The time scale stays 0 after the call, so later steps of the test run
        // in a paused game as well.
        Frames(static_cast<int>(s * 60.0f + 0.5f));
    }

    VantelAds* network = nullptr;
    AdManager* manager = nullptr;
};

TEST_F(AdManagerTest, LevelStartPolicy) {
    struct Case {
        int L, S, C;
        std::optional<float> result;
    } cases[] = {
        {1, 0, 0, kNothing}, {1, 0, 1, kNothing}, {1, 3, 0, 0.2f}, {1, 3, 2, kNothing},
        {1, 1, 1, 0.2f},     {4, 0, 2, 0.2f},     {4, 0, 0, 0.2f}, {2, 0, 2, 0.2f},
    };
    for (const Case& c : cases) {
        // A fresh Pacing for each row, so a field the row doesn't name keeps its default and
        // nothing carries over from the row before.
        AdManager::Pacing p;
        p.L = c.L, p.S = c.S, p.C = c.C;
        // The rows show S and C deciding at L 1: S 3 gives 0.2 with C 0 but nothing with C 2. At L
        // 2 and L 4 the curtain comes even with S 0.
        EXPECT_EQ(AdManager::CurtainFor(T::LevelStartInterstitial, p), c.result)
            << "L " << c.L << " S " << c.S << " C " << c.C;
    }
}

TEST_F(AdManagerTest, LevelEndPolicy) {
    struct Case {
        int C, S, L;
        bool russia, special;
        std::optional<float> result;
    } cases[] = {
        {2, 5, 2, true, true, kNothing}, // a listed country before level 3, whatever else
        {2, 0, 3, false, false, 2.2f},   // a listed country from level 3
        {0, 0, 1, true, false, 0.25f},   // "is_russia" even at level 1 with S 0
        {1, -1, 5, true, false, 0.25f},    {1, -1, 5, false, false, kNothing},
        {1, 0, 2, false, false, kNothing}, {1, 0, 3, false, false, 0.25f},
        {1, 4, 1, false, false, 0.25f},    {0, 3, 1, false, false, 2.2f},
        {0, 1, 2, false, false, 2.2f},     {0, 1, 1, false, false, kNothing},
        {0, 0, 2, false, true, 0.25f}, // special_ads for an unknown country with S 0
        {0, 0, 1, false, true, kNothing},  {0, 0, 2, false, false, kNothing},
        {0, -1, 4, false, true, kNothing},
    };
    // Both types must follow the same table, so each row is checked twice.
    for (T type : {T::LevelEndInterstitial, T::SimpleInterstitial}) {
        for (const Case& c : cases) {
            AdManager::Pacing p;
            p.C = c.C, p.S = c.S, p.L = c.L, p.isRussia = c.russia, p.specialAds = c.special;
            // The order of the rules shows in rows where two could apply. C 2 with L 2 gives
            // nothing although russia and special are set, and russia gives 0.25 even with S -1.
            // With C 0, S 1 needs L 2: it gives 2.2 there and nothing at L 1.
            EXPECT_EQ(AdManager::CurtainFor(type, p), c.result)
                << "type " << static_cast<int>(type) << " C " << c.C << " S " << c.S << " L " << c.L << " russia "
                << c.russia << " special " << c.special;
        }
    }
}

TEST_F(AdManagerTest, MenuAndPausePolicy) {
    struct Case {
        int C, S, U;
        std::optional<float> result;
    } cases[] = {
        {2, 5, 9, kNothing}, {0, 0, 9, kNothing}, {1, 0, 9, kNothing}, {0, 2, 1, 2.2f},
        {1, 1, 3, 2.2f},     {0, 1, 2, kAtOnce},  {0, -1, 0, kAtOnce},
    };
    // One table for three types. S 1 waits behind a curtain at U 3 but goes at once at U 2, S 2
    // has its curtain already at U 1, and C 2 gives nothing even with S 5 and U 9.
    for (T type : {T::SettingsInterstitial, T::ExitInterstitial, T::PauseInterstitial}) {
        for (const Case& c : cases) {
            AdManager::Pacing p;
            p.C = c.C, p.S = c.S, p.U = c.U;
            EXPECT_EQ(AdManager::CurtainFor(type, p), c.result)
                << "type " << static_cast<int>(type) << " C " << c.C << " S " << c.S << " U " << c.U;
        }
    }
}

// Requests through the whole routine: what the player sees (a curtain and for how long) and what
// the network is asked for afterwards.
TEST_F(AdManagerTest, RequestsShowTheirCurtainThenTheWalker) {
    // Each row sets the global state that the manager reads, then states the curtain and whether
    // the network is asked. The S 1, U 2 row is the case the policy sends at once, which in a
    // release build asks the network for nothing.
    struct Case {
        const char* what;
        T type;
        bool dateChecked;
        int S, C, L, U;
        bool release;
        float curtain; // 0: none
        bool walks;
    } cases[] = {
        {"level start L1 S0", T::LevelStartInterstitial, false, 0, 0, 1, 0, true, 0, false},
        {"level start L1 S3 C0", T::LevelStartInterstitial, false, 3, 0, 1, 0, true, 0.2f, true},
        {"level start L1 S3 C2", T::LevelStartInterstitial, false, 3, 2, 1, 0, true, 0, false},
        {"level start L4 S0 C2", T::LevelStartInterstitial, false, 0, 2, 4, 0, true, 0.2f, true},
        {"settings, release flag off", T::SettingsInterstitial, true, 3, 0, 1, 5, false, 0, false},
        {"settings C2", T::SettingsInterstitial, true, 3, 2, 1, 5, false, 0, false},
        {"settings S0", T::SettingsInterstitial, true, 0, 0, 1, 5, false, 0, false},
        {"settings S2 U1", T::SettingsInterstitial, true, 2, 0, 1, 1, true, 2.2f, true},
        {"exit S1 U3", T::ExitInterstitial, true, 1, 1, 1, 3, true, 2.2f, true},
        {"settings S1 U2 release build", T::SettingsInterstitial, true, 1, 0, 1, 2, true, 0, false},
        {"level end S3 C0", T::LevelEndInterstitial, false, 3, 0, 2, 0, true, 2.2f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record is emptied for each row, so the counts below are those of a single request.
        AdNetwork::ResetRecord();
        read_date::MyAdSettingValue = c.S;
        read_date::dev_release = c.release;
        CountryFromIP::Status = c.C;
        GameManager::level_no = c.L;
        PlayerPrefs::SetInt(prefkeys::kLevelsUnlocked, c.U);
        // Set anew in each row, because showing an ad uses up the loaded one and the next row
        // would find none.
        network->interstitialLoaded = true;
        manager->ShowInterstitial(c.type, c.dateChecked);
        if (c.curtain > 0) {
            // No frame has run yet: the curtain must be up when the call returns, before the
            // player can do anything else.
            ASSERT_NE(Curtain(), nullptr);
            // Stops 0.05 seconds short, then steps 0.1 past that point. For 2.2 seconds that is
            // 129 frames with the curtain up and 6 more, 135 in all or 2.25 seconds, after which
            // it must be gone.
            RealSeconds(c.curtain - 0.05f);
            EXPECT_NE(Curtain(), nullptr) << "the curtain stays its full time";
            EXPECT_EQ(Shows(), 0u);
            RealSeconds(0.1f);
        } else {
            // Without a curtain there is nothing to wait for; a few frames are enough for a
            // dispatch that should not happen to show itself.
            Frames(3);
        }
        EXPECT_EQ(Curtain(), nullptr);
        EXPECT_EQ(Shows(), c.walks ? 1u : 0u);
        if (c.walks) {
            EXPECT_EQ(AdNetwork::showRequests[0], "Interstitial_Android");
        }
        // Longer than the longest curtain of 2.2 seconds, so a second dispatch of the same request
        // would show up in the count.
        RealSeconds(3);
        EXPECT_EQ(Shows(), c.walks ? 1u : 0u) << "one request, one ad";
    }
}

TEST_F(AdManagerTest, DateCheckedRequestWithoutReleaseFlagLogs) {
    // The message goes through the log switch, so it has to be on before the request.
    LogController::can_show_logs = true;
    read_date::MyAdSettingValue = 3;
    manager->ShowInterstitial(T::ExitInterstitial, true);
    // Over three seconds at 60 frames each, more than any curtain in the tables, so a request
    // merely delayed would be noticed.
    Frames(200);
    EXPECT_TRUE(log.Contains("read date not reached"));
    EXPECT_EQ(Curtain(), nullptr);
    EXPECT_EQ(Shows() + Loads(), 0u);
}

TEST_F(AdManagerTest, NoConnectionDropsTheRequestAtOnce) {
    Application::SetReachabilityForTests(NetworkReachability::NotReachable);
    read_date::MyAdSettingValue = 3;
    // With this setting and level a connected player would get an ad, so the missing connection is
    // the one reason for silence.
    GameManager::level_no = 4;
    manager->ShowInterstitial(T::LevelEndInterstitial, false);
    EXPECT_EQ(Curtain(), nullptr);
    RealSeconds(3);
    // Neither a show nor a load: the counts are unsigned, so a sum of zero means both are zero.
    EXPECT_EQ(Shows() + Loads(), 0u);
}

TEST_F(AdManagerTest, DebugBuildSettingsRequestShowsTheOwnAdOrTheWalker) {
    AdManager::debugBuildForTests = true;
    OwnAd();
    read_date::MyAdSettingValue = 1;
    read_date::dev_release = true;
    PlayerPrefs::SetInt(prefkeys::kLevelsUnlocked, 2);
    // S 1 and U 2 dispatch at once: half the time the makers' own ad, else nothing.
    int own = 0;
    // The choice is random, so twelve fixed seeds are tried. The checks after the loop ask that
    // both outcomes occur, not for an exact share.
    for (int seed = 0; seed < 12; ++seed) {
        Random::InitState(seed);
        // Cleared before each try, or one shown ad would count for all the seeds after it.
        Custom_Interstitial::custom_ins_started = false;
        manager->ShowInterstitial(T::SettingsInterstitial, true);
        Frames(2);
        own += OwnAdShown();
    }
    EXPECT_GT(own, 0);
    EXPECT_LT(own, 12);
    EXPECT_EQ(Shows(), 0u);
}

TEST_F(AdManagerTest, WalkerTakesTheNetworkWhenReadyElseLoadsAndShowsTheOwnAd) {
    OwnAd();
    network->interstitialLoaded = true;
    manager->ShowInterstitial_LevelEnd();
    EXPECT_EQ(AdNetwork::showRequests, std::vector<std::string>{"Interstitial_Android"});
    EXPECT_FALSE(OwnAdShown());

    // Now the network has nothing ready: the walk asks it to load for next time and goes on to the
    // next source, so the player still sees an ad.
    network->interstitialLoaded = false;
    manager->ShowInterstitial_LevelLoad();
    EXPECT_EQ(AdNetwork::showRequests.size(), 1u);
    EXPECT_EQ(AdNetwork::loadRequests, std::vector<std::string>{"Interstitial_Android"});
    EXPECT_TRUE(OwnAdShown());

    // Unknown sources are skipped; a list with only the network and nothing loaded shows nothing.
    Custom_Interstitial::custom_ins_started = false;
    // The first name matches no source and the second has nothing loaded, so the list runs out
    // after one more load request.
    manager->PauseInitPriority = {"Other", "Vantel"};
    manager->ShowInterstitial_Pause();
    EXPECT_EQ(AdNetwork::loadRequests.size(), 2u);
    EXPECT_FALSE(OwnAdShown());
    // Here the own ad stands first and shows, so the network behind it is not reached and the load
    // count stays at 2.
    manager->MainMenuInitPriority = {"Server", "Vantel"};
    manager->ShowInterstitial_MainMenu();
    EXPECT_TRUE(OwnAdShown());
    EXPECT_EQ(AdNetwork::loadRequests.size(), 2u) << "the walk stops at the first source that shows";
}

TEST_F(AdManagerTest, WalkerWithoutOwnAdInTheSceneShowsNothing) {
    manager->ShowInterstitial_LevelEnd();
    // Asks for the own ad directly as well, without going through a priority list; with none in
    // the scene this must do nothing.
    manager->show_custom_inst();
    EXPECT_FALSE(OwnAdShown());
    EXPECT_EQ(AdNetwork::loadRequests.size(), 1u);
}

TEST_F(AdManagerTest, CurtainCoversTheScreenInBlueOrItsPicture) {
    manager->ShowAdScreen(true);
    GameObject* curtain = Curtain();
    ASSERT_NE(curtain, nullptr);
    auto* canvas = curtain->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // A high order draws the curtain over canvases with lower ones.
    EXPECT_EQ(canvas->sortingOrder, 1000);
    EXPECT_EQ(canvas->renderMode, RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(curtain->GetComponent<CanvasScaler>()->uiScaleMode, CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_NE(curtain->GetComponent<GraphicRaycaster>(), nullptr);
    GameObject* background = GameObject::Find("AdScreen/Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->GetComponent<Image>()->color, Color(0, 0, 1, 1));
    // An upper anchor at (1, 1) ties the background to the screen's top right corner, whatever the
    // resolution.
    EXPECT_EQ(background->GetComponent<RectTransform>()->anchorMax(), Vector2(1, 1));
    Text* text = GameObject::Find("AdScreen/Text")->GetComponent<Text>();
    EXPECT_EQ(text->text, "A word from our sponsors");
    EXPECT_EQ(text->fontSize, 20);

    // Hidden, it is not found again: the next curtain is a new one, here with a picture and no text.
    manager->ShowAdScreen(false);
    EXPECT_EQ(Curtain(), nullptr);
    manager->backgroundSprite = Sprite::Create(Texture2D::White(), Rect(0, 0, 1, 1), Vector2(0.5f, 0.5f));
    manager->showTextMessage = false;
    manager->ShowAdScreen(true);
    ASSERT_NE(Curtain(), nullptr);
    EXPECT_NE(Curtain(), curtain);
    // An image's colour multiplies its sprite, so white shows the picture untinted where the blue
    // would colour it.
    EXPECT_EQ(GameObject::Find("AdScreen/Background")->GetComponent<Image>()->color, Color::white());
    EXPECT_EQ(GameObject::Find("AdScreen/Text"), nullptr);
    // The first curtain is hidden and not destroyed, so the old pointer can still be read.
    EXPECT_FALSE(curtain->activeSelf());
}

TEST_F(AdManagerTest, TwoRequestsShareOneCurtainAndBothDispatch) {
    read_date::MyAdSettingValue = 3;
    GameManager::level_no = 2;
    network->interstitialLoaded = true;
    manager->ShowInterstitial(T::LevelEndInterstitial, false);
    RealSeconds(1);
    // The second request comes one second into the first one's curtain, so their waits end at 2.2
    // and 3.2 seconds.
    manager->ShowInterstitial(T::LevelEndInterstitial, false);
    GameObject* first = Curtain();
    // Brings the clock to 2.3 seconds, when the first routine is through and the second still has
    // most of a second to wait.
    RealSeconds(1.3f);
    EXPECT_EQ(Curtain(), nullptr) << "the first routine hid the one curtain";
    EXPECT_EQ(Shows(), 1u);
    // Read after the first show, so that a load made along with it is not counted against the
    // second dispatch.
    const size_t loads = AdNetwork::loadRequests.size();
    RealSeconds(1.2f);
    // The first ad's start took the network's loaded ad, so the second dispatch finds none ready and
    // asks for the next one.
    EXPECT_EQ(Shows(), 1u);
    EXPECT_EQ(AdNetwork::loadRequests.size(), loads + 1);
    EXPECT_EQ(Curtain(), nullptr);
    EXPECT_FALSE(first->activeSelf());
}

TEST_F(AdManagerTest, SceneChangeDuringTheCurtainDropsTheRequest) {
    Scenes({{"next", [] { GameObject::Create("Ground"); }}});
    read_date::MyAdSettingValue = 3;
    GameManager::level_no = 2;
    manager->ShowInterstitial(T::LevelEndInterstitial, false);
    ASSERT_NE(Curtain(), nullptr);
    RealSeconds(1);
    // One second into a wait of 2.2. The two seconds after it go past the point where the old
    // request would have dispatched.
    ASSERT_TRUE(SceneManager::LoadSceneNow("next"));
    OwnAd(); // the new scene could show one: the old request must not reach it
    RealSeconds(2);
    EXPECT_FALSE(OwnAdShown());
    EXPECT_EQ(Shows() + Loads(), 0u);
}

TEST_F(AdManagerTest, LevelEndTriggerAsksHalfASecondLaterOnRealTime) {
    read_date::MyAdSettingValue = 3;
    GameManager::level_no = 2;
    GameObject* panel = GameObject::Create("Victory");
    // Inactive while the component is added, so its delay starts when the panel is switched on, as
    // for a victory panel in play.
    panel->SetActive(false);
    panel->AddComponent<show_interstitial_ad>();
    panel->SetActive(true);
    // 27 frames, just short of half a second, and the 6 that follow go just past it. The time
    // scale is 0, so a delay on game time would not end.
    RealSeconds(0.45f);
    EXPECT_EQ(Curtain(), nullptr);
    RealSeconds(0.1f);
    EXPECT_NE(Curtain(), nullptr);

    // Without an ads object only a warning.
    GameObject::Find("Ads")->tag = "Untagged";
    auto* lone = Spawn<show_interstitial_ad>("Fail");
    EXPECT_EQ(lone->ads_obj, nullptr);
    RealSeconds(0.6f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ads_obj not found in scene!"));
}

TEST_F(AdManagerTest, VisibilityComponentsFollowTheRemoteSetting) {
    struct Case {
        int S;
        bool labelShown, enableShown;
    } cases[] = {
        {0, false, false},
        {1, false, true},
        {2, true, true},
        {-1, false, true},
    };
    for (const Case& c : cases) {
        read_date::MyAdSettingValue = c.S;
        // New objects for each row, since a component that has switched its object off would not
        // run again for the next setting.
        auto* label = Spawn<AdLabel>("Label");
        auto* enable = Spawn<can_enable>("Enable");
        Frames(1);
        // The label needs the setting 2, while the other component hides for 0 alone: at 1 and -1
        // the two differ.
        EXPECT_EQ(label->gameObject()->activeSelf(), c.labelShown) << "S " << c.S;
        EXPECT_EQ(enable->gameObject()->activeSelf(), c.enableShown) << "S " << c.S;
    }
}

TEST_F(AdManagerTest, MakeActiveAnyWayKeepsItsObjectOn) {
    GameObject* target = GameObject::Create("Target");
    target->SetActive(false);
    auto* keeper = Spawn<make_active_any_way>("Keeper");
    keeper->gameobject_must_need_active = target;
    Frames(1);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(keeper->can_be_active);
    // Switched off a second time to show that the keeper looks on each frame and not just at its
    // start.
    target->SetActive(false);
    Frames(1);
    EXPECT_TRUE(target->activeSelf());
}
