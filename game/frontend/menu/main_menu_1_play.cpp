// The main menu's level start, arsenal and store buttons.
#include "game/frontend/menu/main_menu_1.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/arsenal/WeaponStoreCombined.h"
#include "game/frontend/arsenal/pvpMode.h"
#include "game/frontend/arsenal/weapon_selection.h"
#include "game/frontend/menu/LevelUnlockedHandler.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/store/store_selection.h"
#include "game/mission/match/GameManager.h"

// Starts levels from the menu and switches between its arsenal, store and reward panels. Choices
// travel in GameManager's static fields, so each starting path must write the mode, map or level
// before it calls LoadLevelScene(), which hands over to the loading panel. SetLevel() keeps the
// menu's own level_no and GameManager's in step. Panels that open over others go through
// HandOverPanels(), which hides what was shown and tells the new panel where to return.
void main_menu_1::SetLevel(int level) {
    level_no = level;
    GameManager::level_no = level;
}

void main_menu_1::LoadLevelScene() {
    if (!loading_panel) {
        Log::Error("main_menu_1: no loading panel to load the level with");
        return;
    }
    loading_panel->SetActive(true);
    // The argument is "1" whichever level was picked; the level itself is carried by
    // GameManager::level_no, so SetLevel() has to come first.
    loading_panel->SendMessage("start_loading", Value(std::string("1")));
}

void main_menu_1::ModeSelected(int ModeNum) {
    GameManager::ModeNum = ModeNum;
    menu::Show(level_selection_panel, false);
    // Only mode 0 picks a level here. With another mode, level_no keeps the value it had before
    // the press.
    if (ModeNum == 0) SetLevel(menu::OpenLevel());
    LoadLevelScene();
    menu::Sound("Click");
}

// Unlike ModeSelected(), this leaves ModeNum as it was and takes the level from menu::OpenLevel()
// in every case.
void main_menu_1::MapSelected(int i) {
    GameManager::MapSelected = i;
    menu::Show(MapSelection, false);
    SetLevel(menu::OpenLevel());
    gameObject()->SetActive(false);
    LoadLevelScene();
    menu::Sound("Click");
}

void main_menu_1::LevelButtonPressed(GameObject* PrButton) {
    LevelUnlockedHandler* button = PrButton ? PrButton->GetComponent<LevelUnlockedHandler>() : nullptr;
    // Levels count from 1. A null button, one without a handler or one with MyLevel 0 is turned
    // away before the mode, level or panels change.
    if (!button || button->MyLevel < 1) {
        Log::Warning("main_menu_1: the pressed level button has no level to start");
        return;
    }
    // The level buttons belong to the missions: a team match chosen earlier in the run must not
    // carry over into the level picked here.
    GameManager::ModeNum = 0;
    SetLevel(button->MyLevel);
    menu::Show(level_selection_panel, false);
    LoadLevelScene();
    menu::Sound("PlayLastClick");
}

// Only records the choice, with no range check. The level starts when level_PLay_btn_pressed() is
// called, so pressing 3 and then 5 before it starts level 5.
void main_menu_1::level_btn_pressed(int level_no_pressed) {
    SetLevel(level_no_pressed);
    menu::Sound("Click");
}

void main_menu_1::level_PLay_btn_pressed() {
    menu::Show(level_selection_panel, false);
    if (LogController::can_show_logs) Log::Info("GameManager.level_no", GameManager::level_no);
    LoadLevelScene();
    menu::Sound("Click");
}

void main_menu_1::LockButtonPressed() { menu::Sound("LockButton"); }

// Shared by the arsenal (tab 1) and store (tab 2) buttons. The tab is written before the panel is
// shown, so the screen already holds the right one when it comes on.
void main_menu_1::OpenWeaponStore(int tab, const char* sound) {
    menu::Show(main_menu_panel, false);
    if (WeaponStorePanel)
        if (WeaponStoreCombined* screen = WeaponStorePanel->GetComponent<WeaponStoreCombined>())
            screen->SelectedPanel = tab;
    menu::Show(WeaponStorePanel, true);
    menu::Sound(sound);
}

