// The level HUD of scene "1" laid out at the phone screens' shapes (16:9, 19.5:9, 4:3) in every state
// a player meets: on foot (with the first-play hint and the pop-up banners), at the sniper and the
// gunner posts, in team deathmatch, paused and on each end panel. Whatever the HUD holds, no two
// visible elements may cover each other and none may leave the screen. Covering is allowed only to
// full-screen layers (a dimmed panel, a fade, a tint), which hide what was drawn before them, to
// the stacked parts of one widget (a gauge's back and fill), to copies of one marker (radar blips)
// and to a text's own drop shadow.
#include "../LevelSceneSupport.h"
#include "UiLayoutSupport.h"

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/combat/ai/CharacterDamage.h"

#include <string>
#include <vector>

namespace {

class HudLayoutTest : public LevelSceneFixture {
protected:
    // Connected, as a phone usually is: the makers' banners show and must find room too.
    void SetUp() override {
        LevelSceneFixture::SetUp();
        Application::SetReachabilityForTests(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override {
        Screen::SetSize(1280, 720);
        Time::setTimeScale(1);
        LevelSceneFixture::TearDown();
    }

    static InGameGUI* Gui() {
        GameObject* go = GameObject::FindWithTag("ingamegui");
        return go ? go->GetComponent<InGameGUI>() : nullptr;
    }

    // Lays the HUD out at each screen shape and reports what covers what.
    void CheckEveryRatio(const std::string& state) {
        for (const uilayout::Ratio& r : uilayout::kRatios) {
            Screen::SetSize(r.width, r.height);
            Frames(1);
            for (const std::string& f : uilayout::Faults(r.width, r.height))
                ADD_FAILURE() << state << " at " << r.name << ": " << f;
        }
        Screen::SetSize(1280, 720);
    }

    // The pop-ups a fight brings: the air-strike warning and the head-shot badge, and the weapon row opened.
    static void ShowPopUps() {
        for (const char* p : {"AirStrikeImpact", "HeadShotBadge", "WeaponPanel/Buttons"}) Show(p);
    }
    // Switches on an object of the gameplay canvas (found whether it is active or not).
    static void Show(const char* path, bool on = true) {
        GameObject* canvas = GameObject::Find("GamePlayCanvas");
        ASSERT_TRUE(canvas);
        Transform* t = canvas->transform()->Find(path);
        ASSERT_TRUE(t) << path;
        t->gameObject()->SetActive(on);
    }
    // The tap, then the level's fade-in.
    void Start() {
        ASSERT_TRUE(TapToStart());
        Frames(100);
    }

    static std::vector<GameObject*> Soldiers() {
        std::vector<GameObject*> out;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Flesh"))
            if (auto* hp = go->GetComponent<CharacterDamage>(); hp && !hp->IsCompanion) out.push_back(go);
        return out;
    }
};

TEST_F(HudLayoutTest, FirstPlayOnFootWithEveryPopUp) {
    ASSERT_TRUE(LoadLevel(1));
    PlayerPrefs::DeleteKey("CombinedGameplayTut"); // the first play: the hint shows
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    Frames(2);
    Start();
    ASSERT_TRUE(GameObject::Find("GamePlayCanvas/FirstPlayHint")) << "the first play shows its hint";
    ShowPopUps();
    CheckEveryRatio("on foot, first play");
}

TEST_F(HudLayoutTest, StartPanelBeforeTheTap) {
    ASSERT_TRUE(LoadLevel(1));
    CheckEveryRatio("before the tap");
}

TEST_F(HudLayoutTest, SniperPostWithItsHint) {
    ASSERT_TRUE(LoadLevel(5, 0, 4));
    ASSERT_TRUE(game_starter::IsSniperOn);
    Start();
    Show("SniperHint");
    ShowPopUps();
    CheckEveryRatio("sniper post");
}

TEST_F(HudLayoutTest, GunnerPostWithItsHintAndTheMovePanel) {
    ASSERT_TRUE(LoadLevel(4, 0, 1));
    Start();
    auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
    ASSERT_TRUE(director);
    for (int guard = 0; guard < 200 && director->InAssaulterModule; ++guard) {
        std::vector<GameObject*> alive = Soldiers();
        if (alive.empty()) break;
        Object::Destroy(alive.front());
        director->EnemyDiedNew(false);
        Frames(1);
    }
    Frames(static_cast<int>(2.8 * 60) + 6);
    auto* starter = Object::FindObjectOfType<game_starter>();
    ASSERT_TRUE(starter && starter->IsGunner);
    CheckEveryRatio("moving to the gunner post");
    Show("SwitcherPanel", false);
    Show("GunnerHint");
    ShowPopUps();
    CheckEveryRatio("gunner post");
}

TEST_F(HudLayoutTest, TeamDeathmatchWithItsLoadOutChoiceAndItsScore) {
    ASSERT_TRUE(LoadLevel(1, 1));
    CheckEveryRatio("team deathmatch before the tap");
    Start();
    CheckEveryRatio("team deathmatch, choosing the load-out");
    Frames(200); // the choice closes by itself
    ShowPopUps();
    CheckEveryRatio("team deathmatch");
}

TEST_F(HudLayoutTest, PausePanel) {
    ASSERT_TRUE(LoadLevel(1));
    Start();
    ASSERT_TRUE(Gui());
    Gui()->paused_btn_pressed();
    Frames(2);
    CheckEveryRatio("paused");
}

TEST_F(HudLayoutTest, EndPanelsOfAMission) {
    ASSERT_TRUE(LoadLevel(1));
    Start();
    ASSERT_TRUE(Gui());
    Gui()->game_is_ended(true);
    Frames(60);
    ASSERT_TRUE(Gui()->level_success_panel && Gui()->level_success_panel->activeInHierarchy());
    CheckEveryRatio("mission complete");

    ASSERT_TRUE(LoadLevel(1));
    Start();
    Gui()->game_is_ended(false);
    Frames(20);
    CheckEveryRatio("dying");
    Frames(160);
    ASSERT_TRUE(Gui()->level_fail_panel && Gui()->level_fail_panel->activeInHierarchy());
    CheckEveryRatio("mission failed");
}

TEST_F(HudLayoutTest, EndPanelsOfATeamMatch) {
    ASSERT_TRUE(LoadLevel(1, 1));
    Start();
    ASSERT_TRUE(Gui());
    Gui()->game_is_ended(true);
    Frames(200);
    ASSERT_TRUE(Gui()->CharShowPanel && Gui()->CharShowPanel->activeInHierarchy());
    CheckEveryRatio("team match cards");
    Gui()->ContinuePressed();
    Frames(2);
    CheckEveryRatio("team match board");
}

} // namespace
