// The main menu's controller: its lifecycle, the panels it switches and the reflection table.
#include "game/frontend/menu/main_menu_1.h"

#include "engine/ui/UI.h"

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

void main_menu_1::Awake() {}

void main_menu_1::Start() {}

void main_menu_1::play_btn_presssed() {}

void main_menu_1::BackOfModeSelection() {}

void main_menu_1::CompaignClicked() {}

void main_menu_1::BackOfChapterSelection() {}

void main_menu_1::back_of_level_selection_pressed() {}

void main_menu_1::back_of_Map_selection_pressed() {}

void main_menu_1::back_of_setting_pressed() {}

void main_menu_1::PrimaryWeaponsClicked() {}

void main_menu_1::SecondaryWeaponsClicked() {}

void main_menu_1::setting_btn_pressed() {}

void main_menu_1::language_change() {}

void main_menu_1::OkPressedLanguage() {}

void main_menu_1::language_selection_panel(int lang_id) {
    (void)lang_id;
}

void main_menu_1::LangUpButtonPressed() {}

void main_menu_1::LangDownButtonPressed() {}

void main_menu_1::SetLangFromPref() {}

void main_menu_1::LanguageDone() {}

void main_menu_1::language_has_been_changed(int Num) {
    (void)Num;
}

void main_menu_1::ModeSelected(int ModeNum) {
    (void)ModeNum;
}

void main_menu_1::MapSelected(int i) {
    (void)i;
}

void main_menu_1::LevelButtonPressed(GameObject* PrButton) {
    (void)PrButton;
}

void main_menu_1::level_btn_pressed(int level_no_pressed) {
    (void)level_no_pressed;
}

void main_menu_1::level_PLay_btn_pressed() {}

void main_menu_1::LockButtonPressed() {}

void main_menu_1::AresenalClicked() {}

void main_menu_1::StoreClicked() {}

void main_menu_1::openStoreWeaponSelection() {}

void main_menu_1::CloseStoreWeaponSelection() {}

void main_menu_1::store_open(int i) {
    (void)i;
}

void main_menu_1::nec_open() {}

void main_menu_1::close_reward_panel() {}

void main_menu_1::music_clicked(GameObject* button_clicked) {
    (void)button_clicked;
}

void main_menu_1::sound_clicked(GameObject* sound_btnClicked) {
    (void)sound_btnClicked;
}

void main_menu_1::MusicEnable() {}

void main_menu_1::MusicDisable() {}

void main_menu_1::SoundEnable() {}

void main_menu_1::SounDisable() {}

void main_menu_1::show_ad_with_date_checker(INTERSTITIALTYPE t) {
    (void)t;
}

void main_menu_1::show_ad_without_date_checker(INTERSTITIALTYPE t) {
    (void)t;
}

void main_menu_1::exit() {}

void main_menu_1::yes_or_no(int temp) {
    (void)temp;
}

void main_menu_1::show_pop_up() {}

void main_menu_1::rate_us_btn_pressed() {}

void main_menu_1::more_game_pressed() {}

void main_menu_1::open_more_games1() {}

void main_menu_1::privacy_btn() {}

void main_menu_1::share_game() {}

void main_menu_1::share_close_main_menu_pressed() {}
