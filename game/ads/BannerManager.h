// A banner singleton kept across scene loads. No screen uses it; its operations do nothing.
#pragma once

#include "engine/core/Core.h"

class BannerManager : public Behaviour {
    HARROW_CLASS(BannerManager, Behaviour)
public:
    // Made on first use, on an object "Banner Manager" that survives scene loads.
    static BannerManager* Instance();

    void Show_Banner() {}
    void Hide_Banner() {}
    void TurnCustomBannerOff() {}
    void TurnCustomBannerOn() {}
    Routine WaitForBanner();

    static void Reflect(ClassBuilder<BannerManager>& c);

private:
    inline static Ref<BannerManager> instance_;
};
