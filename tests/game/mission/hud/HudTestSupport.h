// A small level HUD for the HUD controller's tests: every panel, label and button it drives, the
// scene loader's and the store's receivers, and the match statics put back after each test.
#pragma once

#include "CoreTestSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/store/store_selection.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"

#include <string>
#include <vector>

namespace hudtest {

// Stands in for the loading panel's scene loader: records what it is asked to load.
class LoaderProbe : public Behaviour {
    // No scene changes when this probe is called; it only appends to a list, so order and repeats
    // are kept. A call to start_loading("1") followed by start_loading_loaded() leaves loads as
    // {"1", "<reload>"}, and an empty list means that no load was asked for.
    HARROW_CLASS(LoaderProbe, Behaviour)
public:
    std::vector<std::string> loads; // scene names; "<reload>" for the active scene
    void start_loading(std::string scene) { loads.push_back(scene); }
    void start_loading_loaded() { loads.push_back("<reload>"); }
    // Registers both methods under string names. A caller that goes by name depends on these
    // strings, so they must stay in step with the names it uses.
    static void Reflect(ClassBuilder<LoaderProbe>& c) {
        c.Op("start_loading", &LoaderProbe::start_loading);
        c.Op("start_loading_loaded", &LoaderProbe::start_loading_loaded);
    }
};

// Statics outlive the scene's objects, so they have to be cleared by hand; the fixture does it on
// both sides of a test.
inline void ResetMatchStatics() { GameStatics::Reset(); }

// Each call makes a new texture and a new sprite covering all of its 4 by 4 pixels, so two results
// can be told apart by pointer.
inline std::shared_ptr<Sprite> TestSprite() {
    auto tex = std::make_shared<Texture2D>(4, 4);
    return Sprite::Create(tex, Rect(0, 0, 4, 4));
}

// SetUp does not build the HUD. A test first puts in place the prefs or match state it wants the
// HUD to wake with, then calls Build, drives gui and reads the outcome through Shown, TextOf and
// the probes.
class HudTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        ResetMatchStatics();
        Time::setTimeScale(1);
        // A fixed seed makes random draws repeat from run to run.
        Random::InitState(5);
    }
    // Undoes the shared state before the base closes down, so a test that changed the time scale
    // or saved prefs does not leak into the next one.
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        ResetMatchStatics();
        Time::setTimeScale(1);
        CoreTest::TearDown();
    }

    GameObject* Panel(const std::string& name, bool active = false) {
        GameObject* go = GameObject::Create(name);
        // The object is switched off before it is returned, so a component added to a hidden panel
        // afterwards lands on an inactive object.
        go->SetActive(active);
        return go;
    }
    Text* Label(const std::string& name) { return GameObject::Create(name)->AddComponent<Text>(); }

    // Builds the HUD object (inactive while its fields are set, so that it wakes with them) and
    // switches it on. `withMatch` puts the match state on the same object, as the level does.
    void Build(bool withMatch = false) {
        hud = GameObject::Create("GameManager");
        hud->tag = "ingamegui";
        hud->SetActive(false);
        // Without withMatch, match stays null and a test must not use it. With it, both components
        // sit on the one inactive object and are switched on together.
        if (withMatch) match = hud->AddComponent<GameManager>();
        gui = hud->AddComponent<InGameGUI>();

        player = GameObject::Create("Player");
        // Unlike the HUD object, the player is already active when its component is added.
        autoShoot = player->AddComponent<MakeCrossHairRed>();
        gui->AutoSHootScript = autoShoot;

        for (const char* n : {"medkit",
                              "pause_panel",
                              "scrath_panel",
                              "level_success_panel",
                              "level_fail_panel",
                              "rate_us_panel",
                              "want_to_rate",
                              "share_us_panel",
                              "share_added_coins",
                              "doubled_panel",
                              "death_effect",
                              "TdmSuccessPanel",
                              "CompaignSuccessPanel",
                              "CharShowPanel",
                              "VictoryPanelAfterCharShow",
                              "VictoryTextOnCharShowPanel",
                              "DefeatTextOnCharShowPanel",
                              "VictoryTextOnVictoryPanelAfterCharShow",
                              "DefeatTextOnVictoryPanelAfterCharShow",
                              "AirStrikeEnvImpact",
                              "reward_panel",
                              "not_enough_panel",
                              "ingame_penel"})
            panels[n] = Panel(n);
        // These start switched on, so a test can see the HUD hide them; the panels above start
        // off.
        for (const char* n : {"Cross_hair", "Weapons", "GamePlayCanvas", "GamePLayUiCanvas", "FireButton"})
            panels[n] = Panel(n, true);

        // The key must match a name in the lists above exactly: operator[] answers an unknown key
        // with a new null entry, which would leave the HUD's field null without any error.
        gui->medkit = panels["medkit"];
        gui->pause_panel = panels["pause_panel"];
        gui->scrath_panel = panels["scrath_panel"];
        gui->level_success_panel = panels["level_success_panel"];
        gui->level_fail_panel = panels["level_fail_panel"];
        gui->rate_us_panel = panels["rate_us_panel"];
        gui->want_to_rate = panels["want_to_rate"];
        gui->share_us_panel = panels["share_us_panel"];
        gui->share_added_coins = panels["share_added_coins"];
        gui->doubled_panel = panels["doubled_panel"];
        gui->death_effect = panels["death_effect"];
        gui->Cross_hair = panels["Cross_hair"];
        gui->Weapons = panels["Weapons"];
        gui->TdmSuccessPanel = panels["TdmSuccessPanel"];
        gui->CompaignSuccessPanel = panels["CompaignSuccessPanel"];
        gui->CharShowPanel = panels["CharShowPanel"];
        gui->VictoryPanelAfterCharShow = panels["VictoryPanelAfterCharShow"];
        gui->VictoryTextOnCharShowPanel = panels["VictoryTextOnCharShowPanel"];
        gui->DefeatTextOnCharShowPanel = panels["DefeatTextOnCharShowPanel"];
        gui->VictoryTextOnVictoryPanelAfterCharShow = panels["VictoryTextOnVictoryPanelAfterCharShow"];
        gui->DefeatTextOnVictoryPanelAfterCharShow = panels["DefeatTextOnVictoryPanelAfterCharShow"];
        gui->GamePlayCanvas = panels["GamePlayCanvas"];
        gui->GamePLayUiCanvas = panels["GamePLayUiCanvas"];
        gui->AirStrikeEnvImpact = panels["AirStrikeEnvImpact"];
        gui->reward_panel = panels["reward_panel"];
        gui->not_enough_panel = panels["not_enough_panel"];
        gui->ingame_penel = panels["ingame_penel"];
        gui->FireButton = panels["FireButton"];

        // Labels are not entered in panels, so they are checked with TextOf on the HUD's own
        // field, not with Shown.
        gui->double_coins_text = Label("double_coins_text");
        gui->game_end_total_coins = Label("game_end_total_coins");
        gui->game_end_enimies_killed_count = Label("game_end_enimies_killed_count");
        gui->game_end_head_shot_count = Label("game_end_head_shot_count");
        gui->PlayerDeaths = Label("PlayerDeaths");
        gui->EnemyDeaths = Label("EnemyDeaths");
        gui->PlayerDeathsCount = Label("PlayerDeathsCount");
        gui->EnemyDeathCount = Label("EnemyDeathCount");
        gui->air_strike_count = Label("air_strike_count");
        gui->medi_kit_count = Label("medi_kit_count");
        gui->enemies_killed_count = Label("enemies_killed_count");
        // The number in the name follows the order of adding: Row0 to Row7 here, Card0 to Card3
        // below.
        for (int i = 0; i < 8; ++i) gui->TextsForFillingUp.push_back(Label("Row" + std::to_string(i)));
        for (int i = 0; i < 4; ++i) gui->CharShowTexts.push_back(Label("Card" + std::to_string(i)));

        GameObject* badge = Panel("HeadShot");
        gui->HeadShotImage = badge->AddComponent<Image>();

        GameObject* autoButton = GameObject::Create("AutoShootButton");
        gui->AutoShootImage = autoButton->AddComponent<Image>();
        // Two separate sprites, kept in the fixture so a test can compare the button's current
        // image with each.
        onSprite = TestSprite();
        offSprite = TestSprite();
        gui->OnAutoShootSprite = onSprite;
        gui->OffAutoShootSprite = offSprite;

        loadingPanel = Panel("LoadingPanel");
        loader = loadingPanel->AddComponent<LoaderProbe>();
        gui->loading_obj = loadingPanel;

        storePanel = Panel("StorePanel");
        store = storePanel->AddComponent<store_selection>();
        gui->store_panel = storePanel;

        // Must stay last: wiring for a new HUD field belongs above this line.
        hud->SetActive(true);
    }

    // Takes only names that Build entered in panels, so not "LoadingPanel", "StorePanel" or
    // "HeadShot". It reads the object's own switch, not that of its parents.
    bool Shown(const char* name) { return panels[name]->activeSelf(); }
    // An unset reference gives a marker text, so a comparison fails readably instead of reading
    // through null.
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<no label>"; }

    // These plain pointers are null until Build runs, and the fixture never deletes what they
    // point to.
    GameObject* hud = nullptr;
    GameManager* match = nullptr;
    InGameGUI* gui = nullptr;
    GameObject* player = nullptr;
    MakeCrossHairRed* autoShoot = nullptr;
    std::map<std::string, GameObject*> panels;
    std::shared_ptr<Sprite> onSprite, offSprite;
    GameObject* loadingPanel = nullptr;
    LoaderProbe* loader = nullptr;
    GameObject* storePanel = nullptr;
    store_selection* store = nullptr;
};

} // namespace hudtest
