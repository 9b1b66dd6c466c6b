// The country lookup.
#include "game/ads/CountryFromIP.h"

#include "engine/platform/Application.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebRequest.h"
#include "game/ads/read_date.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>
#include <cctype>

namespace {
// Works out a country class from the answers of web services and shares it through static state
// and the preferences. Start restores the cached class and the Russia rule; start_fetching_country
// then begins RunOnce unless Attempted is already set. Detect asks up to three services in turn
// and stops once Status is no longer 0. Each usable answer passes through TakeAnswer to
// SetStatusFromISO, which sets the class and may also raise the ad setting in read_date.
const char* const kCountryCodeKey = prefkeys::kCountryCode;
const char* const kIsRussiaKey = prefkeys::kIsRussia;
const char* const kStars = "*******************************";

// An all-space text leaves both ends equal and gives an empty string. The casts matter because
// isspace is undefined for negative char values.
std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// Changes ASCII letters alone, whatever the locale, which matches the A to Z test in IsAllLetters.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Russia lifts a zero setting to 1 and turns the release flag on.
void ApplyRussiaRule() {
    // A positive setting stays as it is, and dev_release is then not touched either, so applying
    // the rule twice changes nothing more.
    if (read_date::MyAdSettingValue <= 0) {
        read_date::dev_release = true;
        read_date::MyAdSettingValue = 1;
    }
}

// A list with fewer entries gives an empty address, which the two Try routines take as a service
// to skip.
std::string Service(size_t i) {
    std::vector<std::string> all = NetworkSettings::Strings("country_services");
    return i < all.size() ? all[i] : std::string();
}
} // namespace

void CountryFromIP::Reflect(ClassBuilder<CountryFromIP>& c) {
    c.Field("delaySeconds", &CountryFromIP::delaySeconds);
    c.Field("timeoutSeconds", &CountryFromIP::timeoutSeconds);
    c.Op("start_fetching_country", &CountryFromIP::start_fetching_country);
    c.Op("RunOnce", &CountryFromIP::RunOnce);
}

// The lists differ in PK: it is class 2 in a release build and class 1 in a debug build.
const std::vector<std::string>& CountryFromIP::ListedCountries() {
    static const std::vector<std::string> release{"US", "IN", "SG", "PA", "PK", "BD", "GB", "DE"};
    static const std::vector<std::string> debug{"US", "IN", "SG", "PA", "BD", "GB", "DE"};
    return Application::isDebugBuild() ? debug : release;
}

int CountryFromIP::CachedClass() {
    const int v = PlayerPrefs::GetInt(kCountryCodeKey, 0);
    return v >= 0 && v <= 2 ? v : 0;
}

void CountryFromIP::Start() {
    if (PlayerPrefs::GetInt(kIsRussiaKey, 0) == 1) ApplyRussiaRule();
    if (PlayerPrefs::HasKey(kCountryCodeKey)) {
        Status = CachedClass();
        // A stored 0 leaves Attempted false, so the lookup may run again; 1 or 2 prevents it for
        // this run.
        if (Status != 0) Attempted = true;
    }
}

void CountryFromIP::start_fetching_country() {
    if (!Attempted) StartCoroutine(RunOnce(), "RunOnce");
}

Routine CountryFromIP::RunOnce() {
    // Set before the first wait, so that another start_fetching_country during the delay does not
    // begin a second lookup.
    Attempted = true;
    co_await WaitForSeconds(delaySeconds);
    co_await Detect();
    // A run that found nothing stores 0, so the next launch tries again.
    PlayerPrefs::SetInt(kCountryCodeKey, Status);
    PlayerPrefs::Save();
}

Routine CountryFromIP::Detect() {
    co_await TryUrlText(Service(0), timeoutSeconds);
    // A failed or unusable answer leaves Status at 0, which is what sends the lookup on to the
    // next service.
    if (Status == 0) co_await TryUrlJSON(Service(1), timeoutSeconds, "country");
    if (Status == 0) co_await TryUrlText(Service(2), timeoutSeconds);
}

Routine CountryFromIP::TryUrlText(std::string url, int timeoutSecs) {
    if (url.empty()) co_return; // no such service configured
    WebRequest www = WebRequest::Get(url);
    www.timeout = timeoutSecs;
    www.maxBodyBytes = kMaxAnswerBytes;
    co_await www.SendWebRequest();
    if (www.isNetworkError() || www.isHttpError()) co_return;
    TakeAnswer(www.text());
}

Routine CountryFromIP::TryUrlJSON(std::string url, int timeoutSecs, std::string field) {
    if (url.empty()) co_return;
    WebRequest www = WebRequest::Get(url);
    www.timeout = timeoutSecs;
    www.maxBodyBytes = kMaxAnswerBytes;
    co_await www.SendWebRequest();
    if (www.isNetworkError() || www.isHttpError()) co_return;
    std::optional<std::string> value = ExtractJsonStringField(www.text(), field);
    if (!value || value->empty()) co_return;
    TakeAnswer(*value);
}

// The answer " us\n" becomes "US" and is taken. "USA" or an HTML page fails the length test and
// leaves Status unchanged.
void CountryFromIP::TakeAnswer(const std::string& answer) {
    const std::string code = Upper(Trimmed(answer));
    if (code.size() == 2 && IsAllLetters(code)) SetStatusFromISO(code);
}

void CountryFromIP::SetStatusFromISO(const std::string& code) {
    ISO2 = code;
    const auto& listed = ListedCountries();
    // In either build "US" gives 2 and "FR" gives 1. RU is not listed, so it is class 1 and its ad
    // setting is raised by the Russia rule below.
    Status = std::find(listed.begin(), listed.end(), code) != listed.end() ? 2 : 1;
    if (Application::isDebugBuild() && LogController::can_show_logs) {
        Log::Info(kStars);
        Log::Info(kStars);
        Log::Info(kStars, " ======   ", Status, "     ", code);
        Log::Info(kStars);
        Log::Info(kStars);
    }
    if (Status == 2) read_date::MyAdSettingValue = 1;
    if (code == "RU") {
        // The flag is stored so that Start can apply the rule again on later launches without a
        // lookup.
        PlayerPrefs::SetInt(kIsRussiaKey, 1);
        PlayerPrefs::Save();
        ApplyRussiaRule();
    }
}

// True for an empty string as well, so TakeAnswer checks the length first.
bool CountryFromIP::IsAllLetters(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::optional<std::string> CountryFromIP::ExtractJsonStringField(const std::string& json, const std::string& key) {
    const std::string quoted = "\"" + key + "\"";
    auto skipSpace = [&json](size_t i) {
        while (i < json.size() && std::isspace(static_cast<unsigned char>(json[i]))) ++i;
        return i;
    };
    // In {"type":"country","country":"US"} the first match is followed by a comma and passed over;
    // the second is followed by a colon and yields US.
    for (size_t at = json.find(quoted); at != std::string::npos; at = json.find(quoted, at + 1)) {
        size_t i = skipSpace(at + quoted.size());
        if (i >= json.size() || json[i] != ':') continue; // that was a value, not the key
        i = skipSpace(i + 1);
        if (i >= json.size() || json[i] != '"') return std::nullopt; // null, a number, an object...
        const size_t end = json.find('"', i + 1);
        if (end == std::string::npos) return std::nullopt;
        std::string value = json.substr(i + 1, end - i - 1);
        // The search for the closing quote does not know escapes and would cut a value at an
        // escaped quote. Refusing any backslash keeps such a piece from being returned.
        if (value.find('\\') != std::string::npos) return std::nullopt; // no code needs escapes
        return value;
    }
    return std::nullopt;
}
