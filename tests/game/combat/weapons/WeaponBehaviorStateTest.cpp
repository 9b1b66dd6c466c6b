// The player weapon's frame: scope and look sensitivity, the sniper overlay, crosshairs at the
// gunner post, fire modes and bursts, the empty click, the off-hand melee, pull and release,
// posture, the muzzle flash fading and the shading of the model.
#include "WeaponTestRig.h"

#include "engine/audio/AudioTestProbe.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/ads/AdManager.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

using coretest::CoreTest;
using namespace weapontest;

namespace {

// Steps a single weapon on the small rig one frame at a time and checks what it does with the
// fields it reads. A test writes the button, zoom, posture or health fields of the rig's
// switched-off components, calls Frames, then looks at the weapon's own state, the rounds left,
// the sounds the audio probe heard or the static game settings. The components that would normally
// refresh those fields do not run, so a value stays until the test changes it. A frame lasts 1/60
// second, which is how frame counts turn into the weapon's times.
class WeaponBehaviorState : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        Random::InitState(5);
        GameManager::SensitivityNew = 2;
        game_starter::IsSniperOn = false;
        rig = BuildRig();
        // The weapon's Start runs with the first frame stepped, so these frames have to come
        // before InitializeWeapon equips it. They also put half a second on the clock before a
        // test begins.
        Frames(30);
        rig.weapon->InitializeWeapon();
    }
    void TearDown() override {
        AudioTestProbe::Stop();
        // The sensitivity and the sniper flag are statics and outlive the rig; left changed, they
        // would leak into whichever test runs next.
        GameManager::SensitivityNew = 2;
        game_starter::IsSniperOn = false;
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }

    // A level-start controller for the crosshair and tutorial calls, as the inventory holds it.
    game_starter* Starter() {
        GameObject* obj = GameObject::Create("LevelStart");
        // Switched off before the component goes on, so the starter only holds fields and takes
        // calls from the weapon, and runs no level start of its own.
        obj->SetActive(false);
        auto* starter = obj->AddComponent<game_starter>();
        rig.inventory->StarterScript = starter;
        return starter;
    }

    // Holds the given button for exactly one stepped frame. The field is already false on return,
    // but the weapon has not seen the release until another frame is stepped; a press that must
    // count as new needs Frames(1) in between.
    void Tap(bool InputControl::*button) {
        rig.input->*button = true;
        Frames(1);
        rig.input->*button = false;
    }

    // Counts from the 30 rounds BuildRig loads, so 27 left means 3 fired. It holds only while the
    // test neither reloads nor sets bulletsLeft itself.
    int Fired() const { return 30 - rig.weapon->bulletsLeft; }

    // A part of the weapon model: a renderer with a material of its own.
    MeshRenderer* ModelPart(const std::string& name) {
        GameObject* obj = GameObject::Create(name);
        obj->transform()->SetParent(rig.weaponObj->transform(), false);
        auto* r = obj->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(std::make_shared<Material>());
        return r;
    }

    Rig rig;
};

TEST_F(WeaponBehaviorState, ScopedWeaponDrivesTheLookSensitivityEveryFrame) {
    WeaponBehavior* w = rig.weapon;
    // One entry in MyScopes is enough to make the weapon take over the sensitivity: 1.5 from the
    // hip and 0.5 zoomed, in place of the 2 from SetUp.
    w->MyScopes.push_back(GameObject::Create("Scope"));
    Frames(1);
    EXPECT_EQ(GameManager::SensitivityNew, 1.5f);
    GameManager::SensitivityNew = 2; // the settings slider writes it
    Frames(1);
    EXPECT_EQ(GameManager::SensitivityNew, 1.5f) << "overridden again the next frame";
    rig.fpsPlayer->zoomed = true;
    Frames(1);
    EXPECT_EQ(GameManager::SensitivityNew, 0.5f);
}

TEST_F(WeaponBehaviorState, WeaponWithoutScopesLeavesTheSensitivityAlone) {
    // 1.1 differs from the SetUp value and from both scoped values, so a write on the way into or
    // out of the zoom would show in the exact comparison below.
    GameManager::SensitivityNew = 1.1f;
    rig.fpsPlayer->zoomed = true;
    Frames(2);
    rig.fpsPlayer->zoomed = false;
    Frames(2);
    EXPECT_EQ(GameManager::SensitivityNew, 1.1f);
}

