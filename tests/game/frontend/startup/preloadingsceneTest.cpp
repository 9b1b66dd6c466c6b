// The preload scene: the consent question once per install, the first-run defaults written only
// where a key is missing, the held menu load released by the bar, and the ads object kept.
#include "CoreTestSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "engine/ads/AdNetwork.h"
#include "game/ads/VantelAds.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/startup/fake_loading.h"
#include "game/frontend/startup/infinite_object.h"
#include "game/frontend/startup/preloadingscene.h"

#include <string>
#include <variant>
#include <vector>

using coretest::CoreTest;

// Counts the UI clicks that reach the main camera.
class StartupClickCounter : public Behaviour {
    HARROW_CLASS(StartupClickCounter, Behaviour)
public:
    // Static, so the count can be read after the camera is gone; SetUp and the looping tests set
    // it back to 0.
    inline static int clicks = 0;
    void Click() { ++clicks; }
    // Registers Click under its name so that a message sent by name can reach it.
    static void Reflect(ClassBuilder<StartupClickCounter>& c) { c.Op("Click", &StartupClickCounter::Click); }
};

namespace {

using PrefValue = std::variant<int, float, std::string>;
// The alternative held by value also fixes the preference type: 1 means an int key, 6.0f a float
// key and std::string() a string key.
struct KeyCase {
    std::string key;
    PrefValue value;
};

// The round brackets matter: they make 61 copies of '0', while braces would make a string of two
// characters.
const std::string kNoStars(61, '0');

// Every key the first run writes, with its first-run value (the rate prompt's is tested apart).
const std::vector<KeyCase> kFirstRun = {
    {"language_selected", 1},
    {"level_no_1_fail_count", 1},
    {"level_no_2_fail_count", 1},
    {"level_no_3_fail_count", 1},
    {"level_no_4_fail_count", 1},
    {"level_no_5_fail_count", 1},
    {"stars_value1", kNoStars},
    {"stars_value2", kNoStars},
    {"stars_value3", kNoStars},
    {"tutorial", 0},
    {"weapons_unlocked_1", 1},
    {"Mediation_ad_count", 1},
    {"Vantel_ad_count", 1},
    {"Home_ad_count", 1},
    {"Reward_ad_count", 1},
    {"level_start_count", 1},
    {"consent", -1},
    {"which_country", std::string()},
    {"fake_loading_time_factor", 6.0f},
    {"total_coins", 10},
    {"level_end_total_fps", 60.0f},
    {"levels_unlocked", 1},
    {"levels_rampmode_unlocked", 1},
    {"levels_promode_unlocked", 1},
    {"air_strike_count", 2},
    {"medic_pack_count", 3},
    {"sound_value", 0.5f},
    {"music_value", 0.5f},
    {"grenade_count", 2},
    {"tut", 0},
    {"rate_us_pressed", 0},
    {"sen_value", 0.5f},
};

// Chooses the setter by the type held, so the key is stored with the type the game reads.
void Store(const std::string& key, const PrefValue& v) {
    if (auto* i = std::get_if<int>(&v))
        PlayerPrefs::SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&v))
        PlayerPrefs::SetFloat(key, *f);
    else
        PlayerPrefs::SetString(key, std::get<std::string>(v));
}

// The value as stored, read with the type of `like`; a missing key reads as "<missing>".
PrefValue Stored(const std::string& key, const PrefValue& like) {
    // The marker text differs from each expected value, and a string never equals an int or float
    // variant. An absent which_country therefore reads as "<missing>" and does not pass for its
    // empty default.
    if (!PlayerPrefs::HasKey(key)) return std::string("<missing>");
    if (std::holds_alternative<int>(like)) return PlayerPrefs::GetInt(key, -9999);
    if (std::holds_alternative<float>(like)) return PlayerPrefs::GetFloat(key, -9999.0f);
    return PlayerPrefs::GetString(key, "<wrong type>");
}

