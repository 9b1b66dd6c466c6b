// The level selection panel's layout of the chosen chapter.
#include "game/frontend/menu/level_next_controller.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/frontend/menu/LevelUnlockedHandler.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/menu/main_menu_1.h"
#include "game/frontend/menu/mission_sel_locking.h"
#include "game/frontend/scrolling/LevelSelectionScroll.h"
#include "game/frontend/startup/LogController.h"
#include "game/mission/match/GameManager.h"

#include <algorithm>
#include <string>

namespace {

// Lays the chosen chapter's levels over a fixed set of button slots. On enabling, it settles the
// chapter in GameManager::ChapterNum, computes the page fields, then gives each slot a look from
// the saved highest level; ShowSlot puts the level number on the button and scrolls to the current
// one. The page buttons and the swipe reader only move count. CheckLoackUnlock is a separate
// layout that works from main_menu_1::mission_no instead of the chapter.
void SetAnimatorOn(GameObject* button, bool on) {
    if (Animator* a = button->GetComponent<Animator>()) a->enabled = on;
}

} // namespace

void level_next_controller::Reflect(ClassBuilder<level_next_controller>& c) {
    c.Field("level_no", &level_next_controller::level_no);
    c.Field("count", &level_next_controller::count);
    c.Field("TotalPanels", &level_next_controller::TotalPanels);
    c.Field("LevelsInPanel", &level_next_controller::LevelsInPanel);
    c.Field("panel_no", &level_next_controller::panel_no);
    c.Field("LastMousePos", &level_next_controller::LastMousePos);
    c.Field("unlocked_levels", &level_next_controller::unlocked_levels);
    c.Field("locked_levels", &level_next_controller::locked_levels);
    c.Field("LevelScript", &level_next_controller::LevelScript);
    c.Field("firstPressPos", &level_next_controller::firstPressPos);
    c.Field("secondPressPos", &level_next_controller::secondPressPos);
    c.Field("currentSwipe", &level_next_controller::currentSwipe);
    c.Op("CheckLockUnlockNew", &level_next_controller::CheckLockUnlockNew);
    c.Op("level_reset", &level_next_controller::level_reset);
    c.Op("next_btn_click", &level_next_controller::next_btn_click);
    c.Op("pre_btn_click", &level_next_controller::pre_btn_click);
    c.Op("CheckLoackUnlock", &level_next_controller::CheckLoackUnlock);
    c.Op("Swipe", &level_next_controller::Swipe);
}

int level_next_controller::Slots() const {
    // Slots 1..30 of both arrays; a shorter scene array lays out only the slots it has.
    const int slots = static_cast<int>(std::min(unlocked_levels.size(), locked_levels.size())) - 1;
    // An empty array gives -1, which becomes 0 so that loops starting at slot 1 do not run; 31
    // elements in both arrays give 30.
    return std::clamp(slots, 0, mission_sel_locking::levels_in_mission);
}

void level_next_controller::OnEnable() {
    // On a direct return from a level no chapter was picked, so the one holding the highest open
    // level is used. Otherwise ChapterNum stays as it stands.
    if (main_menu_1::IsCameDirect) GameManager::ChapterNum = menu::ChapterOfLevel(menu::OpenLevel());
    ComputePages();
    CheckLockUnlockNew();
}

void level_next_controller::ComputePages() {
    const int u = menu::OpenLevel();
    // Element 0 is not a button, hence the - 1: 11 elements make 10 buttons and 30 / 10 = 3 pages.
    // The floor of 1 here also keeps the divisions below from dividing by zero.
    LevelsInPanel = std::max(1, static_cast<int>(unlocked_levels.size()) - 1);
    TotalPanels = std::max(1, mission_sel_locking::levels_in_mission / LevelsInPanel);
    level_no = u;
    panel_no = static_cast<float>(u) / static_cast<float>(LevelsInPanel);
    if (panel_no <= 1) {
        count = 1;
    } else {
        // Finds the page that holds the level: with 10 buttons a page, level 25 gives panel_no
        // 2.5, and k = 2 sets count to 3.
        for (int k = 1; k <= TotalPanels; ++k)
            if (k < panel_no && panel_no <= k + 1) count = k + 1;
        if (count > TotalPanels) count = 1;
    }
}

