// The remote ad policy: the weekday, cap and Russia rules on the fetched "Priority", the set-up
// through the services core, and the release-date record.
#include "AdsTestSupport.h"

#include "engine/platform/RemoteConfig.h"
#include "game/ads/read_date_starter.h"

using adstest::AdsTest;
using nettest::LoopbackServer;
using nettest::StepUntil;

namespace {
// Hears the lookup message that read_date sends to its own object.
class LookupEar : public Behaviour {
    HARROW_CLASS(LookupEar, Behaviour)
public:
    int heard = 0;
    // Counts the calls instead of setting a flag, so a case can tell one message from two, and no
    // message from one.
    void start_fetching_country() { ++heard; }
    static void Reflect(ClassBuilder<LookupEar>& c) {
        // The handler is registered under the message's name, so the string and the method have to
        // be renamed together.
        c.Op("start_fetching_country", &LookupEar::start_fetching_country);
    }
};

// Installs a fresh configuration that holds nothing but this one key, so no value carries over
// from an earlier call. The tests follow it with their own call to FetchCompleted().
void Priority(int v) {
    RemoteConfigService::RuntimeConfig cfg;
    cfg.ints["Priority"] = v;
    RemoteConfigService::SetConfigForTests(cfg);
}
} // namespace

using read_dateTest = AdsTest;

