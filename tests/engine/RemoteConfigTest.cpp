// Remote configuration over a loopback server, the network settings file, dates, and which links
// are opened.
#include "CoreTestSupport.h"
#include "LoopbackServer.h"

#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/RemoteConfig.h"

#include <filesystem>
#include <fstream>

using coretest::CoreTest;
using nettest::LoopbackServer;
using nettest::StepUntil;

namespace {
// Exercises service start-up, the configuration fetch and the settings, date and link helpers
// against an HTTP server on the loopback interface. A spawned ConfigReader drives the fetch: its
// coroutine awaits initialization, stops if that did not succeed, and otherwise subscribes, starts
// a fetch and counts the notifications. The address is read from NetworkSettings, so a test stores
// "remote_config" before it spawns the reader. Tests that run several cases call Engine::Reset()
// between them and then put back the switches and settings the next case needs.
class ConfigReader : public Behaviour {
    HARROW_CLASS(ConfigReader, Behaviour)
public:
    int notified = 0;
    bool initDone = false;
    void Start() override { StartCoroutine(Run()); }
    Routine Run() {
        co_await ServicesCore::InitializeAsync();
        initDone = true;
        // Leaving here after a failed start means nothing subscribes, which is why the failure
        // test can expect a listener count of 0.
        if (ServicesCore::state() != ServicesCore::State::Initialized) co_return;
        // Subscribing comes before the fetch, so even an answer that arrives at once is counted.
        RemoteConfigService::SubscribeFetchCompleted(
            [this](const RemoteConfigService::ConfigResponse&) { ++notified; });
        RemoteConfigService::FetchConfigs({}, {});
    }
    static void Reflect(ClassBuilder<ConfigReader>&) {}
};
} // namespace

class RemoteConfigTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Network::SetEnabled(true);
    }
};

TEST_F(RemoteConfigTest, FetchedObjectRaisesTheNotificationAndAnswersIntegers) {
    LoopbackServer server;
    server.Text("/app.json", R"({"Priority": 3, "Name": "x", "Half": 1.5, "Huge": 99999999999})", 200,
                "application/json");
    NetworkSettings::SetString("remote_config", server.url("/app.json"));
    ConfigReader* reader = Spawn<ConfigReader>("reader");
    Frames(1);
    EXPECT_EQ(ServicesCore::state(), ServicesCore::State::Initializing); // it takes a frame or more
    ASSERT_TRUE(StepUntil([&] { return reader->notified > 0; }));
    // Three spare frames give a second, unwanted notification time to show up before the count is
    // compared with 1.
    Frames(3);
    EXPECT_EQ(reader->notified, 1);
    const auto& cfg = RemoteConfigService::appConfig();
    EXPECT_EQ(cfg.GetInt("Priority", 0), 3);
    // A string, a fraction, a number above the 32-bit limit of 2147483647 and an absent key all
    // yield the caller's default. -7 occurs nowhere in the JSON, so it can't be mistaken for
    // fetched data.
    for (const char* other : {"Name", "Half", "Huge", "Missing"}) EXPECT_EQ(cfg.GetInt(other, -7), -7) << other;
}

// Covers three kinds of bad answer: an error status with a well-formed body, valid JSON whose root
// is a list, and text that isn't JSON.
TEST_F(RemoteConfigTest, NoUsableAnswerRaisesNothing) {
    LoopbackServer server;
    server.Text("/500.json", R"({"Priority": 3})", 500);
    server.Text("/list.json", "[1, 2]");
    server.Text("/garbage.json", "<html>");
    for (const char* path : {"/500.json", "/list.json", "/garbage.json"}) {
        SCOPED_TRACE(path);
        Engine::Reset();
        Network::SetEnabled(true);
        NetworkSettings::SetString("remote_config", server.url(path));
        ConfigReader* reader = Spawn<ConfigReader>("reader");
        // No notification is expected, so the wait watches the transfer instead. The hit count
        // matters because the number of active transfers is also 0 before the request has begun.
        ASSERT_TRUE(StepUntil([&] { return server.Hits(path) > 0 && Network::ActiveTransfers() == 0; }));
        Frames(3);
        EXPECT_EQ(reader->notified, 0);
        // The 500 answer carries Priority 3, so reading 0 here shows that its body was not taken
        // over.
        EXPECT_EQ(RemoteConfigService::appConfig().GetInt("Priority", 0), 0);
    }
}

TEST_F(RemoteConfigTest, CoreFailsWithoutAUsableAddress) {
    for (const char* url : {"", "http://config.example.org/app.json", "not a url"}) {
        SCOPED_TRACE(url);
        Engine::Reset();
        if (*url) NetworkSettings::SetString("remote_config", url);
        ConfigReader* reader = Spawn<ConfigReader>("reader");
        Frames(4);
        // The awaited call returns on failure too, so a coroutine waiting on it goes on instead of
        // hanging.
        EXPECT_TRUE(reader->initDone);
        EXPECT_EQ(ServicesCore::state(), ServicesCore::State::Failed);
        EXPECT_FALSE(ServicesCore::error().empty());
        EXPECT_EQ(RemoteConfigService::ListenerCount(), 0);
    }
}