// A value unlike the first-run one, of the same type.
PrefValue Other(const PrefValue& v) {
    // Adds an amount that cannot give the same value back: 1 becomes 8, -1 becomes 6, 0.5 becomes
    // 0.75 and an empty string becomes "x". The quarter is exact in binary for the floats in the
    // table, so they can be compared with ==.
    if (auto* i = std::get_if<int>(&v)) return *i + 7;
    if (auto* f = std::get_if<float>(&v)) return *f + 0.25f;
    return std::get<std::string>(v) + "x";
}

// Used for failure messages; the quotes keep an empty string visible.
std::string Show(const PrefValue& v) {
    if (auto* i = std::get_if<int>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) return std::to_string(*f);
    return "\"" + std::get<std::string>(v) + "\"";
}

} // namespace

// Assembles the preload scene in code, with switches for its optional parts. The scene is built
// when it is loaded, so the switches must be set before Boot. Boot steps no frames, which leaves a
// test room to change fields on the new components before the first Frames call.
class PreloadSceneTest : public CoreTest {
protected:
    // How the test's preload scene is put together.
    bool withDialog = true, withAds = true, withPanel = true, rateUs = false;
    float barSeconds = 5;
    bool menuCarriesAdsCopy = false;
    int menuBuilds = 0;

    Ref<preloadingscene> start;
    Ref<GameObject> dialog, panel, ads;
    Ref<Image> bar;
    Ref<fake_loading> fake;

    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        AdNetwork::ResetRecord();
        // These statics outlive the scenes, so they are cleared by hand and a value found later
        // must come from the run under test.
        GameManager1::music_volume = GameManager1::sound_volume = 0;
        preloadingscene::ignore_country = false;
        LogController::can_show_logs = LogController::server_down = false;
        StartupClickCounter::clicks = 0;
        Scenes({{"preload", [this] { BuildPreload(); }}, {"main_menu", [this] { BuildMenu(); }}});
    }

    void BuildPreload() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<StartupClickCounter>();
        if (withAds) {
            ads = GameObject::Create("ads_obj");
            ads->tag = "ads_obj";
            ads->AddComponent<VantelAds>();
            ads->AddComponent<infinite_object>();
        }
        if (withDialog) dialog = GameObject::Create("ConsentDialog");
        if (withPanel) {
            panel = GameObject::Create("LoadingBarPanel");
            // The panel is switched off before its components are added, so they do not start
            // until it is shown, when the duration and bar have been filled in.
            panel->SetActive(false);
            bar = panel->AddComponent<Image>();
            fake = panel->AddComponent<fake_loading>();
            fake->timeToLoad = barSeconds;
            fake->buttonToLoad = bar;
        }
        start = GameObject::Create("StartUp")->AddComponent<preloadingscene>();
        // The fields are assigned after AddComponent has returned. The rate prompt test depends on
        // this, as the default it checks follows the value set here.
        start->can_show_direct_rate_us = rateUs;
        start->ads_obj = ads;
        start->dialog = dialog;
        start->loading_panel = panel;
        // The bar script and the start script refer to each other, so this link has to wait until
        // both exist.
        if (fake) fake->preloadingscene_script = start;
    }

    void BuildMenu() {
        // Counts builds, not openings: a held load builds the menu while preload is still the
        // active scene.
        ++menuBuilds;
        GameObject::Create("MenuMarker");
        if (menuCarriesAdsCopy) {
            GameObject* copy = GameObject::Create("ads_obj");
            copy->tag = "ads_obj";
            copy->AddComponent<infinite_object>();
        }
    }

    void Boot() { ASSERT_TRUE(SceneManager::LoadSceneNow("preload")); }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
    VantelAds* Wrapper() { return ads ? ads->GetComponent<VantelAds>() : nullptr; }
};

