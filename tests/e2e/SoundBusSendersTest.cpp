// Which message each shipped button sends the sound bus: every button of the preload scene, the menu,
// the level and the weapon range is pressed headless, as a player would find it, and what the main
// camera's play_fx received is checked against a table of the messages each button is meant to send.
#include "E2eSupport.h"

#include "engine/audio/AudioTestProbe.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/frontend/language/Language_Changer_Manager.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/sounds/play_fx.h"
#include "game/mission/match/GameManager.h"

#include <fnmatch.h>

#include <algorithm>

namespace {

using Messages = std::vector<std::string>;

std::string PathOf(const GameObject* o) {
    std::string path = o->name;
    for (Transform* t = o->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

std::string Join(const Messages& m) {
    std::string out;
    for (const std::string& s : m) out += (out.empty() ? "" : " ") + s;
    return out.empty() ? "(nothing)" : out;
}

// One row: the buttons of `scene` whose path matches `pattern` (a shell pattern) send `messages`,
// in order, when pressed. The first matching row holds.
// `audible` false: the press itself silences the bus (the sound switch muting), so nothing is heard.
struct Sends {
    const char* scene;
    const char* pattern;
    Messages messages;
    bool audible = true;
};

// The arsenal shows one weapon at a time: a weapon's own buttons are pressed with it on screen, as
// chosen on the strip ("<Type>Weapons/WeaponN/..." is chosen with "<Type>Weapons/Browse/Strip/SlotN").
std::string StripSlotFor(const std::string& path) {
    const size_t at = path.find("Weapons/Weapon");
    if (path.rfind("MenuCanvas/WeaponStorePanel/", 0) != 0 || at == std::string::npos) return "";
    const size_t n = at + std::string("Weapons/Weapon").size();
    return path.substr(0, at) + "Weapons/Browse/Strip/Slot" + path.substr(n, 1);
}

class SoundBusSendersTest : public e2e::PlayTest {
protected:
    std::unordered_map<std::string, OpInfo> saved;
    Messages heard;

    void SetUp() override {
        PlayTest::SetUp();
        // Every message the bus receives is noted before it plays.
        ClassInfo& info = ClassRegistry::Get<play_fx>();
        saved = info.ops;
        for (auto& [name, op] : info.ops) {
            auto play = op.call;
            op.call = [this, play, message = name](Component* c, const Value& v) {
                if (Camera* cam = Camera::main(); cam && c->gameObject() == cam->gameObject()) heard.push_back(message);
                play(c, v);
            };
        }
    }
    void TearDown() override {
        ClassRegistry::Get<play_fx>().ops = saved;
        Language_Changer_Manager::objCreated = false;
        Language_Changer_Manager::instance = nullptr;
        PlayTest::TearDown();
    }

    // A fresh install past its first menu visit, with `coins` in the wallet.
    static void FreshState(int coins) {
        PlayerPrefs::DeleteAll();
        GameStatics::Reset();
        Language_Changer_Manager::objCreated = false;
        Language_Changer_Manager::instance = nullptr;
        PlayerPrefs::SetInt("language_selected", 1);
        PlayerPrefs::SetFloat("sound_value", 0.5f);
        PlayerPrefs::SetFloat("music_value", 0.5f);
        PlayerPrefs::SetInt("total_coins", coins);
        GameManager::level_no = 1;
        GameManager::ModeNum = 0;
    }

    static std::vector<std::string> ButtonsOf(const std::string& scene) {
        FreshState(0);
        EXPECT_TRUE(SceneManager::LoadSceneNow(scene));
        Engine::Step(coretest::kFrame);
        std::vector<std::string> paths;
        for (Button* b : Object::FindObjectsOfType<Button>(true))
            if (b->enabled && b->interactable) paths.push_back(PathOf(b->gameObject()));
        std::sort(paths.begin(), paths.end());
        paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
        return paths;
    }

    static Button* Find(const std::string& path) {
        for (Button* b : Object::FindObjectsOfType<Button>(true))
            if (b->enabled && PathOf(b->gameObject()) == path) return b;
        return nullptr;
    }
    static GameObject* FindObject(const std::string& path) {
        for (Transform* t : Object::FindObjectsOfType<Transform>(true))
            if (PathOf(t->gameObject()) == path) return t->gameObject();
        return nullptr;
    }
    // Opens the panels above the object from the top down (a panel opening may close a page below it).
    static void Show(Component* c) {
        std::vector<GameObject*> chain;
        for (Transform* t = c->transform(); t; t = t->parent()) chain.push_back(t->gameObject());
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SetActive(true);
        Engine::Step(coretest::kFrame);
    }

    // Loads the scene afresh, shows the button's panels as the player would have opened them, and
    // presses it: what the bus received, and whether each message was heard through the camera.
    Messages Press(const std::string& scene, const std::string& path, int coins, bool* audible) {
        FreshState(coins);
        EXPECT_TRUE(SceneManager::LoadSceneNow(scene));
        Engine::Step(coretest::kFrame);
        GameManager1::sound_volume = 0.5f;
        if (Button* slot = Find(StripSlotFor(path))) {
            Show(slot);
            slot->onClick.Invoke();
        }
        Button* button = Find(path);
        if (!button) {
            ADD_FAILURE() << scene << ": " << path << " is gone";
            return {};
        }
        Show(button);
        Camera* cam = Camera::main();
        EXPECT_TRUE(cam && cam->GetComponent<play_fx>()) << scene;
        const std::string camera = cam ? cam->gameObject()->name : "";
        auto played = [&camera] {
            const auto& all = AudioTestProbe::Plays();
            return std::count_if(all.begin(), all.end(), [&camera](const AudioPlayRecord& r) {
                return r.object == camera && r.oneShot && r.gain > 0;
            });
        };
        heard.clear();
        const auto before = played();
        button->onClick.Invoke();
        Engine::Step(coretest::kFrame);
        *audible = !heard.empty() && played() - before >= static_cast<long>(heard.size());
        return heard;
    }

    // Presses every button of the scenes and checks each against the first row that matches it;
    // every row must match a button, so the table cannot outlive the scenes.
    void CheckTable(const std::vector<Sends>& table, int coins, bool allButtons) {
        AudioTestProbe::Start();
        std::vector<int> used(table.size(), 0);
        std::vector<std::string> scenes;
        for (const Sends& row : table)
            if (std::find(scenes.begin(), scenes.end(), row.scene) == scenes.end()) scenes.push_back(row.scene);
        for (const std::string& scene : scenes) {
            for (const std::string& path : ButtonsOf(scene)) {
                size_t match = table.size();
                for (size_t i = 0; i < table.size() && match == table.size(); ++i)
                    if (scene == table[i].scene && fnmatch(table[i].pattern, path.c_str(), 0) == 0) match = i;
                if (match == table.size()) {
                    if (allButtons) ADD_FAILURE() << "no row for " << scene << ": " << path;
                    continue;
                }
                bool audible = false;
                const Messages got = Press(scene, path, coins, &audible);
                ++used[match];
                EXPECT_EQ(Join(got), Join(table[match].messages)) << scene << ": " << path;
                EXPECT_EQ(audible, table[match].audible) << scene << ": " << path << " sent " << Join(got);
            }
        }
        for (size_t i = 0; i < table.size(); ++i)
            EXPECT_GT(used[i], 0) << "no button matches " << table[i].scene << ": " << table[i].pattern;
    }
};

const Messages kClick = {"Click"};
const Messages kBack = {"play_back_sound"};
const Messages kEquip = {"play_equip_sound"};
const Messages kTwoClicks = {"Click", "Click"};

// Every button of the shipped scenes on a fresh install with an empty wallet.
TEST_F(SoundBusSendersTest, EveryShippedButtonSendsItsOwnMessage) {
    const std::vector<Sends> table = {
        // The consent question: either answer clicks.
        {"preload", "PreloadCanvas/ConsentDialog/*Button", kClick},

        // The main panel; the arsenal's tab opens first (two clicks), then the arsenal's own sound.
        {"main_menu", "MenuCanvas/MainPanel/ArsenalButton", {"Click", "Click", "PlayWeaponClick"}},
        {"main_menu", "MenuCanvas/MainPanel/*Button", kClick},
        {"main_menu", "MenuCanvas/CoinBar/AddCoinsButton", kClick},
        // Mode, chapter and level selection.
        {"main_menu", "MenuCanvas/ModePanel/MissionsButton", {"PlayChapterClick"}},
        {"main_menu", "MenuCanvas/ModePanel/TeamDeathmatchButton", kClick},
        {"main_menu", "MenuCanvas/ModePanel/BackButton", kBack},
        {"main_menu", "MenuCanvas/ChapterPanel/Chapter[1-5]/Open", kClick},
        {"main_menu", "MenuCanvas/ChapterPanel/Chapter[1-5]/Locked", {"LockButton"}},
        {"main_menu", "MenuCanvas/ChapterPanel/BackButton", kBack},
        {"main_menu", "MenuCanvas/LevelPanel/Levels/Level*/Unlocked", {"PlayLastClick"}},
        {"main_menu", "MenuCanvas/LevelPanel/Levels/Level*/Locked", {"LockButton"}},
        {"main_menu", "MenuCanvas/LevelPanel/BackButton", kBack},
        // Map selection goes back to the arsenal, whose tab opens with its two clicks.
        {"main_menu", "MenuCanvas/MapPanel/Map[01]", kClick},
        {"main_menu", "MenuCanvas/MapPanel/BackButton", {"Click", "Click", "play_back_sound"}},
        // Settings and languages.
        // Muting the sound silences its own click; the music switch clicks.
        {"main_menu", "MenuCanvas/SettingsPanel/SoundRow/Toggle", kClick, false},
        {"main_menu", "MenuCanvas/SettingsPanel/MusicRow/Toggle", kClick},
        {"main_menu", "MenuCanvas/SettingsPanel/*VolumeRow/Plus", kClick},
        {"main_menu", "MenuCanvas/SettingsPanel/*VolumeRow/Minus", kClick},
        {"main_menu", "MenuCanvas/SettingsPanel/SensitivityRow/Plus", kClick},
        {"main_menu", "MenuCanvas/SettingsPanel/SensitivityRow/Minus", kClick},
        {"main_menu", "MenuCanvas/SettingsPanel/AutoAimRow/Switch", kClick},
        {"main_menu", "MenuCanvas/SettingsPanel/LanguageRow/Up", kClick},
        {"main_menu", "MenuCanvas/SettingsPanel/LanguageRow/Down", kClick},
        {"main_menu", "MenuCanvas/SettingsPanel/BackButton", kBack},
        {"main_menu", "MenuCanvas/LanguagePanel/Pages/Page[12]/Language[1-8]", kClick},
        {"main_menu", "MenuCanvas/LanguagePanel/NextButton", kClick},
        {"main_menu", "MenuCanvas/LanguagePanel/PrevButton", kClick},
        {"main_menu", "MenuCanvas/LanguagePanel/OkButton", kClick},
        // Rating, sharing, the reward and the not-enough-coins box; quitting leaves nothing to hear.
        {"main_menu", "MenuCanvas/RateQuestionPanel/Box/YesButton", kClick},
        {"main_menu", "MenuCanvas/RateQuestionPanel/Box/NoButton", kClick},
        {"main_menu", "MenuCanvas/RatePanel/Box/RateButton", kClick},
        {"main_menu", "MenuCanvas/RatePanel/Box/BackButton", kClick},
        {"main_menu", "MenuCanvas/RatePanel/Box/QuitButton", {}, false},
        {"main_menu", "MenuCanvas/SharePanel/Box/ShareButton", kClick},
        {"main_menu", "MenuCanvas/SharePanel/Box/CloseButton", kClick},
        {"main_menu", "MenuCanvas/RewardPanel/Box/CloseButton", kClick},
        {"main_menu", "MenuCanvas/NecPanel/Box/OkButton", kClick},
        // The consumables store: with no coins a purchase opens the not-enough-coins box.
        {"main_menu", "MenuCanvas/StorePanel/Pages/Page[1-5]/Buy*", kClick},
        {"main_menu", "MenuCanvas/StorePanel/NextButton", kClick},
        {"main_menu", "MenuCanvas/StorePanel/PrevButton", kClick},
        {"main_menu", "MenuCanvas/StorePanel/PlayButton", kClick},
        {"main_menu", "MenuCanvas/StorePanel/BackButton", kClick},
        // The arsenal: a tab clears the others and opens its page, a click each.
        {"main_menu", "MenuCanvas/WeaponStorePanel/Tabs/*Button", kTwoClicks},
        {"main_menu", "MenuCanvas/WeaponStorePanel/BackButton", kClick},
        // The carousel's arrows click for the screen and for the carousel; the weapon shown does nothing.
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Browse/NextButton", kTwoClicks},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Browse/PrevButton", kTwoClicks},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Browse/Strip/Slot1", {}, false},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Browse/Strip/Slot[23]", kClick},
        // The first weapon of each type is owned: its buy button equips it.
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Locked/BuyButton", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Owned/*Button", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/TryButton", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Upgrades/*/Upgrade", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Upgrades/Done", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Skins/Done", kClick},
        // A skin button shows its skin; a buy or apply on it clicks, and so does the skin button.
        // Only skin 1 is owned, so the apply of another applies nothing and only its skin clicks.
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Skins/Skin[1-4]", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Skins/Skin[1-4]/Locked/Buy", kTwoClicks},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Skins/Skin1/Unlocked/Apply", kTwoClicks},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Skins/Skin[2-4]/Unlocked/Apply", kClick},

        // The ads and rewards of the menu.
        {"main_menu", "InstAdsCanvas/InstAds/Picture*", kClick},
        {"main_menu", "MenuCanvas/CoinGiftPanel/Box/OkButton", kClick},
        {"main_menu", "MenuCanvas/LevelPanel/UnlockLevelButton", kClick},
        {"main_menu", "MenuCanvas/MainPanel/IconAd", kClick},
        {"main_menu", "MenuCanvas/MainPanel/TopNewGames", kClick},
        {"main_menu", "MenuCanvas/StorePanel/Free*Button", kClick},
        {"main_menu", "MenuCanvas/WeaponRewardPanel/Box/OkButton", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/SniperWeapons/VideoWeaponButton", kClick},

        // The level's HUD.
        {"1", "GamePlayCanvas/PauseButton", {"PlayPauseClick"}},
        {"1", "GamePlayCanvas/AirStrikeButton", {"play_request_air_strike"}},
        {"1", "GamePlayCanvas/MedKitButton", {"play_medic_sound"}},
        {"1", "GamePlayCanvas/AutoShootButton", kClick},
        {"1", "GamePlayCanvas/FlameSwitchButton", kEquip},
        {"1", "GamePlayCanvas/LoadOutPanel/LoadOut[0-2]", kEquip},
        {"1", "GamePlayCanvas/LoadOutPanel/Ready", kClick},
        {"1", "GamePlayCanvas/WeaponPanel/Buttons/Weapon[1-3]", kEquip},
        {"1", "GamePlayCanvas/WeaponPanel/SwitchButton", kClick},
        // The tap that starts the fight is answered by the announcer, not the bus.
        {"1", "StartCanvas/start_panel", {}, false},
        // Pause, fail and success panels.
        {"1", "HudPanelsCanvas/PausePanel/Box/Resume", kClick},
        {"1", "HudPanelsCanvas/PausePanel/Box/Restart", kClick},
        {"1", "HudPanelsCanvas/PausePanel/Box/Home", kClick},
        {"1", "HudPanelsCanvas/PausePanel/Box/Settings/*Row/Plus", kClick},
        {"1", "HudPanelsCanvas/PausePanel/Box/Settings/*Row/Minus", kClick},
        {"1", "HudPanelsCanvas/PausePanel/Box/Settings/AutoAimRow/Switch", kClick},
        {"1", "HudPanelsCanvas/FailPanel/Box/StoreButton", {"play_click_sound"}},
        {"1", "HudPanelsCanvas/FailPanel/Box/Restart", kClick},
        {"1", "HudPanelsCanvas/FailPanel/Box/Home", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/Box/Next", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/Box/Restart", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/Box/Home", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/TdmSuccessPanel/CharShowPanel/Continue", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/TdmSuccessPanel/VictoryPanelAfterCharShow/Restart", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/TdmSuccessPanel/VictoryPanelAfterCharShow/Home", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/WantToRate/Yes", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/WantToRate/No", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/WantToRate/Close", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/RateUsPanel/Rate", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/RateUsPanel/Close", kClick},
        // Sharing pays 100 coins with a click, then shows the coins added with another.
        {"1", "HudPanelsCanvas/SuccessPanel/ShareUsPanel/Share", kTwoClicks},
        {"1", "HudPanelsCanvas/SuccessPanel/ShareUsPanel/Close", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/ShareAddedCoins/Ok", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/DoubledPanel/Ok", kClick},
        // The level's store.
        {"1", "StoreCanvas/StorePanel/Pages/Page[1-5]/Buy*", kClick},
        {"1", "StoreCanvas/StorePanel/NextButton", kClick},
        {"1", "StoreCanvas/StorePanel/PrevButton", kClick},
        {"1", "StoreCanvas/StorePanel/PlayButton", kClick},
        {"1", "StoreCanvas/StorePanel/BackButton", kClick},
        {"1", "StoreCanvas/NecPanel/Box/OkButton", kClick},

        // The ads and rewards of the level.
        {"1", "HudPanelsCanvas/AmmoOfferPanel/Box/*Button", kClick},
        {"1", "HudPanelsCanvas/*/BannerTimer/Banner*", kClick},
        {"1", "HudPanelsCanvas/SuccessPanel/CompaignSuccessPanel/Box/DoubleCoinsButton", kClick},
        {"1", "InstAdsCanvas/InstAds/Picture*", kClick},
        {"1", "StartCanvas/start_panel/BannerTimer/Banner*", kClick},
        {"1", "StoreCanvas/StorePanel/Free*Button", kClick},

        // The weapon range.
        {"assult_scene", "GamePlayCanvas/BackButton", kBack},
        {"assult_scene", "GamePlayCanvas/FlameSwitchButton", kEquip},
        {"assult_scene", "GamePlayCanvas/LoadOutPanel/LoadOut[0-2]", kEquip},
        {"assult_scene", "GamePlayCanvas/LoadOutPanel/Ready", kClick},
        {"assult_scene", "GamePlayCanvas/WeaponPanel/Buttons/Weapon[1-3]", kEquip},
        {"assult_scene", "GamePlayCanvas/WeaponPanel/SwitchButton", kClick},
    };
    CheckTable(table, 0, true);
}

