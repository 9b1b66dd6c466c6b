// The main menu's controller: its start, the panels it switches and the language list.
#include "game/frontend/menu/main_menu_1.h"

#include "engine/platform/Application.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/store/show_values.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>
#include <utility>

// Runs the main menu: it restores saved settings, chooses the first panel and then answers button
// operations by switching panels. Awake writes the defaults, and Start reads the preferences
// before ChooseFirstPanel decides between the language, main, chapter and level panels. Most
// handlers go through Switch, which hides one panel, shows another and plays a sound. IsCameDirect
// tells the level panel whether the player came straight from a level. The language switcher keeps
// its choice in CurrLang and the "LangNum" preference.
void main_menu_1::Reflect(ClassBuilder<main_menu_1>& c) {
    c.Field("MusicEnableSelected", &main_menu_1::MusicEnableSelected);
    c.Field("MusicDisabledSelected", &main_menu_1::MusicDisabledSelected);
    c.Field("SoundEnableSelected", &main_menu_1::SoundEnableSelected);
    c.Field("SoundDisabledSelected", &main_menu_1::SoundDisabledSelected);
    c.Field("levelPlayBTN", &main_menu_1::levelPlayBTN);
    c.Field("StoreWeaponPanel", &main_menu_1::StoreWeaponPanel);
    c.Field("isMusicMute", &main_menu_1::isMusicMute);
    c.Field("isSoundMute", &main_menu_1::isSoundMute);
    c.Field("main_menu_panel", &main_menu_1::main_menu_panel);
    c.Field("setting_menu_panel", &main_menu_1::setting_menu_panel);
    c.Field("level_selection_panel", &main_menu_1::level_selection_panel);
    c.Field("Weapon_Selection", &main_menu_1::Weapon_Selection);
    c.Field("Weapon_Upgrade_panel", &main_menu_1::Weapon_Upgrade_panel);
    c.Field("languages_panel", &main_menu_1::languages_panel);
    c.Field("store_panel", &main_menu_1::store_panel);
    c.Field("nec_panel", &main_menu_1::nec_panel);
    c.Field("rate_us_panel", &main_menu_1::rate_us_panel);
    c.Field("share_panel", &main_menu_1::share_panel);
    c.Field("want_to_rate", &main_menu_1::want_to_rate);
    c.Field("reward_panel", &main_menu_1::reward_panel);
    c.Field("level_no", &main_menu_1::level_no);
    c.Field("levels_unlocked", &main_menu_1::levels_unlocked);
    c.Field("ads_obj", &main_menu_1::ads_obj);
    c.Field("once", &main_menu_1::once);
    c.Field("first_time", &main_menu_1::first_time);
    c.Field("PrimaryWeapons", &main_menu_1::PrimaryWeapons);
    c.Field("SecondaryWeapons", &main_menu_1::SecondaryWeapons);
    c.Field("MapSelection", &main_menu_1::MapSelection);
    c.Field("loading_panel", &main_menu_1::loading_panel);
    c.Field("CurrLang", &main_menu_1::CurrLang);
    c.Field("LangObjs", &main_menu_1::LangObjs);
    c.Field("ChapterSelection", &main_menu_1::ChapterSelection);
    c.Field("WeaponStorePanel", &main_menu_1::WeaponStorePanel);
    // The strings are separate from the C++ names: a method can be renamed without touching them,
    // but changing a string breaks whatever looks the operation up by it.
    c.Op("play_btn_presssed", &main_menu_1::play_btn_presssed);
    c.Op("BackOfModeSelection", &main_menu_1::BackOfModeSelection);
    c.Op("CompaignClicked", &main_menu_1::CompaignClicked);
    c.Op("BackOfChapterSelection", &main_menu_1::BackOfChapterSelection);
    c.Op("back_of_level_selection_pressed", &main_menu_1::back_of_level_selection_pressed);
    c.Op("back_of_Map_selection_pressed", &main_menu_1::back_of_Map_selection_pressed);
    c.Op("back_of_setting_pressed", &main_menu_1::back_of_setting_pressed);
    c.Op("PrimaryWeaponsClicked", &main_menu_1::PrimaryWeaponsClicked);
    c.Op("SecondaryWeaponsClicked", &main_menu_1::SecondaryWeaponsClicked);
    c.Op("setting_btn_pressed", &main_menu_1::setting_btn_pressed);
    c.Op("language_change", &main_menu_1::language_change);
    c.Op("OkPressedLanguage", &main_menu_1::OkPressedLanguage);
    c.Op("language_selection_panel", &main_menu_1::language_selection_panel);
    c.Op("LangUpButtonPressed", &main_menu_1::LangUpButtonPressed);
    c.Op("LangDownButtonPressed", &main_menu_1::LangDownButtonPressed);
    c.Op("SetLangFromPref", &main_menu_1::SetLangFromPref);
    c.Op("LanguageDone", &main_menu_1::LanguageDone);
    c.Op("language_has_been_changed", &main_menu_1::language_has_been_changed);
    c.Op("ModeSelected", &main_menu_1::ModeSelected);
    c.Op("MapSelected", &main_menu_1::MapSelected);
    c.Op("LevelButtonPressed", &main_menu_1::LevelButtonPressed);
    c.Op("level_btn_pressed", &main_menu_1::level_btn_pressed);
    c.Op("level_PLay_btn_pressed", &main_menu_1::level_PLay_btn_pressed);
    c.Op("LockButtonPressed", &main_menu_1::LockButtonPressed);
    c.Op("AresenalClicked", &main_menu_1::AresenalClicked);
    c.Op("StoreClicked", &main_menu_1::StoreClicked);
    c.Op("openStoreWeaponSelection", &main_menu_1::openStoreWeaponSelection);
    c.Op("CloseStoreWeaponSelection", &main_menu_1::CloseStoreWeaponSelection);
    c.Op("store_open", &main_menu_1::store_open);
    c.Op("nec_open", &main_menu_1::nec_open);
    c.Op("close_reward_panel", &main_menu_1::close_reward_panel);
    c.Op("music_clicked", &main_menu_1::music_clicked);
    c.Op("sound_clicked", &main_menu_1::sound_clicked);
    c.Op("MusicEnable", &main_menu_1::MusicEnable);
    c.Op("MusicDisable", &main_menu_1::MusicDisable);
    c.Op("SoundEnable", &main_menu_1::SoundEnable);
    c.Op("SounDisable", &main_menu_1::SounDisable);
    c.Op("show_ad_with_date_checker", &main_menu_1::show_ad_with_date_checker);
    c.Op("show_ad_without_date_checker", &main_menu_1::show_ad_without_date_checker);
    c.Op("exit", &main_menu_1::exit);
    c.Op("yes_or_no", &main_menu_1::yes_or_no);
    c.Op("show_pop_up", &main_menu_1::show_pop_up);
    c.Op("rate_us_btn_pressed", &main_menu_1::rate_us_btn_pressed);
    c.Op("more_game_pressed", &main_menu_1::more_game_pressed);
    c.Op("open_more_games1", &main_menu_1::open_more_games1);
    c.Op("privacy_btn", &main_menu_1::privacy_btn);
    c.Op("share_game", &main_menu_1::share_game);
    c.Op("share_close_main_menu_pressed", &main_menu_1::share_close_main_menu_pressed);
    c.Op("fb_btn", &main_menu_1::fb_btn);
    c.Op("Show_Banner", &main_menu_1::Show_Banner);
    c.Op("Hide_Banner", &main_menu_1::Hide_Banner);
}

