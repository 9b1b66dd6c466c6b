// The ad manager's rewarded videos: whether one is ready and playing it through the wrapper.
#include "game/ads/AdManager.h"

#include "engine/ads/AdNetwork.h"
#include "engine/platform/Application.h"
#include "game/ads/VantelAds.h"

namespace {

constexpr float kReloadAfterShow = 15.0f; // game seconds after a show before the wrapper is nudged

// The wrapper the manager holds, or the one on its object before the manager has taken it.
VantelAds* Wrapper(AdManager& manager) {
    if (VantelAds* w = manager.vantelAdsComponent.get()) return w;
    return manager.GetComponent<VantelAds>();
}

bool RewardedReady(AdManager& manager) {
    if (Application::internetReachability() == NetworkReachability::NotReachable) return false;
    VantelAds* wrapper = Wrapper(manager);
    if (!wrapper) return false;
    if (wrapper->IsPlacementReady(wrapper->RewardVideoString)) return true;
    wrapper->LoadVantelAds();
    return false;
}

void ShowRewarded(AdManager& manager) {
    if (!RewardedReady(manager)) {
        manager.DoubleCoinsButtonObj = nullptr;
        return;
    }
    VantelAds* wrapper = Wrapper(manager);
    AdNetwork::Show(wrapper->RewardVideoString, wrapper);
    manager.Invoke("LoadVantelAds", kReloadAfterShow);
}

} // namespace

bool AdManager::IsRewardedVideiLoaded_Victory() { return RewardedReady(*this); }
bool AdManager::IsRewardedVideiLoaded_NotEnoughCoins() { return RewardedReady(*this); }
void AdManager::ShowRewardVideoAd_Victory() { ShowRewarded(*this); }
void AdManager::ShowRewardVideoAd_NotEnoughCoins() { ShowRewarded(*this); }
