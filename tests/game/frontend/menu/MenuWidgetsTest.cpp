// The menu's small panels: the pausing panel, the close button, the chest and gift endings, the
// rate panel's buttons; and the older mission list.
#include "MenuTestSupport.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "game/ads/links.h"
#include "game/frontend/menu/MenuWidgets.h"
#include "game/frontend/menu/mission_sel_locking.h"

#include <string>
#include <vector>

using menutest::MenuTest;

namespace {

using MenuWidgetsTest = MenuTest;

TEST_F(MenuWidgetsTest, PausingPanelHoldsTimeStillUntilItCloses) {
    GameObject* panel = Panel("StoreOverlay", false);
    panel->AddComponent<TimeScaleOnEnableDisable>();
    // Starts from normal speed, so the last check shows the panel giving back a running game.
    Time::setTimeScale(1);
    panel->SetActive(true);
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0);
    Time::setTimeScale(1); // something else resumes: the panel pauses again on its next frame
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0);
    panel->SetActive(false);
    // No frame passes before this check: time must run again as soon as the panel is switched off.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MenuWidgetsTest, CloseButtonSwitchesItsOwnPanelOff) {
    GameObject* panel = Panel("Popup");
    panel->AddComponent<SwitchPanelHandler>()->OffThisPanel();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(MenuWidgetsTest, ChestEndShowsThePanelBehindIt) {
    GameObject* reward = Panel("Reward", false);
    GameObject* box = Panel("Chest");
    auto* c = box->AddComponent<chest>();
    // The two objects are separate, not parent and child, so showing the reward does not depend on
    // the chest staying on.
    c->panel = reward;
    c->End();
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_FALSE(box->activeSelf());

    GameObject* bare = Panel("BareChest");
    bare->AddComponent<chest>()->End(); // no panel set: only closes
    EXPECT_FALSE(bare->activeSelf());
}

TEST_F(MenuWidgetsTest, GiftCrateOpensAfterItsTimeInGameTime) {
    GameObject* crate = Panel("Crate", false);
    auto* crateAnim = crate->AddComponent<Animator>();
    // Starts off so that the later check can only pass if the gift panel switched it on.
    crateAnim->enabled = false;
    // Kept off until Crate and time are set, because switching the gift on is what shows the crate
    // and starts the wait.
    GameObject* gift = Panel("Gift", false);
    auto* ownAnim = gift->AddComponent<Animator>();
    auto* g = gift->AddComponent<GiftPanelController>();
    g->Crate = crate;
    g->time = 1.0f;
    gift->SetActive(true);
    EXPECT_TRUE(crate->activeSelf());
    // The wait of 1.0 must fall between 50 and 65 frames. At 60 frames a second these are about
    // 0.83 and 1.08 seconds, so a different frame step needs new counts.
    Frames(50);
    EXPECT_FALSE(crateAnim->enabled);
    EXPECT_TRUE(ownAnim->enabled);
    Frames(15);
    EXPECT_TRUE(crateAnim->enabled);
    EXPECT_FALSE(ownAnim->enabled);
}

TEST_F(MenuWidgetsTest, RatePanelButtons) {
    links::rate_us_link = "https://store.example/details?id=game";
    GameObject* home = Panel("MainPanel", false);
    GameObject* panelObj = Panel("RatePanel");
    auto* rate = panelObj->AddComponent<rate_us_panel>();
    rate->main_menu = home;

    // This button goes back to the main menu without opening a link, even though one is set; the
    // in-game button below opens it.
    rate->rate_us_pressed();
    EXPECT_FALSE(panelObj->activeSelf());
    EXPECT_TRUE(home->activeSelf());
    EXPECT_TRUE(Application::openedURLs().empty());

    // The button before closed the panel, so it is shown again to make the next close visible.
    panelObj->SetActive(true);
    rate->rate_us_ingame_pressed();
    EXPECT_FALSE(panelObj->activeSelf());
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"https://store.example/details?id=game"});
    EXPECT_EQ(PlayerPrefs::GetInt("rate_us_pressed"), 1);

    panelObj->SetActive(true);
    rate->close_ingame_pressed();
    EXPECT_FALSE(panelObj->activeSelf());
    EXPECT_FALSE(Engine::QuitRequested());
    // One click for each of the three buttons so far; the quitting button is pressed after this
    // check and is not counted.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click", "Click", "Click"}));

    rate->close_main_menu_pressed();
    EXPECT_TRUE(Engine::QuitRequested());
    // The link is a static and would carry over into later tests.
    links::rate_us_link.clear();
}

TEST_F(MenuWidgetsTest, MissionListOpensOneEntryPerThirtyLevels) {
    // Open entries are levels / 30 + 1, held to the three there are: 29 gives 1, 30 gives 2, and
    // 200 would give 7 but stops at 3. The chapter panel differs, as level 30 still belongs to its
    // first chapter.
    const std::vector<std::pair<int, int>> cases = {{1, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {200, 3}};
    for (auto [unlocked, open] : cases) {
        SCOPED_TRACE("levels_unlocked " + std::to_string(unlocked));
        PlayerPrefs::SetInt("levels_unlocked", unlocked);
        // The sound list is shared and grows across cases, so it is emptied for the exact
        // comparison below.
        Heard().clear();
        GameObject* list = Panel("MissionList", false);
        auto* m = list->AddComponent<mission_sel_locking>();
        // Unlike the chapter and level panels, these lists start at 0 with no empty first element.
        for (int j = 0; j < 3; ++j) {
            m->mission_unlocked.push_back(Panel("Open" + std::to_string(j), false, list));
            m->mission_locked.push_back(Panel("Locked" + std::to_string(j), true, list));
        }
        list->SetActive(true);
        EXPECT_EQ(m->levels_unlocked, unlocked);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(m->mission_unlocked[j]->activeSelf(), j < open) << "entry " << j;
            EXPECT_EQ(m->mission_locked[j]->activeSelf(), j >= open) << "entry " << j;
        }
        // Three clicks are expected in every case, whether one, two or three entries are open.
        EXPECT_EQ(Heard(), (std::vector<std::string>{"Click", "Click", "Click"}));
        Object::DestroyImmediate(list);
    }
}

TEST_F(MenuWidgetsTest, MissionListWithMissingEntriesSkipsThem) {
    GameObject* list = Panel("MissionList", false);
    auto* m = list->AddComponent<mission_sel_locking>();
    // One open look and no locked looks at all: the list must not reach past either array. No
    // level count is stored, and the first entry still opens.
    m->mission_unlocked = {Panel("Open0", false, list)};
    list->SetActive(true);
    EXPECT_TRUE(m->mission_unlocked[0]->activeSelf());
}

} // namespace
