// The player's side of the gameplay scene "1": every weapon of the arsenal carries sane data
// (fire rate, magazine, sounds, animator with the states the weapon plays), the weapons differ
// from each other, and the player's health HUD is wired to the player.
#include "../../mission/LevelSceneSupport.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/packs/BarrelSpinner.h"
#include "engine/packs/DamageDirectionIndicator.h"
#include "engine/packs/ProgressBar.h"
#include "engine/ui/UI.h"
#include "game/combat/hud/AmmoText.h"
#include "game/combat/hud/HealthText.h"
#include "game/combat/hud/LevelLoadFade.h"
#include "game/combat/hud/PainFade.h"
#include "game/combat/hud/RadarHandler.h"
#include "game/combat/hud/envDark.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <set>
#include <string>
#include <utility>

namespace {

// A weapon's number is its place here plus one: 1 is the pistol, 9 the rocket launcher. The tests
// also rely on the grouping, 1 to 3 as assault weapons and 4 to 6 as sniper rifles, so the order
// matters.
const char* const kArsenal[] = {"Pistol",      "Smg",        "AssaultRifle", "SniperRifle",   "MarksmanRifle",
                                "HeavySniper", "MachineGun", "Minigun",      "RocketLauncher"};
// Ends in a slash so that a name from the list above can be appended directly.
const std::string kModels = "Player/CameraRig/Main Camera/Weapons/WeaponPivot/WeaponModels/";

// Loads the whole level for each test and finds objects by their path in it, so renaming or moving
// an object in the scene breaks these tests.
class PlayerSceneTest : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        // A failed load is fatal in SetUp, and GoogleTest then skips the test body, so no test
        // runs on a missing scene.
        ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    }

    // Finds an object by path: the first part names a root object and the rest is looked up below
    // it, as in "Player/FpsPlayer". Without a slash the root itself is returned. The first root
    // with the right name decides; if the rest isn't under it, the result is null.
    static GameObject* At(const std::string& path) {
        const size_t slash = path.find('/');
        for (GameObject* g : SceneManager::GetActiveScene().GetRootGameObjects()) {
            if (!g || g->name != path.substr(0, slash)) continue;
            if (slash == std::string::npos) return g;
            Transform* t = g->transform()->Find(path.substr(slash + 1));
            return t ? t->gameObject() : nullptr;
        }
        return nullptr;
    }

    // Takes numbers from 1 to 9; others would read outside the list. The result is null if the
    // object or its WeaponBehavior is missing, so callers check it first.
    static WeaponBehavior* Weapon(int number) {
        GameObject* go = At(kModels + kArsenal[number - 1]);
        return go ? go->GetComponent<WeaponBehavior>() : nullptr;
    }
};

// A clip that exists but has no length counts as missing.
bool Loaded(const std::shared_ptr<AudioClip>& clip) { return clip && clip->length() > 0; }

TEST_F(PlayerSceneTest, EveryWeaponHasSaneData) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(kArsenal[n - 1]);
        WeaponBehavior* w = Weapon(n);
        ASSERT_TRUE(w);
        // Ties the number stored in the weapon to its place in the list, which the other tests use
        // to pick weapons.
        EXPECT_EQ(w->weaponNumber, n);
        EXPECT_GT(w->fireRate, 0);
        EXPECT_GT(w->damage, 0);
        EXPECT_GT(w->range, 0);
        EXPECT_GE(w->projectileCount, 1);
        EXPECT_GT(w->bulletsPerClip, 0);
        EXPECT_GE(w->bulletsToReload, 1);
        // One reload step adds at least one round and at most a full magazine.
        EXPECT_LE(w->bulletsToReload, w->bulletsPerClip);
        EXPECT_GT(w->ammo, 0);
        EXPECT_LE(w->ammo, w->maxAmmo);
        EXPECT_GT(w->reloadTime, 0);
        EXPECT_GE(w->shotSpread, 0);
        EXPECT_TRUE(Loaded(w->fireSnd));
        EXPECT_TRUE(Loaded(w->reloadSnd));
        EXPECT_TRUE(Loaded(w->noammoSnd));
        EXPECT_TRUE(Loaded(w->readySnd));
        // Less than a magazine per step means reloading in several steps, and those weapons also
        // need the sound for the last one.
        if (w->bulletsToReload < w->bulletsPerClip) {
            EXPECT_TRUE(Loaded(w->reloadLastSnd));
        }
        // Shots never hit the player's own rig.
        EXPECT_EQ(w->bulletMask & (1 << 8), 0);
        EXPECT_EQ(w->bulletMask & (1 << 11), 0);
        // Bit 13 has to be set. Without this check an empty mask, which hits nothing, would pass
        // the two above.
        EXPECT_NE(w->bulletMask & (1 << 13), 0);
        ASSERT_TRUE(w->weaponMesh);
        ASSERT_TRUE(w->shotOrigin);
        EXPECT_EQ(w->shotOrigin->gameObject()->name, "Muzzle");
        // The muzzle must sit below this very weapon; one wired to another weapon's muzzle would
        // have the right name but fail here.
        EXPECT_TRUE(w->shotOrigin->IsChildOf(w->transform()));
        EXPECT_GT(w->zoomFOV, 0);
        EXPECT_LT(w->zoomFOV, 60);
    }
}

