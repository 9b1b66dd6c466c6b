// The makers' own full-screen ad: which picture it shows, the taps that close it and ask for the
// next picture, the panels' banner switch after it, its countdown and its two helpers.
#include "AdsTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UI.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/check.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/i_button_listner_script.h"
#include "game/ads/timer_counter.h"

using adstest::AdsTest;
using Loader = Get_Data_From_Server;

// Fixture for the ad's tests. SetUp fixes the store host and the privacy page, so expected links
// are predictable, and reports a local network, because the ad stays hidden when the network is
// unreachable.
class Custom_InterstitialTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        NetworkSettings::SetString("store_web_host", "store.example");
        NetworkSettings::SetString("makers_privacy_page", "https://makers.example/privacy/");
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
        // The index is the slot number. pictures[0] only keeps that numbering: Make() installs 1
        // to 5 and leaves slot 0 alone.
        for (int k = 0; k <= 5; ++k) pictures.push_back(std::make_shared<Texture2D>(4 + k, 3));
    }
    void TearDown() override {
        // The flag is static and outlives the ad, so a test that ends with the ad open would hand
        // a raised flag to the next one.
        Custom_Interstitial::custom_ins_started = false;
        AdsTest::TearDown();
    }
    // Built by the loader's own StoreLink, so the expected value follows the same host setting as
    // the code under test.
    static std::string Link(int k) { return Loader::StoreLink("com.other.game" + std::to_string(k)); }
    // The ad as a scene carries it: five built-in pictures and links, the picture's object hidden,
    // the countdown inside it.
    Custom_Interstitial* Make() {
        GameObject* holder = GameObject::Create("InstAds");
        // The holder stays inactive while the tree is put together, so inst_bg and TimerImageObj
        // are already set when the ad becomes active.
        holder->SetActive(false);
        auto* ad = holder->AddComponent<Custom_Interstitial>();
        GameObject* picture = GameObject::Create("Picture");
        picture->transform()->SetParent(holder->transform(), false);
        picture->AddComponent<RectTransform>();
        ad->inst_bg = picture->AddComponent<RawImage>();
        GameObject* timer = GameObject::Create("Timer");
        timer->transform()->SetParent(picture->transform(), false);
        timer->AddComponent<RectTransform>();
        timer->AddComponent<Image>();
        countdown = timer->AddComponent<timer_counter>();
        GameObject* label = GameObject::Create("Seconds");
        label->transform()->SetParent(timer->transform(), false);
        label->AddComponent<RectTransform>();
        countdown->counter_text = label->AddComponent<Text>();
        // Hidden to begin with; showing the ad is what has to switch the countdown on.
        timer->SetActive(false);
        ad->TimerImageObj = timer;
        holder->SetActive(true);
        // Filled after activation, so these are the slots in place when a test first shows the ad.
        // No frame has run yet when Make() returns.
        for (int k = 1; k <= 5; ++k) {
            (*ad->inst_images)[k] = pictures[k];
            ad->links[k] = Link(k);
        }
        return ad;
    }
    // The frame runs before error is set, so the loader has gone through its start-up by the time
    // the flag marks the download as failed.
    Loader* MakeLoader() {
        GameObject* ads = GameObject::Create("Ads");
        ads->tag = "ads_obj";
        auto* loader = ads->AddComponent<Loader>();
        Frames(1);
        loader->error = true; // the built-in campaign: no picture download
        return loader;
    }
    static bool Shown(Custom_Interstitial* ad) { return ad->inst_bg->gameObject()->activeSelf(); }

    std::vector<std::shared_ptr<Texture2D>> pictures;
    timer_counter* countdown = nullptr;
};

TEST_F(Custom_InterstitialTest, CreatedHiddenAndTaggedWithTheFlagCleared) {
    // Raised on purpose: creation has to clear it, and a flag that was already false would prove
    // nothing.
    Custom_Interstitial::custom_ins_started = true;
    Custom_Interstitial* ad = Make();
    EXPECT_EQ(ad->gameObject()->tag, "inst_ads_object");
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
    EXPECT_FALSE(Shown(ad));
    EXPECT_EQ(ad->inst_images->size(), 6u);
}

