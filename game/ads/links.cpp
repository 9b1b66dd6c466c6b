// The outward links.
#include "game/ads/links.h"

#include "engine/platform/Application.h"
#include "engine/platform/NetworkSettings.h"

#include <cctype>

namespace {
bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

std::string StoreBase() { return "https://" + NetworkSettings::String("store_web_host"); }
} // namespace

void links::Reflect(ClassBuilder<links>& c) {
    c.Field("account", &links::account);
    c.Field("customMoreGamesURL", &links::customMoreGamesURL);
    c.Field("customDomain", &links::customDomain);
    c.Field("_packageIdPreview", &links::_packageIdPreview);
    c.Field("_ratePreview", &links::_ratePreview);
    c.Field("_morePreview", &links::_morePreview);
    c.Field("_privacyPreview", &links::_privacyPreview);
    c.Op("ApplyLinks", &links::ApplyLinks);
}

void links::Awake() { ApplyLinks(); }

// Fills the static links from this object's account, then copies them to the preview fields. Until
// this has run the statics are empty strings.
void links::ApplyLinks() {
    const std::string package = SafePackageId(Application::identifier());
    rate_us_link = StoreBase() + "/store/apps/details?id=" + package;
    auto [developer, site] = GetAccountData(account, customMoreGamesURL, customDomain);
    more_games_link = more_games_link1 = developer;
    privacy_link = BuildPrivacyUrl(site);
    _packageIdPreview = package;
    _ratePreview = rate_us_link;
    _morePreview = more_games_link;
    _privacyPreview = privacy_link;
}

std::pair<std::string, std::string> links::GetAccountData(Account acc, const std::string& customDevUrl,
                                                          const std::string& customDomainIn) {
    if (acc == Account::Custom) return {Sanitize(customDevUrl), Sanitize(customDomainIn)};
    const int i = static_cast<int>(acc);
    std::vector<NetworkSettings::Record> accounts = NetworkSettings::Records("publisher_accounts");
    // The configuration may hold fewer records than kAccounts, so the index is checked against
    // both; outside either, both results are empty.
    if (i < 0 || i >= kAccounts || i >= static_cast<int>(accounts.size())) return {"", ""};
    NetworkSettings::Record& a = accounts[i];
    std::string developer;
    // A dev_id wins over a developer name; with neither, the developer link stays empty.
    if (!Sanitize(a["dev_id"]).empty()) {
        developer = StoreBase() + "/store/apps/dev?id=" + Sanitize(a["dev_id"]);
    } else if (!Sanitize(a["developer"]).empty()) {
        std::string name = Sanitize(a["developer"]);
        // Spaces can't stand in the query, so "Two Words" becomes "Two+Words".
        for (char& c : name)
            if (c == ' ') c = '+';
        developer = StoreBase() + "/store/apps/developer?id=" + name;
    }
    // The site leaves here as stored; BuildPrivacyUrl trims it.
    return {developer, a["site"]};
}

std::string links::SafePackageId(const std::string& pkg) {
    std::string p = Sanitize(pkg);
    return p.empty() ? kPlaceholderPackageId : p;
}

std::string links::BuildPrivacyUrl(const std::string& domain) {
    std::string d = Sanitize(domain);
    // An empty domain gives an empty link, and it must be caught before back() below, which is
    // undefined on an empty string.
    if (d.empty()) return "";
    if (!StartsWithNoCase(d, "http://") && !StartsWithNoCase(d, "https://")) d = "https://" + d;
    if (d.back() != '/') d += '/';
    return d + "privacypolicy/";
}

// Trims white space at both ends: for "  ab " b stops at 2 and e at 4, which leaves "ab". A blank
// string ends with b equal to e and gives "". The casts are needed because isspace is undefined
// for negative char values.
std::string links::Sanitize(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

void links::Open(const std::string& url) { Application::OpenURL(url); }
