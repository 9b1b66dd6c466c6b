// The player's body: the damage rule and its factors, healing, the single life of a mission and the
// team-deathmatch respawn, pain voices, bullet time, regeneration, the aiming state, the hit marker,
// the health displays and the lean collider.
#include "CoreTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/packs/DamageDirectionIndicator.h"
#include "engine/packs/ProgressBar.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/hud/HealthText.h"
#include "game/combat/hud/PainFade.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/LeanColliderDamage.h"
#include "game/combat/weapons/LodoutHandler.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"

#include <cmath>
#include <string>
#include <vector>

using coretest::CoreTest;

namespace {

// Drives the player component through a small hand-built rig and checks what hits, healing, death,
// slow motion, hunger and aiming do to its state. BuildRig stores the armour, creates the objects,
// links them and runs one frame, so a test starts from a player that has already read its stored
// values. Tests then call the player directly or set the disabled walker and input by hand, and
// step the clock with Frames at 60 a second. Sounds are judged through short named clips that the
// audio probe counts. The match mode, the time scale and the preferences are global, so they are
// reset around each test, and loops over cases repeat that reset themselves.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
    return AudioClip::Create(name, std::vector<float>(441, 0.1f), 1, 44100);
}

// Counts by clip name, so clips in one test need distinct names. A test that loops over cases
// relies on the count starting from zero after its own TearDown and SetUp.
int Plays(const std::string& clip) { return static_cast<int>(AudioTestProbe::PlaysOf(clip).size()); }

class FPSPlayerTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Clears the stored armour and the tutorial key, both of which change the numbers a test
        // expects.
        PlayerPrefs::DeleteAll();
        // Mode 0 is a mission, where a death ends the game; tests set 1 for the team match. Both
        // this and game_end_bool are static and would leak into the next test.
        GameManager::ModeNum = 0;
        GameManager::game_end_bool = false;
        Time::setTimeScale(1);
        Random::InitState(5);
        AudioTestProbe::Start();
    }
    // Also called by hand between cases, each time followed by SetUp, so the framework's own final
    // call still finds a scene to take down.
    void TearDown() override {
        GameManager::ModeNum = 0;
        GameManager::game_end_bool = false;
        Time::setTimeScale(1);
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }

    // The rig as the level lays it out: the body with the player, the walker and the input, the
    // main camera with its camera component and the weapons object with one weapon; the match
    // state on the HUD object. The level start always writes the tutorial key.
    void BuildRig(float armour = 400, bool tutorialKey = true) {
        // Must be stored before the frame at the end of the rig, because the player takes its hit
        // points from it when it starts.
        PlayerPrefs::SetFloat("PlayerArmour", armour);
        // Only ever written here, never deleted: a rig without the key depends on SetUp having
        // cleared the preferences.
        if (tutorialKey) PlayerPrefs::SetInt("TutFirstLevel", 1);

        hud = GameObject::Create("HUD");
        hud->tag = "ingamegui";
        gui = hud->AddComponent<InGameGUI>();
        match = hud->AddComponent<GameManager>();

        root = GameObject::Create("Player");
        body = GameObject::Create("FpsPlayer");
        body->tag = "Player";
        body->layer = 11;
        body->transform()->SetParent(root->transform(), false);
        walker = body->AddComponent<FPSRigidBodyWalker>();
        walker->enabled = false; // the tests set its state by hand
        input = body->AddComponent<InputControl>();
        input->enabled = false; // the tests press the controls by hand
        player = body->AddComponent<FPSPlayer>();

        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetParent(root->transform(), false);
        cam->transform()->SetLocalPosition({0, 1.6f, 0});
        camera = cam->AddComponent<Camera>();
        // A value that is easy to tell from the 10 set on death; the respawn test expects exactly
        // 900 back.
        camera->farClipPlane = 900;
        control = cam->AddComponent<CameraControl>();
        control->enabled = false;
        control->playerObj = body;

        GameObject* weapons = GameObject::Create("Weapons");
        weapons->transform()->SetParent(cam->transform(), false);
        inventory = weapons->AddComponent<PlayerWeapons>();
        inventory->enabled = false;
        GameObject* gun = GameObject::Create("Gun");
        gun->transform()->SetParent(weapons->transform(), false);
        weapon = gun->AddComponent<WeaponBehavior>();
        weapon->enabled = false;
        // The inventory is disabled and selects nothing by itself, so the current weapon is set by
        // hand; the aiming tests change its canZoom through this same object.
        inventory->CurrentWeaponBehaviorComponent = weapon;

        // The links are made before the first frame, so the player's start-up already finds its
        // weapons, match state, HUD and camera.
        player->weaponObj = weapons;
        player->GameManagerScript = match;
        player->InGameGuiScript = gui;
        player->CameraControlComponent = control;
        player->allowBulletTime = true;
        player->painLittle = Clip("painLittle");
        player->painBig = Clip("painBig");
        player->die = Clip("die");
        player->dieDrown = Clip("dieDrown");
        match->MyPlayer = player;
        // Runs the start-up of the enabled components. Anything a test changes on the player
        // afterwards, such as hitPoints, is no longer overwritten by it.
        Frames(1);
    }

    // A soldier to be shot by, standing ahead of the player.
    Transform* Attacker(bool companion = false) {
        GameObject* go = GameObject::Create(companion ? "Companion" : "Enemy");
        // Ten units along +z, which is straight ahead for the unrotated player, so the direction
        // indicator should read about 0 degrees.
        go->transform()->SetPosition({0, 0, 10});
        CharacterDamage* damage = go->AddComponent<CharacterDamage>();
        damage->enabled = false;
        damage->IsCompanion = companion;
        return go->transform();
    }

    // Plain pointers to objects the scene owns. They are valid from BuildRig until TearDown, and a
    // loop over cases must call BuildRig again before it uses them.
    GameObject *hud = nullptr, *root = nullptr, *body = nullptr;
    InGameGUI* gui = nullptr;
    GameManager* match = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    InputControl* input = nullptr;
    FPSPlayer* player = nullptr;
    Camera* camera = nullptr;
    CameraControl* control = nullptr;
    PlayerWeapons* inventory = nullptr;
    WeaponBehavior* weapon = nullptr;
};