TEST_F(Custom_InterstitialTest, ShowsThePictureOfTheCurrentNumberNeverTheGameItself) {
    // The replacement for an own link is drawn at random, so a case lists the set of acceptable
    // numbers instead of one answer.
    struct Case {
        const char* what;
        std::vector<int> own; // numbers whose link is this game's own
        int counter;
        std::vector<int> allowed; // numbers that may be shown; empty: nothing shown
    } cases[] = {
        {"the counter's number", {}, 3, {3}},
        {"own link at the counter: another one", {2}, 2, {1, 3, 4, 5}},
        {"only one other", {1, 2, 3, 5}, 1, {4}},
        {"every link the game's own: nothing", {1, 2, 3, 4, 5}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Six seeds vary the draw, so a choice that sometimes lands on an own link has several
        // chances to show up.
        for (int seed = 0; seed < 6; ++seed) {
            Random::InitState(seed);
            // A new ad for each seed: SelectedLink must start empty for the case that shows
            // nothing.
            Custom_Interstitial* ad = Make();
            // Comes after Make(), which has just written other games' links into slots 1 to 5.
            for (int k : c.own) ad->links[k] = Custom_Interstitial::OwnStoreLink();
            Loader::inst_counter = c.counter;
            ad->Show_Custom_Interstitial();
            if (c.allowed.empty()) {
                EXPECT_FALSE(Shown(ad));
                EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
                EXPECT_TRUE(ad->SelectedLink.empty());
            } else {
                EXPECT_TRUE(Shown(ad));
                EXPECT_TRUE(Custom_Interstitial::custom_ins_started);
                bool match = false;
                // Picture and link must belong to the same number. With own link 2, picture 3
                // together with Link(3) passes, but picture 3 with Link(4) fails, as a tap would
                // open a game other than the one shown.
                for (int k : c.allowed) match |= ad->inst_bg->texture == pictures[k] && ad->SelectedLink == Link(k);
                EXPECT_TRUE(match) << "showed " << ad->SelectedLink;
            }
            Object::DestroyImmediate(ad->gameObject());
            // The ad was destroyed while open, without passing through a close, so the flag is
            // lowered by hand for the next round.
            Custom_Interstitial::custom_ins_started = false;
        }
    }
}

TEST_F(Custom_InterstitialTest, SlotWithoutPictureKeepsThePreviousOne) {
    Custom_Interstitial* ad = Make();
    Loader::inst_counter = 2;
    ad->Show_Custom_Interstitial();
    ad->close_btn();
    (*ad->inst_images)[3] = nullptr;
    Loader::inst_counter = 3;
    ad->Show_Custom_Interstitial();
    // The first show chose 2. With slot 3 empty the second show changes neither half of the pair,
    // so a tap still opens the game in the visible picture, not the one behind link 3.
    EXPECT_EQ(ad->inst_bg->texture, pictures[2]);
    EXPECT_EQ(ad->SelectedLink, Link(2));
}

TEST_F(Custom_InterstitialTest, OfflineShowsNothing) {
    Custom_Interstitial* ad = Make();
    // The network goes away after the ad has been built, so it is the check at show time that is
    // tested.
    Application::SetReachabilityForTests(NetworkReachability::NotReachable);
    ad->Show_Custom_Interstitial();
    EXPECT_FALSE(Shown(ad));
    EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
}

TEST_F(Custom_InterstitialTest, EveryWayOutClosesClearsTheFlagAndAsksForTheNextPicture) {
    // opened is nullptr when the tap opens no page, the marker "game" for the link of the picture
    // shown, and otherwise the exact address.
    struct Case {
        const char* what;
        void (Custom_Interstitial::*tap)();
        const char* opened;
    } cases[] = {
        {"close", &Custom_Interstitial::UI_Close_btn, nullptr},
        {"picture", &Custom_Interstitial::open_game, "game"},
        {"privacy", &Custom_Interstitial::open_privacy, "https://makers.example/privacy/"},
    };
    MakeLoader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Custom_Interstitial* ad = Make();
        // Set again for each case because the previous tap moved it to 5. Starting from 4 shows a
        // plain step without the wrap back to 1.
        Loader::inst_counter = 4;
        ad->Show_Custom_Interstitial();
        // The list of opened addresses keeps growing over the cases, so a tap is judged by the
        // difference.
        const size_t openedBefore = Application::openedURLs().size();
        (ad->*c.tap)();
        EXPECT_FALSE(Shown(ad));
        EXPECT_FALSE(Custom_Interstitial::custom_ins_started);
        // No frame runs between the tap and this check, so the counter has to move within the tap
        // itself.
        EXPECT_EQ(Loader::inst_counter, 5) << "the loader moved on to the next picture";
        if (!c.opened) {
            EXPECT_EQ(Application::openedURLs().size(), openedBefore);
        } else {
            ASSERT_EQ(Application::openedURLs().size(), openedBefore + 1);
            // Link(4) although the counter already says 5: the page comes from the link selected
            // at show time, not from the counter.
            EXPECT_EQ(Application::openedURLs().back(), std::string(c.opened) == "game" ? Link(4) : c.opened);
        }
        Object::DestroyImmediate(ad->gameObject());
    }
}

TEST_F(Custom_InterstitialTest, TakesTheLoadersDownloadedPicturesWhenEnabled) {
    Loader* loader = MakeLoader();
    auto downloaded = std::make_shared<Texture2D>(8, 8);
    (*loader->Selected_Inst_images)[2] = downloaded;
    // Number 9 lies outside the built-in 1 to 5, so this link can only have come from the loader.
    loader->Selected_inst_links[2] = Link(9);
    Custom_Interstitial* ad = Make();
    // Make() has just written the built-in slots; the loader's picture replaces slot 2 during this
    // frame.
    Frames(1);
    EXPECT_EQ((*ad->inst_images)[2], downloaded);
    EXPECT_EQ(ad->links[2], Link(9));
    EXPECT_EQ((*ad->inst_images)[1], pictures[1]) << "slots the loader has no picture for stay";
}

