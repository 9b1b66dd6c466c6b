// The outward links (rate us, more games, privacy), built once and kept for the run.
// So far the statics every screen reads and the entry point; building them comes later.
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <utility>

class links : public Behaviour {
    HARROW_CLASS(links, Behaviour)
public:
    // Publisher accounts 0..43, then a custom pair given in the scene.
    enum class Account : int { Custom = 44 };

    inline static std::string rate_us_link, more_games_link, more_games_link1, privacy_link, fb_link;

    Account account = static_cast<Account>(3);
    std::string customMoreGamesURL, customDomain;
    std::string _packageIdPreview, _ratePreview, _morePreview, _privacyPreview;

    void Awake() override;
    void ApplyLinks();
    // Opens a link in the store app or the browser (no-op for an empty link).
    static void Open(const std::string& url);

    static void Reflect(ClassBuilder<links>& c);
};
