// The menu controller: the first panel on a normal start and on a return after Next, the panel
// buttons, the level start (level number, mode, "start_loading" with "1"), the music and sound
// switches' keys, the stores' return panels and the exit flow with its one-time rate question.
#include "MenuTestSupport.h"

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/ads/links.h"
#include "game/frontend/arsenal/WeaponStoreCombined.h"
#include "game/frontend/menu/main_menu_1.h"
#include "game/frontend/settings/sprite_switch.h"
#include "game/frontend/sounds/GameManager1.h"

#include <functional>
#include <string>
#include <vector>

using menutest::MenuLoadRecorder;
using menutest::MenuTest;

namespace {

// Notes every "set_prev_panel" it receives, in order.
class PrevPanelRecorder : public Behaviour {
    HARROW_CLASS(PrevPanelRecorder, Behaviour)
public:
    std::vector<std::string> panels;
    // A null panel is noted as "null" instead of being dropped, so the list keeps one entry for
    // each message.
    void set_prev_panel(GameObject* panel) { panels.push_back(panel ? panel->name : "null"); }
    static void Reflect(ClassBuilder<PrevPanelRecorder>& c) {
        c.Op("set_prev_panel", &PrevPanelRecorder::set_prev_panel);
    }
};

class main_menu_1Test : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // MenuTest does not save these three statics, so this fixture does. They outlive a test,
        // and a mute or return flag left behind would change how the next menu starts.
        savedFlag_ = GameManager1::make_weapon_selection;
        savedMusic_ = GameManager1::isMusicMute;
        savedSound_ = GameManager1::isSoundMute;
        // A start counts as a normal one unless a test raises this flag before calling Menu().
        GameManager1::make_weapon_selection = false;
    }
    void TearDown() override {
        GameManager1::make_weapon_selection = savedFlag_;
        GameManager1::isMusicMute = savedMusic_;
        GameManager1::isSoundMute = savedSound_;
        MenuTest::TearDown();
    }

    // The menu with every panel it switches, all off but the main panel, as the menu scene has
    // them, and started. A player's first start ever opens the language list instead.
    main_menu_1* Menu(bool firstStartEver = false) {
        // The key is written only when it is missing, so a value that a test stored beforehand
        // survives.
        if (!firstStartEver && !PlayerPrefs::HasKey("language_selected")) PlayerPrefs::SetInt("language_selected", 1);
        GameObject* root = GameObject::Create("Menu");
        // The root stays off while the panel fields are filled in. Switching it on at the end,
        // followed by one frame, lets the controller start with its panels already assigned.
        root->SetActive(false);
        menu = root->AddComponent<main_menu_1>();
        menu->main_menu_panel = Panel("MainPanel");
        menu->setting_menu_panel = Panel("SettingsPanel", false);
        menu->level_selection_panel = Panel("LevelPanel", false);
        menu->ChapterSelection = Panel("ChapterPanel", false);
        menu->Weapon_Selection = Panel("WeaponSelection", false);
        menu->Weapon_Upgrade_panel = Panel("UpgradePanel", false);
        menu->languages_panel = Panel("LanguagePanel", false);
        menu->store_panel = Panel("StorePanel", false);
        menu->nec_panel = Panel("NecPanel", false);
        menu->rate_us_panel = Panel("RatePanel", false);
        menu->want_to_rate = Panel("RateQuestion", false);
        menu->reward_panel = Panel("RewardPanel", false);
        menu->MapSelection = Panel("MapPanel", false);
        menu->PrimaryWeapons = Panel("PrimaryWeapons", false);
        menu->SecondaryWeapons = Panel("SecondaryWeapons", false);
        menu->MusicEnableSelected = Panel("MusicOnMark", false);
        menu->MusicDisabledSelected = Panel("MusicOffMark", false);
        menu->SoundEnableSelected = Panel("SoundOnMark", false);
        menu->SoundDisabledSelected = Panel("SoundOffMark", false);
        // The loading panel is left out of Panels(), so Shown() never lists it; tests look at it
        // through menu->loading_panel or through the loader's requests.
        GameObject* loading = Panel("LoadingPanel", false);
        loader = loading->AddComponent<MenuLoadRecorder>();
        menu->loading_panel = loading;
        root->SetActive(true);
        Frames(1);
        // Drops whatever was heard during the start, so a test sees just the sounds of its own
        // presses.
        Heard().clear();
        return menu;
    }

    // The names of the menu's panels that are shown.
    std::vector<std::string> Shown() const {
        // The names come out in the order of Panels(), not in the order of opening, and expected
        // lists must follow it: "MainPanel" stands before "LevelPanel" whichever was shown first.
        // The test is each panel's own switch, whatever its parents are.
        std::vector<std::string> out;
        for (GameObject* p : Panels())
            if (p->activeSelf()) out.push_back(p->name);
        return out;
    }
    // An unknown name records a failure and returns null, so callers that use the result directly
    // must pass a name that Menu() gives out.
    GameObject* PanelNamed(const std::string& name) const {
        for (GameObject* p : Panels())
            if (p->name == name) return p;
        ADD_FAILURE() << "no panel " << name;
        return nullptr;
    }
    // Sets every listed panel, so it also clears what an earlier case left open. A name that
    // matches nothing turns them all off.
    void ShowOnly(const std::string& name) const {
        for (GameObject* p : Panels()) p->SetActive(p->name == name);
    }
    // Reads the fields anew on each call, so a panel that a test swaps in counts from then on.
    // Shown() and ShowOnly() use each entry without a null check: a panel added here must also be
    // created in Menu().
    std::vector<GameObject*> Panels() const {
        return {menu->main_menu_panel.get(),      menu->setting_menu_panel.get(),    menu->level_selection_panel.get(),
                menu->ChapterSelection.get(),     menu->Weapon_Selection.get(),      menu->Weapon_Upgrade_panel.get(),
                menu->languages_panel.get(),      menu->store_panel.get(),           menu->nec_panel.get(),
                menu->rate_us_panel.get(),        menu->want_to_rate.get(),          menu->reward_panel.get(),
                menu->MapSelection.get(),         menu->PrimaryWeapons.get(),        menu->SecondaryWeapons.get(),
                menu->MusicEnableSelected.get(),  menu->MusicDisabledSelected.get(), menu->SoundEnableSelected.get(),
                menu->SoundDisabledSelected.get()};
    }

    // Both pointers are set by Menu() and replaced by its next call. After Engine::Reset() they
    // must not be used until Menu() has run again.
    main_menu_1* menu = nullptr;
    MenuLoadRecorder* loader = nullptr;

