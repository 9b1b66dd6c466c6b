// The unused banner singleton.
#include "game/ads/BannerManager.h"

// Provides one lazily made object that is kept across scene loads, with banner operations that
// have no effect.
void BannerManager::Reflect(ClassBuilder<BannerManager>& c) {
    c.Op("Show_Banner", &BannerManager::Show_Banner);
    c.Op("Hide_Banner", &BannerManager::Hide_Banner);
    c.Op("TurnCustomBannerOff", &BannerManager::TurnCustomBannerOff);
    c.Op("TurnCustomBannerOn", &BannerManager::TurnCustomBannerOn);
    c.Op("WaitForBanner", &BannerManager::WaitForBanner);
}

BannerManager* BannerManager::Instance() {
    // Later calls return the kept component, so a second holder is made just when the reference is
    // empty.
    if (BannerManager* kept = instance_.get()) return kept;
    GameObject* holder = GameObject::Create("Banner Manager");
    Object::DontDestroyOnLoad(holder);
    instance_ = holder->AddComponent<BannerManager>();
    return instance_.get();
}

// Ends after a single frame.
Routine BannerManager::WaitForBanner() { co_await WaitForNextFrame(); }