// With a full wallet the buttons that buy pay: weapons, upgrades and packs play the purchase sound,
// a skin clicks (and its skin button clicks too); a weapon already owned is equipped with a click.
TEST_F(SoundBusSendersTest, PurchasesWithEnoughCoinsSoundTheirOwnMessage) {
    const Messages purchase = {"PurchaseButton"};
    const std::vector<Sends> table = {
        {"main_menu", "MenuCanvas/StorePanel/Pages/Page[1-5]/Buy*", purchase},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon1/Locked/BuyButton", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[23]/Locked/BuyButton", purchase},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Upgrades/*/Upgrade", purchase},
        {"main_menu", "MenuCanvas/WeaponStorePanel/*Weapons/Weapon[1-3]/Skins/Skin[1-4]/Locked/Buy", kTwoClicks},
        {"1", "StoreCanvas/StorePanel/Pages/Page[1-5]/Buy*", purchase},
    };
    CheckTable(table, 1000000, false);
}

// Operations the game names as senders that no shipped button is bound to, called as a scene's
// binding would call them: each sends its own message too.
TEST_F(SoundBusSendersTest, OperationsNoShippedButtonBindsSendTheirOwnMessage) {
    struct Bound {
        const char* scene;
        const char* object;
        const char* component;
        const char* method;
        Messages messages;
        const char* objectArgument = nullptr; // an object argument's path; otherwise the int 2
        bool audible = true;
    };
    const Bound table[] = {
        {"main_menu", "Menu", "main_menu_1", "level_btn_pressed", kClick},
        {"main_menu", "Menu", "main_menu_1", "level_PLay_btn_pressed", kClick},
        {"main_menu", "Menu", "main_menu_1", "PrimaryWeaponsClicked", kClick},
        {"main_menu", "Menu", "main_menu_1", "SecondaryWeaponsClicked", kClick},
        {"main_menu", "Menu", "main_menu_1", "StoreClicked", kClick},
        // Both open the arsenal first, whose assault tab clicks twice as it opens.
        {"main_menu", "Menu", "main_menu_1", "openStoreWeaponSelection", {"Click", "Click", "Click"}},
        {"main_menu", "Menu", "main_menu_1", "BackOfChapterSelection", {"Click", "Click", "play_back_sound"}},
        {"main_menu", "Menu", "main_menu_1", "CloseStoreWeaponSelection", kClick},
        {"main_menu", "Menu", "main_menu_1", "MusicEnable", kClick},
        {"main_menu", "Menu", "main_menu_1", "MusicDisable", kClick},
        {"main_menu", "Menu", "main_menu_1", "SoundEnable", kClick},
        // Sent after muting: the mute is heard at once, so its click is not.
        {"main_menu", "Menu", "main_menu_1", "SounDisable", kClick, nullptr, false},
        {"main_menu", "Menu", "main_menu_1", "open_more_games1", kClick},
        {"main_menu", "Menu", "main_menu_1", "language_has_been_changed", kClick},
        {"main_menu", "MenuCanvas/RatePanel", "rate_us_panel", "rate_us_ingame_pressed", kClick},
        {"main_menu", "MenuCanvas/RatePanel", "rate_us_panel", "close_ingame_pressed", kClick},
        {"main_menu", "MenuCanvas/LevelPanel", "level_next_controller", "level_reset", kClick},
        {"main_menu", "MenuCanvas/LevelPanel", "level_next_controller", "next_btn_click", kClick},
        {"main_menu", "MenuCanvas/LevelPanel", "level_next_controller", "pre_btn_click", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel", "WeaponStoreCombined", "OffAll", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/AssaultWeapons", "weapon_selection", "back_pressed", kClick},
        {"main_menu", "MenuCanvas/WeaponStorePanel/AssaultWeapons", "weapon_selection", "rate_us_pressed", kClick},
        {"1", "GameManager", "InGameGUI", "close_reward_panel", kClick},
        {"1", "GameManager", "InGameGUI", "GiftOkPressed", kClick, "HudPanelsCanvas/SuccessPanel/DoubledPanel"},
        {"1", "GameManager", "InGameGUI", "simple_share", kClick},
        {"1", "GameManager", "InGameGUI", "share_close_btn", kClick},
        {"1", "GameManager", "InGameGUI", "coins_add_pressed", {}, nullptr, false},
        {"1", "GameManager", "InGameGUI", "open_more_games", {}, nullptr, false},
    };
    AudioTestProbe::Start();
    for (const Bound& row : table) {
        FreshState(0);
        ASSERT_TRUE(SceneManager::LoadSceneNow(row.scene));
        Engine::Step(coretest::kFrame);
        GameManager1::sound_volume = 0.5f;
        GameObject* target = FindObject(row.object);
        ASSERT_TRUE(target) << row.object;
        Show(target->transform());
        PersistentCall call;
        call.target = target;
        call.component = row.component;
        call.method = row.method;
        if (row.objectArgument) {
            call.argument = UIArgument::Object;
            call.objectValue = FindObject(row.objectArgument);
        } else if (const OpInfo* op = ClassRegistry::Find(row.component)->FindOp(row.method);
                   op && op->arg != ValueKind::None) {
            call.argument = UIArgument::Int;
            call.intValue = 2;
        }
        const auto& plays = AudioTestProbe::Plays();
        const size_t before = plays.size();
        heard.clear();
        ui_detail::InvokeCalls({call}, Value());
        Engine::Step(coretest::kFrame);
        EXPECT_EQ(Join(heard), Join(row.messages)) << row.component << "." << row.method;
        const auto oneShots = std::count_if(plays.begin() + static_cast<long>(before), plays.end(),
                                            [](const AudioPlayRecord& r) { return r.oneShot && r.gain > 0; });
        EXPECT_EQ(oneShots > 0, row.audible) << row.component << "." << row.method;
    }
}

} // namespace
