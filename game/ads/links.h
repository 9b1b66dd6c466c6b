// The outward links (rate us, more games, privacy), built once from the publisher account and kept
// for the run.
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <utility>

class links : public Behaviour {
    HARROW_CLASS(links, Behaviour)
public:
    // Publisher accounts 0..43 (names, developer pages and sites in the network settings,
    // "publisher_accounts", in this order), then a custom pair given in the scene.
    enum class Account : int { Custom = 44 };
    static constexpr int kAccounts = 44;
    static constexpr const char* kPlaceholderPackageId = "com.harrowgames.game";

    inline static std::string rate_us_link, more_games_link, more_games_link1, privacy_link, fb_link;

    Account account = static_cast<Account>(3);
    std::string customMoreGamesURL, customDomain;
    std::string _packageIdPreview, _ratePreview, _morePreview, _privacyPreview;

    void Awake() override;
    void ApplyLinks();
    // (developer page, web site) of an account; for Custom the two given, trimmed.
    static std::pair<std::string, std::string> GetAccountData(Account acc, const std::string& customDevUrl,
                                                              const std::string& customDomain);
    static std::string SafePackageId(const std::string& pkg);
    static std::string BuildPrivacyUrl(const std::string& domain);
    static std::string Sanitize(const std::string& s);
    // Opens a link in the store app or the browser (nothing for an empty or odd link).
    static void Open(const std::string& url);

    static void Reflect(ClassBuilder<links>& c);
};