// Compares each key through Stored, so a key that is absent or has the wrong type fails as clearly
// as a wrong value.
TEST_F(PreloadSceneTest, FreshInstallStoresEveryFirstRunDefault) {
    Boot();
    Frames(2);
    for (const KeyCase& c : kFirstRun)
        EXPECT_EQ(Stored(c.key, c.value), c.value) << c.key << " should be " << Show(c.value);
    // On a first run the volumes reach GameManager1 along with the keys, unlike on a later start.
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.5f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.5f);
}

TEST_F(PreloadSceneTest, RatePromptFirstValueFollowsTheControllerSetting) {
    struct Case {
        bool canShow;
        int expected;
    };
    for (Case c : {Case{false, -1}, Case{true, 1}}) {
        SCOPED_TRACE(c.canShow);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        rateUs = c.canShow;
        Boot();
        Frames(1);
        // The default of 99 is neither -1 nor 1, so an unwritten key is noticed.
        EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us", 99), c.expected);
    }
}

// Fills each key with a value unlike its default, so that any rewrite shows. The first weapon's
// flag is the exception: it is stored as 0 and must come back as 1, because it is written on each
// start whether or not the key exists.
TEST_F(PreloadSceneTest, LaterStartChangesNothingStoredButTheFirstWeaponFlag) {
    for (const KeyCase& c : kFirstRun) Store(c.key, Other(c.value));
    // Must follow the loop, which has just stored 1 + 7 = 8 under this key.
    PlayerPrefs::SetInt("weapons_unlocked_1", 0);
    PlayerPrefs::SetInt("yes_no_rate_us", 0);
    Boot();
    Frames(2);
    for (const KeyCase& c : kFirstRun) {
        if (c.key == "weapons_unlocked_1") continue;
        EXPECT_EQ(Stored(c.key, c.value), Other(c.value)) << c.key << " was rewritten";
    }
    EXPECT_EQ(PlayerPrefs::GetInt("weapons_unlocked_1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us", 99), 0);
    // The volumes are copied from the keys by the menu, not here.
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.0f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.0f);
}

// The default depends on whether the key exists, not on its value, so a player who has spent
// everything does not get 10 coins again.
TEST_F(PreloadSceneTest, SpentBalanceOfZeroIsNotRefilled) {
    PlayerPrefs::SetInt("total_coins", 0);
    Boot();
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins", -1), 0);
}

TEST_F(PreloadSceneTest, SceneValueOfTheBalanceIsOverriddenWhenCreated) {
    // The first-run balance is 10 whatever the scene says, unless the testing switch raises it.
    struct Case {
        bool testing, doNotIncrease;
        int coins;
        bool ignoreCountry;
    };
    // Without testing the balance is 10; with it 999999, or 20 when doNotIncreaseCoins is set. The
    // testing switch turns on ignore_country in both of its rows.
    for (Case c : {Case{false, false, 10, false}, Case{true, false, 999999, true}, Case{true, true, 20, true}}) {
        SCOPED_TRACE(::testing::Message() << "testing " << c.testing << " doNotIncrease " << c.doNotIncrease);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        preloadingscene::ignore_country = false;
        Boot();
        // Set between Boot and the first frame, so that both switches are in place before the
        // frame after which the balance is read.
        start->doNotIncreaseCoins = c.doNotIncrease;
        if (c.testing) start->MakeTestingModeEnable();
        Frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), c.coins);
        EXPECT_EQ(preloadingscene::ignore_country, c.ignoreCountry);
    }
}

