// The start-up controller of the preload scene: the consent question, the first-run defaults of
// the preference keys and the held background load of the menu.
#pragma once

#include "engine/core/Core.h"

#include <memory>

class preloadingscene : public Behaviour {
    HARROW_CLASS(preloadingscene, Behaviour)
public:
    bool can_show_direct_rate_us = false;           // first-run "yes_no_rate_us": 1 when set, else -1
    bool can_ignour_country = false;                // copied into ignore_country at start
    bool doNotIncreaseCoins = false;                // read only by the testing switch
    bool doNotAlterDateChecker = false;             // kept for the scenes; has no effect
    Ref<GameObject> ads_obj;                        // the ads object holding the ad manager
    Ref<GameObject> loading_panel;                  // carries the fake loading bar
    Ref<GameObject> dialog;                         // the consent dialog with its two buttons
    std::shared_ptr<AsyncOperation> asyncOperation; // the held load of "main_menu"
    int default_coins = 10;                         // first-run coin balance

    // The release gate skips its country test when set (copied from can_ignour_country).
    inline static bool ignore_country = false;

    void Awake() override;
    void Start() override;

    void yes_consent(bool temp);
    void consent_taken();
    void start_loading();
    void now_start();
    void MakeTestingModeEnable();
    void set_player_prefs();

    static void Reflect(ClassBuilder<preloadingscene>& c);

private:
    bool answered_ = false;     // the consent step ran (asked or known)
    bool releaseAsked_ = false; // the bar is full: the menu may open as soon as it is built
};