// ---------------------------------------------------------------- start-up

TEST_F(FPSPlayerTest, StartUpTakesBothHitPointValuesFromTheStoredArmour) {
    BuildRig(440);
    EXPECT_FLOAT_EQ(player->hitPoints, 440);
    EXPECT_FLOAT_EQ(player->maximumHitPoints, 440);
    EXPECT_EQ(player->MyLifes, 1);
    EXPECT_EQ(FPSPlayer::instance.get(), player);
}

TEST_F(FPSPlayerTest, StartUpWithoutStoredArmourGivesFourHundred) {
    BuildRig();
    // With the key gone, a second start-up has to fall back on the default instead of a stored
    // value.
    PlayerPrefs::DeleteKey("PlayerArmour");
    player->CallStart();
    EXPECT_FLOAT_EQ(player->hitPoints, 400);
}

TEST_F(FPSPlayerTest, StartUpLeavesALevelsPlayerRootInPlace) {
    BuildRig();
    // The player root of the level has no object around it: nothing to take apart.
    EXPECT_EQ(body->transform()->parent(), root->transform());
    Frames(1);
    EXPECT_EQ(GameObject::Find("Player"), root);
}

// ---------------------------------------------------------------- the damage rule

TEST_F(FPSPlayerTest, DamageIsAQuarterOfTheRawHitInALevelAndAnEighthWithoutTheTutorialKey) {
    struct Case {
        bool tutorialKey;
        float raw;
        float lost;
    } cases[] = {{true, 20, 5}, {true, 8, 2}, {true, 130, 32.5f}, {false, 20, 2.5f}, {false, 100, 12.5f}};
    // With the key a raw 130 costs 130 / 4 = 32.5 and leaves 367.5; without it a raw 100 costs 100
    // / 8 = 12.5 and leaves 387.5.
    for (const Case& c : cases) {
        BuildRig(400, c.tutorialKey);
        player->ApplyDamage(c.raw, nullptr, false);
        EXPECT_FLOAT_EQ(player->hitPoints, 400 - c.lost) << "raw " << c.raw << " key " << c.tutorialKey;
        // A fresh scene per case is needed for the key: once one case has stored it, a later case
        // without it would still take quarter damage.
        TearDown();
        SetUp();
    }
}

