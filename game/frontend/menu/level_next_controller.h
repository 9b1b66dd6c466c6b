// The level selection panel: lays out the chosen chapter's 30 level buttons as open, current or
// locked from the highest open level.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class LevelSelectionScroll;

class level_next_controller : public Behaviour {
    HARROW_CLASS(level_next_controller, Behaviour)
public:
    int level_no = 0;      // copy of "levels_unlocked"
    int count = 0;         // page number, from 1
    int TotalPanels = 0;   // pages
    int LevelsInPanel = 0; // buttons per page
    float panel_no = 0;    // "levels_unlocked" / LevelsInPanel
    Vector3 LastMousePos;
    // The open and the locked button of each slot: element 0 unused, 1..30 the slots.
    std::vector<Ref<GameObject>> unlocked_levels, locked_levels;
    Ref<LevelSelectionScroll> LevelScript;
    Vector2 firstPressPos, secondPressPos, currentSwipe; // swipe reader

    void OnEnable() override;

    void CheckLockUnlockNew();
    void level_reset();
    void next_btn_click();
    void pre_btn_click();
    // The older paged layout and its swipe reader.
    void CheckLoackUnlock(int PanelNo);
    void Swipe();

    static void Reflect(ClassBuilder<level_next_controller>& c);

private:
    enum class SlotLook { Open, Current, Locked };
    int Slots() const;
    void ComputePages();
    void ShowSlot(int slot, int level, SlotLook look);
};
