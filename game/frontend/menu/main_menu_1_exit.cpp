// The main menu's ads, rating, links and the exit with its one-time rate question.
#include "game/frontend/menu/main_menu_1.h"

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ads/AdManager.h"
#include "game/ads/Share.h"
#include "game/ads/links.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/startup/PrefKeys.h"

// Handles the menu buttons that lead out of the game: ads, web links, sharing and quitting. The
// exit button runs exit(), which asks the rate question, opens the rate panel or quits, while
// yes_or_no() saves the reply under the preference that exit() reads on the next press. That
// preference therefore reads as -1 for no answer, 0 for no and 1 for yes. Both ad methods do
// nothing when the ad object or its AdManager is absent, so a menu without ads still works.
void main_menu_1::show_ad_with_date_checker(INTERSTITIALTYPE t) {
    if (ads_obj)
        if (AdManager* ads = ads_obj->GetComponent<AdManager>()) ads->ShowInterstitial(t, true);
}

void main_menu_1::show_ad_without_date_checker(INTERSTITIALTYPE t) {
    if (ads_obj)
        if (AdManager* ads = ads_obj->GetComponent<AdManager>()) ads->ShowInterstitial(t, false);
}

void main_menu_1::exit() {
    menu::Show(main_menu_panel, false);
    menu::Sound("Click");
    show_ad_with_date_checker(INTERSTITIALTYPE::ExitInterstitial);
    const int answer = PlayerPrefs::GetInt(prefkeys::kYesNoRateUs, -1);
    // Two exits in a row with no answer: the first shows the question and returns, the second
    // finds `once` set and answer still -1, so it passes both tests and quits.
    if (!once && answer == -1) {
        menu::Show(want_to_rate, true);
        once = true;
        return;
    }
    if (answer == 1) {
        show_pop_up();
        return;
    }
    Application::Quit();
}

// Takes 0 for no and 1 for yes. Another value only plays the click and leaves the question open
// with nothing saved.
void main_menu_1::yes_or_no(int temp) {
    menu::Sound("Click");
    if (temp == 0) {
        menu::Show(want_to_rate, false);
        PlayerPrefs::SetInt(prefkeys::kYesNoRateUs, 0);
        Application::Quit();
    } else if (temp == 1) {
        menu::Show(want_to_rate, false);
        PlayerPrefs::SetInt(prefkeys::kYesNoRateUs, 1);
        show_pop_up();
    }
}

void main_menu_1::show_pop_up() { menu::Show(rate_us_panel, true); }

void main_menu_1::rate_us_btn_pressed() {
    links::Open(links::rate_us_link);
    PlayerPrefs::SetInt(prefkeys::kRateUsPressed, 1);
    menu::Sound("Click");
}

void main_menu_1::more_game_pressed() {
    links::Open(links::more_games_link);
    menu::Sound("Click");
}

void main_menu_1::open_more_games1() {
    links::Open(links::more_games_link1);
    menu::Sound("Click");
}

void main_menu_1::privacy_btn() {
    menu::Sound("Click");
    links::Open(links::privacy_link);
}

void main_menu_1::share_game() {
    menu::Sound("Click");
    if (Share* share = Object::FindObjectOfType<Share>()) share->share_game();
}

void main_menu_1::share_close_main_menu_pressed() {
    Application::Quit();
    menu::Sound("Click");
}
