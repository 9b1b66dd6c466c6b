// The arsenal's type tabs: one page and one selected look at a time; the store's opening keeps them.
#include "ArsenalScreenFixture.h"

#include "game/frontend/arsenal/WeaponStoreCombined.h"

using namespace arsenaltest;

namespace {

// Drives the tab component through its press methods and reads the result back as a short string
// with one letter per tab. Build makes the panel and must run first in a test, since tabs is null
// until then. Open joins page and button state, so a page left on or a stale highlight fails the
// same comparison.
class WeaponStoreCombinedTest : public ArsenalFixture {
protected:
    WeaponStoreCombined* tabs = nullptr;
    std::vector<GameObject*> pages, buttons;

    // The panel stays off while its lists and fields are filled and goes on last, so whatever runs
    // on activation finds them complete. Both lists keep the order Assault, Sniper, Gunner that
    // Open prints.
    void Build(int selected) {
        GameObject* o = GameObject::Create("WeaponStorePanel");
        o->SetActive(false);
        tabs = o->AddComponent<WeaponStoreCombined>();
        tabs->SelectedPanel = selected;
        for (const char* name : {"Assault", "Sniper", "Gunner"}) {
            pages.push_back(Child(o, std::string(name) + "Page"));
            buttons.push_back(Child(o, std::string(name) + "Tab"));
            Child(buttons.back(), "Selected")->SetActive(false);
            tabs->Weapons.push_back(pages.back());
            tabs->AllButtons.push_back(buttons.back());
        }
        tabs->Assault = pages[0];
        tabs->Sniper = pages[1];
        tabs->Gunner = pages[2];
        tabs->AssaultButton = buttons[0];
        tabs->SniperButton = buttons[1];
        tabs->GunnerButton = buttons[2];
        o->SetActive(true);
    }
    // P means page and highlight are both on, - both off, p a page without its highlight, S a
    // highlight without its page. After the sniper press this gives "-P-".
    std::string Open() const {
        std::string out;
        for (size_t i = 0; i < pages.size(); ++i)
            out += pages[i]->activeSelf()
                       ? (buttons[i]->transform()->GetChild(0)->gameObject()->activeSelf() ? "P" : "p")
                       : (buttons[i]->transform()->GetChild(0)->gameObject()->activeSelf() ? "S" : "-");
        return out;
    }
};

TEST_F(WeaponStoreCombinedTest, OpeningTheArsenalShowsTheAssaultTab) {
    Build(1);
    EXPECT_EQ(Open(), "P--");
}

TEST_F(WeaponStoreCombinedTest, EachTabShowsItsPageAloneAndClicksTwice) {
    Build(1);
    coretest::Journal().clear();
    tabs->SniperPressed();
    EXPECT_EQ(Open(), "-P-");
    EXPECT_EQ(JournalCount("sound:Click"), 2);
    tabs->GunnerPressed();
    EXPECT_EQ(Open(), "--P");
    tabs->AssaultPressed();
    EXPECT_EQ(Open(), "P--");
}

TEST_F(WeaponStoreCombinedTest, OpeningTheStoreLeavesTheTabsAsTheyWere) {
    Build(1);
    tabs->GunnerPressed();
    tabs->gameObject()->SetActive(false);
    // Changed while the panel is off: the gunner page still showing afterwards proves that
    // reopening does not apply this value.
    tabs->SelectedPanel = 2;
    tabs->gameObject()->SetActive(true);
    EXPECT_EQ(Open(), "--P");
}

TEST_F(WeaponStoreCombinedTest, BackClosesTheScreenForTheMainPanel) {
    Build(1);
    GameObject* main = GameObject::Create("MainPanel");
    main->SetActive(false);
    tabs->MainMenuPanel = main;
    tabs->BackPressed();
    EXPECT_FALSE(tabs->gameObject()->activeSelf());
    EXPECT_TRUE(main->activeSelf());
}

} // namespace
