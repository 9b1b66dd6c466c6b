// The shipped preload scene against a loopback stand-in of the makers' servers that hands out the
// local campaign server's own files: the policy, the country and the campaign arrive over HTTP, and
// with the servers gone everything falls back.
#include "AdsTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/links.h"

#include <fstream>
#include <sstream>

using adstest::AdsTest;
using nettest::LoopbackServer;
using nettest::StepUntil;

namespace {
// Reads in binary so that image bytes pass unchanged. A path that cannot be opened gives an empty
// string, as nothing here checks the stream.
std::string SiteFile(const std::string& rel) {
    std::ifstream in(std::string(HARROW_ASSET_DIR) + "/../tools/campaign_server/site/" + rel, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
} // namespace

// Runs the real preload scene with its network addresses moved to a local port. A test must call
// PointAt before it loads the scene, because the loader sends its first requests soon after the
// scene starts.
class AdsPreloadSceneTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        SceneFiles::Install(HARROW_ASSET_DIR);
        // Pinning today keeps the run independent of the machine's clock.
        DateTime::SetTodayForTests(DateTime::Date(2027, 1, 5)); // a Tuesday
        Scenes({{"preload",
                 [] {
                     // Each load problem becomes a non-fatal failure that names the object, so one
                     // run lists them all.
                     LoadReport report;
                     SceneFiles::BuildScene(SceneFiles::ScenePath("preload"), report);
                     for (const LoadProblem& p : report.problems) ADD_FAILURE() << p.objectPath << ": " << p.what;
                 }},
                {"main_menu", [] { GameObject::Create("MenuMarker"); }}});
    }
    // Settings pointing every address at the server.
    void PointAt(const std::string& base) {
        // The base must end in a slash, since the paths are appended as they stand. Loading the
        // shipped settings first keeps their number of accounts and their store host.
        std::string error;
        ASSERT_TRUE(NetworkSettings::Load(std::string(HARROW_ASSET_DIR) + "/network.json", &error)) << error;
        NetworkSettings::SetString("remote_config", base + "config.json");
        NetworkSettings::SetStrings("country_services", {base + "country/a", base + "country/b", base + "country/c"});
        std::string json = R"({"campaign_accounts": [)";
        auto accounts = NetworkSettings::Records("campaign_accounts");
        std::string store = NetworkSettings::String("store_web_host");
        // Every account gets the same base, and the comma goes before each entry but the first.
        // Two accounts give [{"name": "A", "base": "..."},{"name": "A", "base": "..."}].
        for (size_t i = 0; i < accounts.size(); ++i)
            json += std::string(i ? "," : "") + R"({"name": "A", "base": ")" + base + R"("})";
        json += R"(], "store_web_host": ")" + store + R"("})";
        // The JSON holds just the accounts and the store host, so the other two settings are read
        // out before LoadText and set again after it. The result then doesn't depend on whether
        // LoadText keeps what its text leaves out.
        auto rc = NetworkSettings::String("remote_config");
        auto cs = NetworkSettings::Strings("country_services");
        ASSERT_TRUE(NetworkSettings::LoadText(json));
        NetworkSettings::SetString("remote_config", rc);
        NetworkSettings::SetStrings("country_services", cs);
    }
    // Null when the scene has no object with the tag or the object lacks the component, so tests
    // assert on the result before using it.
    Get_Data_From_Server* Loader() {
        GameObject* ads = GameObject::FindWithTag("ads_obj");
        return ads ? ads->GetComponent<Get_Data_From_Server>() : nullptr;
    }
};

TEST_F(AdsPreloadSceneTest, PolicyCountryAndCampaignArriveFromTheServer) {
    LoopbackServer server;
    const std::string app = "/" + Application::identifier();
    server.Text("/config.json", R"({"Priority": 3})", 200, "application/json");
    server.Text("/country/a", "fr\n");
    server.Text(app + "/compaign.html", SiteFile(Application::identifier() + "/compaign.html"));
    server.Text(app + "/ads.jpg", SiteFile(Application::identifier() + "/ads.png"), 200, "image/png");
    // The segment name depends on the build type, so it comes from the loader's own function and
    // the test holds in debug and release builds alike.
    const std::string segment = Get_Data_From_Server::SegmentFor(Get_Data_From_Server::screen_type::landscape,
                                                                 Get_Data_From_Server::game_age_rating::mature,
                                                                 Application::isDebugBuild());
    for (int k = 1; k <= 5; ++k)
        server.Text("/" + segment + std::to_string(k) + ".jpg", SiteFile(segment + std::to_string(k) + ".png"), 200,
                    "image/png");
    PointAt(server.base() + "/");
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    Frames(1); // the loader starts with the built-in campaign
    Get_Data_From_Server* loader = Loader();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->native_images[1], nullptr);
    // The built-in texture and link are noted before the wait below. Taken later, they could
    // already be the server's, and the comparisons would prove nothing.
    const auto builtInAtlas = loader->native_images[1]->texture();
    const std::string builtInFirst = loader->native_links[1];

    // The class is stored when the lookup ends, and the lookup needs the remote value first, so
    // this key marks the end of both steps.
    ASSERT_TRUE(StepUntil([] { return PlayerPrefs::HasKey("country_code"); }, 10));
    // The 3 is the Priority from config.json; the fixture started the setting at 0.
    EXPECT_EQ(read_date::MyAdSettingValue, 3);
    EXPECT_TRUE(read_date::dev_release);
    EXPECT_EQ(CountryFromIP::ISO2, "FR");
    // FR is a valid code but not a listed country, which makes class 1 and leaves the setting at
    // 3.
    EXPECT_EQ(PlayerPrefs::GetInt("country_code"), 1);
    EXPECT_FALSE(loader->error);
    EXPECT_NE(loader->native_images[1]->texture(), builtInAtlas);
    EXPECT_NE(loader->native_links[1], builtInFirst); // the server's campaign lists its games in another order
    EXPECT_NE((*loader->Selected_Inst_images)[Get_Data_From_Server::inst_counter], nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AdsPreloadSceneTest, ServersDownLeaveTheBuiltInDataAndNoErrors) {
    const int refused = nettest::RefusedPort();
    PointAt("http://127.0.0.1:" + std::to_string(refused) + "/");
    ASSERT_TRUE(SceneManager::LoadSceneNow("preload"));
    Frames(1); // the loader starts with the built-in campaign
    Get_Data_From_Server* loader = Loader();
    ASSERT_NE(loader, nullptr);
    const std::string builtInFirst = loader->native_links[1];
    // No transfer is active before the first request either, so the count of two keeps the wait
    // from ending too early.
    ASSERT_TRUE(StepUntil([] { return Network::Sent().size() >= 2 && Network::ActiveTransfers() == 0; }));
    // 240 frames are 4 seconds of game time at 60 frames a second.
    Frames(240); // past the lookup's delay: none starts without a remote value
    EXPECT_TRUE(loader->error);
    EXPECT_EQ(loader->native_links[1], builtInFirst);
    // Two empty links would also compare equal, so this gives the check above its meaning.
    EXPECT_FALSE(builtInFirst.empty());
    EXPECT_EQ(read_date::MyAdSettingValue, 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("country_code"));
    EXPECT_EQ(Network::Sent().size(), 2u); // the campaign text and the remote value, nothing more
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