TEST_F(PlayerSceneTest, EveryWeaponsAnimatorHasTheStatesAndTriggersTheWeaponPlays) {
    for (int n = 1; n <= 9; ++n) {
        SCOPED_TRACE(kArsenal[n - 1]);
        WeaponBehavior* w = Weapon(n);
        ASSERT_TRUE(w);
        Animator* animator = w->GetComponent<Animator>();
        ASSERT_TRUE(animator);
        std::shared_ptr<AnimatorController> controller = animator->runtimeAnimatorController;
        ASSERT_TRUE(controller);
        // An empty list has to stop the test here, as calling front() on it below would be
        // undefined.
        ASSERT_FALSE(controller->layers.empty());
        // FindState gives an index, so 0 is a valid find and a negative value means the state is
        // missing. FindParameter below is read the same way.
        for (const char* state : {"IdleForward", "Fire", "Reload", "Ready", "Switch", "Sprinting", "SprintingReverse"})
            EXPECT_GE(controller->layers.front().FindState(state), 0) << state;
        for (const char* trigger :
             {"Fire", "Reload", "Neutral", "Ready", "Switch", "SwitchReverse", "SprintBack", "Sprinting",
              "SprintingReverse", "Pull", "Melee", "MeleeSwingLeft", "MeleeSwingRight"})
            EXPECT_GE(controller->FindParameter(trigger), 0) << trigger;
    }
}

TEST_F(PlayerSceneTest, WeaponAnimationsPlayOnAnEquippedWeapon) {
    WeaponBehavior* rifle = Weapon(3);
    ASSERT_TRUE(rifle);
    // Out of the level flow: only the weapon and its animator run, once the level's own first
    // switch (to the pistol) is over.
    Frames(3);
    // The weapon's own script is switched off before its object is activated, so that it never
    // gets to drive the animator; the triggers below are then the only ones. The next frame lets
    // the animator initialize.
    rifle->enabled = false;
    rifle->gameObject()->SetActive(true);
    Frames(1);
    Animator* animator = rifle->GetComponent<Animator>();
    ASSERT_TRUE(animator->isInitialized());
    Transform* model = rifle->transform()->Find("Model");
    ASSERT_TRUE(model);
    EXPECT_EQ(animator->GetCurrentStateName(0), "IdleForward");
    animator->SetTrigger("Fire");
    Frames(3);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Fire") << animator->IsInTransition(0);
    EXPECT_LT(model->localPosition().z, 0); // kicked back
    // Thirty frames are enough for the shot to end: the animator returns to idle by itself and the
    // model is back at z = 0.
    Frames(30);
    EXPECT_EQ(animator->GetCurrentStateName(0), "IdleForward");
    EXPECT_NEAR(model->localPosition().z, 0, 1e-4f);
    animator->SetTrigger("Reload");
    // Forty frames into the reload its state must still be playing, with the magazine moved down
    // at that moment.
    Frames(40);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Reload");
    EXPECT_LT(model->Find("Magazine")->localPosition().y, -0.01f); // the magazine is out
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "anim/weapons"));
}

TEST_F(PlayerSceneTest, WeaponsFeelDistinct) {
    // Sets drop duplicates, so nine entries at the end mean nine different values. Missing sounds
    // share the name "", so two of them would lower the count.
    std::set<std::string> sounds;
    // Two weapons may share a fire rate or a damage value, but not both at once.
    std::set<std::pair<float, int>> rateAndDamage;
    for (int n = 1; n <= 9; ++n) {
        WeaponBehavior* w = Weapon(n);
        ASSERT_TRUE(w);
        sounds.insert(w->fireSnd ? w->fireSnd->name : "");
        rateAndDamage.insert({w->fireRate, w->damage});
    }
    EXPECT_EQ(sounds.size(), 9u);
    EXPECT_EQ(rateAndDamage.size(), 9u);
    // The sniper rifles zoom further, hit harder and fire slower than the assault weapons.
    for (int sniper = 4; sniper <= 6; ++sniper)
        for (int assault = 1; assault <= 3; ++assault) {
            EXPECT_LT(Weapon(sniper)->zoomFOV, Weapon(assault)->zoomFOV);
            EXPECT_GT(Weapon(sniper)->damage, Weapon(assault)->damage);
            // fireRate is a time between shots, so the greater value is the slower weapon. The
            // minigun's smaller value further down makes it faster than the Smg.
            EXPECT_GT(Weapon(sniper)->fireRate, Weapon(assault)->fireRate);
            EXPECT_FALSE(Weapon(sniper)->MyScopes.empty());
            EXPECT_TRUE(Weapon(sniper)->MyScopeImageObj);
        }
    // The gunner post's automatic guns hold the biggest belts.
    EXPECT_GT(Weapon(7)->bulletsPerClip, Weapon(3)->bulletsPerClip);
    // Together with the line above this gives an order: assault rifle, machine gun, minigun.
    EXPECT_GT(Weapon(8)->bulletsPerClip, Weapon(7)->bulletsPerClip);
    EXPECT_LT(Weapon(8)->fireRate, Weapon(2)->fireRate);
    EXPECT_TRUE(Weapon(9)->RocketRpg);
    // The minigun's barrels spin while it fires.
    ASSERT_EQ(Weapon(8)->MyRotateScripts.size(), 1u);
    // The list holds a more general type, so the cast gives null if the entry is something other
    // than a BarrelSpinner.
    auto* spinner = dynamic_cast<BarrelSpinner*>(Weapon(8)->MyRotateScripts[0].get());
    ASSERT_TRUE(spinner);
    // At rest the spinner is off; otherwise the barrels would turn before a shot is fired.
    EXPECT_FALSE(spinner->enabled);
    EXPECT_EQ(spinner->gameObject()->name, "Barrels");
}