TEST_F(WeaponBehaviorState, ScopeThingsShowOnlyWhileZoomed) {
    WeaponBehavior* w = rig.weapon;
    GameObject* reticle = GameObject::Create("ScopeReticle");
    w->MyScopeThings.push_back(reticle);
    // The reticle was created active, so the weapon has to switch it off itself in the first frame
    // without zoom.
    Frames(1);
    EXPECT_FALSE(reticle->activeSelf());
    rig.fpsPlayer->zoomed = true;
    Frames(1);
    EXPECT_TRUE(reticle->activeSelf());
}

TEST_F(WeaponBehaviorState, SniperOverlayFollowsTheZoomAndTheFirstZoomAdvancesTheTutorial) {
    game_starter* starter = Starter();
    // The overlay needs this flag as well as the zoom; the test after this one zooms with the flag
    // off and the overlay stays hidden.
    game_starter::IsSniperOn = true;
    WeaponBehavior* w = rig.weapon;
    GameObject* overlay = GameObject::Create("ScopeOverlay");
    overlay->SetActive(false);
    w->MyScopeImageObj = overlay;

    rig.fpsPlayer->zoomed = true;
    Frames(1);
    EXPECT_TRUE(w->IsScopeOn);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(starter->CanCheckEnemyReaching) << "the tutorial's scope step";
    rig.fpsPlayer->zoomed = false;
    Frames(1);
    EXPECT_FALSE(w->IsScopeOn);
    EXPECT_FALSE(overlay->activeSelf());

    // With the tutorial done, a zoom shows the overlay only.
    starter->CanCheckEnemyReaching = false;
    // SetUp wiped the preferences, so the first zoom above found the tutorial undone. With this
    // key at 1 the flag just cleared has to stay false, while the overlay still comes up.
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    rig.fpsPlayer->zoomed = true;
    Frames(1);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FALSE(starter->CanCheckEnemyReaching);
}

TEST_F(WeaponBehaviorState, OverlayStaysOutsideTheSniperPost) {
    GameObject* overlay = GameObject::Create("ScopeOverlay");
    overlay->SetActive(false);
    rig.weapon->MyScopeImageObj = overlay;
    rig.fpsPlayer->zoomed = true;
    Frames(2);
    EXPECT_FALSE(overlay->activeSelf());
}

// The gunner's crosshair survives both zoom and death, while the assault crosshair is hidden by
// either. The last row pins the health limit: 0.4 hit points already counts as dead, just like 0.
TEST_F(WeaponBehaviorState, CrosshairsStayAtTheGunnerPostWhileZoomedAndAfterDeath) {
    const struct {
        const char* name;
        bool gunner, zoomed;
        float hitPoints;
        bool shown;
    } cases[] = {
        {"AssaultHip", false, false, 100, true}, {"AssaultZoomed", false, true, 100, false},
        {"AssaultDead", false, false, 0, false}, {"GunnerZoomed", true, true, 100, true},
        {"GunnerDead", true, false, 0, true},    {"AlmostDeadRoundsToZero", false, false, 0.4f, false},
    };
    game_starter* starter = Starter();
    GameObject* cross = GameObject::Create("Crosshair");
    // One object stands in for the whole list and for both posts' crosshairs, so hiding it through
    // whichever field shows up in the same check.
    starter->AllCrossHairs = {cross};
    starter->AssaultCrossHair = cross;
    starter->GunnerCrossHair = cross;
    for (const auto& c : cases) {
        starter->IsGunner = c.gunner;
        starter->IsAssault = !c.gunner;
        // Shown again before each row, so a crosshair hidden by the previous case cannot pass for
        // this one's result.
        cross->SetActive(true);
        rig.fpsPlayer->zoomed = c.zoomed;
        rig.fpsPlayer->hitPoints = c.hitPoints;
        Frames(1);
        EXPECT_EQ(cross->activeSelf(), c.shown) << c.name;
    }
}

TEST_F(WeaponBehaviorState, SemiAutomaticFiresOncePerPress) {
    WeaponBehavior* w = rig.weapon;
    w->semiAuto = true;
    rig.input->fireHold = true;
    Frames(40);
    EXPECT_EQ(Fired(), 1);
    rig.input->fireHold = false;
    // The weapon must see one frame with the button up; without it the next press would read as
    // the same hold and the count would stay at 1.
    Frames(1);
    rig.input->fireHold = true;
    Frames(1);
    EXPECT_EQ(Fired(), 2);
}