private:
    bool savedFlag_ = false, savedMusic_ = false, savedSound_ = false;
};

using Names = std::vector<std::string>;

TEST_F(main_menu_1Test, FirstPanelOnAStartAndOnAReturnAfterNext) {
    struct Case {
        const char* what;
        bool cameByNext;
        bool languageChosen;
        int levelsUnlocked;
        const char* presetKey; // a chapter mark already written, or null
        Names shown;
        bool cameDirect;
        const char* writtenKey; // a chapter mark this start writes, or null
    };
    // On a return after Next the chapter panel opens just when the level count stands exactly on a
    // listed threshold and its mark is missing: 16 writes "Chap2", 31 "Chap3" and 61 "Chap5". At
    // 17 no mark is written even though "Chap2" is absent, and at 16 with the mark already there
    // the level panel opens.
    const std::vector<Case> cases = {
        {"fresh start", false, true, 5, nullptr, {"MainPanel"}, false, nullptr},
        {"first start ever", false, false, 1, nullptr, {"LanguagePanel"}, false, nullptr},
        {"Home without Next", false, true, 16, nullptr, {"MainPanel"}, false, nullptr},
        {"Next at level 5", true, true, 5, nullptr, {"MainPanel", "LevelPanel"}, true, nullptr},
        {"Next reaching 16 first time", true, true, 16, nullptr, {"MainPanel", "ChapterPanel"}, true, "Chap2"},
        {"Next at 16 again", true, true, 16, "Chap2", {"MainPanel", "LevelPanel"}, true, nullptr},
        {"Next at 17", true, true, 17, nullptr, {"MainPanel", "LevelPanel"}, true, nullptr},
        {"Next at 30", true, true, 30, nullptr, {"MainPanel", "LevelPanel"}, true, nullptr},
        {"Next reaching 31 first time", true, true, 31, nullptr, {"MainPanel", "ChapterPanel"}, true, "Chap3"},
        {"Next reaching 61 first time", true, true, 61, nullptr, {"MainPanel", "ChapterPanel"}, true, "Chap5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a start of its own. The reset takes the previous menu and camera away,
        // and clearing the preferences removes the chapter marks and the language key, which would
        // otherwise decide the next case.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        SetUpCamera();
        PlayerPrefs::SetInt("levels_unlocked", c.levelsUnlocked);
        if (c.presetKey) PlayerPrefs::SetInt(c.presetKey, 1);
        // Raised before Menu(), because the start reads it. The check for false further down shows
        // that the start also uses it up, so a later visit to the menu is not taken for another
        // return.
        GameManager1::make_weapon_selection = c.cameByNext;
        Menu(!c.languageChosen);
        Names shown = Shown();
        // The main panel stays as the scene left it on a return; what matters is what opens on top.
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(main_menu_1::IsCameDirect, c.cameDirect);
        EXPECT_FALSE(GameManager1::make_weapon_selection);
        EXPECT_TRUE(PlayerPrefs::HasKey("language_selected"));
        // Looks at all four marks, so a start that writes a wrong or an additional one fails too.
        // A mark is expected if the case stored it beforehand or names it as written.
        for (const char* key : {"Chap2", "Chap3", "Chap4", "Chap5"}) {
            const bool expected = (c.writtenKey && std::string(key) == c.writtenKey) ||
                                  (c.presetKey && std::string(key) == c.presetKey);
            EXPECT_EQ(PlayerPrefs::HasKey(key), expected) << key;
        }
    }
}

TEST_F(main_menu_1Test, StartOwnsTheFirstWeaponsAndReadsTheStore) {
    // "yes" stands for muted: the start below must report the music as muted and the sound as on.
    PlayerPrefs::SetString("Music", "yes");
    PlayerPrefs::SetString("Sound", "no");
    PlayerPrefs::SetFloat("music_value", 0.25f);
    PlayerPrefs::SetFloat("sound_value", 0.75f);
    PlayerPrefs::SetInt("LangPrefNew", 4);
    PlayerPrefs::SetInt("language_selected", 1);
    Menu();
    for (int w : {1, 4, 7}) EXPECT_EQ(PlayerPrefs::GetInt("weapons_unlocked_" + std::to_string(w)), 1) << w;
    // The other weapons must have no key at all, which is stricter than reading 0.
    for (int w : {2, 3, 5, 6, 8, 9}) EXPECT_FALSE(PlayerPrefs::HasKey("weapons_unlocked_" + std::to_string(w))) << w;
    EXPECT_EQ(PlayerPrefs::GetInt("LangPrefNew"), 4);
    EXPECT_TRUE(menu->isMusicMute);
    EXPECT_FALSE(menu->isSoundMute);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.25f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.75f);
    // The test stores no level count, so this 1 comes from the start itself, as does the copy in
    // the menu's field.
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked"), 1);
    EXPECT_EQ(menu->levels_unlocked, 1);
    EXPECT_EQ(main_menu_1::instance.get(), menu);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::NeverSleep);
}