TEST_F(PlayerSceneTest, PlayerHealthHudIsWiredToThePlayer) {
    GameObject* body = At("Player/FpsPlayer");
    ASSERT_TRUE(body);
    FPSPlayer* player = body->GetComponent<FPSPlayer>();
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->StarterScript);
    EXPECT_TRUE(player->GameManagerScript);
    EXPECT_TRUE(player->InGameGuiScript);
    EXPECT_TRUE(player->weaponObj);
    ASSERT_TRUE(player->HealthBar);
    ASSERT_TRUE(player->HealthProgressBar);
    EXPECT_FALSE(player->TextForHealth) << "the health box has one read-out, its label";
    EXPECT_TRUE(player->HealthText);
    EXPECT_TRUE(player->HealthText2);
    ASSERT_TRUE(player->DamageIndicator);
    // The count and the references are checked apart, since a list of four could still hold empty
    // entries.
    EXPECT_EQ(player->DamageIndicator->markers.size(), 4u);
    for (const Ref<Graphic>& m : player->DamageIndicator->markers) EXPECT_TRUE(m);
    EXPECT_TRUE(player->painFadeComponent);
    EXPECT_TRUE(player->levelLoadFadeRef);
    EXPECT_TRUE(player->hitmarkerUiObj);
    EXPECT_TRUE(Loaded(player->painLittle));
    EXPECT_TRUE(Loaded(player->painBig));
    EXPECT_TRUE(Loaded(player->die));
    EXPECT_GE(body->GetComponents<AudioSource>().size(), 2u);

    GameObject* ammo = player->ammoUiObj;
    ASSERT_TRUE(ammo);
    EXPECT_TRUE(ammo->GetComponent<AmmoText>());
    // The ammo read-out consists of two objects, the text and its shadow, and each needs its own
    // AmmoText to show the number.
    ASSERT_TRUE(player->ammoUiObjShadow);
    EXPECT_TRUE(player->ammoUiObjShadow->GetComponent<AmmoText>());

    GameObject* low = At("GamePlayCanvas/LowHealth");
    ASSERT_TRUE(low);
    envDark* dark = low->GetComponent<envDark>();
    ASSERT_TRUE(dark);
    // The low-health effect must watch the same bar that the player's damage changes; with another
    // one it would not follow the player's health.
    EXPECT_EQ(dark->healthBar.get(), player->HealthBar.get());
    EXPECT_TRUE(Loaded(dark->Percent_75));
    EXPECT_TRUE(Loaded(dark->Percent_15));

    // Found by its tag once the HUD shows.
    GameObject* holder = At("GamePlayCanvas/RadarHolder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->tag, "HudCanvas");
    RadarHandler* radar = holder->GetComponent<RadarHandler>();
    ASSERT_TRUE(radar);
    EXPECT_EQ(radar->Radar.get(), At("GamePlayCanvas/HudNavigationCanvas"));
}

TEST_F(PlayerSceneTest, HitInTheSceneReachesTheBarsAndTheFlash) {
    GameObject* body = At("Player/FpsPlayer");
    ASSERT_TRUE(body);
    Frames(2); // the level start hides the player until the tap
    body->SetActive(true);
    At("GamePlayCanvas")->SetActive(true);
    // Lets the components that have just been activated run before the damage arrives.
    Frames(2);
    FPSPlayer* player = body->GetComponent<FPSPlayer>();
    const float full = player->maximumHitPoints;
    // Guards the divisions by full below.
    ASSERT_GT(full, 0);
    player->ApplyDamage(80, nullptr, false);
    // Only a quarter of the 80 arrives here: 20 points. With a maximum of 100 that leaves 80 and a
    // bar filled to 0.8.
    EXPECT_FLOAT_EQ(player->hitPoints, full - 20);
    EXPECT_FLOAT_EQ(player->HealthBar->fillAmount, (full - 20) / full);
    EXPECT_TRUE(player->painFadeObj->activeSelf());
    Frames(5);
    // HealthBar jumped to its new value at once, but this second bar glides: five frames later it
    // has left 1 and not yet reached the new share.
    EXPECT_LT(player->HealthProgressBar->shown(), 1);
    EXPECT_GT(player->HealthProgressBar->shown(), (full - 20) / full);
}

} // namespace