TEST_F(WeaponBehaviorState, TappedBurstCompletesItsShotsAfterRelease) {
    WeaponBehavior* w = rig.weapon;
    w->burstFire = true;
    w->burstShots = 3;
    // The button is down for one frame, yet all three shots must follow. The state and the counter
    // then have to be back at rest, or the next burst would start partway through its count.
    Tap(&InputControl::fireHold);
    Frames(40);
    EXPECT_EQ(Fired(), 3);
    EXPECT_FALSE(w->burstState);
    EXPECT_EQ(w->burstShotsFired, 0);
}

TEST_F(WeaponBehaviorState, BurstIsDroppedWhenTheWeaponCanNoLongerFire) {
    WeaponBehavior* w = rig.weapon;
    w->burstFire = true;
    w->burstShots = 3;
    Tap(&InputControl::fireHold);
    ASSERT_EQ(Fired(), 1);
    // The first shot left in the frame of the tap. A weapon switch now blocks firing, and the two
    // shots still owed are dropped for good: burstState is cleared, so nothing resumes later.
    rig.inventory->switching = true;
    Frames(40);
    EXPECT_EQ(Fired(), 1);
    EXPECT_FALSE(w->burstState);
}

TEST_F(WeaponBehaviorState, FireModeButtonCyclesSemiBurstAutomatic) {
    WeaponBehavior* w = rig.weapon;
    w->fireModeSelectable = true;
    w->burstAndAuto = true;
    w->semiAuto = true;
    AudioTestProbe::Start();
    const struct {
        bool semi, burst;
        float flashFade;
    } expected[] = {{false, true, 6.5f}, {false, false, 3.5f}, {true, false, 3.5f}, {false, true, 6.5f}};
    for (const auto& e : expected) {
        Tap(&InputControl::fireModePress);
        // Lets the weapon see the button released; otherwise the next tap would look like a held
        // button, which switches just once.
        Frames(1);
        EXPECT_EQ(w->semiAuto, e.semi);
        EXPECT_EQ(w->burstFire, e.burst);
        EXPECT_EQ(w->muzzleFlashReduction, e.flashFade);
    }
    EXPECT_EQ(AudioTestProbe::PlaysOf("click").size(), 4u) << "each switch clicks";
}

TEST_F(WeaponBehaviorState, HeldFireModeButtonSwitchesOnce) {
    WeaponBehavior* w = rig.weapon;
    w->fireModeSelectable = true;
    rig.input->fireModePress = true;
    // Were the mode flipped in each of these ten frames, an even number, it would end where it
    // began and the check for semi-automatic would fail.
    Frames(10);
    EXPECT_TRUE(w->semiAuto);
}

TEST_F(WeaponBehaviorState, EmptyWeaponClicksOncePerPress) {
    WeaponBehavior* w = rig.weapon;
    w->bulletsLeft = 0;
    // The reserve has to be empty too. With rounds in reserve an empty magazine leads to a reload,
    // as the readying test further down shows.
    w->ammo = 0;
    AudioTestProbe::Start();
    rig.input->fireHold = true;
    Frames(20);
    EXPECT_EQ(AudioTestProbe::PlaysOf("click").size(), 1u);
    rig.input->fireHold = false;
    Frames(1);
    rig.input->fireHold = true;
    Frames(1);
    EXPECT_EQ(AudioTestProbe::PlaysOf("click").size(), 2u);
}

TEST_F(WeaponBehaviorState, EmptyWeaponWithMeleeIfNoAmmoSwingsInsteadOfClicking) {
    WeaponBehavior* w = rig.weapon;
    w->bulletsLeft = 0;
    w->ammo = 0;
    // This flag turns the trigger on an empty weapon into a swing, and the off-hand melee must be
    // enabled for there to be one. Fire stays held for 11 frames, yet a single swing sounds.
    w->meleeIfNoAmmo = true;
    w->offhandMeleeAttack = true;
    AudioTestProbe::Start();
    rig.input->fireHold = true;
    Frames(1);
    EXPECT_TRUE(w->meleeActive);
    Frames(10);
    EXPECT_TRUE(AudioTestProbe::PlaysOf("click").empty());
    EXPECT_EQ(AudioTestProbe::PlaysOf("swing").size(), 1u);
}

