// The country lookup against loopback country services: which answers count, the order of the
// services, the listed-country and Russia rules, the cached class and the time-outs.
#include "AdsTestSupport.h"

using adstest::AdsTest;
using nettest::LoopbackServer;
using nettest::StepUntil;

// Drives the lookup through three local services. Its results live in static fields and in
// PlayerPrefs, which outlast the component, so a test that plays several runs has to reset them
// itself.
class CountryFromIPTest : public AdsTest {
protected:
    // Services A, B and C answer from the server's /a, /b and /c.
    void Services(LoopbackServer& server) {
        // The order of this list is the order in which the lookup asks.
        NetworkSettings::SetStrings("country_services", {server.url("/a"), server.url("/b"), server.url("/c")});
    }
    // A new run with nothing cached.
    void Fresh() {
        // The network is switched on again after the engine reset, and the static fields are
        // cleared by hand because they belong to no scene object.
        Engine::Reset();
        Network::SetEnabled(true);
        PlayerPrefs::DeleteAll();
        CountryFromIP::Status = 0;
        CountryFromIP::ISO2.clear();
        CountryFromIP::Attempted = false;
    }
    // Start runs within the one frame stepped here and reads the stored class and the Russia mark,
    // so a test sets those before the call. The game object owns the returned component.
    CountryFromIP* Lookup() {
        GameObject* ads = GameObject::Create("ads_obj");
        auto* lookup = ads->AddComponent<CountryFromIP>();
        lookup->delaySeconds = 0;
        Frames(1); // Start
        return lookup;
    }
    // Starts the lookup as read_date does and waits until it has stored its class.
    bool RunLookup(CountryFromIP* lookup) {
        // A failed lookup stores 0, so the key appears on success and failure alike. The key must
        // be absent beforehand, or the wait ends at once.
        lookup->gameObject()->SendMessage("start_fetching_country");
        return StepUntil([] { return PlayerPrefs::HasKey("country_code"); });
    }
};

TEST_F(CountryFromIPTest, PlainTextAnswers) {
    // The classes are 2 for a listed country, 1 for any other valid code and 0 for no answer.
    struct Case {
        const char* body;
        int status;
        int expectClass;
        const char* iso;
    };
    // An answer counts when it has status 200 and is exactly two ASCII letters once trimmed; it is
    // then put in upper case, so " gb " gives GB. The last body looks like two characters but is
    // three bytes.
    const Case cases[] = {
        {"us\n", 200, 2, "US"}, {" gb ", 200, 2, "GB"}, {"fr", 200, 1, "FR"},
        {"USA", 200, 0, ""},    {"U1", 200, 0, ""},     {"", 200, 0, ""},
        {"<html>", 200, 0, ""}, {"US", 500, 0, ""},     {"\xc3\xa9s", 200, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.body + "' " + std::to_string(c.status));
        Fresh();
        // A new server for each case starts the hit counts at zero.
        LoopbackServer server;
        server.Text("/a", c.body, c.status);
        Services(server); // B and C are not served: 404
        ASSERT_TRUE(RunLookup(Lookup()));
        EXPECT_EQ(CountryFromIP::Status, c.expectClass);
        EXPECT_EQ(CountryFromIP::ISO2, c.iso);
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt("country_code", -1), c.expectClass);
        EXPECT_EQ(server.Hits("/b"), c.expectClass ? 0 : 1);
    }
}

TEST_F(CountryFromIPTest, JsonAnswersOfServiceB) {
    struct Case {
        const char* body;
        const char* iso;
    };
    // The field's value must itself be a two-letter string. With null for the country, the "US" of
    // the next field must not be taken instead, and the word country as a value must not be
    // mistaken for the key.
    const Case cases[] = {
        {R"({"ip": "1.2.3.4", "country": "sg"})", "SG"},
        {R"({"country" :  "DE"})", "DE"},
        {R"({"country": "DEU"})", ""},
        {R"({"country": null, "cc": "US"})", ""},
        {R"({"country": 12})", ""},
        {R"({"ip": "1.2.3.4"})", ""},
        {R"({"note": "country", "country": "IN"})", "IN"},
        {R"({"country": ""})", ""},
        {R"({"country": "U)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Fresh();
        LoopbackServer server;
        // A fails here so that the lookup moves on to B.
        server.Text("/a", "", 500);
        server.Text("/b", c.body, 200, "application/json");
        Services(server);
        ASSERT_TRUE(RunLookup(Lookup()));
        EXPECT_EQ(CountryFromIP::ISO2, c.iso);
        EXPECT_EQ(server.Hits("/c"), *c.iso ? 0 : 1); // C is asked only when B gave nothing
    }
}

