// A small arsenal screen built in the test: three weapon models with cards and equip buttons, the
// button strip, a not-enough-coins panel and a main camera that notes the sounds it is sent.
#pragma once

#include "../../../engine/CoreTestSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include "game/frontend/arsenal/equip_weapon_buttons.h"
#include "game/frontend/arsenal/game_data.h"
#include "game/frontend/arsenal/guns.h"
#include "game/frontend/arsenal/weapon_selection.h"

#include <string>
#include <vector>

namespace arsenaltest {

using coretest::JournalCount;
using coretest::JournalWith;
using coretest::Note;

// Notes each sound message it receives, as "sound:<name>".
class SoundNotes : public Behaviour {
    // Sits on the main camera that the fixture creates. Tests count its journal entries to see
    // that an action made its sound exactly once.
    HARROW_CLASS(SoundNotes, Behaviour)
public:
    void Click() { Note("sound:Click"); }
    void PurchaseButton() { Note("sound:PurchaseButton"); }
    // Registers the methods under the names by which messages reach them. A method left out here
    // would note nothing, and tests counting its sound would fail.
    static void Reflect(ClassBuilder<SoundNotes>& c) {
        c.Op("Click", &SoundNotes::Click);
        c.Op("PurchaseButton", &SoundNotes::PurchaseButton);
    }
};

// Notes the panel it is told to return to, and scene-loading requests.
class PanelNotes : public Behaviour {
    HARROW_CLASS(PanelNotes, Behaviour)
public:
    Ref<GameObject> prev_panel;
    // The note carries the panel's name, or "none" for a null panel, so a test can compare the
    // whole entry, as with "set_prev_panel:Card3".
    void set_prev_panel(GameObject* panel) {
        prev_panel = panel;
        Note("set_prev_panel:" + (panel ? panel->name : std::string("none")));
    }
    // Only notes the request. No scene is loaded, so the screen under test stays in place for the
    // checks that follow.
    void start_loading(std::string scene) { Note("start_loading:" + scene); }
    static void Reflect(ClassBuilder<PanelNotes>& c) {
        c.Op("set_prev_panel", &PanelNotes::set_prev_panel);
        c.Op("start_loading", &PanelNotes::start_loading);
    }
};

// Shortcuts to the parts of one weapon model, filled in by BuildScreen so that tests need not
// search the hierarchy.
struct Card {
    GameObject* model = nullptr;
    guns* card = nullptr;
    equip_weapon_buttons* equip = nullptr;
    GameObject *locked = nullptr, *unlocked = nullptr, *equipBtn = nullptr, *equipedBtn = nullptr, *play = nullptr;
};

// The store is emptied before and after each test. Keys that the screens read on waking must
// therefore be set in the test before BuildScreen is called.
class ArsenalFixture : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        GameObject* cam = GameObject::Create("Main Camera");
        // The tag marks this object as the main camera, which is where the sound messages are
        // expected to arrive.
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->AddComponent<SoundNotes>();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }

    // Weapons 1, 4 and 7 owned, as the menu leaves them.
    static void FirstRunOwnership() {
        // Writes a 0 for each weapon that is not owned instead of leaving its key out, so all nine
        // keys exist afterwards.
        for (int n = 1; n <= 9; ++n)
            PlayerPrefs::SetInt(weapon_types::OwnedKey(n), weapon_types::OwnedFromStart(n) ? 1 : 0);
    }

    // The default of -1 tells a balance that was never stored from one of 0.
    static int Coins() { return PlayerPrefs::GetInt("total_coins", -1); }

    // The screen of a type under its container, switched on at the end (so it wakes with its fields).
    // `cards` and the panels are those of the screen built last.
    weapon_selection* BuildScreen(WeaponTypes type, const std::string& name = "Screen") {
        container = GameObject::Create(name + "Container");
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(container->transform(), false);
        // The screen is switched off before its component is added, so the component does not wake
        // until the last step, when all its fields are set.
        o->SetActive(false);
        weapon_selection* screen = o->AddComponent<weapon_selection>();
        screen->MyWeaponType = type;
        nec = GameObject::Create(name + "NotEnoughCoins");
        nec->AddComponent<PanelNotes>();
        nec->SetActive(false);
        screen->not_enough_coinobj = nec;
        mainPanel = GameObject::Create(name + "MainPanel");
        mainPanel->SetActive(false);
        screen->MainMenuPanel = mainPanel;
        loading = GameObject::Create(name + "LoadingPanel");
        loading->AddComponent<PanelNotes>();
        loading->SetActive(false);
        screen->loading_panel = loading;
        strip = GameObject::Create("Strip");
        strip->transform()->SetParent(o->transform(), false);
        screen->weapon_button = strip;
        // Entry 0 stays blank so that cards[i] belongs to Model i. Entries of a screen built
        // earlier are dropped here.
        cards.assign(4, Card{});
        // The null in front keeps the screen's list in step with the numbers 1 to 3. The strip, in
        // contrast, has a real button at index 0.
        screen->guns.push_back(nullptr);
        for (int i = 0; i <= 3; ++i) {
            GameObject* b = GameObject::Create("StripButton" + std::to_string(i));
            b->transform()->SetParent(strip->transform(), false);
            // The order matters, because StripChild picks these by position: 0 is the label, 1 the
            // highlight and 2 the lock.
            for (const char* child : {"Label", "Highlight", "Lock"})
                GameObject::Create(child)->transform()->SetParent(b->transform(), false);
            screen->WeaponButtons.push_back(b);
        }
        for (int i = 1; i <= 3; ++i) {
            Card& c = cards[static_cast<size_t>(i)];
            c.model = GameObject::Create("Model" + std::to_string(i));
            c.model->transform()->SetParent(o->transform(), false);
            c.locked = Child(c.model, "Locked");
            c.unlocked = Child(c.model, "Unlocked");
            c.equipBtn = Child(c.unlocked, "Equip");
            c.equipedBtn = Child(c.unlocked, "Equipped");
            c.play = Child(c.unlocked, "Play");
            // Each model has its own switch off before it gets its components. Otherwise all three
            // would wake together with the screen, even those it does not show.
            c.model->SetActive(false);
            c.card = c.model->AddComponent<guns>();
            c.card->MyWeaponType = type;
            // Turns a place on the screen into the weapon's number in the whole game. The second
            // place of the sniper screen, for example, is weapon 5.
            c.card->this_weapon_no = weapon_types::WeaponOnScreen(type, i);
            c.card->locked_obj = c.locked;
            c.card->unlocked_obj = c.unlocked;
            c.equip = c.model->AddComponent<equip_weapon_buttons>();
            c.equip->MyWeaponType = type;
            c.equip->equip_btn_obj = c.equipBtn;
            c.equip->equiped_btn_obj = c.equipedBtn;
            c.equip->play_button = c.play;
            screen->guns.push_back(c.model);
        }
        // Waking comes last: from here on the screen uses the lists, panels and cards set above.
        o->SetActive(true);
        return screen;
    }

    static GameObject* Child(GameObject* parent, const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->transform()->SetParent(parent->transform(), false);
        return o;
    }

    // The label stands alone in the scene. Buying takes its price from the label's text, so a test
    // chooses the price, or an unreadable one, through this string.
    static Text* PriceLabel(const std::string& text) {
        GameObject* o = GameObject::Create("Price");
        Text* t = o->AddComponent<Text>();
        t->text = text;
        return t;
    }

    // Which models are shown, "1.." by index (models 1-3).
    std::string Shown() const {
        // Looks at each model's own switch, whatever the state of its parents. With only model 2
        // on, the result is "-2-".
        std::string out;
        for (int i = 1; i <= 3; ++i) out += cards[static_cast<size_t>(i)].model->activeSelf() ? std::to_string(i) : "-";
        return out;
    }
    GameObject* StripChild(weapon_selection* s, int index, int child) const {
        // Neither index is checked beforehand: a screen from BuildScreen has buttons 0 to 3 with
        // children 0 to 2.
        return s->WeaponButtons[static_cast<size_t>(index)]->transform()->GetChild(child)->gameObject();
    }

    // These stay null until BuildScreen runs, and a second call points them at the newer screen.
    GameObject *container = nullptr, *nec = nullptr, *mainPanel = nullptr, *loading = nullptr, *strip = nullptr;
    std::vector<Card> cards;
};

} // namespace arsenaltest