void main_menu_1::Awake() {
    IsCameDirect = false;
    // The first weapon of each type is owned on every start.
    for (int first : {1, 4, 7}) PlayerPrefs::SetInt(prefkeys::WeaponOwned(first), 1);
    if (!PlayerPrefs::HasKey(prefkeys::kLangPrefNew)) PlayerPrefs::SetInt(prefkeys::kLangPrefNew, 1);
    instance = this;
}

void main_menu_1::Start() {
    ads_obj = GameObject::FindWithTag("ads_obj");
    isMusicMute = PlayerPrefs::GetString(prefkeys::kMusic) == "yes";
    isSoundMute = PlayerPrefs::GetString(prefkeys::kSound) == "yes";
    if (PlayerPrefs::HasKey(prefkeys::kSoundValue))
        GameManager1::sound_volume = PlayerPrefs::GetFloat(prefkeys::kSoundValue);
    if (PlayerPrefs::HasKey(prefkeys::kMusicValue))
        GameManager1::music_volume = PlayerPrefs::GetFloat(prefkeys::kMusicValue);
    if (!PlayerPrefs::HasKey(prefkeys::kLevelsUnlocked)) PlayerPrefs::SetInt(prefkeys::kLevelsUnlocked, 1);
    levels_unlocked = PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 1);
    ChooseFirstPanel();
    Screen::setSleepTimeout(Screen::NeverSleep);
    Screen::setOrientation(Screen::Orientation::AutoRotation);
    Application::setTargetFrameRate(60);
    RefreshWallet();
}