TEST_F(CountryFromIPTest, ExtractJsonStringFieldNeedsAStringRightAfterTheColon) {
    struct Case {
        const char* json;
        std::optional<std::string> value;
    };
    // No value and an empty value differ: a missing, non-string or unterminated field gives
    // nullopt, while "" is returned as an empty string. A string with an escaped quote is refused,
    // not unescaped.
    const Case cases[] = {
        {R"({"country":"US"})", "US"},
        {R"({"country": null, "cc": "US"})", std::nullopt},
        {R"({"country": 12, "x": "y"})", std::nullopt},
        {R"({"country": {"code": "US"}})", std::nullopt},
        {R"({"a": "country", "country": "FR"})", "FR"},
        {R"({"country": "unterminated)", std::nullopt},
        {R"({"country": "a\"b"})", std::nullopt},
        {R"({"country")", std::nullopt},
        {"", std::nullopt},
        {R"({"country": ""})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(CountryFromIP::ExtractJsonStringField(c.json, "country"), c.value);
    }
}

TEST_F(CountryFromIPTest, FirstServiceThatAnswersEndsTheLookup) {
    LoopbackServer server;
    server.Text("/a", "BD");
    server.Text("/b", R"({"country": "FR"})");
    server.Text("/c", "FR");
    Services(server);
    ASSERT_TRUE(RunLookup(Lookup()));
    EXPECT_EQ(CountryFromIP::ISO2, "BD");
    EXPECT_EQ(server.Hits("/b") + server.Hits("/c"), 0);
    ASSERT_FALSE(Network::Sent().empty());
    // Each request carries its own limit of 8 seconds.
    EXPECT_EQ(Network::Sent()[0].timeoutSeconds, 8);
}

TEST_F(CountryFromIPTest, AllServicesFailingStoresZeroForTheNextLaunch) {
    // Without the cap, the stalled service would hold the lookup for its full time-out. The three
    // services fail in different ways: no reply, an unusable body and a refused connection.
    Network::SetTimeoutCapForTests(0.2);
    LoopbackServer server;
    server.Stall("/a");
    server.Text("/b", "garbage");
    const int refused = nettest::RefusedPort();
    NetworkSettings::SetStrings("country_services", {server.url("/a"), server.url("/b"),
                                                     "http://127.0.0.1:" + std::to_string(refused) + "/c"});
    CountryFromIP* lookup = Lookup();
    ASSERT_TRUE(RunLookup(lookup)); // three capped tries, well inside the wait's guard
    EXPECT_EQ(CountryFromIP::Status, 0);
    EXPECT_TRUE(CountryFromIP::Attempted);
    EXPECT_EQ(PlayerPrefs::GetInt("country_code", -1), 0);
    EXPECT_EQ(Network::ActiveTransfers(), 0);
    // The next launch tries again.
    Engine::Reset();
    // PlayerPrefs are kept, so the stored 0 is what this launch finds. Attempted is cleared by
    // hand, as a new process would start it, and must still be false after Start so that a lookup
    // can run.
    Network::SetEnabled(true);
    CountryFromIP::Attempted = false;
    GameObject::Create("ads_obj")->AddComponent<CountryFromIP>();
    Frames(1);
    EXPECT_FALSE(CountryFromIP::Attempted);
}

TEST_F(CountryFromIPTest, ListedCountryLiftsAZeroSettingButNotTheReleaseFlag) {
    read_date::MyAdSettingValue = 0;
    Lookup()->SetStatusFromISO("IN");
    EXPECT_EQ(CountryFromIP::Status, 2);
    EXPECT_EQ(read_date::MyAdSettingValue, 1);
    EXPECT_FALSE(read_date::dev_release);
    // A listed country sets 1 whatever the setting was, so 4 drops to 1 just as 0 rose to it. An
    // unlisted one leaves the 4 alone.
    read_date::MyAdSettingValue = 4;
    Lookup()->SetStatusFromISO("IN");
    EXPECT_EQ(read_date::MyAdSettingValue, 1);
    read_date::MyAdSettingValue = 4;
    Lookup()->SetStatusFromISO("FR");
    EXPECT_EQ(CountryFromIP::Status, 1);
    EXPECT_EQ(read_date::MyAdSettingValue, 4);
}

