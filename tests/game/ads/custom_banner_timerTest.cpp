// The makers' banner and icon ads: their rotation on game time, the slots they draw, the panels'
// banner switch, and the store links of the top-new-game button and the package-id buttons.
#include "AdsTestSupport.h"

#include "engine/render/Texture2D.h"
#include "engine/ui/UI.h"
#include "game/ads/AdManager.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/BannerManager.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/Top_new_games.h"
#include "game/ads/custom_banner_timer.h"
#include "game/ads/links.h"
#include "game/ads/native_icon_ad.h"
#include "game/ads/open_adv_games.h"

#include <set>

using adstest::AdsTest;
using Loader = Get_Data_From_Server;

class custom_banner_timerTest : public AdsTest {
protected:
    // Banner, icon and top-game button all stay away when offline, so each test starts online and
    // the offline cases switch the connection off themselves. The hosts are set here because the
    // expected store pages are built from them.
    void SetUp() override {
        AdsTest::SetUp();
        NetworkSettings::SetString("store_web_host", "store.example");
        NetworkSettings::SetString("ios_store_host", "ios.example");
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
        atlas = std::make_shared<Texture2D>(512, 512);
        // Index 0 is only a filler that reuses slot 1's rectangle, so that icons[k] belongs to
        // slot k. Each entry is its own Sprite object, which lets a picture be traced back to its
        // slot by pointer.
        for (int k = 0; k <= 16; ++k)
            icons.push_back(Sprite::Create(atlas, Loader::IconRect(k < 1 ? 1 : k), Vector2(0.5f, 0.5f)));
    }
    static std::string Link(int k) { return Loader::StoreLink("com.other.game" + std::to_string(k)); }
    // An ads object whose loader holds sixteen slots (its campaign as built in).
    Loader* MakeLoader() {
        // The ad components find the loader's object by this tag, so a test has to call this
        // before it enables a banner or icon that should use the loader.
        GameObject* ads = GameObject::Create("Ads");
        ads->tag = "ads_obj";
        auto* loader = ads->AddComponent<Loader>();
        // One frame lets the loader's own start-up run before the slots are overwritten below.
        Frames(1);
        loader->error = true;
        for (int k = 1; k <= 16; ++k) {
            loader->native_images[k] = icons[k];
            loader->native_links[k] = Link(k);
            loader->native_names[k] = "Game " + std::to_string(k);
        }
        return loader;
    }
    // A banner the way a panel carries one: the banner object with an icon and a name.
    custom_banner_timer* MakeBanner(bool active = true) {
        GameObject* holder = GameObject::Create("BannerTimer");
        // The holder stays inactive while it is wired up, because enabling it starts the banner,
        // which needs its image and text by then. With active false the caller can fill the slots
        // first and enable it later.
        holder->SetActive(false);
        auto* banner = holder->AddComponent<custom_banner_timer>();
        GameObject* shown = GameObject::Create("Banner");
        shown->transform()->SetParent(holder->transform(), false);
        shown->AddComponent<RectTransform>();
        banner->icon = shown->AddComponent<Image>();
        GameObject* name = GameObject::Create("Name");
        name->transform()->SetParent(shown->transform(), false);
        name->AddComponent<RectTransform>();
        banner->game_name = name->AddComponent<Text>();
        banner->banner_obj = shown;
        // The banner object starts hidden, so finding it active later shows that the component
        // itself switched it on.
        shown->SetActive(false);
        if (active) holder->SetActive(true);
        return banner;
    }
    // The search compares pointers and begins at 1, so 0 means that the sprite belongs to no slot.
    int SlotOf(const std::shared_ptr<Sprite>& s) const {
        for (int k = 1; k <= 16; ++k)
            if (icons[k] == s) return k;
        return 0;
    }

    std::shared_ptr<Texture2D> atlas;
    std::vector<std::shared_ptr<Sprite>> icons;
};