TEST_F(Custom_InterstitialTest, ClosingInALevelRerunsTheOpenPanelsBannerSwitch) {
    std::vector<GameObject*> panels;
    for (const char* name : {"Start", "Pause", "Victory", "Fail", "Settings", "RateUs"}) {
        panels.push_back(GameObject::Create(name));
        panels.back()->SetActive(false);
    }
    GameObject* bannerObj = GameObject::Create("Banner");
    auto* banner = GameObject::Create("BannerTimer")->AddComponent<custom_banner_timer>();
    banner->banner_obj = bannerObj;
    // The pause panel hides the banner; its switch runs again when the ad closes.
    auto* pauseSwitch = panels[1]->AddComponent<BannerHandlerScript>();
    pauseSwitch->MyBannerOption = BANNEROPTION::HideBanner;
    pauseSwitch->banner_script = banner;
    panels[1]->SetActive(true);

    Custom_Interstitial* ad = Make();
    // The indexes follow the order of the names above; panel 1 must be the pause panel, the one
    // that is open and carries the switch.
    ad->LevelStartPanel = panels[0], ad->PausePanel = panels[1], ad->VictoryPanel = panels[2];
    ad->FailPanel = panels[3], ad->SettingsPanel = panels[4], ad->RateUsPanel = panels[5];
    Frames(1);
    EXPECT_TRUE(ad->IsInGame);
    // The switch may already have run when its panel opened. Turning the banner on again here
    // means that only a new run, caused by closing the ad, can hide it.
    banner->CanShowCustomBanner = true;
    bannerObj->SetActive(true);
    ad->Show_Custom_Interstitial();
    ad->UI_Close_btn();
    EXPECT_FALSE(banner->CanShowCustomBanner);
    EXPECT_FALSE(bannerObj->activeSelf());
}

TEST_F(Custom_InterstitialTest, CountdownShowsFiveAtOnceAndHidesItselfAtZero) {
    Custom_Interstitial* ad = Make();
    ad->Show_Custom_Interstitial();
    GameObject* timer = countdown->gameObject();
    EXPECT_TRUE(timer->activeSelf());
    Frames(1);
    EXPECT_EQ(countdown->counter_text->text, "5");
    EXPECT_NEAR(countdown->filling_image->fillAmount, 1.0f, 0.01f);
    Time::setTimeScale(0); // real time: the countdown runs while the game is paused
    // At 60 frames a second this is 2.5 s, about half of the five: the text reads 2 and the ring
    // is half full. The next 160 frames bring the total past 5 s.
    Frames(150);
    EXPECT_EQ(countdown->counter_text->text, "2");
    EXPECT_NEAR(countdown->filling_image->fillAmount, 0.5f, 0.01f);
    Frames(160);
    EXPECT_FALSE(timer->activeSelf());
    // The time is back at five after hiding, ready for the next show.
    EXPECT_FLOAT_EQ(countdown->total_time, 5);
    // A remainder slightly below zero, printed without decimals, would come out as "-0".
    EXPECT_NE(countdown->counter_text->text, "-0");
    // Make() adds no Button to the timer, so it has to come from the code under test.
    EXPECT_NE(timer->GetComponent<Button>(), nullptr);
}

TEST_F(Custom_InterstitialTest, InfoButtonSlidesThePrivacyButtonOutAndBack) {
    GameObject* privacy = GameObject::Create("Privacy");
    auto* anim = privacy->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", nullptr);
    controller->AddParameter("move_out", AnimatorControllerParameterType::Bool);
    controller->AddParameter("move_back", AnimatorControllerParameterType::Bool);
    anim->runtimeAnimatorController = controller;
    Frames(1);
    auto* info = Spawn<i_button_listner_script>("Info");
    info->privacy_policy_button = privacy;
    info->i_button_listner();
    // alter is false after the first tap and true after the second, and the two animator flags
    // swap with it, so they are not both set after either tap.
    EXPECT_FALSE(info->alter);
    EXPECT_TRUE(anim->GetBool("move_out"));
    EXPECT_FALSE(anim->GetBool("move_back"));
    info->i_button_listner();
    EXPECT_TRUE(info->alter);
    EXPECT_FALSE(anim->GetBool("move_out"));
    EXPECT_TRUE(anim->GetBool("move_back"));
}

TEST_F(Custom_InterstitialTest, CheckReenablesItsAnimatorOnceTheAdIsClosed) {
    GameObject* go = GameObject::Create("Tween");
    auto* anim = go->AddComponent<Animator>();
    go->AddComponent<check>();
    Frames(1);
    anim->enabled = false;
    Custom_Interstitial::custom_ins_started = true;
    // Two frames with the flag raised leave the animator off; a single frame after it drops is
    // enough to turn it on again.
    Frames(2);
    EXPECT_FALSE(anim->enabled);
    Custom_Interstitial::custom_ins_started = false;
    Frames(1);
    EXPECT_TRUE(anim->enabled);
}
