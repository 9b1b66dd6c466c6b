// What the menu tests share: a clean preference store and menu statics, a main camera that
// records the UI sounds it is sent, a loading panel that records what it is asked to load, and
// the level panel's 30 slots.
#pragma once

#include "../../../engine/CoreTestSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/frontend/menu/LevelUnlockedHandler.h"
#include "game/frontend/menu/level_next_controller.h"
#include "game/frontend/menu/main_menu_1.h"
#include "game/mission/match/GameManager.h"

#include <string>
#include <vector>

namespace menutest {

// Stands in for the main camera's sound player: notes every UI sound message by name.
class MenuSoundRecorder : public Behaviour {
    HARROW_CLASS(MenuSoundRecorder, Behaviour)
public:
    inline static std::vector<std::string> heard;
    void Click() { heard.push_back("Click"); }
    void PlayLastClick() { heard.push_back("PlayLastClick"); }
    void PlayChapterClick() { heard.push_back("PlayChapterClick"); }
    void PlayWeaponClick() { heard.push_back("PlayWeaponClick"); }
    void LockButton() { heard.push_back("LockButton"); }
    void play_back_sound() { heard.push_back("play_back_sound"); }

    static void Reflect(ClassBuilder<MenuSoundRecorder>& c) {
        c.Op("Click", &MenuSoundRecorder::Click);
        c.Op("PlayLastClick", &MenuSoundRecorder::PlayLastClick);
        c.Op("PlayChapterClick", &MenuSoundRecorder::PlayChapterClick);
        c.Op("PlayWeaponClick", &MenuSoundRecorder::PlayWeaponClick);
        c.Op("LockButton", &MenuSoundRecorder::LockButton);
        c.Op("play_back_sound", &MenuSoundRecorder::play_back_sound);
    }
};

// Stands in for the loading panel's scene loader.
class MenuLoadRecorder : public Behaviour {
    HARROW_CLASS(MenuLoadRecorder, Behaviour)
public:
    std::vector<std::string> requests;
    void start_loading(std::string scene) { requests.push_back(scene); }

    static void Reflect(ClassBuilder<MenuLoadRecorder>& c) { c.Op("start_loading", &MenuLoadRecorder::start_loading); }
};

class MenuTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        saved_ = {GameManager::level_no, GameManager::ModeNum, GameManager::ChapterNum, GameManager::MapSelected};
        savedCameDirect_ = main_menu_1::IsCameDirect;
        MenuSoundRecorder::heard.clear();
        SetUpCamera();
    }

    // The main camera with the sound recorder; again after a test resets the engine.
    static void SetUpCamera() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->AddComponent<MenuSoundRecorder>();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        GameManager::level_no = saved_[0];
        GameManager::ModeNum = saved_[1];
        GameManager::ChapterNum = saved_[2];
        GameManager::MapSelected = saved_[3];
        main_menu_1::IsCameDirect = savedCameDirect_;
        main_menu_1::instance = nullptr;
        MenuSoundRecorder::heard.clear();
        CoreTest::TearDown();
    }

    static std::vector<std::string>& Heard() { return MenuSoundRecorder::heard; }

    static GameObject* Panel(const std::string& name, bool active = true, GameObject* parent = nullptr) {
        GameObject* p = GameObject::Create(name);
        if (parent) p->transform()->SetParent(parent->transform(), false);
        p->SetActive(active);
        return p;
    }

    // The level panel with its slots (30 as in the menu scene): an open button (level number label, open and current
    // looks) and a locked button each; element 0 of both arrays stays empty as the scenes have it.
    level_next_controller* LevelPanel(bool active = false, int slots = 30) {
        GameObject* panel = Panel("LevelPanel", false);
        auto* levels = panel->AddComponent<level_next_controller>();
        levels->unlocked_levels.assign(1, nullptr);
        levels->locked_levels.assign(1, nullptr);
        for (int j = 1; j <= slots; ++j) {
            GameObject* slot = Panel("Level" + std::to_string(j), true, panel);
            GameObject* open = Panel("Unlocked", false, slot);
            auto* handler = open->AddComponent<LevelUnlockedHandler>();
            GameObject* label = Panel("Number", true, open);
            handler->MyText = label->AddComponent<Text>();
            handler->Open = Panel("OpenLook", true, open);
            handler->Current = Panel("CurrentLook", false, open);
            levels->unlocked_levels.push_back(open);
            levels->locked_levels.push_back(Panel("Locked", true, slot));
        }
        if (active) panel->SetActive(true);
        return levels;
    }

    // What a slot shows: "open N", "current N" or "locked" (anything else is a broken slot).
    static std::string SlotLook(level_next_controller* levels, int j) {
        GameObject* open = levels->unlocked_levels[j];
        GameObject* locked = levels->locked_levels[j];
        if (locked->activeSelf() && !open->activeSelf()) return "locked";
        if (!open->activeSelf() || locked->activeSelf()) return "broken";
        auto* h = open->GetComponent<LevelUnlockedHandler>();
        if (h->MyText->text != std::to_string(h->MyLevel))
            return "label " + h->MyText->text + " for " + std::to_string(h->MyLevel);
        if (h->Current->activeSelf() == h->Open->activeSelf()) return "broken looks";
        return (h->Current->activeSelf() ? "current " : "open ") + std::to_string(h->MyLevel);
    }

private:
    std::vector<int> saved_;
    bool savedCameDirect_ = false;
};

} // namespace menutest