TEST_F(PreloadSceneTest, FreshInstallAsksAndHoldsTheMenuUntilAnswered) {
    Boot();
    // Ten seconds, twice the length of the bar, so the menu is seen to wait for the answer and not
    // for time.
    Frames(600);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(ActiveScene(), "preload");
    ASSERT_TRUE(start->asyncOperation);
    // Built and waiting: the menu is ready the moment the bar releases it.
    EXPECT_FLOAT_EQ(start->asyncOperation->progress(), 0.9f);
    EXPECT_FALSE(start->asyncOperation->isDone());
    EXPECT_EQ(menuBuilds, 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerConsent"));
    EXPECT_TRUE(AdNetwork::sentMetaData.empty());
}

TEST_F(PreloadSceneTest, ConsentAnswerIsStoredAndSentThenTheBarOpensTheMenu) {
    struct Case {
        bool agree;
        int stored;
        const char* sent;
    };
    for (Case c : {Case{true, 1, "true"}, Case{false, 0, "false"}}) {
        SCOPED_TRACE(c.agree ? "agree" : "refuse");
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        AdNetwork::ResetRecord();
        StartupClickCounter::clicks = 0;
        Boot();
        Frames(30);
        // Everything checked down to the click count happens inside this call: the answer is
        // stored and sent, the ads wrapper starts, and the dialog gives way to the bar.
        start->yes_consent(c.agree);
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerConsent", 99), c.stored);
        ASSERT_EQ(AdNetwork::sentMetaData.size(), 1u);
        EXPECT_EQ(AdNetwork::sentMetaData[0].category, "gdpr");
        EXPECT_EQ(AdNetwork::sentMetaData[0].Get("consent"), c.sent);
        EXPECT_TRUE(Wrapper()->isInitializing);
        EXPECT_FALSE(dialog->activeSelf());
        EXPECT_TRUE(panel->activeSelf());
        EXPECT_EQ(StartupClickCounter::clicks, 1);
        Frames(290); // 4.83 s of bar
        EXPECT_EQ(ActiveScene(), "preload");
        EXPECT_GT(bar->fillAmount, 0.9f);
        // Brings the total to 310 frames, about 5.17 s, just past the 5 s bar.
        Frames(20);
        EXPECT_EQ(ActiveScene(), "main_menu");
        EXPECT_NE(GameObject::Find("MenuMarker"), nullptr);
    }
}

// Both answers arrive within one frame. The first one stands, and the second is neither stored,
// sent nor clicked.
TEST_F(PreloadSceneTest, SecondAnswerInTheSameMomentChangesNothing) {
    Boot();
    Frames(1);
    start->yes_consent(true);
    start->yes_consent(false);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerConsent"), 1);
    EXPECT_EQ(AdNetwork::sentMetaData.size(), 1u);
    EXPECT_EQ(StartupClickCounter::clicks, 1);
}

TEST_F(PreloadSceneTest, AnsweredBeforeSkipsTheDialogAndStartsTheBarAtOnce) {
    // A stored refusal counts as an answer, so the key's presence decides whether to ask. Using 0
    // also shows that the dialog is not skipped for agreement alone.
    PlayerPrefs::SetInt("PlayerConsent", 0);
    Boot();
    Frames(1);
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(Wrapper()->isInitializing);
    Frames(290);
    EXPECT_EQ(ActiveScene(), "preload");
    Frames(20);
    EXPECT_EQ(ActiveScene(), "main_menu");
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerConsent", 99), 0);
    // The stored answer reaches the network again this run.
    ASSERT_EQ(AdNetwork::sentMetaData.size(), 1u);
    EXPECT_EQ(AdNetwork::sentMetaData[0].Get("consent"), "false");
    // No button was pressed on this start, so no click is heard.
    EXPECT_EQ(StartupClickCounter::clicks, 0);
}

TEST_F(PreloadSceneTest, MenuOpensWithoutAnAdsObjectOrALoadingBar) {
    struct Case {
        bool ads, panel;
    };
    for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(::testing::Message() << "ads " << c.ads << " panel " << c.panel);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        AdNetwork::ResetRecord();
        // A build without a part leaves its reference untouched, so the references are emptied
        // here before the scene is put together again.
        ads = nullptr;
        panel = nullptr;
        bar = nullptr;
        fake = nullptr;
        withAds = c.ads;
        withPanel = c.panel;
        // Stored after DeleteAll, which would wipe it; with an answer in place, the row tests the
        // absent parts and not the dialog.
        PlayerPrefs::SetInt("PlayerConsent", 1);
        Boot();
        // With a panel the 5 s bar must run out, and 320 frames are about 5.33 s. Without one
        // there is nothing to wait for, so five frames are enough.
        Frames(c.panel ? 320 : 5);
        EXPECT_EQ(ActiveScene(), "main_menu");
        EXPECT_EQ(AdNetwork::initializeCalls, c.ads ? 1 : 0);
    }
}

