// The remote ad policy reader.
#include "game/ads/read_date.h"

#include "engine/platform/DateTime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/RemoteConfig.h"
#include "engine/platform/WebRequest.h"
#include "game/ads/CountryFromIP.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/startup/PrefKeys.h"

// Turns the remote "Priority" value into the static ad setting and release flag. Awake starts
// SetUp, which waits for the services core, subscribes and then requests the configuration;
// FetchCompleted applies the policy when it arrives. If no configuration arrives, the statics keep
// their earlier values.
void read_date::Reflect(ClassBuilder<read_date>& c) {
    c.Op("FetchCompleted", &read_date::FetchCompleted);
    c.Op("Check_For_Release", &read_date::Check_For_Release);
    c.Op("compare_to_release", &read_date::compare_to_release);
}

void read_date::Awake() { StartCoroutine(SetUp(), "SetUp"); }

Routine read_date::SetUp() {
    co_await ServicesCore::InitializeAsync();
    if (ServicesCore::state() != ServicesCore::State::Initialized) {
        // Offline nothing is fetched anyway; online a core that can't start is a fault to see.
        if (Network::IsEnabled())
            Log::Error("read_date: the services core did not start: ", ServicesCore::error());
        else
            Log::Info("read_date: no remote configuration (network use is off)");
        co_return;
    }
    Ref<read_date> self(this);
    // The subscription comes before the request, so that a quick answer finds its listener.
    listener_ = RemoteConfigService::SubscribeFetchCompleted([self](const RemoteConfigService::ConfigResponse&) {
        if (read_date* me = self.get()) me->FetchCompleted();
    });
    RemoteConfigService::FetchConfigs({}, {});
}

void read_date::OnDisable() {
    if (listener_) RemoteConfigService::UnsubscribeFetchCompleted(listener_);
    // Zero means not subscribed, so a second OnDisable does not unsubscribe again.
    listener_ = 0;
}

void read_date::FetchCompleted() {
    const int v = RemoteConfigService::appConfig().GetInt("Priority", 0);
    if (LogController::can_show_logs) Log::Info(v);
    MyAdSettingValue = v;
    // Priority 3 stays 3 on a weekday and becomes 2 on a weekend, while a cached country class
    // above 1 makes it 1 on both. Priority 1 stays 1 on a weekday and rises to 2 on a weekend
    // unless the class caps it.
    if (v > 0) {
        dev_release = true;
        const int weekday = DateTime::Now().dayOfWeek;
        const bool weekend = weekday == 0 || weekday == 6;
        if (weekend) MyAdSettingValue = 2;
        // A listed country caps the setting at 1.
        if ((!weekend && MyAdSettingValue >= 2) || weekend)
            if (CountryFromIP::CachedClass() > 1) MyAdSettingValue = 1;
    }
    // Runs after the policy, so it lifts only a setting still at 0 or below.
    if (PlayerPrefs::GetInt(prefkeys::kIsRussia, 0) == 1 && MyAdSettingValue <= 0) {
        dev_release = true;
        MyAdSettingValue = 1;
    }
    if (MyAdSettingValue > 0) SendMessage("start_fetching_country");
}