// The rows show which rule wins. A positive priority at the weekend becomes 2, but a cached class
// of 2 gives 1 on any day tried here. Classes 1 and 7 leave a weekday 5 alone. Russia lifts 0 and
// -3 to 1 and leaves the weekend's 2 as it is. The lookup is expected in the same rows as the
// release flag.
TEST_F(read_dateTest, FetchCompletedAppliesWeekdayCapAndRussiaRules) {
    struct Case {
        const char* name;
        int priority;
        int weekday;     // 0 Sunday .. 6 Saturday
        int cachedClass; // -1: no key
        int russia;
        int S;
        bool F;
        bool lookup;
    };
    // 2027-01-03 is a Sunday; the days after it follow.
    const Case cases[] = {
        {"1 on a Saturday", 1, 6, -1, 0, 2, true, true},
        {"1 on a Saturday, listed country cached", 1, 6, 2, 0, 1, true, true},
        {"5 on a Tuesday", 5, 2, -1, 0, 5, true, true},
        {"5 on a Tuesday, listed country cached", 5, 2, 2, 0, 1, true, true},
        {"5 on a Tuesday, other country cached", 5, 2, 1, 0, 5, true, true},
        {"1 on a Tuesday, listed country cached", 1, 2, 2, 0, 1, true, true},
        {"5 on a Tuesday, cached class out of range", 5, 2, 7, 0, 5, true, true},
        {"0 on a Sunday", 0, 0, -1, 0, 0, false, false},
        {"0 on a Sunday, Russia", 0, 0, -1, 1, 1, true, true},
        {"-3 on a Monday", -3, 1, -1, 0, -3, false, false},
        {"-3 on a Monday, Russia", -3, 1, -1, 1, 1, true, true},
        {"3 on a Sunday, Russia", 3, 0, -1, 1, 2, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The setting and the flag are statics and the keys are stored preferences, so they
        // outlive a case. Without this reset a row could pass on the value the row before it left
        // behind.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        read_date::MyAdSettingValue = 0;
        read_date::dev_release = false;
        // Weekday 0 gives 3 January and weekday 6 gives 9 January, so the sum stays inside the
        // month for each row.
        DateTime::SetTodayForTests(DateTime::Date(2027, 1, 3 + c.weekday));
        ASSERT_EQ(DateTime::Now().dayOfWeek, c.weekday);
        // The key is written just for a real class, because a missing key is a case of its own and
        // differs from a stored number.
        if (c.cachedClass >= 0) PlayerPrefs::SetInt("country_code", c.cachedClass);
        if (c.russia) PlayerPrefs::SetInt("is_russia", 1);
        GameObject* ads = GameObject::Create("ads_obj");
        auto* reader = ads->AddComponent<read_date>();
        // The ear has to sit on the same object as the reader, since the message goes to the
        // reader's own object. No frame is stepped in this loop, so the direct call below is what
        // applies the rules.
        auto* ear = ads->AddComponent<LookupEar>();
        Priority(c.priority);
        reader->FetchCompleted();
        EXPECT_EQ(read_date::MyAdSettingValue, c.S);
        EXPECT_EQ(read_date::dev_release, c.F);
        EXPECT_EQ(ear->heard, c.lookup ? 1 : 0);
    }
}

TEST_F(read_dateTest, WeekendIsTheDeviceLocalDay) {
    // Saturday here while it is already Sunday in UTC, and the other way round: local time decides.
    DateTime::SetTodayForTests(DateTime::Date(2027, 1, 2), DateTime::Date(2027, 1, 3));
    GameObject* ads = GameObject::Create("ads_obj");
    auto* reader = ads->AddComponent<read_date>();
    ads->AddComponent<LookupEar>();
    Priority(5);
    reader->FetchCompleted();
    EXPECT_EQ(read_date::MyAdSettingValue, 2);
    // Monday here, Sunday in UTC: a rule that read UTC would give 2 again. Getting 5 also shows
    // that the second call starts from the fetched priority and not from the 2 left by the first.
    DateTime::SetTodayForTests(DateTime::Date(2027, 1, 4), DateTime::Date(2027, 1, 3));
    reader->FetchCompleted();
    EXPECT_EQ(read_date::MyAdSettingValue, 5);
}

TEST_F(read_dateTest, SetUpFetchesTheRemoteValueAndUnsubscribesWhenDisabled) {
    LoopbackServer server;
    server.Text("/app.json", R"({"Priority": 4})", 200, "application/json");
    // The address has to be in place before the first frame runs the component's set-up.
    NetworkSettings::SetString("remote_config", server.url("/app.json"));
    DateTime::SetTodayForTests(DateTime::Date(2027, 1, 5)); // a Tuesday
    GameObject* ads = GameObject::Create("ads_obj");
    auto* reader = ads->AddComponent<read_date>();
    auto* ear = ads->AddComponent<LookupEar>();
    // The lookup message comes after the rules have been applied, so once it is heard the setting
    // and the flag can be read without further frames.
    ASSERT_TRUE(StepUntil([&] { return ear->heard > 0; }));
    EXPECT_EQ(read_date::MyAdSettingValue, 4);
    EXPECT_TRUE(read_date::dev_release);
    EXPECT_EQ(server.Hits("/app.json"), 1);
    EXPECT_EQ(RemoteConfigService::ListenerCount(), 1);
    reader->enabled = false;
    // The count going from 1 to 0 shows that disabling takes the listener back, so a later fetch
    // does not call into a switched-off reader.
    EXPECT_EQ(RemoteConfigService::ListenerCount(), 0);
}

TEST_F(read_dateTest, NoRemoteAnswerLeavesTheSettingAndStartsNoLookup) {
    const int refused = nettest::RefusedPort();
    NetworkSettings::SetString("remote_config", "http://127.0.0.1:" + std::to_string(refused) + "/app.json");
    GameObject* ads = GameObject::Create("ads_obj");
    ads->AddComponent<read_date>();
    auto* ear = ads->AddComponent<LookupEar>();
    // Both halves are needed: before the request goes out there are no active transfers either, so
    // the second half alone would hold at once.
    EXPECT_TRUE(StepUntil([] { return !Network::Sent().empty() && Network::ActiveTransfers() == 0; }));
    // A few more frames give a late callback the chance to show itself before the test claims that
    // nothing happened.
    Frames(5);
    EXPECT_EQ(read_date::MyAdSettingValue, 0);
    EXPECT_FALSE(read_date::dev_release);
    EXPECT_EQ(ear->heard, 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(read_dateTest, FailedServicesCoreEndsTheSetUpWithAnError) {
    GameObject* ads = GameObject::Create("ads_obj"); // no remote configuration address at all
    ads->AddComponent<read_date>();
    Frames(5);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "services core"));
    EXPECT_TRUE(Network::Sent().empty());
    EXPECT_EQ(RemoteConfigService::ListenerCount(), 0);
}

using read_date_starterTest = AdsTest;

TEST_F(read_date_starterTest, ReleaseDateAndCountryDecideTheRecord) {
    struct Case {
        const char* name;
        DateTime utc;
        const char* country;
        bool ignoreCountry;
        bool released;
        int devRel;
    };
    const Case cases[] = {
        {"27 May 2016", DateTime::Date(2016, 5, 27), "", false, false, 0},
        {"28 May 2016", DateTime::Date(2016, 5, 28), "", false, true, 1},
        {"a later year, earlier month", DateTime::Date(2017, 1, 1), "", false, true, 1},
        {"Pakistan after the date", DateTime::Date(2020, 6, 1), "Pakistan", false, false, 0},
        {"Pakistan, country ignored", DateTime::Date(2020, 6, 1), "Pakistan", true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        // This static survives Engine::Reset() as far as the test is concerned, so each row starts
        // it from false.
        read_date_starter::dev_release = false;
        preloadingscene::ignore_country = c.ignoreCountry;
        // The local day is a day later: the record goes by UTC.
        DateTime::SetTodayForTests(DateTime::Date(c.utc.year, c.utc.month, c.utc.day + 1), c.utc);
        if (*c.country) PlayerPrefs::SetString("which_country", c.country);
        Spawn<read_date_starter>("starter");
        EXPECT_EQ(read_date_starter::dev_release, c.released);
        // The default of -1 tells a recorded 0 from no record at all: an unreleased start still
        // has to write its answer.
        EXPECT_EQ(PlayerPrefs::GetInt("dev_rel", -1), c.devRel);
    }
    // The last row leaves this static true, which would carry over into whatever test runs next.
    preloadingscene::ignore_country = false;
}

TEST_F(read_date_starterTest, RecordedReleaseHoldsWhateverTheDate) {
    PlayerPrefs::SetInt("dev_rel", 1);
    // This day lies well before 28 May 2016, so the date alone would say not released; the stored
    // 1 has to win.
    DateTime::SetTodayForTests(DateTime::Date(2010, 1, 1));
    read_date_starter::dev_release = false;
    Spawn<read_date_starter>("starter");
    EXPECT_TRUE(read_date_starter::dev_release);
    EXPECT_FALSE(read_date::dev_release); // the pacing's flag is another one
}