TEST_F(PreloadSceneTest, BarOfNoLengthReleasesTheMenuAtOnce) {
    barSeconds = 0;
    PlayerPrefs::SetInt("PlayerConsent", 1);
    Boot();
    // Four frames are under a tenth of a second, so a zero duration must not fall back to some
    // default length.
    Frames(4);
    EXPECT_EQ(ActiveScene(), "main_menu");
}

TEST_F(PreloadSceneTest, BarFillsWithGameTime) {
    PlayerPrefs::SetInt("PlayerConsent", 1);
    Boot();
    Frames(1);
    EXPECT_NEAR(bar->fillAmount, 0.0f, 0.01f);
    // 150 frames are 2.5 s of the 5 s bar, which is half. The tolerance of 0.02 allows 0.1 s, or
    // six frames.
    Frames(150);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 0.02f);
    // The full duration stays available while the bar runs.
    EXPECT_FLOAT_EQ(fake->originalTime, 5.0f);
    EXPECT_TRUE(fake->canRun);
}

TEST_F(PreloadSceneTest, AdsObjectOutlivesSceneLoadsAndLaterCopiesRemoveThemselves) {
    menuCarriesAdsCopy = true;
    PlayerPrefs::SetInt("PlayerConsent", 1);
    Boot();
    // Keeps its own reference, because loading preload again makes BuildPreload point ads at the
    // new copy.
    Ref<GameObject> kept = ads;
    Frames(320);
    ASSERT_EQ(ActiveScene(), "main_menu");
    // Gives the menu's copy a frame to be removed before the tagged objects are listed.
    Frames(1);
    ASSERT_TRUE(kept);
    // Comparing with a list of one checks both that the first object survived and that no copy is
    // left beside it.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("ads_obj"), std::vector<GameObject*>{kept.get()});
    // The preload scene again: its own copy goes too.
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    Frames(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("ads_obj"), std::vector<GameObject*>{kept.get()});
}

TEST_F(PreloadSceneTest, NextRunKeepsItsOwnAdsObject) {
    Boot();
    Frames(1);
    ASSERT_TRUE(infinite_object::objCreated);
    // The flag marks that an ads object already exists. If it survived the engine reset, the next
    // run's first object would take itself for a copy and remove itself.
    Engine::Reset();
    EXPECT_FALSE(infinite_object::objCreated);
    Boot();
    Frames(1);
    // A frame has passed, so an object that removed itself would have left this reference empty.
    EXPECT_TRUE(ads);
}

TEST_F(PreloadSceneTest, LogSwitchesFollowTheControllerFields) {
    struct Case {
        bool allow, down;
    };
    for (Case c : {Case{true, false}, Case{false, true}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "allow " << c.allow << " down " << c.down);
        Engine::Reset();
        GameObject* go = GameObject::Create("LogController");
        // The object is inactive while the fields are set. Switching it on then wakes the
        // component, which copies them to the statics; on an active object it would wake inside
        // AddComponent, before the row's values were there.
        go->SetActive(false);
        auto* lc = go->AddComponent<LogController>();
        lc->allow_logs = c.allow;
        lc->make_domain_down = c.down;
        go->SetActive(true);
        EXPECT_EQ(LogController::can_show_logs, c.allow);
        EXPECT_EQ(LogController::server_down, c.down);
    }
}