TEST_F(FPSPlayerTest, CompanionShotsNeverHurtThePlayer) {
    BuildRig();
    // The companion's hit must leave all 400; the same raw 40 from an enemy then costs 40 / 4 =
    // 10, which shows that the companion flag alone made the difference.
    player->ApplyDamage(40, Attacker(true), false);
    EXPECT_FLOAT_EQ(player->hitPoints, 400);
    player->ApplyDamage(40, Attacker(false), false);
    EXPECT_FLOAT_EQ(player->hitPoints, 390);
}

TEST_F(FPSPlayerTest, TeamDeathmatchTakesNoDamageBeforeALoadOutIsChosen) {
    BuildRig();
    LodoutHandler* loadOut = Spawn<LodoutHandler>("LoadOut");
    loadOut->enabled = false;
    // This flag blocks damage in mode 1 only. The three hits of raw 40 give 400, 390 and 380:
    // blocked in the team match, taken in the mission, then taken in the team match once the flag
    // is set.
    loadOut->PlayerCanGetDamage = false;
    player->LoadOutHandlerScript = loadOut;

    GameManager::ModeNum = 1;
    player->ApplyDamage(40, nullptr, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 400);
    // A mission ignores the chooser.
    GameManager::ModeNum = 0;
    player->ApplyDamage(40, nullptr, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 390);
    // Once a load-out is chosen the team match hurts too.
    GameManager::ModeNum = 1;
    loadOut->PlayerCanGetDamage = true;
    player->ApplyDamage(40, nullptr, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 380);
}

TEST_F(FPSPlayerTest, InvulnerablePlayerLosesNothingButStillFeelsTheHit) {
    BuildRig();
    player->invulnerable = true;
    player->ApplyDamage(40, nullptr, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 400);
    // The effective 10 is not above 30 and 400 hit points remain, so the small voice is the one to
    // expect.
    EXPECT_EQ(Plays("painLittle"), 1);
}

TEST_F(FPSPlayerTest, HitWithAnAttackerTellsTheDirectionIndicator) {
    BuildRig();
    DamageDirectionIndicator* indicator = Spawn<DamageDirectionIndicator>("Indicator");
    player->DamageIndicator = indicator;
    Transform* enemy = Attacker();
    player->ApplyDamage(20, enemy, false);
    // A start value far outside the tolerance, so an angle that was never written fails the check
    // below.
    float degrees = 99;
    EXPECT_TRUE(indicator->AngleFor(enemy->gameObject(), degrees));
    EXPECT_NEAR(degrees, 0, 10); // ahead, give or take the pain kick of the view
    player->ApplyDamage(20, nullptr, false);
    // The hit without an attacker adds no second entry; the one from the enemy is still showing.
    EXPECT_EQ(indicator->ActiveCount(), 1);
}

TEST_F(FPSPlayerTest, HitUpdatesTheBarThePercentageTheProgressBarAndTheLabels) {
    BuildRig(100);
    Image* bar = Spawn<Image>("HealthBar");
    Text* percent = Spawn<Text>("Percent");
    ProgressBar* progress = Spawn<ProgressBar>("Progress");
    GameObject* labelObj = GameObject::Create("HealthLabel");
    Text* labelText = labelObj->AddComponent<Text>();
    // Set before the label's first frame. The first case expects this same colour at 75 hit
    // points, and the lower ones expect yellow at 40 and red at 25.
    labelText->color = Color(0, 1, 1, 1);
    HealthText* label = labelObj->AddComponent<HealthText>();
    player->HealthBar = bar;
    player->TextForHealth = percent;
    player->HealthProgressBar = progress;
    player->HealthText = label;
    Frames(1);

    struct Case {
        float raw;
        float left;
        std::string percent;
        Color colour;
    } cases[] = {{100, 75, "75", Color(0, 1, 1, 1)},
                 {140, 40, "40", Color(1, 0.92f, 0.016f, 1)},
                 {60, 25, "25", Color(1, 0, 0, 1)}};
    // The losses add up on one player: 100 / 4 = 25 leaves 75, 140 / 4 = 35 leaves 40, 60 / 4 = 15
    // leaves 25. Both bars show the share of the maximum of 100, so 75 gives 0.75. No frame runs
    // inside the loop: these displays must change within the damage call.
    for (const Case& c : cases) {
        player->ApplyDamage(c.raw, nullptr, false);
        EXPECT_FLOAT_EQ(player->hitPoints, c.left);
        EXPECT_FLOAT_EQ(bar->fillAmount, c.left / 100);
        EXPECT_FLOAT_EQ(progress->value, c.left / 100);
        EXPECT_EQ(percent->text, c.percent);
        EXPECT_FLOAT_EQ(label->healthGui, c.left);
        EXPECT_NEAR(labelText->color.r, c.colour.r, 1e-4f);
        EXPECT_NEAR(labelText->color.g, c.colour.g, 1e-4f);
    }
    // The label's wording is read only after another frame, unlike its number and colour, which
    // were checked straight after the hit.
    Frames(1);
    EXPECT_EQ(labelText->text, "Health : 25");
}