TEST_F(CountryFromIPTest, PakistanIsListedOnlyInARelease) {
    const auto& listed = CountryFromIP::ListedCountries();
    // Both sides are booleans: in a debug build PK is absent and both are true, in a release it is
    // found and both are false.
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "PK") == listed.end(), Application::isDebugBuild());
    for (const char* code : {"US", "IN", "SG", "PA", "BD", "GB", "DE"})
        EXPECT_NE(std::find(listed.begin(), listed.end(), code), listed.end()) << code;
}

TEST_F(CountryFromIPTest, RussiaIsStoredForGood) {
    LoopbackServer server;
    server.Text("/a", "ru");
    Services(server);
    ASSERT_TRUE(RunLookup(Lookup()));
    EXPECT_EQ(CountryFromIP::Status, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("is_russia"), 1);
    EXPECT_EQ(read_date::MyAdSettingValue, 1);
    EXPECT_TRUE(read_date::dev_release);

    // A later run: the Russia rule applies as the lookup starts, and no lookup runs again.
    Engine::Reset();
    // The first run left these at 1 and true, so they are put back to show that Start sets them
    // again from the stored mark.
    read_date::MyAdSettingValue = 0;
    read_date::dev_release = false;
    CountryFromIP::Attempted = false;
    Network::SetEnabled(true);
    CountryFromIP* again = Lookup();
    EXPECT_EQ(read_date::MyAdSettingValue, 1);
    EXPECT_TRUE(read_date::dev_release);
    EXPECT_TRUE(CountryFromIP::Attempted);
    // Attempted is already true, so this call must start nothing. The delay is 0, so five frames
    // would be enough for a request to show.
    again->start_fetching_country();
    Frames(5);
    EXPECT_TRUE(Network::Sent().empty());
}

TEST_F(CountryFromIPTest, CachedClassIsUsedAndAnOddOneReadsAsUnknown) {
    struct Case {
        int stored;
        int status;
        bool attempted;
    };
    // Only 1 and 2 count as a cached answer. A stored 0 and the out-of-range values 3, -1 and 99
    // read as 0 and leave Attempted false, so the lookup may still run.
    for (Case c : {Case{2, 2, true}, Case{1, 1, true}, Case{0, 0, false}, Case{3, 0, false}, Case{-1, 0, false},
                   Case{99, 0, false}}) {
        SCOPED_TRACE(c.stored);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        // 5 is no valid class, so a Status that Start failed to write would show.
        CountryFromIP::Status = 5;
        CountryFromIP::Attempted = false;
        PlayerPrefs::SetInt("country_code", c.stored);
        Lookup();
        EXPECT_EQ(CountryFromIP::Status, c.status);
        EXPECT_EQ(CountryFromIP::Attempted, c.attempted);
        EXPECT_EQ(CountryFromIP::CachedClass(), c.status);
    }
}

TEST_F(CountryFromIPTest, LookupWaitsItsDelayAndRunsOnce) {
    LoopbackServer server;
    server.Text("/a", "GB");
    Services(server);
    CountryFromIP* lookup = Lookup();
    // Set after Start has run, so the delay is read when the message arrives.
    lookup->delaySeconds = 3;
    lookup->start_fetching_country();
    lookup->start_fetching_country(); // a second message starts nothing
    // At 60 frames a second, 170 frames are about 2.83 seconds.
    Frames(170);                      // under 3 s of game time
    EXPECT_TRUE(Network::Sent().empty());
    ASSERT_TRUE(StepUntil([] { return PlayerPrefs::HasKey("country_code"); }));
    EXPECT_EQ(server.Hits("/a"), 1);
}

TEST_F(CountryFromIPTest, DebugBuildWithLogsWritesTheStarLines) {
    LogController::can_show_logs = true;
    Lookup()->SetStatusFromISO("GB");
    // A release build writes no star lines even with logs switched on.
    if (!Application::isDebugBuild()) {
        EXPECT_FALSE(log.Contains("*****"));
        return;
    }
    EXPECT_TRUE(log.Contains("******************************* ======   2     GB"));
    int stars = 0;
    // Whole messages are compared, so the line with the class and code, which also begins with
    // stars, is not counted.
    for (const LogEntry& e : log.entries()) stars += e.message == "*******************************";
    EXPECT_EQ(stars, 4);
}