void main_menu_1::ChooseFirstPanel() {
    if (!GameManager1::make_weapon_selection) {
        IsCameDirect = false;
        const bool firstVisit = !PlayerPrefs::HasKey(prefkeys::kLanguageSelected);
        if (firstVisit) PlayerPrefs::SetInt(prefkeys::kLanguageSelected, 1);
        menu::Show(languages_panel, firstVisit);
        menu::Show(main_menu_panel, !firstVisit);
        return;
    }
    // Back after Next in a level: straight to the levels, or once to the chapters when the
    // highest open level has just reached one of the chapter marks.
    GameManager1::make_weapon_selection = false;
    IsCameDirect = true;
    const int n = PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 1);
    static const std::pair<const char*, int> kChapterStarts[] = {{prefkeys::kChap2, 16},
                                                                 {prefkeys::kChap3, 31},
                                                                 {prefkeys::kChap4, 46},
                                                                 {prefkeys::kChap5, 61}};
    for (const auto& [key, level] : kChapterStarts) {
        if (!PlayerPrefs::HasKey(key) && level == n) {
            PlayerPrefs::SetInt(key, 1);
            menu::Show(ChapterSelection, true);
            return;
        }
    }
    menu::Show(level_selection_panel, true);
}

void main_menu_1::RefreshWallet() {
    // The labels are looked up on each call instead of being kept, so labels that come and go need
    // no registering.
    for (show_values* label : Object::FindObjectsOfType<show_values>()) label->show();
}

// Either panel may be null, which skips that half, and a null sound plays nothing. The old panel
// is hidden before the new one is shown, so its disabling work comes first. The sound goes out as
// a required one, so a missing main camera is logged.
void main_menu_1::Switch(GameObject* off, GameObject* on, const char* sound) {
    menu::Show(off, false);
    menu::Show(on, true);
    if (sound) menu::Sound(sound);
}

void main_menu_1::play_btn_presssed() { Switch(main_menu_panel, level_selection_panel, "Click"); }

void main_menu_1::BackOfModeSelection() { Switch(level_selection_panel, main_menu_panel, "play_back_sound"); }

void main_menu_1::CompaignClicked() { Switch(main_menu_panel, ChapterSelection, "PlayChapterClick"); }

void main_menu_1::BackOfChapterSelection() {
    // Shown before the chapter panel is hidden, the reverse of the order in Switch, which is then
    // left with only the hiding and the sound.
    menu::Show(Weapon_Selection, true);
    Switch(ChapterSelection, nullptr, "play_back_sound");
}

void main_menu_1::back_of_level_selection_pressed() {
    // Leads to the chapters even when the levels were opened directly after a level. Picking a
    // chapter there clears IsCameDirect, so that pick is not overwritten when the level panel
    // opens again.
    Switch(level_selection_panel, ChapterSelection, "play_back_sound");
}