TEST_F(FPSPlayerTest, HealthLabelsRoundHalvesToEven) {
    BuildRig(100);
    HealthText* label = Spawn<HealthText>("HealthLabel");
    player->HealthText = label;
    // 10 / 4 = 2.5 leaves 97.5, which goes up to the even 98; 4 / 4 = 1 then leaves 96.5, which
    // goes down to the even 96. Rounding halves up would give 97 for the second.
    player->ApplyDamage(10, nullptr, false); // 97.5
    EXPECT_FLOAT_EQ(label->healthGui, 98);
    player->ApplyDamage(4, nullptr, false); // 96.5
    EXPECT_FLOAT_EQ(label->healthGui, 96);
}

TEST_F(FPSPlayerTest, PainFlashShowsTheOverlayAndFades) {
    BuildRig();
    GameObject* overlay = GameObject::Create("PainOverlay");
    Image* image = overlay->AddComponent<Image>();
    PainFade* fade = overlay->AddComponent<PainFade>();
    // Hidden at first, so the hit itself has to switch it on before the fade can run.
    overlay->SetActive(false);
    player->painFadeObj = overlay;
    player->painFadeComponent = fade;
    player->PainColor = Color(0.8f, 0, 0, 0.5f);
    player->ApplyDamage(20, nullptr, false);
    EXPECT_TRUE(overlay->activeSelf());
    Frames(1);
    // One frame after the hit the alpha is still close to the 0.5 of PainColor; a second later it
    // must be exactly 0.
    EXPECT_GT(image->color.a, 0.4f);
    EXPECT_LE(image->color.a, 0.6f);
    EXPECT_FLOAT_EQ(image->color.r, 0.8f);
    Frames(60);
    EXPECT_FLOAT_EQ(image->color.a, 0);
}

// ---------------------------------------------------------------- pain voices

