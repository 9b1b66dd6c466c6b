// The ad layer's enumerations, shared by every screen that asks for ads.
#pragma once

// Names the moments at which a screen asks for an interstitial, and a banner's kind, place and
// switch.
enum class INTERSTITIALTYPE : int {
    SettingsInterstitial = 0,
    ExitInterstitial = 1,
    LevelStartInterstitial = 2,
    PauseInterstitial = 3,
    LevelEndInterstitial = 4,
    SimpleInterstitial = 5,
};

enum class BANNERTYPE : int {
    LevelSelectionBanner = 0,
    LevelLoadBanner = 1,
    PauseBanner = 2,
    LevelEndBanner = 3,
    SimpleBanner = 4,
    NoBanner = 5,
    DefaultBanner = 6,
    MainMenuBanner = 7,
    InGameBanner = 8,
};

enum class BANNERPOSITION : int {
    Default = 0,
    TopFull = 1,
    TopRight = 2,
    TopLeft = 3,
    BottomFull = 4,
    BottomRight = 5,
    BottomLeft = 6
};

// BannerHandlerScript acts on ShowBanner alone; NoBanner and HideBanner both switch the banner off
// there and differ just in the logged text.
enum class BANNEROPTION : int { NoBanner = 0, ShowBanner = 1, HideBanner = 2 };