void main_menu_1::back_of_Map_selection_pressed() { Switch(MapSelection, Weapon_Selection, "play_back_sound"); }

void main_menu_1::back_of_setting_pressed() { Switch(setting_menu_panel, main_menu_panel, "play_back_sound"); }

void main_menu_1::PrimaryWeaponsClicked() {
    menu::Sound("Click");
    // The click has already been sent, so null keeps Switch from sending a second sound.
    Switch(main_menu_panel, PrimaryWeapons, nullptr);
}

void main_menu_1::SecondaryWeaponsClicked() {
    menu::Sound("Click");
    Switch(main_menu_panel, SecondaryWeapons, nullptr);
}

void main_menu_1::setting_btn_pressed() {
    Switch(main_menu_panel, setting_menu_panel, nullptr);
    // Requested once the settings panel is up, so that panel is already in place behind whatever
    // the ad call shows.
    show_ad_with_date_checker(INTERSTITIALTYPE::SettingsInterstitial);
    menu::Sound("Click");
}

void main_menu_1::language_change() { Switch(main_menu_panel, languages_panel, "Click"); }

void main_menu_1::OkPressedLanguage() { Switch(languages_panel, main_menu_panel, "Click"); }

void main_menu_1::language_selection_panel(int lang_id) {
    PlayerPrefs::SetInt(prefkeys::kLangNum, lang_id);
    Switch(languages_panel, main_menu_panel, "Click");
}

void main_menu_1::LanguageDone() {
    // Switching the settings off and on again makes its texts show the new language.
    if (!setting_menu_panel) return;
    // The panel ends up shown even if it was hidden before the call.
    setting_menu_panel->SetActive(false);
    setting_menu_panel->SetActive(true);
}

void main_menu_1::language_has_been_changed(int Num) {
    for (GameObject* lang : LangObjs)
        if (lang && lang->transform()->childCount() > 0) lang->transform()->GetChild(0)->gameObject()->SetActive(false);
    PlayerPrefs::SetInt(prefkeys::kLangPrefNew, Num);
    PlayerPrefs::SetInt(prefkeys::kSelLang, Num);
    if (Num >= 0 && Num < static_cast<int>(LangObjs.size())) {
        GameObject* lang = LangObjs[Num];
        if (lang && lang->transform()->childCount() > 0) lang->transform()->GetChild(0)->gameObject()->SetActive(true);
    }
    Switch(languages_panel, setting_menu_panel, "Click");
}

void main_menu_1::LangUpButtonPressed() { StepLanguage(+1); }

void main_menu_1::LangDownButtonPressed() { StepLanguage(-1); }

void main_menu_1::StepLanguage(int step) {
    const int last = static_cast<int>(LangObjs.size()) - 1;
    int n = PlayerPrefs::GetInt(prefkeys::kLangNum, 1) + step;
    if (n > last) n = 1;
    if (n < 1) n = last;
    ShowLanguage(n);
    LanguageDone();
    menu::Sound("Click");
}

void main_menu_1::SetLangFromPref() {
    CurrLang = PlayerPrefs::GetInt(prefkeys::kLangNum, 1);
    ShowLanguage(CurrLang);
}

void main_menu_1::ShowLanguage(int n) {
    // A switcher with no languages in it has nothing to show; a stored choice out of its range
    // shows the nearest language it has.
    const int last = static_cast<int>(LangObjs.size()) - 1;
    if (last < 1) return;
    n = std::clamp(n, 1, last);
    CurrLang = n;
    PlayerPrefs::SetInt(prefkeys::kLangNum, n);
    if (GameObject* chosen = LangObjs[n])
        if (SetLanguage* language = chosen->GetComponent<SetLanguage>()) language->ApplyLanguage();
    for (GameObject* lang : LangObjs) menu::Show(lang, false);
    menu::Show(LangObjs[n], true);
}