TEST_F(custom_banner_timerTest, BannerShowsALoaderGameAndChangesEverySixGameSeconds) {
    MakeLoader();
    // A fixed seed repeats the same draws on every run, which the count of different slots at the
    // end relies on.
    Random::InitState(3);
    custom_banner_timer* banner = MakeBanner();
    EXPECT_EQ(banner->gameObject()->tag, "custom_banner_timer");
    EXPECT_TRUE(banner->Called);
    EXPECT_TRUE(banner->banner_obj->activeSelf());
    const int first = SlotOf(banner->icon->sprite);
    ASSERT_GE(first, 1);
    EXPECT_EQ(banner->rand, first);
    EXPECT_EQ(banner->game_name->text, "Game " + std::to_string(first));

    // The picture holds for 6 s of game time (paused time does not count), then changes slot.
    std::set<int> seen{first};
    Time::setTimeScale(0);
    // These 600 frames would be 10 s at 60 frames per second, well past one change, but with game
    // time stopped the picture must hold.
    Frames(600);
    EXPECT_EQ(SlotOf(banner->icon->sprite), first);
    Time::setTimeScale(1);
    Frames(5);
    // Six seconds are 360 frames. The loop begins 5 frames into a hold, so 350 more reach frame
    // 355, still before the change, and the next 10 reach 365, just after it. Each round adds 360
    // frames and so keeps this position.
    for (int i = 0; i < 8; ++i) {
        const int held = banner->rand;
        Frames(350);
        EXPECT_EQ(banner->rand, held) << "no draw within the 6 s";
        EXPECT_EQ(SlotOf(banner->icon->sprite), held);
        Frames(10); // across the 6 s boundary
        seen.insert(banner->rand);
    }
    // The first draw and eight more give nine values. Draws may repeat a slot, so only four
    // different ones are demanded.
    EXPECT_GE(seen.size(), 4u) << "a new draw every 6 s";
}

TEST_F(custom_banner_timerTest, BannerDrawOfASlotWithoutIconKeepsThePreviousGame) {
    // No loader exists in this test, and the banner is left inactive so that its own slot arrays
    // can be filled before it draws.
    custom_banner_timer* banner = MakeBanner(false);
    // Every slot gets a valid link, which leaves the missing icon as the only reason to pass over
    // a slot.
    for (int k = 1; k <= 16; ++k) banner->games_links[k] = Link(k);
    banner->game_images[5] = icons[5];
    banner->game_names[5] = "Five";
    Random::InitState(1);
    banner->gameObject()->SetActive(true);
    // Each 6 s a new slot is drawn; only slot 5 has an icon, so the banner shows it once drawn and
    // keeps it after every other draw.
    Frames(6 * 60 * 40);
    // Forty intervals have passed by now, 14400 frames. Slot 5 has to turn up among those draws,
    // which the fixed seed makes repeatable, and the many draws of empty slots must neither blank
    // nor hide the banner.
    EXPECT_EQ(banner->icon->sprite, icons[5]);
    EXPECT_EQ(banner->game_name->text, "Five");
    EXPECT_TRUE(banner->banner_obj->activeSelf());
}

