// The level panel's layout of a chapter: open, current and locked slots from "levels_unlocked",
// at the chapter edges, for a chapter above the open one, and the chapter chosen after a Next.
#include "MenuTestSupport.h"

#include "game/frontend/menu/level_next_controller.h"

#include <string>
#include <vector>

using menutest::MenuTest;

namespace {

// Slots 1..openSlots open, then the current slot (if any), every later slot locked.
struct LayoutCase {
    int levelsUnlocked;
    int chapter;
    // Follows from the chapter as (chapter - 1) * 30 + 1, so chapter 3 starts at 61. It has no
    // effect on a row whose slots are all locked.
    int firstLevel;  // level of slot 1 when open or current
    int openSlots;   // slots 1..openSlots are open
    // When set, it is the slot right after the open ones, openSlots + 1.
    int currentSlot; // 0: none
};

// Turns a row into the text SlotLook gives for slot j. For {45, 2, 31, 14, 15} slot 14 is "open
// 44", slot 15 is "current 45" and slot 16 is "locked". Slots count from 1, so a currentSlot of 0
// matches none.
std::string Expected(const LayoutCase& c, int j) {
    if (j <= c.openSlots) return "open " + std::to_string(c.firstLevel + j - 1);
    if (j == c.currentSlot) return "current " + std::to_string(c.firstLevel + j - 1);
    return "locked";
}

class level_next_controllerTest : public MenuTest {};

TEST_F(level_next_controllerTest, ChapterLayoutFollowsTheHighestOpenLevel) {
    // The rows sit on both sides of each edge. At 29 the chapter has 28 open slots and a current
    // one; at 30 all are open and none is current; at 31 chapter 1 looks the same, while chapter 2
    // gets its first current slot.
    const std::vector<LayoutCase> cases = {
        {0, 1, 1, 0, 1}, // nothing stored as open: level 1 is still the current one
        {1, 1, 1, 0, 1},
        {2, 1, 1, 1, 2},
        {29, 1, 1, 28, 29},
        {30, 1, 1, 30, 0}, // the last level of a chapter: all
                           // open, none current
        {31, 1, 1, 30, 0},
        {31, 2, 31, 0, 1},
        {45, 1, 1, 30, 0},
        {45, 2, 31, 14, 15},
        {60, 2, 31, 30, 0},
        {61, 3, 61, 0, 1},
        {1, 2, 31, 0, 0}, // chapters above the open one show every slot locked
        {45, 3, 61, 0, 0},
        {60, 3, 61, 0, 0},
        {31, 5, 121, 0, 0},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE("levels_unlocked " + std::to_string(c.levelsUnlocked) + ", chapter " + std::to_string(c.chapter));
        // The preference and the statics have to be in place before LevelPanel(true), because the
        // slots are laid out when the panel becomes active.
        PlayerPrefs::SetInt("levels_unlocked", c.levelsUnlocked);
        GameManager::ChapterNum = c.chapter;
        // A true value would make the panel replace the case's chapter with the one holding the
        // highest open level.
        main_menu_1::IsCameDirect = false;
        level_next_controller* levels = LevelPanel(true);
        for (int j = 1; j <= 30; ++j) EXPECT_EQ(SlotLook(levels, j), Expected(c, j)) << "slot " << j;
        Object::DestroyImmediate(levels->gameObject());
    }
}

TEST_F(level_next_controllerTest, ChapterOfZeroOrLessIsReadAsChapterOne) {
    for (int chapter : {0, -1, -7}) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        PlayerPrefs::SetInt("levels_unlocked", 3);
        GameManager::ChapterNum = chapter;
        level_next_controller* levels = LevelPanel(true);
        // The correction is written back to the static itself, so later readers of ChapterNum see
        // 1 too.
        EXPECT_EQ(GameManager::ChapterNum, 1);
        EXPECT_EQ(SlotLook(levels, 1), "open 1");
        EXPECT_EQ(SlotLook(levels, 3), "current 3");
        EXPECT_EQ(SlotLook(levels, 4), "locked");
        Object::DestroyImmediate(levels->gameObject());
    }
}

