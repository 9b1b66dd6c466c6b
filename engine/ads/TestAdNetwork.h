// The built-in ad network: a stand-in that behaves like a real network in test mode. It starts
// and loads after short delays, answers every call later on the main thread (pumped once a frame),
// and shows its ads full screen over every canvas: an interstitial "TEST AD" with a close button
// that appears after a few seconds, and a rewarded test video with a countdown that can be watched
// to the end or skipped. While an ad is up, taps and clicks reach only the ad.
//
// Every delay runs on real time: a network answers while the game is paused too.
// Tests script it per placement and read what shows; AdNetwork keeps the record of the calls.
#pragma once

#include "engine/ads/AdNetwork.h"
#include "engine/math/Math.h"

#include <string>

class TestAdNetwork {
public:
    // What happens when a placement is shown.
    enum class ShowOutcome {
        Player,    // waits for the player's taps on close / skip
        Completes, // the ad runs to its end by itself and reports Completed
        Skipped,   // the player skips as soon as skipping is offered
        Fails,     // the show is refused with an error
    };
    struct Placement {
        bool loadFails = false;
        ShowOutcome show = ShowOutcome::Player;
    };
    struct Settings {
        bool initializationFails = false;
        float initializeSeconds = 0.5f;
        float loadSeconds = 1.0f;
        float closeButtonSeconds = 3.0f; // interstitial: the close button appears after this
        float videoSeconds = 10.0f;      // rewarded: the countdown
        float skipButtonSeconds = 3.0f;  // rewarded: skipping is offered after this
    };
    static Settings& settings();
    static Placement& Script(const std::string& placementId);

    // Placements whose id names a reward play as rewarded videos; the rest as interstitials.
    static bool IsRewardedPlacement(const std::string& placementId);

    // --- What the network holds and shows now. ---
    static bool IsInitialized();
    static bool IsLoaded(const std::string& placementId);
    static const std::string& GameId();
    static bool TestMode();
    static bool IsShowing();
    static const std::string& ShowingPlacement(); // empty when nothing shows
    static bool CloseButtonShown();
    static bool SkipButtonShown();
    static int SecondsLeft(); // of the rewarded countdown, rounded up; 0 otherwise
    // The middle of the close / skip button in screen pixels (origin bottom-left, as input reads).
    static Vector2 CloseButtonPoint();
    static Vector2 SkipButtonPoint();
    // The last consent answer the game handed over ("true" / "false"), empty before any.
    static std::string Consent();

    // --- Called by AdNetwork. ---
    static void Initialize(const std::string& gameId, bool testMode, AdInitializationListener* listener);
    static void Load(const std::string& placementId, AdLoadListener* listener);
    static void Show(const std::string& placementId, AdShowListener* listener);

    // Delivers what is due and runs the ad on screen; the engine calls it once a frame.
    static void Pump();
    // Drops everything: pending answers, loaded ads, what shows, the scripts and settings.
    static void Reset();
};
