// The main menu's controller: switches the menu's panels, hands the chosen mode and level to the
// level scene, holds the music and sound toggles, the exit flow with its rate question and the links.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

#include <initializer_list>
#include <vector>

class Button;

class main_menu_1 : public Behaviour {
    HARROW_CLASS(main_menu_1, Behaviour)
public:
    // Selection marks of the music and sound on/off buttons.
    Ref<GameObject> MusicEnableSelected, MusicDisabledSelected, SoundEnableSelected, SoundDisabledSelected;
    Ref<Button> levelPlayBTN;                      // the level panel's play button
    Ref<GameObject> StoreWeaponPanel;              // frame of the weapon carousel
    bool isMusicMute = false, isSoundMute = false; // read from "Music" and "Sound" at start
    Ref<GameObject> main_menu_panel, setting_menu_panel, level_selection_panel, Weapon_Selection, Weapon_Upgrade_panel,
        languages_panel, store_panel;
    Ref<GameObject> nec_panel; // not enough coins
    Ref<GameObject> rate_us_panel;
    Ref<GameObject> share_panel;
    Ref<GameObject> want_to_rate; // the one-time rate question
    Ref<GameObject> reward_panel;
    int level_no = 0;        // level chosen last (copy of GameManager::level_no)
    int levels_unlocked = 1; // copy of "levels_unlocked"
    Ref<GameObject> ads_obj; // found by tag "ads_obj" at start
    bool once = false;       // the rate question was shown during this visit
    bool first_time = false;
    Ref<GameObject> PrimaryWeapons, SecondaryWeapons;
    Ref<GameObject> MapSelection;
    Ref<GameObject> loading_panel;         // carries the scene loader
    int CurrLang = 1;                      // index in LangObjs
    std::vector<Ref<GameObject>> LangObjs; // one per pack language, from 1; child 0 is its selection mark
    Ref<GameObject> ChapterSelection;
    Ref<GameObject> WeaponStorePanel; // the combined arsenal and store screen

    inline static int mission_no = 0; // mission page of the older level layout
    inline static Ref<main_menu_1> instance;
    inline static bool IsCameDirect = false; // the menu was entered through Next after a level

    void Awake() override;
    void Start() override;

    // Panel switching.
    void play_btn_presssed();
    void BackOfModeSelection();
    void CompaignClicked();
    void BackOfChapterSelection();
    void back_of_level_selection_pressed();
    void back_of_Map_selection_pressed();
    void back_of_setting_pressed();
    void PrimaryWeaponsClicked();
    void SecondaryWeaponsClicked();
    void setting_btn_pressed();

    // Language list and switcher.
    void language_change();
    void OkPressedLanguage();
    void language_selection_panel(int lang_id);
    void LangUpButtonPressed();
    void LangDownButtonPressed();
    void SetLangFromPref();
    void LanguageDone();
    void language_has_been_changed(int Num);

    // Level start.
    void ModeSelected(int ModeNum);
    void MapSelected(int i);
    void LevelButtonPressed(GameObject* PrButton);
    void level_btn_pressed(int level_no_pressed);
    void level_PLay_btn_pressed();
    void LockButtonPressed();

    // Arsenal and stores.
    void AresenalClicked();
    void StoreClicked();
    void openStoreWeaponSelection();
    void CloseStoreWeaponSelection();
    void store_open(int i);
    void nec_open();
    void close_reward_panel();

    // Audio toggles.
    void music_clicked(GameObject* button_clicked);
    void sound_clicked(GameObject* sound_btnClicked);
    void MusicEnable();
    void MusicDisable();
    void SoundEnable();
    void SounDisable();

    // Ads, rating, links and exit.
    void show_ad_with_date_checker(INTERSTITIALTYPE t);
    void show_ad_without_date_checker(INTERSTITIALTYPE t);
    void exit();
    void yes_or_no(int temp);
    void show_pop_up();
    void rate_us_btn_pressed();
    void more_game_pressed();
    void open_more_games1();
    void privacy_btn();
    void share_game();
    void share_close_main_menu_pressed();
    void fb_btn() {}
    void Show_Banner() {}
    void Hide_Banner() {}

    static void Reflect(ClassBuilder<main_menu_1>& c);

private:
    void ChooseFirstPanel();
    void RefreshWallet();
    // Switches `off` off and `on` on (either may be empty), then plays `sound` when given.
    void Switch(GameObject* off, GameObject* on, const char* sound);
    void StepLanguage(int step);
    void ShowLanguage(int n);
    void SetLevel(int level);
    void LoadLevelScene();
    void OpenWeaponStore(int tab, const char* sound);
    // Switches each shown panel off after sending it to `opened` as the panel to return to.
    void HandOverPanels(GameObject* opened, std::initializer_list<GameObject*> panels);
    void SetMusic(bool muted);
    void SetSound(bool muted);
};