TEST_F(WeaponBehaviorState, OffhandMeleeWithoutAReadyVideoOnlySwings) {
    WeaponBehavior* w = rig.weapon;
    w->offhandMeleeAttack = true;
    GameObject* panel = GameObject::Create("GetAmmoPanel");
    panel->SetActive(false);
    // Panel and ad manager are both linked, so the panel staying shut comes from the weapon's
    // choice and not from a missing object.
    rig.inventory->PanelForGetAmmo = panel;
    GameObject* ads = GameObject::Create("Ads");
    ads->AddComponent<AdManager>();
    rig.inventory->ads_obj = ads;
    Tap(&InputControl::meleePress);
    EXPECT_TRUE(w->meleeActive);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(rig.inventory->CalledFromWeaponNumber, 0);
    Frames(20);
    EXPECT_FALSE(w->meleeActive) << "over after meleeAttackTime";
}

TEST_F(WeaponBehaviorState, LookingSteeplyDownSwingsOnlyWhereTheWeaponAllowsIt) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed ? "downward melee allowed" : "downward melee refused");
        WeaponBehavior* w = rig.weapon;
        w->offhandMeleeAttack = true;
        w->allowDownwardMelee = allowed;
        // Clears the swing and puts the last one far in the past, so neither a running swing nor
        // its cooldown decides the second pass. The 30 frames that follow also let the weapon see
        // the button up.
        w->meleeActive = false;
        w->lastMeleeTime = -10;
        Frames(30);
        rig.look->inputY = -75;
        Tap(&InputControl::meleePress);
        EXPECT_EQ(w->meleeActive, allowed);
        rig.look->inputY = -60;
    }
}

TEST_F(WeaponBehaviorState, BowReleasedHalfwayThroughTheHoldShootsWithHalfTheMultiplier) {
    WeaponBehavior* w = rig.weapon;
    w->fireOnRelease = true;
    w->doReload = false;
    w->ammo = 5;
    w->maxHoldTime = 3;
    w->fireRate = 0.5f;
    w->InitializeWeapon();
    Frames(40); // a pull starts only once releaseTime has passed since the (unset) last release
    rig.input->fireHold = true;
    // 90 frames are 1.5 seconds, half of the 3 second maxHoldTime, hence a multiplier of 0.5. The
    // tolerance of 0.02 allows for 0.06 seconds, between three and four frames.
    Frames(90);
    EXPECT_TRUE(w->fireOnReleaseState);
    EXPECT_NEAR(w->fireHoldMult, 0.5f, 0.02f);
    rig.input->fireHold = false;
    Frames(1);
    EXPECT_FALSE(w->fireOnReleaseState);
    EXPECT_EQ(w->ammo, 5) << "the shot leaves once the release has played";
    // Letting go only starts the release; the round is taken from ammo, as doReload is off, within
    // these 31 frames, a little over half a second.
    Frames(31);
    EXPECT_EQ(w->ammo, 4);
    EXPECT_FALSE(w->doReleaseFire);
}

TEST_F(WeaponBehaviorState, SprintPoseForbidsFiring) {
    WeaponBehavior* w = rig.weapon;
    rig.walker->sprintActive = true;
    rig.walker->inputY = 1;
    rig.walker->grounded = true;
    Frames(1);
    EXPECT_FALSE(w->canShoot);
    // sprintState reads the other way round from its name: false during the sprint pose, true once
    // the weapon has come back from it.
    EXPECT_FALSE(w->sprintState);
    // sprintActive stays true here; dropping the forward input alone ends the pose. The weapon can
    // shoot again in that same frame and stamps recoveryTime with the current time.
    rig.walker->inputY = 0;
    Frames(1);
    EXPECT_TRUE(w->canShoot);
    EXPECT_TRUE(w->sprintState);
    EXPECT_EQ(w->recoveryTime, Time::time());
}

TEST_F(WeaponBehaviorState, HiddenWeaponAbandonsAPull) {
    WeaponBehavior* w = rig.weapon;
    w->fireOnRelease = true;
    w->doReload = false;
    w->ammo = 5;
    Frames(40);
    rig.input->fireHold = true;
    Frames(20);
    ASSERT_GT(w->fireHoldMult, 0);
    // Fire is still held when the weapon is hidden, so the pull is lost through the hiding alone
    // and not through a release, which would have sent a shot.
    rig.walker->hideWeapon = true;
    Frames(1);
    EXPECT_EQ(w->fireHoldMult, 0);
    EXPECT_FALSE(w->fireOnReleaseState);
    EXPECT_TRUE(w->hideAnimState);
}