TEST_F(custom_banner_timerTest, BannerNeverShowsTheGameItselfAndWithNothingElseStaysAway) {
    struct Case {
        const char* what;
        int others;
    } cases[] = {{"one other game", 1}, {"only the game itself", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        custom_banner_timer* banner = MakeBanner(false);
        for (int k = 1; k <= 16; ++k) {
            banner->game_images[k] = icons[k];
            // All sixteen slots have an icon, so only the link decides. With others = 1, slot 1
            // leads to another game and slots 2 to 16 to this one; with 0 no slot can be shown.
            banner->games_links[k] = k <= c.others ? Link(k) : Custom_Interstitial::OwnStoreLink();
        }
        banner->gameObject()->SetActive(true);
        for (int i = 0; i < 5; ++i) {
            if (c.others) {
                // With a single usable slot every draw has to end on it, whatever the random
                // numbers are.
                EXPECT_EQ(banner->rand, 1);
                EXPECT_EQ(banner->icon->sprite, icons[1]);
            }
            EXPECT_EQ(banner->banner_obj->activeSelf(), c.others > 0);
            // One frame more than the 6 s interval, so each of the five checks looks at a new
            // draw.
            Frames(361);
        }
        Object::DestroyImmediate(banner->gameObject());
    }
}

TEST_F(custom_banner_timerTest, BannerStopsWhenClosedOfflineOrNotAllowed) {
    custom_banner_timer* banner = MakeBanner();
    banner->close_btn_banner();
    EXPECT_FALSE(banner->Called);
    EXPECT_FALSE(banner->banner_obj->activeSelf());
    // Longer than the 360 frames of one interval, so a rotation still running would have shown the
    // banner again.
    Frames(400);
    EXPECT_FALSE(banner->banner_obj->activeSelf()) << "the rotation stopped";

    // The two conditions are tried one at a time: first not allowed while online, then allowed
    // while offline. Either one alone must keep the banner from starting.
    banner->CanShowCustomBanner = false;
    banner->on_btn_banner();
    EXPECT_FALSE(banner->Called);
    banner->CanShowCustomBanner = true;
    Application::SetReachabilityForTests(NetworkReachability::NotReachable);
    banner->on_btn_banner();
    EXPECT_FALSE(banner->Called);
    EXPECT_FALSE(banner->banner_obj->activeSelf());

    // Without a banner object disable_all must still return normally. The comparison covers both
    // kinds of build: the error line appears in a debug build and is absent otherwise.
    banner->banner_obj = nullptr;
    banner->disable_all();
    EXPECT_EQ(log.Contains(LogLevel::Error, "Banner obj not assigned"), Application::isDebugBuild())
        << "a debug build says what is missing";
}

TEST_F(custom_banner_timerTest, PanelSwitchHidesShowsOrLeavesTheBanner) {
    struct Case {
        const char* what;
        BANNEROPTION option;
        BANNERTYPE type;
        // Closing the banner before the panel opens means that a banner running afterwards can
        // only have been restarted by the switch.
        bool closedFirst;
        bool onAfter; // the banner runs 40 frames after the panel opened
    } cases[] = {
        {"hide", BANNEROPTION::HideBanner, BANNERTYPE::LevelEndBanner, false, false},
        {"no banner", BANNEROPTION::NoBanner, BANNERTYPE::LevelEndBanner, false, false},
        {"show restarts a closed banner", BANNEROPTION::ShowBanner, BANNERTYPE::LevelEndBanner, true, true},
        {"show, default type, leaves it alone", BANNEROPTION::ShowBanner, BANNERTYPE::DefaultBanner, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        custom_banner_timer* banner = MakeBanner();
        GameObject* panel = GameObject::Create("Panel");
        // The panel stays inactive until the switch has its settings, because opening it is what
        // sets the switch off.
        panel->SetActive(false);
        auto* sw = panel->AddComponent<BannerHandlerScript>();
        sw->MyBannerOption = c.option;
        sw->MyBannerTypeToShow = c.type;
        sw->banner_script = banner;
        if (c.closedFirst) banner->close_btn_banner();
        panel->SetActive(true);
        // The switch acts about 40 frames after the panel opens, so 39 frames look just before
        // that and two more just after. Where the banner must end up off, it has to be hidden
        // already at the first look.
        Frames(39);
        if (!c.onAfter) {
            EXPECT_FALSE(banner->banner_obj->activeSelf());
        }
        Frames(2);
        EXPECT_EQ(banner->Called, c.onAfter);
        EXPECT_EQ(banner->banner_obj->activeSelf(), c.onAfter);
        // Hiding also withdraws the permission, so a later on_btn_banner cannot bring the banner
        // back while this panel's choice stands.
        if (c.option != BANNEROPTION::ShowBanner) {
            EXPECT_FALSE(banner->CanShowCustomBanner);
        }
        Object::DestroyImmediate(panel);
        Object::DestroyImmediate(banner->gameObject());
    }
}

TEST_F(custom_banner_timerTest, PanelSwitchStopsTheBannerWhileANetworkBannerIsUp) {
    custom_banner_timer* banner = MakeBanner();
    auto* sw = Spawn<BannerHandlerScript>("Panel");
    sw->MyBannerOption = BANNEROPTION::ShowBanner;
    sw->MyBannerTypeToShow = BANNERTYPE::LevelSelectionBanner;
    sw->banner_script = banner;
    // Spawn enabled the component before its fields were set, so OnEnable is called again by hand
    // to run with them.
    sw->OnEnable();
    // The flag goes up after OnEnable and is still up when the 40 frame delay ends. Being static,
    // it would outlive this test, so it is lowered again before the checks.
    AdManager::IsBannerOnScreen = true;
    Frames(41);
    AdManager::IsBannerOnScreen = false;
    EXPECT_FALSE(banner->Called);
    EXPECT_FALSE(banner->banner_obj->activeSelf());
}

TEST_F(custom_banner_timerTest, IconChangesEveryTwoGameSecondsUntilItDrawsAnEmptySlot) {
    MakeLoader();
    GameObject* go = GameObject::Create("Icon");
    go->SetActive(false);
    auto* icon = go->AddComponent<native_icon_ad>();
    go->AddComponent<RectTransform>();
    icon->icon = go->AddComponent<Image>();
    Random::InitState(5);
    go->SetActive(true);
    std::set<int> seen{icon->rand};
    EXPECT_EQ(SlotOf(icon->icon->sprite), icon->rand);
    for (int i = 0; i < 10; ++i) {
        // Two seconds are 120 frames: 119 stop short of the change and two more cross it. Before
        // each change the picture must still belong to the slot in rand.
        Frames(119);
        EXPECT_EQ(SlotOf(icon->icon->sprite), icon->rand);
        Frames(2);
        seen.insert(icon->rand);
    }
    EXPECT_GE(seen.size(), 5u);

    // An empty slot ends the rotation until the icon is enabled again.
    for (auto& s : icon->game_images) s = nullptr;
    // One interval and a frame lead to the next draw, which finds an empty slot whichever number
    // comes up. The 600 frames after it would hold five more changes if the rotation were still
    // running.
    Frames(121);
    const int stopped = icon->rand;
    const auto shown = icon->icon->sprite;
    Frames(600);
    EXPECT_EQ(icon->rand, stopped);
    EXPECT_EQ(icon->icon->sprite, shown);
}

TEST_F(custom_banner_timerTest, IconKeepsThePreviousGameWhenItDrawsTheGameItselfButItsTapOpensIt) {
    // Slot 1 is turned into the game's own entry before the icon is enabled, so the icon already
    // starts with the changed link.
    MakeLoader()->native_links[1] = Custom_Interstitial::OwnStoreLink();
    GameObject* go = GameObject::Create("Icon");
    go->SetActive(false);
    auto* icon = go->AddComponent<native_icon_ad>();
    go->AddComponent<RectTransform>();
    icon->icon = go->AddComponent<Image>();
    go->SetActive(true);
    // Draws are random, so this steps one interval at a time until slot 1 comes up. The limit of
    // 400 keeps the test finite, and the assertion after it reports a run without that draw.
    for (int i = 0; i < 400 && icon->rand != 1; ++i) Frames(120);
    ASSERT_EQ(icon->rand, 1);
    EXPECT_NE(icon->icon->sprite, icons[1]);
    // The tap follows the drawn slot in rand, not the picture still on screen, and so opens the
    // game's own page.
    icon->open_link();
    EXPECT_EQ(Application::openedURLs().back(), Custom_Interstitial::OwnStoreLink());
}

TEST_F(custom_banner_timerTest, IconHidesItselfOfflineOrWithoutAdsObject) {
    // There is no ads object in either pass. The online pass therefore shows that its absence
    // alone is enough to hide the icon.
    for (bool online : {false, true}) {
        Application::SetReachabilityForTests(online ? NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : NetworkReachability::NotReachable);
        auto* icon = Spawn<native_icon_ad>("Icon");
        EXPECT_FALSE(icon->gameObject()->activeSelf()) << (online ? "no ads object" : "offline");
    }
}

TEST_F(custom_banner_timerTest, TopNewGameOpensAnInterstitialGameOrAMoreGamesPage) {
    // The two pages differ so that the fallbacks can be told apart: the game's own link leads to
    // the first, a missing loader or link to the second. They must be set before the table, which
    // copies them.
    links::more_games_link = "https://store.example/dev?id=Makers";
    links::more_games_link1 = "https://makers.example/games";
    struct Case {
        const char* what;
        bool loader;
        int kind;
        std::string opened;
    } cases[] = {
        {"no loader", false, 0, links::more_games_link1},
        {"another game", true, 1, Link(3)},
        {"the game itself", true, 2, links::more_games_link},
        {"no link", true, 3, links::more_games_link1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.loader) {
            Loader* loader = MakeLoader();
            // All five selected links get the same value, so the result does not depend on which
            // one the button picks.
            for (int k = 1; k <= 5; ++k)
                loader->Selected_inst_links[k] = c.kind == 1   ? Link(3)
                                                 : c.kind == 2 ? Custom_Interstitial::OwnStoreLink()
                                                               : std::string();
        }
        auto* top = Spawn<Top_new_games>("Top");
        Frames(1);
        top->open_top_new_game();
        ASSERT_FALSE(Application::openedURLs().empty());
        EXPECT_EQ(Application::openedURLs().back(), c.opened);
        // The loader goes before the next row, so that a search by tag cannot find the old one.
        if (GameObject* ads = GameObject::FindWithTag("ads_obj")) Object::DestroyImmediate(ads);
        Object::DestroyImmediate(top->gameObject());
    }
    Application::SetReachabilityForTests(NetworkReachability::NotReachable);
    auto* offline = Spawn<Top_new_games>("Top");
    Frames(1);
    EXPECT_FALSE(offline->gameObject()->activeSelf());
}

TEST_F(custom_banner_timerTest, PackageButtonsOpenTheStorePageOfTheirPlatform) {
    struct Case {
        const char* platform;
        const char* id;
        std::string page;
    } cases[] = {
        {"Android", "com.a.b", Loader::StoreLink("com.a.b")},
        {"Linux", "com.a.b", Loader::StoreLink("com.a.b")},
        {"Windows", "com.a.b", Loader::StoreLink("com.a.b")},
        {"iPhone", "com.a.b", "itms-apps://ios.example/app/idcom.a.b"},
        {"WebGL", "com.a.b", ""},
        {"Android", "com.a.b&x=1", ""},
        {"Android", "", ""},
    };
    // PageFor takes the platform as a name, so every platform can be checked on one machine. An
    // empty page means nothing to open, as for WebGL, an empty id, or an id such as "com.a.b&x=1"
    // that would add a parameter to the address.
    for (const Case& c : cases)
        EXPECT_EQ(open_adv_games::PageFor(c.platform, c.id), c.page) << c.platform << " " << c.id;
    Spawn<open_adv_games>("Button")->open_link("com.a.b");
    EXPECT_EQ(Application::openedURLs().back(), Loader::StoreLink("com.a.b"));
}

TEST_F(custom_banner_timerTest, BannerManagerIsMadeOnceAndKeptAcrossScenes) {
    BannerManager* first = BannerManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "Banner Manager");
    // The first call made the object; the second must return the same pointer rather than make
    // another.
    EXPECT_EQ(BannerManager::Instance(), first);
}
