// The outward links.
#include "game/ads/links.h"

#include "engine/platform/Application.h"

// Registers the link settings by name, runs ApplyLinks when the object awakes and passes opened
// URLs unchanged to the platform layer. The link strings themselves are static, shared by all
// instances, and are not registered.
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

void links::Awake() {
    ApplyLinks();
}

void links::ApplyLinks() {}

void links::Open(const std::string& url) {
    Application::OpenURL(url);
}