TEST_F(main_menu_1Test, PanelButtonsSwitchTheirPanelsAndSound) {
    struct Case {
        const char* method;
        // Holds a pointer to a member function; calling it with *menu runs that method on the
        // menu, so one loop can press every button in the table.
        std::function<void(main_menu_1&)> press;
        const char* from;
        Names shown;
        Names heard;
    };
    // Each row names the one panel that must be left showing, so a method that opens its target
    // without closing the panel it came from fails. The way back is not always the way in: leaving
    // the chapter panel leads to the weapon selection, not to the main panel.
    const std::vector<Case> cases = {
        {"play_btn_presssed", &main_menu_1::play_btn_presssed, "MainPanel", {"LevelPanel"}, {"Click"}},
        {"BackOfModeSelection", &main_menu_1::BackOfModeSelection, "LevelPanel", {"MainPanel"}, {"play_back_sound"}},
        {"CompaignClicked", &main_menu_1::CompaignClicked, "MainPanel", {"ChapterPanel"}, {"PlayChapterClick"}},
        {"BackOfChapterSelection",
         &main_menu_1::BackOfChapterSelection,
         "ChapterPanel",
         {"WeaponSelection"},
         {"play_back_sound"}},
        {"back_of_level_selection_pressed",
         &main_menu_1::back_of_level_selection_pressed,
         "LevelPanel",
         {"ChapterPanel"},
         {"play_back_sound"}},
        {"back_of_Map_selection_pressed",
         &main_menu_1::back_of_Map_selection_pressed,
         "MapPanel",
         {"WeaponSelection"},
         {"play_back_sound"}},
        {"back_of_setting_pressed",
         &main_menu_1::back_of_setting_pressed,
         "SettingsPanel",
         {"MainPanel"},
         {"play_back_sound"}},
        {"PrimaryWeaponsClicked", &main_menu_1::PrimaryWeaponsClicked, "MainPanel", {"PrimaryWeapons"}, {"Click"}},
        {"SecondaryWeaponsClicked",
         &main_menu_1::SecondaryWeaponsClicked,
         "MainPanel",
         {"SecondaryWeapons"},
         {"Click"}},
        {"setting_btn_pressed", &main_menu_1::setting_btn_pressed, "MainPanel", {"SettingsPanel"}, {"Click"}},
        {"language_change", &main_menu_1::language_change, "MainPanel", {"LanguagePanel"}, {"Click"}},
        {"OkPressedLanguage", &main_menu_1::OkPressedLanguage, "LanguagePanel", {"MainPanel"}, {"Click"}},
    };
    Menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        // One menu serves all rows, so the panels and the heard sounds are put back before each
        // press.
        ShowOnly(c.from);
        Heard().clear();
        c.press(*menu);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(main_menu_1Test, LevelButtonStartsItsOwnLevelAsAMission) {
    Menu();
    // Starting from 1 makes the later check for 0 prove that the level button sets the mode.
    GameManager::ModeNum = 1; // a team match played earlier in the run
    level_next_controller* levels = LevelPanel(false);
    PlayerPrefs::SetInt("levels_unlocked", 45);
    GameManager::ChapterNum = 2;
    // Switching the panel on numbers the slots: chapter 2 starts at 31, so slot 15 carries level
    // 45 and slot 3 level 33. Before that the buttons have no level of this chapter to hand over.
    levels->gameObject()->SetActive(true);
    // Replaces the empty panel made by Menu(), so that the press hides the panel which holds the
    // slots.
    menu->level_selection_panel = levels->gameObject();

    menu->LevelButtonPressed(levels->unlocked_levels[15]); // the current level, 45
    EXPECT_EQ(GameManager::level_no, 45);
    EXPECT_EQ(menu->level_no, 45);
    EXPECT_EQ(GameManager::ModeNum, 0);
    EXPECT_FALSE(levels->gameObject()->activeSelf());
    EXPECT_TRUE(menu->loading_panel->activeSelf());
    EXPECT_EQ(loader->requests, Names{"1"});
    EXPECT_EQ(Heard(), Names{"PlayLastClick"});

    menu->LevelButtonPressed(levels->unlocked_levels[3]); // an open level, 33
    EXPECT_EQ(GameManager::level_no, 33);
}

TEST_F(main_menu_1Test, ButtonWithoutALevelStartsNothing) {
    Menu();
    // A level the press could not produce by itself: finding 7 again shows that neither the button
    // without a LevelUnlockedHandler nor the null one touched the number.
    GameManager::level_no = 7;
    GameObject* bare = Panel("BareButton");
    menu->LevelButtonPressed(bare);
    menu->LevelButtonPressed(nullptr);
    EXPECT_EQ(GameManager::level_no, 7);
    EXPECT_TRUE(loader->requests.empty());
}

TEST_F(main_menu_1Test, ModeChoiceStartsTheHighestOpenLevelOrKeepsTheLastOne) {
    struct Case {
        int mode;
        int levelsUnlocked;
        int levelBefore;
        int levelAfter;
    };
    // Mode 0 takes the highest open level, so 3 becomes 12, and a stored 0 is raised to 1. Mode 1
    // leaves the number alone: with 12 levels open, 3 stays 3 and 1 stays 1.
    for (const Case& c : std::vector<Case>{{0, 12, 3, 12}, {0, 0, 3, 1}, {1, 12, 3, 3}, {1, 12, 1, 1}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + ", unlocked " + std::to_string(c.levelsUnlocked));
        Engine::Reset();
        SetUpCamera();
        Menu();
        // Stored after Menu(), since a start may write this key itself. ModeSelected then meets
        // the case's own value, including the 0.
        PlayerPrefs::SetInt("levels_unlocked", c.levelsUnlocked);
        GameManager::level_no = c.levelBefore;
        // The panel is off after Menu(), so it has to be shown first for the check that it was
        // hidden to mean anything.
        menu->level_selection_panel->SetActive(true);
        menu->ModeSelected(c.mode);
        EXPECT_EQ(GameManager::ModeNum, c.mode);
        EXPECT_EQ(GameManager::level_no, c.levelAfter);
        EXPECT_FALSE(menu->level_selection_panel->activeSelf());
        EXPECT_EQ(loader->requests, Names{"1"});
        EXPECT_EQ(Heard(), Names{"Click"});
    }
}

TEST_F(main_menu_1Test, StoredLevelNumberPlaysWithThePlayButton) {
    Menu();
    // Choosing a level only stores its number; nothing is loaded until the play button. The
    // request is "1" for level 9 just as it is for level 45, so that text is not the level number.
    menu->level_btn_pressed(9);
    EXPECT_EQ(GameManager::level_no, 9);
    EXPECT_TRUE(loader->requests.empty());
    menu->level_PLay_btn_pressed();
    EXPECT_EQ(loader->requests, Names{"1"});
    EXPECT_EQ(GameManager::level_no, 9);
}

TEST_F(main_menu_1Test, MusicAndSoundTogglesStoreYesWhileMuted) {
    Menu();
    GameObject* musicButton = Panel("MusicButton");
    auto* musicLook = musicButton->AddComponent<sprite_switch>();
    musicLook->isMusic = true;
    musicLook->on = Panel("On", true, musicButton);
    musicLook->off = Panel("Off", false, musicButton);
    GameObject* soundButton = Panel("SoundButton");
    // This switch gets no look objects, unlike the music one. The press has to work without them,
    // and the error count at the end covers that.
    soundButton->AddComponent<sprite_switch>();

    menu->music_clicked(musicButton);
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "yes");
    EXPECT_TRUE(menu->isMusicMute);
    EXPECT_TRUE(GameManager1::isMusicMute);
    // The default of -1 tells a stored 0 from a missing key, which would otherwise read alike.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_value", -1), 0.0f);
    EXPECT_TRUE(musicLook->off->activeSelf());
    EXPECT_FALSE(musicLook->on->activeSelf());
    menu->music_clicked(musicButton);
    EXPECT_EQ(PlayerPrefs::GetString("Music"), "no");
    EXPECT_FALSE(GameManager1::isMusicMute);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_value", -1), 1.0f);
    EXPECT_TRUE(musicLook->on->activeSelf());
    EXPECT_EQ(Heard(), (Names{"Click", "Click"}));

    Heard().clear();
    menu->sound_clicked(soundButton);
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "yes");
    EXPECT_TRUE(GameManager1::isSoundMute);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound_value", -1), 0.0f);
    EXPECT_EQ(Heard(), Names{"Click"});
    Heard().clear();
    menu->sound_clicked(soundButton);
    EXPECT_EQ(PlayerPrefs::GetString("Sound"), "no");
    EXPECT_FALSE(GameManager1::isSoundMute);
    EXPECT_FALSE(menu->isSoundMute);
    EXPECT_EQ(Heard(), (Names{"Click", "Click"})); // unmuting clicks again once sound is back
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(main_menu_1Test, EnableAndDisableButtonsSetTheKeysAndTheMarks) {
    struct Case {
        const char* what;
        std::function<void(main_menu_1&)> press;
        const char* muteKey;
        const char* valueKey;
        const char* stored;
        float value;
        const char* mark; // the mark shown afterwards
    };
    // Each disable comes before its enable, so the enable has a muted state to undo. That is why
    // the checks after the loop expect both mutes off and both off marks hidden again.
    const std::vector<Case> cases = {
        {"MusicDisable", &main_menu_1::MusicDisable, "Music", "music_value", "yes", 0, "MusicOffMark"},
        {"MusicEnable", &main_menu_1::MusicEnable, "Music", "music_value", "no", 1, "MusicOnMark"},
        {"SounDisable", &main_menu_1::SounDisable, "Sound", "sound_value", "yes", 0, "SoundOffMark"},
        {"SoundEnable", &main_menu_1::SoundEnable, "Sound", "sound_value", "no", 1, "SoundOnMark"},
    };
    Menu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.press(*menu);
        EXPECT_EQ(PlayerPrefs::GetString(c.muteKey), c.stored);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(c.valueKey, -1), c.value);
        EXPECT_TRUE(PanelNamed(c.mark)->activeSelf());
    }
    EXPECT_FALSE(GameManager1::isMusicMute);
    EXPECT_FALSE(GameManager1::isSoundMute);
    EXPECT_FALSE(menu->MusicDisabledSelected->activeSelf());
    EXPECT_FALSE(menu->SoundDisabledSelected->activeSelf());
}