TEST_F(level_next_controllerTest, ReturnAfterNextOpensTheChapterOfTheHighestOpenLevel) {
    const std::vector<std::pair<int, int>> cases = {{0, 1},  {1, 1},  {29, 1}, {30, 1},
                                                    {31, 2}, {45, 2}, {60, 2}, {61, 3}};
    for (auto [unlocked, chapter] : cases) {
        SCOPED_TRACE("levels_unlocked " + std::to_string(unlocked));
        PlayerPrefs::SetInt("levels_unlocked", unlocked);
        // No case expects 4, so a match shows that the panel chose the chapter itself.
        GameManager::ChapterNum = 4;
        main_menu_1::IsCameDirect = true;
        level_next_controller* levels = LevelPanel(true);
        EXPECT_EQ(GameManager::ChapterNum, chapter);
        Object::DestroyImmediate(levels->gameObject());
    }
}

TEST_F(level_next_controllerTest, WithoutAReturnTheChosenChapterStays) {
    PlayerPrefs::SetInt("levels_unlocked", 45);
    // Level 45 belongs to chapter 2, so a chapter still at 1 proves that the player's choice was
    // kept.
    GameManager::ChapterNum = 1;
    main_menu_1::IsCameDirect = false;
    level_next_controller* levels = LevelPanel(true);
    EXPECT_EQ(GameManager::ChapterNum, 1);
    EXPECT_EQ(SlotLook(levels, 30), "open 30");
}

TEST_F(level_next_controllerTest, ReopeningThePanelRelaysTheSlots) {
    PlayerPrefs::SetInt("levels_unlocked", 45);
    GameManager::ChapterNum = 2;
    level_next_controller* levels = LevelPanel(true);
    EXPECT_EQ(SlotLook(levels, 15), "current 45");
    levels->gameObject()->SetActive(false);
    // Changed while the panel is off, so the new layout can come only from switching it on again.
    // Level 46 is slot 46 - 30 = 16 of chapter 2.
    PlayerPrefs::SetInt("levels_unlocked", 46);
    levels->gameObject()->SetActive(true);
    EXPECT_EQ(SlotLook(levels, 15), "open 45");
    EXPECT_EQ(SlotLook(levels, 16), "current 46");
    EXPECT_EQ(SlotLook(levels, 17), "locked");
}

TEST_F(level_next_controllerTest, ShortSlotArraysLayOutOnlyTheSlotsThatExist) {
    PlayerPrefs::SetInt("levels_unlocked", 5);
    GameManager::ChapterNum = 1;
    // Ten slots instead of 30: the layout has to stop at the end of the arrays, with slot 5
    // current and 6 to 10 locked.
    level_next_controller* levels = LevelPanel(true, 10);
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(SlotLook(levels, j), "open " + std::to_string(j));
    EXPECT_EQ(SlotLook(levels, 5), "current 5");
    for (int j = 6; j <= 10; ++j) EXPECT_EQ(SlotLook(levels, j), "locked");

    GameObject* empty = Panel("EmptyPanel", false);
    auto* none = empty->AddComponent<level_next_controller>();
    empty->SetActive(true); // no slots at all: nothing to lay out, nothing breaks
    EXPECT_EQ(none->LevelsInPanel, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(level_next_controllerTest, PageButtonsWrapAndClickWithoutRequiringAReceiver) {
    level_next_controller* levels = LevelPanel(true);
    EXPECT_EQ(levels->TotalPanels, 1);
    EXPECT_EQ(levels->count, 1);
    // With a single page both directions wrap from 1 back to 1, yet each press still sends its
    // click.
    levels->next_btn_click();
    EXPECT_EQ(levels->count, 1);
    levels->pre_btn_click();
    EXPECT_EQ(levels->count, 1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click", "Click"}));
}

} // namespace
