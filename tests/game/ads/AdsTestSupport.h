// What the ad-layer tests share: a fresh engine, an empty preference store in memory, the ad
// policy's statics at their start values and the network on (loopback servers only).
#pragma once

#include "CoreTestSupport.h"
#include "LoopbackServer.h"

#include "engine/platform/Application.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WebRequest.h"
#include "game/ads/CountryFromIP.h"
#include "game/ads/read_date.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/startup/preloadingscene.h"

namespace adstest {

class AdsTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        read_date::MyAdSettingValue = 0;
        read_date::dev_release = false;
        CountryFromIP::Status = 0;
        CountryFromIP::ISO2.clear();
        CountryFromIP::Attempted = false;
        LogController::can_show_logs = false;
        LogController::server_down = false;
        preloadingscene::ignore_country = false;
        Network::SetEnabled(true);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        LogController::server_down = false;
        CoreTest::TearDown();
    }
};

} // namespace adstest