TEST_F(RemoteConfigTest, SettingsFileIsReadAndABadOneKeepsThePreviousValues) {
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("harrow_net_" + std::to_string(::getpid()) + ".json");
    {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before Load reads it. The 3 and the 7 are entries of the wrong type on purpose.
        std::ofstream(file) << R"({"network": false, "remote_config": "https://a.example/c.json",
            "country_services": ["https://a.example/", 3], "campaign_accounts": [{"name": "A", "base": "https://b.example/"}, 7]})";
    }
    std::string error;
    ASSERT_TRUE(NetworkSettings::Load(file.string(), &error)) << error;
    EXPECT_FALSE(NetworkSettings::NetworkWanted());
    EXPECT_EQ(NetworkSettings::String("remote_config"), "https://a.example/c.json");
    // An entry of the wrong type keeps its place as an empty value, so the list still has two
    // elements and later indices don't shift. Records behave alike: the 7 becomes an empty record.
    EXPECT_EQ(NetworkSettings::Strings("country_services"), (std::vector<std::string>{"https://a.example/", ""}));
    ASSERT_EQ(NetworkSettings::Records("campaign_accounts").size(), 2u);
    EXPECT_EQ(NetworkSettings::Records("campaign_accounts")[0].at("base"), "https://b.example/");
    EXPECT_TRUE(NetworkSettings::Records("campaign_accounts")[1].empty());
    { std::ofstream(file) << "{ not json"; }
    EXPECT_FALSE(NetworkSettings::Load(file.string(), &error));
    EXPECT_NE(error.find(file.string()), std::string::npos);
    EXPECT_EQ(NetworkSettings::String("remote_config"), "https://a.example/c.json");
    std::filesystem::remove(file);
    EXPECT_FALSE(NetworkSettings::Load(file.string(), &error));
}

TEST_F(RemoteConfigTest, ShippedSettingsHoldEveryAddress) {
    std::string error;
    ASSERT_TRUE(NetworkSettings::Load(std::string(HARROW_ASSET_DIR) + "/network.json", &error)) << error;
    EXPECT_TRUE(NetworkSettings::NetworkWanted());
    EXPECT_TRUE(Network::IsAllowedUrl(NetworkSettings::String("remote_config")));
    ASSERT_EQ(NetworkSettings::Strings("country_services").size(), 3u);
    for (const std::string& u : NetworkSettings::Strings("country_services"))
        EXPECT_TRUE(Network::IsAllowedUrl(u)) << u;
    auto bases = NetworkSettings::Records("campaign_accounts");
    // The counts are pinned to the shipped network.json, so adding or removing an entry there
    // means changing the number here.
    ASSERT_EQ(bases.size(), 52u);
    for (auto& b : bases) {
        EXPECT_TRUE(Network::IsAllowedUrl(b["base"])) << b["base"];
        EXPECT_EQ(b["base"].back(), '/');
    }
    EXPECT_EQ(NetworkSettings::Records("publisher_accounts").size(), 44u);
    EXPECT_FALSE(NetworkSettings::String("store_web_host").empty());
}

// Days count from Sunday as 0, so Saturday is 6 and the leap day in 2024, a Thursday, is 4.
TEST_F(RemoteConfigTest, WeekdaysOfKnownDates) {
    EXPECT_EQ(DateTime::Date(2016, 5, 28).dayOfWeek, 6); // a Saturday
    EXPECT_EQ(DateTime::Date(2027, 1, 4).dayOfWeek, 1);  // a Monday
    EXPECT_EQ(DateTime::Date(2024, 2, 29).dayOfWeek, 4);
    // Local and UTC dates get different days, so a mix-up of the two clocks would show.
    DateTime::SetTodayForTests(DateTime::Date(2020, 1, 5), DateTime::Date(2020, 1, 6));
    EXPECT_EQ(DateTime::Now().day, 5);
    EXPECT_EQ(DateTime::UtcNow().day, 6);
    Engine::Reset();
    // The pinned year was 2020, so a year of 2024 or later shows that Reset went back to the real
    // clock.
    EXPECT_GE(DateTime::Now().year, 2024);
}

TEST_F(RemoteConfigTest, OnlyHttpsAndStoreLinksAreOpened) {
    NetworkSettings::SetString("store_app_scheme", "market");
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme is matched without regard to case, and the market link passes because its scheme
    // is the configured one. Blank text, a missing host, embedded spaces or newlines and a leading
    // dash are all refused.
    for (Case c : {Case{"https://example.org/privacypolicy/", true}, Case{"HTTPS://Example.org/", true},
                   Case{"market://details?id=com.harrowgames.game", true}, Case{"   ", false},
                   Case{"javascript:alert(1)", false}, Case{"http://example.org/", false},
                   Case{"file:///etc/passwd", false}, Case{"https://", false}, Case{"https://example.org/a b", false},
                   Case{"-https://x", false}, Case{"https://example.org/\n--help", false}}) {
        SCOPED_TRACE(c.url);
        // Reset also empties the list of opened links, so the size checked below is 0 or 1 for
        // this link alone. The scheme has to be stored after it.
        Engine::Reset();
        NetworkSettings::SetString("store_app_scheme", "market");
        Application::OpenURL(c.url);
        EXPECT_EQ(Application::openedURLs().size(), c.opened ? 1u : 0u);
    }
}

TEST_F(RemoteConfigTest, NoConnectionWhileNetworkUseIsOff) {
    Network::SetEnabled(false);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    // The test override wins even while the network is switched off, and it lasts until the next
    // Reset.
    Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    Engine::Reset();
    Network::SetEnabled(false);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
}