void level_next_controller::CheckLockUnlockNew() {
    const int size = mission_sel_locking::levels_in_mission;
    const int u = menu::OpenLevel();
    // Levels are numbered from 1 in every chapter: a chapter of 0 or less would give level 0 or
    // negative numbers, so it is read as chapter 1.
    GameManager::ChapterNum = std::max(1, GameManager::ChapterNum);
    const int chapter = GameManager::ChapterNum;
    const int openChapter = menu::ChapterOfLevel(u);
    const int frontier = u % size; // the current level's slot in the open chapter; 0: it ends a chapter

    for (int j = 1; j <= Slots(); ++j) {
        SlotLook look = SlotLook::Open;
        if (chapter > openChapter)
            look = SlotLook::Locked; // not reached yet: nothing opens in it
        else if (chapter == openChapter && frontier != 0)
            look = j < frontier ? SlotLook::Open : j == frontier ? SlotLook::Current : SlotLook::Locked;
        ShowSlot(j, (chapter - 1) * size + j, look);
    }
}

// Shows one of the slot's two buttons and hides the other. The slot must lie in 1..Slots(), since
// both arrays are indexed without a check; an empty entry is tolerated. A locked slot returns
// early, so no level number is written for it.
void level_next_controller::ShowSlot(int slot, int level, SlotLook look) {
    GameObject* open = unlocked_levels[slot];
    GameObject* locked = locked_levels[slot];
    if (look == SlotLook::Locked) {
        menu::Show(open, false);
        menu::Show(locked, true);
        return;
    }
    menu::Show(locked, false);
    if (!open) return;
    open->SetActive(true);
    const bool current = look == SlotLook::Current;
    if (LevelUnlockedHandler* h = open->GetComponent<LevelUnlockedHandler>()) {
        h->MyLevel = level;
        if (h->MyText) h->MyText->text = std::to_string(level);
        menu::Show(h->Open, !current);
        menu::Show(h->Current, current);
    }
    // Runs for plain open slots too, so a button that was current in an earlier layout stops
    // animating.
    SetAnimatorOn(open, current);
    if (current && LevelScript) StartCoroutine(LevelScript->StartScrolling(Ref<GameObject>(open)));
}

// Refreshes the page fields from the saved level; the looks of the slots are not touched here.
void level_next_controller::level_reset() {
    ComputePages();
    menu::Sound("Click", false);
}

// Moves count round the ring 1..TotalPanels: with 3 pages, 3 goes on to 1. The slots are not
// redrawn here.
void level_next_controller::next_btn_click() {
    if (++count > TotalPanels) count = 1;
    menu::Sound("Click", false);
}

void level_next_controller::pre_btn_click() {
    if (--count < 1) count = TotalPanels;
    menu::Sound("Click", false);
}

// Lays out one page, counted from 1, with numbers that start again at 1 in every mission: with 10
// buttons, page 2 has first = 11 and puts 11 to 20 on slots 1 to 10.
void level_next_controller::CheckLoackUnlock(int PanelNo) {
    const int size = mission_sel_locking::levels_in_mission;
    const int u = menu::OpenLevel();
    const int mission = u / size;
    // Missions count from 0 here. With level 35 open and 30 per mission, mission 1 gets frontier
    // 5, a later mission gets 0 and is all locked, and mission 0 gets 35, above all its numbers,
    // so it is all open.
    const int frontier = mission == main_menu_1::mission_no ? u % size : mission < main_menu_1::mission_no ? 0 : u;
    const int first = (PanelNo - 1) * LevelsInPanel + 1;
    for (int k = 1; k <= LevelsInPanel && k <= Slots(); ++k) {
        const int n = first + k - 1;
        GameObject* open = unlocked_levels[k];
        GameObject* locked = locked_levels[k];
        if (n > frontier) {
            menu::Show(open, false);
            if (!locked) continue;
            locked->SetActive(true);
            if (Text* t = locked->GetComponentInChildren<Text>(true)) t->text = std::to_string(n);
            continue;
        }
        menu::Show(locked, false);
        if (!open) continue;
        open->SetActive(true);
        if (LevelUnlockedHandler* h = open->GetComponent<LevelUnlockedHandler>()) {
            h->MyLevel = n;
            if (h->MyText) h->MyText->text = std::to_string(n);
        }
        Transform* t = open->transform();
        const bool current = n == frontier;
        if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(!current);
        if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(current);
        if (current) {
            level_no = n;
            // Drawing the page that holds the current level also selects that level in the shared
            // GameManager.
            GameManager::level_no = n;
        }
    }
}

void level_next_controller::Swipe() {
    const int swipe = menu::ReadSwipe(firstPressPos, secondPressPos, currentSwipe);
    if (swipe > 0) pre_btn_click();
    if (swipe < 0) next_btn_click();
}