TEST_F(main_menu_1Test, ExitAsksToRateOnceThenFollowsTheAnswer) {
    struct Case {
        const char* what;
        int storedAnswer; // "yes_no_rate_us" before the exit; -2: missing
        bool askedThisVisit;
        int reply; // what the player answers the question; -1: no question
        bool quits;
        const char* shown; // panel left on screen, or null
        int storedAfter;
    };
    // A stored -1 and a missing key both mean that the question is still open. An answer of 0 is
    // stored and quits, 1 is stored and opens the rate panel, and 5 is neither: the question stays
    // up and the key remains -1.
    const std::vector<Case> cases = {
        {"fresh install: the question", -1, false, -1, false, "RateQuestion", -1},
        {"no key at all: the question", -2, false, -1, false, "RateQuestion", -2},
        {"answer no: stored and quit", -1, false, 0, true, nullptr, 0},
        {"answer yes: stored, rate panel", -1, false, 1, false, "RatePanel", 1},
        {"other answer: nothing more", -1, false, 5, false, "RateQuestion", -1},
        {"declined before: quit at once", 0, false, -1, true, nullptr, 0},
        {"agreed before: the rate panel", 1, false, -1, false, "RatePanel", 1},
        {"asked this visit already: quit", -1, true, -1, true, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        SetUpCamera();
        // For -2 nothing is written, which keeps the missing key apart from a stored -1. The last
        // check then asks that exit() did not create the key either.
        if (c.storedAnswer != -2) PlayerPrefs::SetInt("yes_no_rate_us", c.storedAnswer);
        Menu();
        // Set after Menu() has started the controller and before exit() reads it. With it true, an
        // unanswered question no longer holds the player back and the game quits.
        menu->once = c.askedThisVisit;
        menu->exit();
        // The codes below 0 stand for no reply, so the check sees the screen as exit() left it.
        if (c.reply >= 0) menu->yes_or_no(c.reply);
        EXPECT_EQ(Engine::QuitRequested(), c.quits);
        EXPECT_FALSE(menu->main_menu_panel->activeSelf());
        Names shown = Shown();
        EXPECT_EQ(shown, c.shown ? Names{c.shown} : Names{});
        if (c.storedAfter == -2) {
            EXPECT_FALSE(PlayerPrefs::HasKey("yes_no_rate_us"));
        } else {
            EXPECT_EQ(PlayerPrefs::GetInt("yes_no_rate_us"), c.storedAfter);
        }
    }
}

TEST_F(main_menu_1Test, StoreReturnsToTheLastPanelItClosed) {
    Menu();
    auto* store = menu->store_panel->AddComponent<PrevPanelRecorder>();
    menu->level_selection_panel->SetActive(true);
    menu->store_open(0);
    // Two panels are open, and the store is told about each as it closes. The level panel is
    // reported last, which makes it the one to return to.
    EXPECT_EQ(store->panels, (Names{"MainPanel", "LevelPanel"}));
    EXPECT_EQ(Shown(), Names{"StorePanel"});

    GameObject* nec = menu->nec_panel;
    nec->tag = "nec";
    auto* necPanel = nec->AddComponent<PrevPanelRecorder>();
    menu->nec_open();
    // By now the store has closed the main and the level panel, so it is the single panel left to
    // report.
    EXPECT_EQ(necPanel->panels, Names{"StorePanel"});
    EXPECT_EQ(Shown(), Names{"NecPanel"});
}

TEST_F(main_menu_1Test, RewardPanelClosesBackToTheMainPanel) {
    Menu();
    menu->main_menu_panel->SetActive(false);
    menu->reward_panel->SetActive(true);
    menu->nec_panel->SetActive(true);
    menu->close_reward_panel();
    EXPECT_EQ(Shown(), Names{"MainPanel"});
    EXPECT_EQ(Heard(), Names{"Click"});
}

TEST_F(main_menu_1Test, RateButtonOpensTheStorePageAndRemembersIt) {
    Menu();
    // The link is static and would outlive this test, so it is emptied again at the end. The
    // checks between are EXPECTs, which let the test run on to that line even when they fail.
    links::rate_us_link = "https://store.example/details?id=game";
    menu->rate_us_btn_pressed();
    EXPECT_EQ(Application::openedURLs(), Names{"https://store.example/details?id=game"});
    EXPECT_EQ(PlayerPrefs::GetInt("rate_us_pressed"), 1);
    links::rate_us_link.clear();
}

TEST_F(main_menu_1Test, LanguageSwitcherWrapsAroundItsLanguages) {
    Menu();
    // Index 0 stays null so that language numbers serve as indices: 1 is English and 3 is German.
    // Three languages give the wrap its bounds.
    menu->LangObjs = {nullptr, Panel("English"), Panel("French"), Panel("German")};
    for (GameObject* lang : {menu->LangObjs[1].get(), menu->LangObjs[2].get(), menu->LangObjs[3].get()})
        Panel("Mark", false, lang);
    struct Step {
        bool up;
        int expected;
    };
    PlayerPrefs::SetInt("LangNum", 3);
    // Starting from 3, up wraps to 1 and then goes to 2; down goes back to 1, wraps to 3 and ends
    // on 2. Both edges are crossed once, and after each step one language object alone may be
    // active.
    for (Step step : {Step{true, 1}, Step{true, 2}, Step{false, 1}, Step{false, 3}, Step{false, 2}}) {
        if (step.up)
            menu->LangUpButtonPressed();
        else
            menu->LangDownButtonPressed();
        EXPECT_EQ(PlayerPrefs::GetInt("LangNum"), step.expected);
        EXPECT_EQ(menu->CurrLang, step.expected);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(menu->LangObjs[i]->activeSelf(), i == step.expected) << i;
    }
}

TEST_F(main_menu_1Test, LanguageListChoicesAreStoredAndLeadBack) {
    Menu();
    menu->LangObjs = {nullptr, Panel("English"), Panel("French")};
    // The marks start out on English, so choosing language 2 must clear one mark as well as set
    // the other.
    GameObject* englishMark = Panel("Mark", true, menu->LangObjs[1]);
    GameObject* frenchMark = Panel("Mark", false, menu->LangObjs[2]);
    ShowOnly("LanguagePanel");
    menu->language_selection_panel(2);
    EXPECT_EQ(PlayerPrefs::GetInt("LangNum"), 2);
    EXPECT_EQ(Shown(), Names{"MainPanel"});

    ShowOnly("LanguagePanel");
    // This choice has other keys and another way back than the one above: it stores "LangPrefNew"
    // and "SelLang" and leads to the settings, where language_selection_panel stores "LangNum" and
    // leads to the main panel.
    menu->language_has_been_changed(2);
    EXPECT_EQ(PlayerPrefs::GetInt("LangPrefNew"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("SelLang"), 2);
    EXPECT_FALSE(englishMark->activeSelf());
    EXPECT_TRUE(frenchMark->activeSelf());
    EXPECT_EQ(Shown(), Names{"SettingsPanel"});
    menu->language_has_been_changed(9); // no such language: the marks stay off, nothing breaks
    EXPECT_FALSE(frenchMark->activeSelf());
}

TEST_F(main_menu_1Test, ArsenalAndStoreOpenTheCombinedScreenOnTheirTab) {
    Menu();
    GameObject* screen = Panel("WeaponStore", false);
    auto* combined = screen->AddComponent<WeaponStoreCombined>();
    // The combined screen is not listed in Panels(), so its state is checked directly rather than
    // through Shown().
    menu->WeaponStorePanel = screen;
    menu->AresenalClicked();
    EXPECT_EQ(combined->SelectedPanel, 1);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_FALSE(menu->main_menu_panel->activeSelf());
    ASSERT_FALSE(Heard().empty());
    EXPECT_EQ(Heard().back(), "PlayWeaponClick"); // after the tabs' own clicks
    // Hidden and silenced again, so the store button has to open the screen itself and its one
    // click can be compared exactly.
    screen->SetActive(false);
    Heard().clear();
    menu->StoreClicked();
    EXPECT_EQ(combined->SelectedPanel, 2);
    EXPECT_TRUE(screen->activeSelf());
    EXPECT_EQ(Heard(), Names{"Click"});
}

} // namespace