TEST_F(WeaponBehaviorState, MuzzleFlashFadesAndSwitchesOff) {
    WeaponBehavior* w = rig.weapon;
    MeshRenderer* flash = ModelPart("Flash");
    w->muzzleFlash = flash->transform();
    w->FPmuzzleRenderer = flash;
    w->muzzleRendererComponent = flash;
    flash->enabled = true;
    w->muzzleFlashColor.a = 0.5f;
    w->muzzleFlashReduction = 6.5f;
    Frames(2);
    // Each frame takes 6.5 / 60, about 0.108, from the alpha: 0.5 falls to about 0.283 after two
    // frames and would pass zero in the fifth. It must stop at exactly 0, and the renderer goes
    // off with it.
    EXPECT_NEAR(w->muzzleFlashColor.a, 0.5f - 2 * 6.5f / 60, 1e-3f);
    EXPECT_TRUE(flash->enabled);
    Frames(10);
    EXPECT_EQ(w->muzzleFlashColor.a, 0);
    EXPECT_FALSE(flash->enabled);
}

TEST_F(WeaponBehaviorState, ModelBrightensBackToWhiteOutOfShade) {
    WeaponBehavior* w = rig.weapon;
    w->weaponMesh = ModelPart("Model")->gameObject();
    Frames(1);
    // Start already ran in SetUp, before the weapon had a mesh, so it is called again by hand.
    w->Start(); // collect the model's materials
    ASSERT_EQ(w->materialList.size(), 1u);
    w->smoothedColor = Color(0.4f, 0.4f, 0.4f, 1);
    Frames(1);
    EXPECT_GT(w->smoothedColor.r, 0.4f);
    EXPECT_LT(w->smoothedColor.r, 1);
    Frames(120);
    // An exact 1 means the smoothing has to land on white and not just creep towards it, and the
    // colour must reach the material as well.
    EXPECT_EQ(w->smoothedColor.r, 1);
    EXPECT_EQ(w->materialList[0]->GetColor("_Color").r, 1);
    const Color settled = w->smoothedColor;
    Frames(10);
    EXPECT_EQ(w->smoothedColor.r, settled.r) << "and stays there";
}

TEST_F(WeaponBehaviorState, NothingMovesWhilePaused) {
    WeaponBehavior* w = rig.weapon;
    rig.input->fireHold = true;
    Time::setTimeScale(0);
    Frames(30);
    EXPECT_EQ(Fired(), 0);
    Time::setTimeScale(1);
    // The held trigger is not used up by the pause: the shot leaves in the first frame after time
    // runs again.
    Frames(1);
    EXPECT_EQ(Fired(), 1);
    (void)w;
}

TEST_F(WeaponBehaviorState, EquippedDuringASwitchTheWeaponReadiesBeforeItReloads) {
    WeaponBehavior* w = rig.weapon;
    w->readySnd = Clip("ready");
    w->readyTime = 0.6f;
    Frames(120); // past the level's first two seconds
    w->bulletsLeft = 0;
    AudioTestProbe::Start();
    // The full readyTime is taken because the weapon is equipped while switching is set. The flag
    // is dropped straight after, so only the readying holds the reload back: 0.6 seconds are 36
    // frames, so 30 frames are too few and 40 are enough.
    rig.inventory->switching = true;
    w->InitializeWeapon();
    rig.inventory->switching = false;
    EXPECT_EQ(w->startTime, Time::time());
    EXPECT_EQ(w->readyTimeAmt, 0.6f);
    EXPECT_EQ(AudioTestProbe::PlaysOf("ready").size(), 1u);
    Frames(30);
    EXPECT_FALSE(rig.sights->reloading) << "still readying";
    Frames(10);
    EXPECT_TRUE(rig.sights->reloading) << "the empty magazine reloads once the weapon is ready";
}

TEST_F(WeaponBehaviorState, LampButtonSwitchesTheLamp) {
    WeaponBehavior* w = rig.weapon;
    GameObject* lamp = GameObject::Create("Lamp");
    Light* spot = lamp->AddComponent<Light>();
    w->useLight = true;
    w->spot = spot;
    w->InitializeWeapon();
    EXPECT_FALSE(spot->enabled);
    Tap(&InputControl::flashlightPress);
    EXPECT_TRUE(w->lightOn);
    EXPECT_TRUE(spot->enabled);
    EXPECT_TRUE(coretest::Near(lamp->transform()->position(), kEye)) << "the lamp shines from the eye";
    // No frame separates the two taps, so the weapon sees the press in two frames running and has
    // to switch the lamp in both.
    Tap(&InputControl::flashlightPress);
    EXPECT_FALSE(spot->enabled);
}

} // namespace
