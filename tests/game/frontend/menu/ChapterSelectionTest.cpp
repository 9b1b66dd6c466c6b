// The chapter panel: which chapters open for the highest open level, the keys it writes, and what
// a chapter button hands to the level panel.
#include "MenuTestSupport.h"

#include "game/frontend/menu/ChapterSelection.h"

#include <string>
#include <vector>

using menutest::MenuTest;

namespace {

// Builds a five-chapter panel in code, stores "levels_unlocked", switches the panel on and checks
// the "ChapterUnlock" keys and the look of each chapter. Chapters() returns the panel inactive, so
// a test can still set preferences or wire up the level panel before activation does the work.
// Opened() then reads a chapter's two looks by child index. The click tests call ChapterClicked
// directly and follow the chapter number into GameManager and the level panel.
class ChapterSelectionTest : public MenuTest {
protected:
    // The chapter panel with five chapters, each a locked look (child 0) and an open look (child 1).
    ChapterSelection* Chapters() {
        GameObject* panel = Panel("ChapterPanel", false);
        auto* chapters = panel->AddComponent<ChapterSelection>();
        chapters->MyPanel = panel;
        // A null fills index 0, so chapter i sits at index i and Opened(chapters, i) needs no
        // offset.
        chapters->ChapterPanels.push_back(nullptr);
        for (int i = 1; i <= 5; ++i) {
            GameObject* chapter = Panel("Chapter" + std::to_string(i), true, panel);
            Panel("Locked", true, chapter);
            Panel("Open", false, chapter);
            chapters->ChapterPanels.push_back(chapter);
        }
        return chapters;
    }
    static bool Opened(ChapterSelection* chapters, int i) {
        Transform* t = chapters->ChapterPanels[i]->transform();
        bool locked = t->GetChild(0)->gameObject()->activeSelf(), open = t->GetChild(1)->gameObject()->activeSelf();
        EXPECT_NE(locked, open) << "chapter " << i << " shows both looks or neither";
        return open;
    }
};

TEST_F(ChapterSelectionTest, ChaptersOpenUpToTheOneHoldingTheHighestOpenLevel) {
    // With 30 levels to a chapter the expected number is (level - 1) / 30 + 1: 30 gives 1, 31
    // gives 2, 150 gives 5. A stored 0 still opens chapter 1.
    const std::vector<std::pair<int, int>> cases = {{0, 1},  {1, 1},  {30, 1}, {31, 2},
                                                    {45, 2}, {60, 2}, {61, 3}, {150, 5}};
    for (auto [unlocked, openChapters] : cases) {
        SCOPED_TRACE("levels_unlocked " + std::to_string(unlocked));
        // The marks must go between cases, because a chapter marked open stays open whatever the
        // level number says.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("levels_unlocked", unlocked);
        ChapterSelection* chapters = Chapters();
        chapters->gameObject()->SetActive(true);
        for (int i = 0; i <= 6; ++i)
            EXPECT_EQ(PlayerPrefs::GetInt("ChapterUnlock" + std::to_string(i)), i <= openChapters ? 1 : 0)
                << "key " << i;
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(Opened(chapters, i), i <= openChapters) << "chapter " << i;
        Object::DestroyImmediate(chapters->gameObject());
    }
}

TEST_F(ChapterSelectionTest, AChapterOnceOpenStaysOpen) {
    PlayerPrefs::SetInt("ChapterUnlock3", 1);
    // Level 5 opens chapter 1 alone, so chapter 3 is open through its mark, and the locked chapter
    // 2 shows that a mark does not open the chapters below it.
    PlayerPrefs::SetInt("levels_unlocked", 5);
    ChapterSelection* chapters = Chapters();
    chapters->gameObject()->SetActive(true);
    EXPECT_TRUE(Opened(chapters, 1));
    EXPECT_FALSE(Opened(chapters, 2));
    EXPECT_TRUE(Opened(chapters, 3));
}

TEST_F(ChapterSelectionTest, ChapterButtonHandsItsChapterToTheLevelPanel) {
    PlayerPrefs::SetInt("levels_unlocked", 45);
    ChapterSelection* chapters = Chapters();
    level_next_controller* levels = LevelPanel(false);
    chapters->LevelSelectionPanel = levels->gameObject();
    chapters->gameObject()->SetActive(true);
    main_menu_1::IsCameDirect = true;

    chapters->ChapterClicked(2);

    EXPECT_FALSE(main_menu_1::IsCameDirect);
    EXPECT_EQ(GameManager::ChapterNum, 2);
    EXPECT_FALSE(chapters->gameObject()->activeSelf());
    EXPECT_TRUE(levels->gameObject()->activeSelf());
    // Chapter 2 begins at level 31, so slot 15 is 31 + 14 = 45, the highest open level.
    EXPECT_EQ(SlotLook(levels, 1), "open 31");
    EXPECT_EQ(SlotLook(levels, 15), "current 45");
    EXPECT_EQ(Heard(), std::vector<std::string>{"Click"});
}

TEST_F(ChapterSelectionTest, ChapterButtonOfZeroOrLessOpensChapterOne) {
    for (int bound : {0, -3}) {
        ChapterSelection* chapters = Chapters();
        chapters->ChapterClicked(bound);
        EXPECT_EQ(GameManager::ChapterNum, 1) << "bound to " << bound;
        Object::DestroyImmediate(chapters->gameObject());
    }
}

TEST_F(ChapterSelectionTest, ChapterClickWithoutAMainCameraIsQuiet) {
    // The camera carries the sound recorder, so removing it leaves the click sound with no
    // receiver.
    Object::DestroyImmediate(Camera::main()->gameObject());
    ChapterSelection* chapters = Chapters();
    chapters->ChapterClicked(1);
    EXPECT_EQ(GameManager::ChapterNum, 1);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "sound"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

} // namespace