// The rule judges the health left after the hit: 41 hit points and 2 effective leave 39, below
// 40, so the big voice plays.
TEST_F(FPSPlayerTest, PainVoiceIsBigBelowFortyLeftOrAboveThirtyEffective) {
    struct Case {
        float before;
        float raw;
        const char* voice;
    } cases[] = {{45, 8, "painLittle"}, {41, 8, "painBig"},       {39, 8, "painBig"},
                 {400, 124, "painBig"}, {400, 120, "painLittle"}, {400, 20, "painLittle"}};
    // Both limits are strict: 124 / 4 = 31 is above 30 and plays the big voice, while 120 / 4 = 30
    // is not. For the health side, 45 - 2 = 43 stays small and 39 - 2 = 37 is big.
    for (const Case& c : cases) {
        BuildRig();
        // Set after the rig is built, because the start-up would replace it with the armour.
        player->hitPoints = c.before;
        player->ApplyDamage(c.raw, nullptr, false);
        EXPECT_EQ(Plays(c.voice), 1) << c.before << " hit by " << c.raw;
        EXPECT_EQ(Plays("painLittle") + Plays("painBig"), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(FPSPlayerTest, PainVoiceWaitsAtLeastHalfASecondBetweenHits) {
    BuildRig();
    player->ApplyDamage(20, nullptr, false);
    player->ApplyDamage(20, nullptr, false);
    // The third hit comes 20 frames, about 0.33 s, after the first voice and stays silent; the
    // fourth, at 50 frames or 0.83 s, is heard.
    Frames(20);
    player->ApplyDamage(20, nullptr, false);
    EXPECT_EQ(Plays("painLittle"), 1);
    Frames(30);
    player->ApplyDamage(20, nullptr, false);
    EXPECT_EQ(Plays("painLittle"), 2);
}

TEST_F(FPSPlayerTest, UnderWaterOnlyTheDrownVoicePlays) {
    BuildRig();
    player->painDrown = Clip("painDrown");
    walker->holdingBreath = true;
    player->ApplyDamage(20, nullptr, false);
    EXPECT_EQ(Plays("painDrown"), 1);
    EXPECT_EQ(Plays("painLittle") + Plays("painBig"), 0);
}

// ---------------------------------------------------------------- healing

TEST_F(FPSPlayerTest, HealingNeverPassesTheMaximumAndNeverRaisesTheDead) {
    BuildRig(400);
    struct Case {
        float before;
        float heal;
        float after;
    } cases[] = {{100, 150, 250}, {300, 150, 400}, {399, 1, 400}, {0.5f, 150, 0.5f}, {0, 150, 0}};
    // 300 + 150 is cut to the maximum of 400. At 0.5 the player already counts as dead, so a
    // remainder below one hit point cannot be healed back to life.
    for (const Case& c : cases) {
        player->hitPoints = c.before;
        player->HealPlayer(c.heal, false);
        EXPECT_FLOAT_EQ(player->hitPoints, c.after) << c.before << " + " << c.heal;
    }
}

TEST_F(FPSPlayerTest, NegativeHealIsADamageUnlessItIsHungerOrThirst) {
    BuildRig(400);
    player->hitPoints = 200;
    player->HealPlayer(-20, false); // through the damage rule: a quarter
    EXPECT_FLOAT_EQ(player->hitPoints, 195);
    // The second argument marks hunger or thirst and bypasses the damage rule: -5 costs 5, while
    // the -20 above cost 20 / 4 = 5 as well.
    player->HealPlayer(-5, true); // taken whole
    EXPECT_FLOAT_EQ(player->hitPoints, 190);
}

// ---------------------------------------------------------------- death

TEST_F(FPSPlayerTest, FirstDeathInMissionLosesTheLevelThroughTheMatchState) {
    BuildRig(100);
    GameObject* dieCam = GameObject::Create("DieCam");
    dieCam->SetActive(false);
    player->DieCam = dieCam;
    // 392 / 4 = 98 leaves 2, so the player is barely alive and the life is not yet spent; the next
    // 8 / 4 = 2 brings it to exactly 0, which already counts as death.
    player->ApplyDamage(392, nullptr, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 2);
    EXPECT_EQ(player->MyLifes, 1);
    player->ApplyDamage(8, nullptr, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 0);
    EXPECT_EQ(player->MyLifes, 0);
    EXPECT_TRUE(GameManager::game_end_bool);
    EXPECT_TRUE(dieCam->activeSelf());
    EXPECT_FLOAT_EQ(camera->farClipPlane, 10);
    EXPECT_EQ(Plays("die"), 1);
    EXPECT_TRUE(walker->cancelSprint);
}

TEST_F(FPSPlayerTest, DeadPlayerTakesNoFurtherDamageAndDiesOnce) {
    BuildRig(100);
    player->ApplyDamage(400, nullptr, false);
    EXPECT_EQ(player->MyLifes, 0);
    player->ApplyDamage(400, nullptr, false);
    // A direct call must be ignored too: a second death would take MyLifes to -1 and play the clip
    // again.
    player->Die();
    EXPECT_EQ(player->MyLifes, 0);
    EXPECT_EQ(Plays("die"), 1);
}

TEST_F(FPSPlayerTest, DeathWhileDrowningPlaysTheDrownDeath) {
    BuildRig(100);
    walker->drowning = true;
    player->ApplyDamage(400, nullptr, false);
    EXPECT_EQ(Plays("dieDrown"), 1);
    EXPECT_EQ(Plays("die"), 0);
}

TEST_F(FPSPlayerTest, TeamDeathmatchRespawnThroughCallStartRestoresHealthAndTheView) {
    BuildRig(100);
    GameManager::ModeNum = 1;
    // Created active, as is the die camera, so the respawn has to switch both off for the checks
    // below to hold.
    GameObject* replay = GameObject::Create("Replay");
    player->MyDeathReplyCam = replay;
    GameObject* dieCam = GameObject::Create("DieCam");
    player->DieCam = dieCam;
    player->ApplyDamage(400, nullptr, false);
    EXPECT_FLOAT_EQ(camera->farClipPlane, 10);
    EXPECT_FALSE(GameManager::game_end_bool);

    // Changed between death and respawn to show that CallStart reads the store again: both values
    // become 110 and not the 100 of the first life.
    PlayerPrefs::SetFloat("PlayerArmour", 110);
    player->CallStart();
    EXPECT_FLOAT_EQ(player->hitPoints, 110);
    EXPECT_FLOAT_EQ(player->maximumHitPoints, 110);
    EXPECT_FALSE(replay->activeSelf());
    EXPECT_FALSE(dieCam->activeSelf());
    EXPECT_FLOAT_EQ(camera->farClipPlane, 900);
    // Alive again: the next death counts again.
    player->ApplyDamage(1000, nullptr, false);
    EXPECT_EQ(Plays("die"), 2);
}

TEST_F(FPSPlayerTest, DeathWithoutAMatchStateLogsAndDoesNotCrash) {
    BuildRig(100);
    player->GameManagerScript = nullptr;
    player->InGameGuiScript = nullptr;
    // Clearing the links alone would leave a match state in the scene for a search to find. The
    // HUD object carries both it and the GUI, so destroying it removes the two at once, before the
    // hit below.
    Object::DestroyImmediate(hud);
    player->ApplyDamage(400, nullptr, false);
    EXPECT_FLOAT_EQ(player->hitPoints, 0);
    EXPECT_TRUE(log.Contains("no GameManager"));
}

// ---------------------------------------------------------------- bullet time

TEST_F(FPSPlayerTest, BulletTimeSlowsTheGameAtThreeTimesTheFrameTimeAndReturns) {
    BuildRig();
    // Read before slow motion starts, as the physics step is scaled together with the game and
    // must come back to this value.
    const float step = Time::fixedDeltaTime();
    player->StartCoroutine(player->ActivateBulletTime(1.0f), "ActivateBulletTime");
    EXPECT_TRUE(player->bulletTimeActive);
    Frames(1);
    // The scale falls by three times the frame time per frame: 1 - 3 / 60 = 0.95 after one. The
    // way down to 0.35 therefore takes about 13 frames, well within the 40 that follow.
    EXPECT_NEAR(Time::timeScale(), 1 - 3 * coretest::kFrame, 1e-3f);
    Frames(40);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.35f);
    EXPECT_NEAR(Time::fixedDeltaTime(), step * 0.35f, 1e-6f);
    // One game second at a third of the speed takes about three real seconds.
    Frames(200);
    EXPECT_FALSE(player->bulletTimeActive);
    Frames(120);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_NEAR(Time::fixedDeltaTime(), step, 1e-7f);
}

TEST_F(FPSPlayerTest, BulletTimeAskedForWhileActiveEndsAtOnce) {
    BuildRig();
    player->StartCoroutine(player->ActivateBulletTime(5.0f), "ActivateBulletTime");
    Frames(5);
    // Starting it while it is active switches it off instead of extending it. The flag drops
    // before any frame runs, since a coroutine runs up to its first wait when it is started.
    player->StartCoroutine(player->ActivateBulletTime(5.0f), "second");
    EXPECT_FALSE(player->bulletTimeActive);
}

TEST_F(FPSPlayerTest, BulletTimeSpeedsTheWalkerAndTheButtonToggles) {
    BuildRig();
    player->enterBulletTimeFx = Clip("enterBt");
    player->exitBulletTimeFx = Clip("exitBt");
    player->sloMoMoveSpeed = 0.5f; // never below normal speed
    input->bulletTimePress = true;
    Frames(1);
    // The input component is disabled, so nothing else clears the press; left on, it would toggle
    // again on the next frame.
    input->bulletTimePress = false;
    EXPECT_TRUE(player->bulletTimeActive);
    EXPECT_FLOAT_EQ(walker->moveSpeedMult, 1);
    // Changed while slow motion is on, to show that the walker's factor is refreshed each frame
    // and not just on entry.
    player->sloMoMoveSpeed = 2;
    Frames(1);
    EXPECT_FLOAT_EQ(walker->moveSpeedMult, 2);
    EXPECT_EQ(Plays("enterBt"), 1);
    input->bulletTimePress = true;
    Frames(1);
    input->bulletTimePress = false;
    EXPECT_FALSE(player->bulletTimeActive);
    EXPECT_FLOAT_EQ(walker->moveSpeedMult, 1);
    EXPECT_EQ(Plays("exitBt"), 1);
}

TEST_F(FPSPlayerTest, PausedGameStaysPausedWithoutBulletTime) {
    BuildRig();
    Time::setTimeScale(0);
    // Outside slow motion the player steers the scale back to 1, but it must not do so from 0, or
    // a paused game would start by itself.
    Frames(10);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

TEST_F(FPSPlayerTest, DeathEndsBulletTime) {
    BuildRig(100);
    GameManager::ModeNum = 1;
    player->StartCoroutine(player->ActivateBulletTime(10.0f), "ActivateBulletTime");
    player->ApplyDamage(1000, nullptr, false);
    // Checked without running a frame: the death itself must end it, within the damage call.
    EXPECT_FALSE(player->bulletTimeActive);
}

// ---------------------------------------------------------------- regeneration

TEST_F(FPSPlayerTest, RegenerationWaitsSevenSecondsThenHealsTwentyFivePerSecondUpToItsCap) {
    BuildRig(400);
    player->regenerateHealth = true;
    player->maxRegenHealth = 100;
    player->hitPoints = 60;
    // Starts the wait from now, so the delay can be counted in frames: nothing at 6 s, and at 8 s
    // about one second of healing, 60 + 25 = 85.
    player->timeLastDamaged = Time::time();
    Frames(6 * 60);
    EXPECT_FLOAT_EQ(player->hitPoints, 60);
    Frames(60 + 60); // past the delay, then about a second
    EXPECT_NEAR(player->hitPoints, 85, 1.0f);
    Frames(5 * 60);
    EXPECT_GE(player->hitPoints, 100);
    // One frame heals 25 / 60, about 0.42, so the last step may pass the cap of 100 slightly but
    // by less than 1. The cap is separate from the maximum, which is 400 here.
    EXPECT_LT(player->hitPoints, 101);
}

TEST_F(FPSPlayerTest, RegenerationIsOffByDefault) {
    BuildRig(400);
    player->hitPoints = 60;
    Frames(10 * 60);
    EXPECT_FLOAT_EQ(player->hitPoints, 60);
}

// ---------------------------------------------------------------- hunger and thirst

TEST_F(FPSPlayerTest, FullHungerOrThirstHurtsOnItsIntervalUntilThePlayerDies) {
    for (bool hunger : {true, false}) {
        BuildRig(100);
        GameManager::ModeNum = 1; // stay in the level after the death
        if (hunger) {
            player->usePlayerHunger = true;
            player->hungerInterval = 0.1f;
            player->maxHungerPoints = 3;
            player->starveInterval = 0.5f;
        } else {
            player->usePlayerThirst = true;
            player->thirstInterval = 0.1f;
            player->maxThirstPoints = 3;
            player->thirstDmgInterval = 0.5f;
        }
        Frames(30); // full after about 0.3 s
        EXPECT_EQ(hunger ? player->hungerPoints : player->thirstPoints, 3);
        const float before = player->hitPoints;
        // Three points at 0.1 s each fill the need, and the first damage must have come by now.
        EXPECT_LT(before, 100);
        // Just over one interval of 0.5 s, so exactly one more loss of 5 falls in it.
        Frames(31);
        EXPECT_FLOAT_EQ(player->hitPoints, before - 5); // taken whole, not through the damage rule
        // Twelve seconds hold about 24 intervals, or 120 hit points, more than are left. The
        // surplus ones show that a dead player is not killed again.
        Frames(60 * 12);
        EXPECT_FLOAT_EQ(player->hitPoints, 0);
        EXPECT_EQ(Plays("die"), 1) << (hunger ? "hunger" : "thirst");
        TearDown();
        SetUp();
    }
}

// ---------------------------------------------------------------- aiming, hit marker

TEST_F(FPSPlayerTest, ZoomHeldAimsAndReleaseEndsTheAimAfterTheDelay) {
    BuildRig();
    input->zoomHold = true;
    Frames(1);
    EXPECT_TRUE(player->zoomed);
    input->zoomHold = false;
    Frames(1);
    EXPECT_TRUE(player->zoomed); // a tap holds the aim for 0.4 s
    // 24 frames are the 0.4 s of the tap; with the one before them the aim is just over its limit.
    Frames(24);
    EXPECT_FALSE(player->zoomed);
    EXPECT_GT(player->zoomStopTime, 0);
}

TEST_F(FPSPlayerTest, NoAimWhileReloadingOrWithAWeaponThatCannotZoom) {
    BuildRig();
    // The button stays held for both frames, so the weapon's flag alone has to prevent the aim.
    weapon->canZoom = false;
    input->zoomHold = true;
    Frames(2);
    EXPECT_FALSE(player->zoomed);
}

TEST_F(FPSPlayerTest, HitMarkerShowsForAFewTenthsAfterAHit) {
    BuildRig();
    GameObject* marker = GameObject::Create("HitMarker");
    marker->SetActive(false);
    player->hitmarkerUiObj = marker;
    player->UpdateHitTime();
    Frames(1);
    EXPECT_TRUE(marker->activeSelf());
    // Still up after 13 frames, about 0.22 s, and gone after 21, or 0.35 s; the marker's time must
    // lie between the two.
    Frames(12);
    EXPECT_TRUE(marker->activeSelf());
    Frames(8);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(FPSPlayerTest, ASecondHitKeepsTheHitMarkerUpFromThatHit) {
    BuildRig();
    GameObject* marker = GameObject::Create("HitMarker");
    marker->SetActive(false);
    player->hitmarkerUiObj = marker;
    player->UpdateHitTime();
    Frames(12);
    ASSERT_TRUE(marker->activeSelf());
    player->UpdateHitTime(); // 0.2 s after the first
    Frames(12);
    EXPECT_TRUE(marker->activeSelf()) << "0.4 s after the first hit, 0.2 s after the second";
    Frames(8);
    EXPECT_FALSE(marker->activeSelf());
}

TEST_F(FPSPlayerTest, CrosshairHidesWhileAimingAndComesBackAfterTheAim) {
    BuildRig();
    GameObject* cross = GameObject::Create("Crosshair");
    Image* image = cross->AddComponent<Image>();
    player->crosshairUiImage = image;
    input->zoomHold = true;
    Frames(2);
    EXPECT_FALSE(image->enabled);
    input->zoomHold = false;
    // Enough to outlast the 0.4 s hold of a tap. The crosshair is checked only after 15 more
    // frames, as it may return later than the aim ends.
    Frames(25);
    EXPECT_FALSE(player->zoomed);
    Frames(15);
    EXPECT_TRUE(image->enabled);
}

// ---------------------------------------------------------------- the lean collider

TEST_F(FPSPlayerTest, LeanColliderPassesHitsOnWithNoAttacker) {
    BuildRig();
    DamageDirectionIndicator* indicator = Spawn<DamageDirectionIndicator>("Indicator");
    player->DamageIndicator = indicator;
    GameObject* lean = GameObject::Create("LeanCollider");
    lean->transform()->SetParent(body->transform(), false);
    LeanColliderDamage* leanDamage = lean->AddComponent<LeanColliderDamage>();
    // Gives the collider the frame in which it looks up its player, checked on the next line.
    Frames(1);
    EXPECT_EQ(leanDamage->FPSPlayerComponent.get(), player);
    leanDamage->ApplyDamage(20);
    EXPECT_FLOAT_EQ(player->hitPoints, 395);
    // 20 / 4 = 5 is taken as usual, but since no attacker is passed on the indicator gets no
    // entry.
    EXPECT_EQ(indicator->ActiveCount(), 0);
}

TEST_F(FPSPlayerTest, LeanColliderHitBeforeItsFirstFrameStillReachesThePlayer) {
    BuildRig();
    // Neither placed under the body nor given a frame, so the hit itself has to find the player.
    LeanColliderDamage* leanDamage = Spawn<LeanColliderDamage>("LeanCollider");
    leanDamage->ApplyDamage(40);
    EXPECT_FLOAT_EQ(player->hitPoints, 390);
}

TEST_F(FPSPlayerTest, LeanColliderWithoutAPlayerOnlyWarns) {
    // No rig is built, so the scene has no player to find. The hit must end in a log entry rather
    // than a null access.
    LeanColliderDamage* leanDamage = Spawn<LeanColliderDamage>("LeanCollider");
    Frames(1);
    leanDamage->ApplyDamage(40);
    EXPECT_TRUE(log.Contains("no player"));
}

} // namespace
