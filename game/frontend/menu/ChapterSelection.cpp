// The chapter selection panel.
#include "game/frontend/menu/ChapterSelection.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/menu/main_menu_1.h"
#include "game/mission/match/GameManager.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>
#include <string>

void ChapterSelection::Reflect(ClassBuilder<ChapterSelection>& c) {
    c.Field("ChapterPanels", &ChapterSelection::ChapterPanels);
    c.Field("LevelSelectionPanel", &ChapterSelection::LevelSelectionPanel);
    c.Field("MyPanel", &ChapterSelection::MyPanel);
    c.Op("ChapterClicked", &ChapterSelection::ChapterClicked);
}

void ChapterSelection::OnEnable() {
    // Chapters open for good: the keys are written up to the chapter of the highest open level
    // and never cleared, so a chapter once reached stays open.
    const int open = menu::ChapterOfLevel(menu::OpenLevel());
    for (int i = 0; i <= open; ++i) PlayerPrefs::SetInt(prefkeys::ChapterUnlock(i), 1);

    for (size_t i = 1; i < ChapterPanels.size(); ++i) {
        GameObject* panel = ChapterPanels[i];
        if (!panel) continue;
        const bool unlocked = PlayerPrefs::GetInt(prefkeys::ChapterUnlock(i)) == 1;
        Transform* t = panel->transform();
        if (t->childCount() > 0) t->GetChild(0)->gameObject()->SetActive(!unlocked);
        if (t->childCount() > 1) t->GetChild(1)->gameObject()->SetActive(unlocked);
    }
}

void ChapterSelection::ChapterClicked(int Pr_Num) {
    main_menu_1::IsCameDirect = false;
    // A chapter button bound to 0 or less still opens a real chapter.
    GameManager::ChapterNum = std::max(1, Pr_Num);
    menu::Show(MyPanel, false);
    menu::Show(LevelSelectionPanel, true);
    menu::Sound("Click", false);
}