void main_menu_1::AresenalClicked() { OpenWeaponStore(1, "PlayWeaponClick"); }

void main_menu_1::StoreClicked() { OpenWeaponStore(2, "Click"); }

// Opens the weapon selection inside the store, then lines up the gun models with the carousel's
// three picture slots. Without a carousel or its selection screen the panels still change and only
// the lining up is skipped.
void main_menu_1::openStoreWeaponSelection() {
    menu::Show(StoreWeaponPanel, true);
    menu::Show(Weapon_Selection, true);
    menu::Show(store_panel, false);
    menu::Sound("Click");
    pvpMode* carousel = Object::FindObjectOfType<pvpMode>();
    if (!carousel || !carousel->Weapon_Selection) return;
    weapon_selection* screen = carousel->Weapon_Selection;
    // Starts at 1, in line with place(), which refuses an index below 1: entry 0 is neither hidden
    // nor moved here.
    for (size_t i = 1; i < screen->guns.size(); ++i) menu::Show(screen->guns[i], false);
    // Must run before the place() calls, which read the carousel's left, center and right after
    // it.
    carousel->LevelsPosition();
    // Copies an anchor's position and local scale to a gun. With five entries, indices 1 to 4 are
    // accepted; 0, 5, an empty entry or a missing anchor is passed over, so a slot may stay
    // without a gun.
    auto place = [&](int index, GameObject* anchor) {
        if (!anchor || index < 1 || index >= static_cast<int>(screen->guns.size()) || !screen->guns[index]) return;
        Transform* model = screen->guns[index]->transform();
        model->SetPosition(anchor->transform()->position());
        model->SetLocalScale(anchor->transform()->localScale());
    };
    place(carousel->left, carousel->leftImage);
    place(carousel->center, carousel->centerImage);
    place(carousel->right, carousel->rightImage);
}

void main_menu_1::CloseStoreWeaponSelection() {
    if (Weapon_Selection && Weapon_Selection->activeSelf()) Weapon_Selection->SetActive(false);
    menu::Sound("Click");
}

void main_menu_1::store_open(int i) {
    if (store_panel)
        if (store_selection* store = store_panel->GetComponent<store_selection>()) store->active_panel_no = i;
    menu::Show(store_panel, true);
    // The order of this list matters: if main_menu_panel and level_selection_panel are both shown,
    // level_selection_panel is sent later and becomes the one the store returns to.
    HandOverPanels(store_panel, {main_menu_panel, setting_menu_panel, level_selection_panel, Weapon_Selection,
                                 Weapon_Upgrade_panel, nec_panel});
    menu::Sound("Click");
}

void main_menu_1::nec_open() {
    menu::Show(nec_panel, true);
    // The return panel is sent to the object tagged "nec", which is looked up after nec_panel is
    // shown, and not to nec_panel directly.
    HandOverPanels(GameObject::FindWithTag("nec"), {main_menu_panel, setting_menu_panel, level_selection_panel,
                                                    Weapon_Selection, Weapon_Upgrade_panel, store_panel});
    menu::Sound("Click");
}

// Goes through the list in order and touches only panels that are shown, so a hidden one can't
// become the return target. With a null `opened` the panels are still hidden, but no return target
// is sent.
void main_menu_1::HandOverPanels(GameObject* opened, std::initializer_list<GameObject*> panels) {
    // The opened panel returns to the panel it was handed: with several shown, the last one sent.
    for (GameObject* panel : panels) {
        if (!menu::IsShown(panel)) continue;
        if (opened) opened->SendMessage("set_prev_panel", Value(static_cast<Object*>(panel)));
        panel->SetActive(false);
    }
}

void main_menu_1::close_reward_panel() {
    menu::Show(reward_panel, false);
    if (menu::IsShown(nec_panel)) nec_panel->SetActive(false);
    menu::Show(main_menu_panel, true);
    RefreshWallet();
    menu::Sound("Click");
}
