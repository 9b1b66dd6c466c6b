// The outward links, the rate-us button and sharing off Android.
#include "AdsTestSupport.h"

#include "engine/platform/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/ads/Share.h"
#include "game/ads/links.h"
#include "game/ads/rate_us_check.h"

using adstest::AdsTest;

class linksTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        std::string error;
        // The hosts and publisher accounts come from the game's own network.json. A failed load
        // ends SetUp with a fatal failure, and the test body is then skipped.
        ASSERT_TRUE(NetworkSettings::Load(std::string(HARROW_ASSET_DIR) + "/network.json", &error)) << error;
        // The links are static and survive from one test to the next, so they are emptied here for
        // each test to begin without any.
        links::rate_us_link = links::more_games_link = links::more_games_link1 = links::privacy_link = "";
    }
    static std::string Store() { return "https://" + NetworkSettings::String("store_web_host"); }
};

TEST_F(linksTest, PrivacyLinkIsBuiltFromTheSite) {
    struct Case {
        const char* site;
        const char* link;
    };
    // An existing scheme is kept in whatever case it was written, and https is added only where
    // none is given. Outer spaces and a closing slash are dropped before the path is added, so "
    // example.org/  " yields one slash, not two. A blank site gives no link.
    for (Case c : {Case{"example.org", "https://example.org/privacypolicy/"},
                   Case{"HTTP://Example.org/", "HTTP://Example.org/privacypolicy/"},
                   Case{"https://example.org", "https://example.org/privacypolicy/"},
                   Case{"  example.org/  ", "https://example.org/privacypolicy/"}, Case{"   ", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.site);
        EXPECT_EQ(links::BuildPrivacyUrl(c.site), c.link);
    }
}

TEST_F(linksTest, LinksAreBuiltOnceFromTheAccount) {
    EXPECT_EQ(links::rate_us_link, ""); // nothing before a links component exists
    auto accounts = NetworkSettings::Records("publisher_accounts");
    // This must hold before the records are indexed below, so a wrong count stops the test here.
    ASSERT_EQ(accounts.size(), 44u);
    auto* l = Spawn<links>("links"); // account 3 by default
    const std::string id = Application::identifier();
    EXPECT_EQ(links::rate_us_link, Store() + "/store/apps/details?id=" + id);
    EXPECT_EQ(links::more_games_link, links::more_games_link1);
    EXPECT_EQ(links::more_games_link, Store() + "/store/apps/dev?id=" + accounts[3]["dev_id"]);
    EXPECT_EQ(links::privacy_link, links::BuildPrivacyUrl(accounts[3]["site"]));
    EXPECT_EQ(links::fb_link, "");
    EXPECT_EQ(l->_packageIdPreview, id);
    EXPECT_EQ(l->_ratePreview, links::rate_us_link);
    EXPECT_EQ(l->_privacyPreview, links::privacy_link);

    // An account named by its developer name: spaces become "+".
    auto [dev, site] = links::GetAccountData(static_cast<links::Account>(1), "", "");
    // The expected page is built on the spot from the record: a name such as "A B" becomes "A+B".
    // It uses the developer page, while account 3 above uses the dev page with its dev_id.
    EXPECT_EQ(
        dev, Store() + "/store/apps/developer?id=" + [&] {
            std::string n = accounts[1]["developer"];
            std::replace(n.begin(), n.end(), ' ', '+');
            return n;
        }());
    EXPECT_EQ(site, accounts[1]["site"]);
    // With 44 records there is no account 45, and the answer is a pair of empty strings rather
    // than a read past the list.
    EXPECT_EQ(links::GetAccountData(static_cast<links::Account>(45), "", ""),
              (std::pair<std::string, std::string>{"", ""}));
    EXPECT_EQ(links::SafePackageId("  "), links::kPlaceholderPackageId);
    EXPECT_EQ(links::SafePackageId(" com.a.b "), "com.a.b");
}

TEST_F(linksTest, CustomAccountUsesTheScenesPairTrimmed) {
    GameObject* go = GameObject::Create("links");
    // Enabling the component builds the links, so the account and both custom fields are set while
    // it is inactive.
    go->SetActive(false);
    auto* l = go->AddComponent<links>();
    l->account = links::Account::Custom;
    l->customMoreGamesURL = "  https://example.org/dev  ";
    l->customDomain = "   ";
    go->SetActive(true);
    EXPECT_EQ(links::more_games_link, "https://example.org/dev");
    EXPECT_EQ(links::privacy_link, ""); // a blank custom domain gives no privacy page
    // Opening an empty link must do nothing, which is what a button without a privacy page relies
    // on.
    links::Open(links::privacy_link);
    EXPECT_TRUE(Application::openedURLs().empty());
}

TEST_F(linksTest, RateUsButtonFollowsThePlayersAnswer) {
    // The links must exist before the table below, because its rows copy their values.
    Spawn<links>("links");
    auto moreGames = std::make_shared<Sprite>();
    struct Case {
        int answer;
        bool moreGamesIcon;
        std::string opens;
    };
    // Of the three answers tried, only 0 turns the button into a more-games button with the other
    // icon; 1 and -1 both lead to the rating page.
    for (Case c : {Case{0, true, links::more_games_link}, Case{1, false, links::rate_us_link},
                   Case{-1, false, links::rate_us_link}}) {
        SCOPED_TRACE(c.answer);
        PlayerPrefs::SetInt("yes_no_rate_us", c.answer);
        GameObject* go = GameObject::Create("RateButton");
        go->SetActive(false);
        auto* button = go->AddComponent<Button>();
        GameObject* iconObj = GameObject::Create("Icon");
        iconObj->transform()->SetParent(go->transform());
        auto* icon = iconObj->AddComponent<Image>();
        GameObject* label = GameObject::Create("Label");
        label->transform()->SetParent(go->transform());
        auto* text = label->AddComponent<Text>();
        auto* check = go->AddComponent<rate_us_check>();
        check->icon = icon;
        check->more_Games = moreGames;
        go->SetActive(true);
        Frames(1);
        // The test never assigns this text, so the component must have found the label among its
        // children.
        EXPECT_EQ(check->text.get(), text);
        EXPECT_EQ(icon->sprite == moreGames, c.moreGamesIcon);
        check->Do_Rate_Us_Things(); // again: still one handler
        EXPECT_EQ(button->onClick.listenerCount(), 1);
        const size_t before = Application::openedURLs().size();
        // A second handler would open two pages on this one press, and the count below would be
        // two higher instead of one.
        button->onClick.Invoke();
        ASSERT_EQ(Application::openedURLs().size(), before + 1);
        EXPECT_EQ(Application::openedURLs().back(), c.opens);
        // Destroy takes effect with the following frame, so the old button is gone before the next
        // row builds its own.
        Object::Destroy(go);
        Frames(1);
    }
}

TEST_F(linksTest, SharingDoesNothingOffAndroid) {
    Spawn<links>("links");
    auto* share = Spawn<Share>("share");
    Frames(1);
    // Lines from start-up are dropped so that only what share_game writes is judged. Off Android
    // it must neither log nor open a link instead.
    log.Clear();
    share->share_game();
    EXPECT_TRUE(log.entries().empty());
    EXPECT_TRUE(Application::openedURLs().empty());
    EXPECT_FALSE(Share::sharePluginLoaded);
}
