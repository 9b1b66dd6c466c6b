// The menu scene laid out at the phones' screen shapes (16:9, 19.5:9, 4:3), in English, in Arabic
// (shaped, right to left) and in Russian: each panel shown in turn as a player opens it (every page
// of the language list and the store, every tab and view of the arsenal, every box over the main
// panel), none of its visible elements may leave the screen or cover another. HARROW_MENU_SHOTS=DIR
// also writes each state at each shape as a PNG (needs GL).
#include "E2eSupport.h"
#include "OffscreenWindowSupport.h"
#include "UiLayoutSupport.h"

#include "engine/platform/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/ui/UI.h"
#include "game/frontend/language/Language_Changer_Manager.h"
#include "game/frontend/startup/PrefKeys.h"
#include "game/frontend/store/show_values.h"

#include <functional>
#include <string>
#include <vector>

namespace {

class MenuLayoutTest : public e2e::PlayTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        LocalizationManager::Reset();
        PlayerPrefs::SetString(LocalizationManager::kPrefKey, GetParam());
        Language_Changer_Manager::objCreated = false;
        Language_Changer_Manager::instance = nullptr;
        PlayerPrefs::SetInt("language_selected", 1);
        PlayerPrefs::SetInt("levels_unlocked", 38); // a chapter open past the first, a level strip to scroll
        ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
        Settle();
    }
    void TearDown() override {
        if (shots_) Window::Close();
        Screen::SetSize(1280, 720);
        LocalizationManager::Reset();
        Language_Changer_Manager::objCreated = false;
        Language_Changer_Manager::instance = nullptr;
        PlayTest::TearDown();
    }

    // Long enough for a panel's slide-in to end.
    static void Settle() {
        for (int i = 0; i < 90; ++i) Engine::Step(coretest::kFrame);
    }
    static GameObject* Object(const std::string& path) {
        GameObject* canvas = GameObject::Find("MenuCanvas");
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    // Only the panel at `path` (and the coin bar above every panel) shows.
    static void Only(const std::string& path) {
        GameObject* canvas = GameObject::Find("MenuCanvas");
        ASSERT_TRUE(canvas);
        for (int i = 0; i < canvas->transform()->childCount(); ++i) {
            GameObject* panel = canvas->transform()->GetChild(i)->gameObject();
            if (panel->name != "Backdrop" && panel->name != "CoinBar") panel->SetActive(false);
        }
        Open(path);
    }
    static void Open(const std::string& path) {
        GameObject* o = Object(path);
        ASSERT_TRUE(o) << path;
        o->SetActive(true);
        Settle();
    }
    static void Press(const std::string& path) {
        GameObject* o = Object(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        o->GetComponent<Button>()->onClick.Invoke();
        Settle();
    }

    // The menu as it is now, at each screen shape.
    void CheckEveryRatio(const std::string& state) {
        const uilayout::Allowed allowed = [](const uilayout::Element& a, const uilayout::Element& b) {
            // A weapon's picture is drawn in overlapping blocks.
            if (a.graphic->transform()->parent() == b.graphic->transform()->parent() &&
                a.path.find("/Picture/") != std::string::npos)
                return true;
            // Overlays meant to cover: a weapon card's upgrade and skin views lie over the card,
            // the chosen slot's highlight over its slot, the reward's coin streak under its words.
            for (const std::string view : {"/Upgrades/", "/Skins/"}) {
                const size_t at = (b.path + "/").find(view);
                if (at != std::string::npos && a.path.rfind(b.path.substr(0, at) + "/", 0) == 0 &&
                    (a.path + "/").find(view) == std::string::npos)
                    return true;
            }
            // An upgrade row's "at the top" mark waits under its upgrade button.
            if (a.graphic->gameObject()->name == "Max" && b.path.find("/Upgrade") != std::string::npos) return true;
            return b.graphic->gameObject()->name == "Highlight" || a.path.find("/CoinStreak/") != std::string::npos;
        };
        for (const uilayout::Ratio& r : uilayout::kRatios) {
            Screen::SetSize(r.width, r.height);
            Settle(); // the arsenal's carousel glides to its new places
            for (const std::string& f : uilayout::Faults(r.width, r.height, true, allowed))
                ADD_FAILURE() << GetParam() << ", " << state << " at " << r.name << ": " << f;
            Shoot(state, r);
        }
        Screen::SetSize(1280, 720);
        Settle();
    }

    void Shoot(const std::string& state, const uilayout::Ratio& r) {
        const char* dir = std::getenv("HARROW_MENU_SHOTS");
        if (!dir) return;
        if (shots_) Window::Close();
        std::string error;
        shots_ = gltest::OpenOffscreenWindow(r.width, r.height, error);
        if (!shots_) return;
        Engine::Step(coretest::kFrame);
        std::string name = std::string(GetParam()) + "_" + state + "_" + r.name;
        for (char& c : name)
            if (c == ' ' || c == ':' || c == ',') c = '_';
        FrameCapture::SaveScreenshot(std::string(dir) + "/" + name + ".png", error);
        Window::Close();
        shots_ = false;
    }

    bool shots_ = false;
};

TEST_P(MenuLayoutTest, MainPanelAndTheBoxesOverIt) {
    CheckEveryRatio("main");
    for (const char* box : {"RateQuestionPanel", "RatePanel", "RewardPanel", "SharePanel", "NecPanel"}) {
        Only("MainPanel");
        Open(box);
        CheckEveryRatio(box);
    }
}

TEST_P(MenuLayoutTest, SelectionPanels) {
    for (const char* panel : {"ModePanel", "ChapterPanel", "LevelPanel", "MapPanel", "SettingsPanel"}) {
        Only(panel);
        CheckEveryRatio(panel);
    }
}

TEST_P(MenuLayoutTest, EveryPageOfTheLanguageListAndTheStore) {
    Only("LanguagePanel");
    CheckEveryRatio("languages page 1");
    Press("LanguagePanel/NextButton");
    CheckEveryRatio("languages page 2");

    Only("StorePanel");
    for (int page = 1; page <= 5; ++page) {
        CheckEveryRatio("store page " + std::to_string(page));
        Press("StorePanel/NextButton");
    }
}

TEST_P(MenuLayoutTest, EveryTabAndViewOfTheArsenal) {
    for (const char* type : {"Assault", "Sniper", "Gunner"}) {
        Only("WeaponStorePanel");
        Press(std::string("WeaponStorePanel/Tabs/") + type + "Button");
        const std::string weapon = std::string("WeaponStorePanel/") + type + "Weapons/Weapon1";
        CheckEveryRatio(std::string(type) + " weapons");
        Press(weapon + "/Owned/UpgradeButton");
        CheckEveryRatio(std::string(type) + " upgrades");
        Press(weapon + "/Upgrades/Done");
        Press(weapon + "/Owned/SkinsButton");
        CheckEveryRatio(std::string(type) + " skins");
    }
}

// The coin bar's caption and a six-figure balance keep clear of each other and inside the bar at
// every screen shape.
TEST_P(MenuLayoutTest, TheCoinBalanceKeepsRoomFromItsCaption) {
    PlayerPrefs::SetInt(prefkeys::kTotalCoins, 123456);
    show_values::ShowAll();
    for (const uilayout::Ratio& r : uilayout::kRatios) {
        SCOPED_TRACE(std::string(GetParam()) + " at " + r.name);
        Screen::SetSize(r.width, r.height);
        Settle();
        GameObject* bar = Object("CoinBar");
        ASSERT_TRUE(bar && bar->activeInHierarchy());
        Text* caption = bar->transform()->Find("Caption")->gameObject()->GetComponent<Text>();
        Text* value = bar->transform()->Find("Value")->gameObject()->GetComponent<Text>();
        ASSERT_TRUE(caption && value);
        EXPECT_EQ(value->text, "123456");
        const auto a = uilayout::Box(caption), b = uilayout::Box(value);
        ASSERT_TRUE(a && b);
        const float across = std::max(b->xMin() - a->xMax(), a->xMin() - b->xMax());
        const float down = std::max(b->yMin() - a->yMax(), a->yMin() - b->yMax());
        EXPECT_GE(std::max(across, down), 4) << uilayout::Describe(*a) << " and " << uilayout::Describe(*b);
        const Rect outer = uilayout::ScreenRectOf(bar->GetComponent<RectTransform>());
        EXPECT_TRUE(uilayout::Contains(outer, *a)) << uilayout::Describe(*a);
        EXPECT_TRUE(uilayout::Contains(outer, *b)) << uilayout::Describe(*b);
    }
    Screen::SetSize(1280, 720);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLayoutTest, ::testing::Values("English", "Arabic", "Russian"));

} // namespace
