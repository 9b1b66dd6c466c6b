// The player weapon's shots: the fire clock on the audio clock and on game time, bullet time,
// spray and its growth, view climb, and the hit dispatch by receiver and layer.
#include "WeaponTestRig.h"

#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/WeaponEffects.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/combat/objects/AppleFall.h"
#include "game/combat/objects/ArrowObject.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/objects/GrenadeObject.h"
#include "game/combat/objects/MineExplosion.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/combat/vehicles/hi_EnemyVehicleHealth.h"
#include "game/combat/weapons/RocketMovementController.h"

#include <algorithm>
#include <cmath>
#include <set>

using coretest::CoreTest;
using namespace weapontest;

namespace {

// Shared fixture: a freshly built rig, empty preferences and a fixed random seed for each test, so
// that no test depends on the ones before it.
class WeaponBehaviorFire : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        Random::InitState(7);
        rig = BuildRig();
        // Both clocks start at zero with the engine; a fire clock at zero holds the first shot
        // back for most of a slow weapon's rate, so the tests start half a second in.
        Frames(30);
    }
    void TearDown() override {
        AudioTestProbe::Stop();
        // Some tests change the time scale, which is global and would otherwise carry over into
        // the next test.
        Time::setTimeScale(1);
        CoreTest::TearDown();
    }

    // Equips the weapon as the inventory does, with a deep magazine so no reload gets in the way.
    WeaponBehavior* Equip(float fireRate) {
        WeaponBehavior* w = rig.weapon;
        w->fireRate = fireRate;
        // Starting from 200 lets the tests count shots as 200 minus bulletsLeft.
        w->bulletsPerClip = w->bulletsToReload = w->bulletsLeft = 200;
        w->InitializeWeapon();
        return w;
    }

    // Returns the records by value, so a list taken earlier does not grow when more shots follow;
    // call it again for a new count.
    static std::vector<AudioPlayRecord> Shots() { return AudioTestProbe::PlaysOf("shot"); }

    Rig rig;
};

TEST_F(WeaponBehaviorFire, HeldFireSchedulesEachShotOneFireRateAfterTheLast) {
    WeaponBehavior* w = Equip(0.097f);
    Frames(10);
    AudioTestProbe::Start();
    rig.input->fireHold = true;
    // Sixty frames are one second, and 1 / 0.097 is about 10.3, hence ten or eleven shots
    // depending on where the first one falls.
    Frames(60);

    const auto shots = Shots();
    ASSERT_GE(shots.size(), 10u);
    EXPECT_LE(shots.size(), 11u);
    // A rate of 0.097 s is 5.82 frames, so requests can only come at uneven steps of 5 or 6
    // frames. The tight tolerance shows that the scheduled times follow the rate itself and not
    // the frame in which the request was made.
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(shots[i].scheduledAt - shots[i - 1].scheduledAt, static_cast<double>(w->fireRate), 1e-9) << i;
    EXPECT_FALSE(w->audioDisabled);
    EXPECT_EQ(200 - w->bulletsLeft, static_cast<int>(shots.size()));
}

// Two requests a set number of frames apart. For the 0.097 s weapon the limit is 0.8 * 0.097 =
// 0.0776 s, or 4.66 frames, so 4 frames are refused and 5 are enough. For the 0.5 s weapon it is
// 24 frames, and the cases stay one frame to either side so that rounding cannot decide them.
struct GapCase {
    const char* name;
    float fireRate;
    int framesAfter; // frames between the first request and the second
    bool shoots;
};

class WeaponBehaviorFireGap : public WeaponBehaviorFire, public ::testing::WithParamInterface<GapCase> {};

TEST_P(WeaponBehaviorFireGap, SecondRequestShootsOnlyOnceEightTenthsOfTheRateHavePassed) {
    const GapCase& c = GetParam();
    WeaponBehavior* w = Equip(c.fireRate);
    Frames(10);
    AudioTestProbe::Start();
    w->Fire();
    // The first request must have fired, or the second would be measured against nothing.
    ASSERT_EQ(w->bulletsLeft, 199);
    Frames(c.framesAfter);
    w->Fire();
    EXPECT_EQ(w->bulletsLeft, c.shoots ? 198 : 199);
    EXPECT_TRUE(AudioTestProbe::PlaysOf("click").empty()) << "a refused request makes no sound at all";
}

INSTANTIATE_TEST_SUITE_P(Clocks, WeaponBehaviorFireGap,
                         ::testing::Values(GapCase{"AudioClockAt4Frames", 0.097f, 4, false},
                                           GapCase{"AudioClockAt5Frames", 0.097f, 5, true},
                                           GapCase{"SameFrame", 0.097f, 0, false},
                                           // Slow weapons: 0.8 of the rate is 0.4 s, and a shot may leave 0.1 s early.
                                           GapCase{"GameTimeAt23Frames", 0.5f, 23, false},
                                           GapCase{"GameTimeAt25Frames", 0.5f, 25, true}),
                         [](const ::testing::TestParamInfo<GapCase>& i) { return std::string(i.param.name); });

TEST_F(WeaponBehaviorFire, PauseInFiringRestartsTheClockWithoutCatchingUp) {
    WeaponBehavior* w = Equip(0.097f);
    Frames(10);
    rig.input->fireHold = true;
    Frames(30);
    rig.input->fireHold = false;
    // Ninety frames are 1.5 s, room for about fifteen shots at this rate. A clock that simply went
    // on adding the rate would still owe them all when fire resumes.
    Frames(90);
    // The probe starts only after the pause, so the shots of the first burst are not in the counts
    // below.
    AudioTestProbe::Start();
    rig.input->fireHold = true;
    Frames(1);
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].scheduledAt, shots[0].requestedAt, 1e-9) << "the first shot after a pause leaves now";
    // Six frames after fire resumes, 0.1 s have passed: enough for the second shot, which may be
    // requested from 4.66 frames on, but not for a third.
    Frames(5);
    EXPECT_EQ(Shots().size(), 2u) << "missed shots are not made up for";
    (void)w;
}

TEST_F(WeaponBehaviorFire, AudioClockReadingRefreshesEveryTwoSecondsWhileFireIsUp) {
    WeaponBehavior* w = Equip(0.097f);
    // With the 30 frames of SetUp this is 1.5 s since the start, short of the first reading.
    Frames(60);
    EXPECT_EQ(w->oldTime, 0) << "no reading within the first two seconds";
    // Now 130 frames, about 2.17 s, have passed, so one reading has been taken. oldTime holds the
    // audio clock's value.
    Frames(40);
    EXPECT_GT(w->oldTime, 1.9);
    EXPECT_GT(w->oldTimeChecked, 2.0f);
    const double first = w->oldTime;
    // This reaches about 3.17 s. The next reading is not due before 4 s, so the stored value must
    // be exactly the same.
    Frames(60);
    EXPECT_EQ(w->oldTime, first) << "at most every 2 s";
}

TEST_F(WeaponBehaviorFire, SlowWeaponRunsOnGameTimeAndItsShotsSoundAtOnce) {
    WeaponBehavior* w = Equip(0.5f);
    Frames(10);
    AudioTestProbe::Start();
    rig.input->fireHold = true;
    // Just over one second holds the marks at 0, 0.5 and 1 s. The fourth, at 1.5 s, is out of
    // reach even for a shot leaving 0.1 s early.
    Frames(61);
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 3u);
    for (const auto& s : shots) EXPECT_EQ(s.scheduledAt, -1) << "played now, not scheduled by a game-time reading";
    EXPECT_TRUE(w->audioDisabled);
}

TEST_F(WeaponBehaviorFire, ChangeOfClockStartsTheFireClockAfresh) {
    WeaponBehavior* w = Equip(0.097f);
    // Fast-forward: game time runs ahead of the audio clock.
    Time::setTimeScale(2);
    // At double speed these 120 frames add about 4 s of game time but only 2 s of audio time,
    // which puts game time some 2 s ahead.
    Frames(120);
    Time::setTimeScale(1);
    ASSERT_GT(Time::timeAsDouble() - AudioSettings::dspTime(), 1.5);
    AudioTestProbe::Start();
    // A request in the frame the audio clock was last read runs on game time.
    w->oldTime = AudioSettings::dspTime();
    // This shot leaves a fire clock in game time. Read against the audio clock it would lie about
    // 2 s in the future and silence the weapon for that long.
    w->Fire();
    ASSERT_TRUE(w->audioDisabled);
    ASSERT_EQ(w->bulletsLeft, 199);
    // Six frames are 0.1 s, more than the 0.097 s rate, so a refusal of the next request could
    // only come from the mismatch between the clocks.
    Frames(6);
    w->Fire();
    EXPECT_FALSE(w->audioDisabled);
    EXPECT_EQ(w->bulletsLeft, 198) << "a game-time reading must not hold back the audio clock";
    const auto shots = Shots();
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].scheduledAt, -1);
    EXPECT_NEAR(shots[1].scheduledAt, shots[1].requestedAt, 1e-9);
}

TEST_F(WeaponBehaviorFire, BulletTimeNeedsAFullRateOfGameTimeAndSoundsAtOnce) {
    WeaponBehavior* w = Equip(0.097f);
    Frames(10);
    Time::setTimeScale(0.5f);
    AudioTestProbe::Start();
    const float start = Time::time();
    rig.input->fireHold = true;
    // At half speed 120 frames are one second of game time, 1/120 s per frame. A full rate of
    // 0.097 s is 11.64 such frames, so a shot leaves every 12th frame, about ten in all.
    Frames(120);
    const float gameSeconds = Time::time() - start;
    const auto shots = Shots();
    ASSERT_GE(shots.size(), 9u);
    // One second divided by 0.097 is 10.3; the extra one stands for the shot at the very start.
    // Leaving at 0.8 of the rate, as at normal speed, would give more than this allows.
    EXPECT_LE(static_cast<float>(shots.size()), gameSeconds / w->fireRate + 1);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].scheduledAt, -1) << i;
        if (i > 0) {
            // requestedAt runs in real time, so at half speed a full rate of game time shows as
            // twice 0.097, or 0.194 s.
            EXPECT_GE(shots[i].requestedAt - shots[i - 1].requestedAt, 2 * w->fireRate - 1e-4) << i;
        }
    }
}

// ---------------------------------------------------------------- spray

struct SprayCase {
    const char* name;
    // The states that SprayDirection reads; the test copies them onto the player, the walker and
    // the weapon.
    bool zoomed, selectable, semi, crouched, melee;
    float spread; // of a shotSpread of 0.1
};

class WeaponBehaviorSpray : public WeaponBehaviorFire, public ::testing::WithParamInterface<SprayCase> {};

TEST_P(WeaponBehaviorSpray, SpreadFollowsZoomFireModeAndCrouch) {
    const SprayCase& c = GetParam();
    WeaponBehavior* w = rig.weapon;
    w->shotSpread = 0.1f;
    rig.fpsPlayer->zoomed = c.zoomed;
    w->fireModeSelectable = c.selectable;
    w->semiAuto = c.semi;
    rig.walker->crouched = c.crouched;
    // Any delay above zero makes the weapon a melee weapon here, and zoom then no longer narrows
    // its spread.
    w->meleeSwingDelay = c.melee ? 0.3f : 0;

    // Seeding twice with the same number lets the test draw the values that SprayDirection will
    // draw. The order matters: the first goes to x and the second to y.
    Random::InitState(21);
    const float r1 = Random::value(), r2 = Random::value();
    Random::InitState(21);
    const Vector3 d = w->SprayDirection();
    EXPECT_NEAR(w->shotSpreadAmt, c.spread, 1e-6f);
    // 1 - 2r turns a draw from 0..1 into 1..-1, so each axis stays within the spread. At a spread
    // of 0.1 a draw of 0.25 gives 0.05.
    EXPECT_TRUE(coretest::Near(d, Vector3(c.spread * (1 - 2 * r1), c.spread * (1 - 2 * r2), 1), 1e-5f));
}

// Zoom takes the spread to a third. Semi-automatic fire counts only if the mode is selectable:
// half from the hip, a fifth when zoomed. Crouching multiplies by 0.75 on top, so zoomed and
// crouched is 0.1 / 3 * 0.75 = 0.025.
INSTANTIATE_TEST_SUITE_P(Postures, WeaponBehaviorSpray,
                         ::testing::Values(SprayCase{"Hip", false, false, false, false, false, 0.1f},
                                           SprayCase{"HipSelectableSemi", false, true, true, false, false, 0.05f},
                                           SprayCase{"HipSemiWithoutModes", false, false, true, false, false, 0.1f},
                                           SprayCase{"Zoomed", true, false, false, false, false, 0.1f / 3},
                                           SprayCase{"ZoomedSelectableSemi", true, true, true, false, false, 0.02f},
                                           SprayCase{"Crouched", false, false, false, true, false, 0.075f},
                                           SprayCase{"ZoomedCrouched", true, false, false, true, false, 0.025f},
                                           SprayCase{"ZoomedMeleeWeapon", true, false, false, false, true, 0.1f}),
                         [](const ::testing::TestParamInfo<SprayCase>& i) { return std::string(i.param.name); });

TEST_F(WeaponBehaviorFire, SprayGrowsOnlyAfterTheShotsBeforeRecoil) {
    WeaponBehavior* w = rig.weapon;
    w->shotSpread = 0.1f;
    w->useRecoilIncrease = true;
    w->shotsBeforeRecoil = 4;
    w->aimDirRecoilIncrease = 2;
    // Up to and including shotsBeforeRecoil the factor is a flat 1.2. Beyond that it is (shots -
    // 3) to the power 0.6: the fifth shot gives 2^0.6, about 1.52, and the eighth 5^0.6, about
    // 2.63.
    const struct {
        int shotsInString;
        float growth;
    } cases[] = {{0, 1.2f}, {1, 1.2f}, {4, 1.2f}, {5, std::pow(2.0f, 0.6f)}, {8, std::pow(5.0f, 0.6f)}};
    for (const auto& c : cases) {
        // The string length is set directly, so no shots need firing and the fire clock plays no
        // part.
        w->bulletsJustFired = c.shotsInString;
        Random::InitState(5);
        const float r1 = Random::value();
        // The draw above used up the seed's first value; seeding again gives SprayDirection that
        // same value for x.
        Random::InitState(5);
        const Vector3 d = w->SprayDirection();
        EXPECT_NEAR(d.x, c.growth * 0.1f * (1 - 2 * r1), 1e-5f) << "string of " << c.shotsInString;
    }
}

TEST_F(WeaponBehaviorFire, ViewClimbPushesTheLookRecoil) {
    WeaponBehavior* w = rig.weapon;
    w->useViewClimb = true;
    w->kickUp = 4;
    w->kickSide = 2;
    w->viewClimbUp = 1;
    w->viewClimbSide = 1;
    w->viewClimbRight = 0.75f;
    // Standing still, not zoomed: the kick is 1.75 times the weapon's.
    Random::InitState(13);
    // Mirrors the draws inside WeaponKick, sideways first and then up; swapping them would pair
    // each range with the wrong random value. Here side lies within -7..7 and up within 10.5..14.
    const float side = Random::Range(-2 * 2 * 1.75f, 2 * 2 * 1.75f);
    const float up = Random::Range(1.5f * 4 * 1.75f, 2 * 4 * 1.75f);
    Random::InitState(13);
    w->WeaponKick();
    // An eighth of the upward kick reaches the look, between about 1.31 and 1.75. Sideways a
    // quarter of the kick is added to the constant viewClimbRight, giving -1 to 2.5.
    EXPECT_NEAR(rig.look->recoilY, up * 0.125f, 1e-5f);
    EXPECT_NEAR(rig.look->recoilX, 0.75f + side * 0.25f, 1e-5f);

    // The second kick runs with the same settings, so an unchanged recoilY can only be due to this
    // flag.
    rig.look->dzAiming = true;
    w->WeaponKick();
    EXPECT_NEAR(rig.look->recoilY, up * 0.125f, 1e-5f) << "no climb while dead-zone aiming";
}

// ---------------------------------------------------------------- hit dispatch

TEST_F(WeaponBehaviorFire, VehicleTakesTenToFourteenOnAnyLayerWhateverTheWeapon) {
    WeaponBehavior* w = rig.weapon;
    // Far above the expected loss, so any use of the weapon's own damage would break the upper
    // bound at once.
    w->damage = 500; // a sniper rifle takes no more off a vehicle than a pistol
    for (int layer : {0, 1, 5, kNpcLayer}) {
        GameObject* car = rig.Box("Humvee", 10, layer);
        // Both health components sit on one object, and each hit must take its toll on both.
        auto* health = car->AddComponent<EnemyVehicleHealth>();
        auto* heli = car->AddComponent<hi_EnemyVehicleHealth>();
        // Sixty hits take at most 840, so neither component runs out. Whole numbers of this size
        // are exact in a float, which lets the loss be compared without a tolerance.
        health->hitPoints = 100000;
        heli->hitPoints = 100000;
        std::set<int> seen;
        // Enough hits for all five whole values from 10 to 14 to turn up: with even odds, the
        // chance of missing one is about 5 * 0.8^60, below one in 100,000.
        for (int i = 0; i < 60; ++i) {
            const float before = health->hitPoints, heliBefore = heli->hitPoints;
            w->HitObject(rig.Ahead(), Vector3::forward(), false);
            const float loss = before - health->hitPoints;
            EXPECT_EQ(loss, std::floor(loss));
            EXPECT_GE(loss, 10);
            EXPECT_LE(loss, 14);
            EXPECT_GE(heliBefore - heli->hitPoints, 10);
            EXPECT_LE(heliBefore - heli->hitPoints, 14);
            seen.insert(static_cast<int>(loss));
        }
        EXPECT_EQ(seen.size(), 5u) << "layer " << layer;
        // The next layer's car stands in the same place, so this one must be gone at once and the
        // physics scene brought up to date, or the next hits could land on the old collider.
        Object::DestroyImmediate(car);
        Physics::SyncTransforms();
    }
}

// The first four flags say which receivers the prop carries, the next four which of them the shot
// must reach. A receiver that is present but not expected to react checks the order or the layer
// rule.
struct PropCase {
    const char* name;
    int layer;
    bool breakable, explosive, mine, apple;
    bool breakableHit, explosiveHit, mineHit, appleHit;
};

class WeaponBehaviorProps : public WeaponBehaviorFire, public ::testing::WithParamInterface<PropCase> {};

TEST_P(WeaponBehaviorProps, PropsTakeTheShotByLayerAndInOrder) {
    const PropCase& c = GetParam();
    WeaponBehavior* w = rig.weapon;
    w->damage = 25;
    GameObject* prop = rig.Box("Prop", 10, c.layer);
    // A null pointer marks a receiver the case leaves out, and its check further down is skipped.
    auto* breakable = c.breakable ? prop->AddComponent<BreakableObject>() : nullptr;
    auto* explosive = c.explosive ? prop->AddComponent<ExplosiveObject>() : nullptr;
    auto* mine = c.mine ? prop->AddComponent<MineExplosion>() : nullptr;
    Rigidbody* body = nullptr;
    if (c.apple) {
        body = prop->AddComponent<Rigidbody>();
        // Gravity starts switched off, so finding it on after the shot is the sign that the
        // falling object was hit.
        body->useGravity = false;
        body->isKinematic = true;
        prop->AddComponent<AppleFall>();
    }
    w->HitObject(rig.Ahead(), Vector3::forward(), false);
    if (breakable) {
        // One hit of 25 damage: 150 goes to 125 here, and 100 to 75 for the explosive below.
        EXPECT_EQ(breakable->hitPoints, c.breakableHit ? 125 : 150);
    }
    if (explosive) {
        EXPECT_EQ(explosive->hitPoints, c.explosiveHit ? 75 : 100);
    }
    if (mine) {
        EXPECT_EQ(mine->detonated, c.mineHit);
    }
    if (body) {
        EXPECT_EQ(body->useGravity, c.appleHit);
    }
}

// On layer 0 the first match takes the shot, in the order breakable, explosive, mine, while a
// falling object reacts as well as a breakable one. Layer 1 reaches breakables only, and layer 5
// reaches nothing.
INSTANTIATE_TEST_SUITE_P(
    Receivers, WeaponBehaviorProps,
    ::testing::Values(PropCase{"PropBreakableBeforeExplosive", 0, true, true, false, false, true, false, false, false},
                      PropCase{"PropExplosiveBeforeMine", 0, false, true, true, false, false, true, false, false},
                      PropCase{"PropMine", 0, false, false, true, false, false, false, true, false},
                      PropCase{"PropFallingAndBreakable", 0, true, false, false, true, true, false, false, true},
                      PropCase{"BreakableLayerOnlyBreakables", 1, true, true, false, false, true, false, false, false},
                      PropCase{"BreakableLayerLeavesExplosives", 1, false, true, true, true, false, false, false,
                               false},
                      PropCase{"OtherLayerNothing", 5, true, true, true, true, false, false, false, false}),
    [](const ::testing::TestParamInfo<PropCase>& i) { return std::string(i.param.name); });

TEST_F(WeaponBehaviorFire, ShotIntoWaterHitsWhatLiesBehindTheSurface) {
    WeaponBehavior* w = Equip(0.5f);
    w->damage = 30;
    // The thin sheet of water lies across the line of fire, halfway to the crate. A shot that
    // stopped at its first hit would leave the crate at 150 instead of 150 - 30 = 120.
    rig.Box("Pond", 5, kWaterLayer, "Water", 0.2f);
    auto* crate = rig.Box("Crate", 10, 1)->AddComponent<BreakableObject>();
    Frames(2);
    w->Fire();
    EXPECT_EQ(crate->hitPoints, 120);
}

TEST_F(WeaponBehaviorFire, WaterLayerStaysOutOfTheSecondCastOnly) {
    WeaponBehavior* w = rig.weapon;
    EXPECT_EQ(w->liquidMask, w->bulletMask & ~(1 << kWaterLayer));
    // Without this the equality above would also hold for two equal masks that both lack the water
    // layer, and the first cast would never find the surface.
    EXPECT_NE(w->bulletMask & (1 << kWaterLayer), 0);
}

// expectedHitPoints is what remains of the crate's 150 after the whole swing.
struct MeleeCase {
    const char* name;
    bool offhand;
    int pellets;
    float expectedHitPoints;
};

class WeaponBehaviorMelee : public WeaponBehaviorFire, public ::testing::WithParamInterface<MeleeCase> {};

TEST_P(WeaponBehaviorMelee, SwingLandsAfterItsDelayOncePerPelletOrOnceOffhand) {
    const MeleeCase& c = GetParam();
    WeaponBehavior* w = Equip(0.5f);
    w->projectileCount = c.pellets;
    w->damage = 10;
    // The crate stands one unit ahead, within this reach.
    w->range = 2;
    auto* crate = rig.Box("Crate", 1, 1)->AddComponent<BreakableObject>();
    if (c.offhand) {
        w->offhandMeleeAttack = true; // a shotgun's butt stroke: one blow of offhandMeleeDamage
        Frames(2);
        // The press lasts a single frame, so that only one swing is started.
        rig.input->meleePress = true;
        Frames(1);
        rig.input->meleePress = false;
        EXPECT_TRUE(w->meleeActive);
        EXPECT_EQ(w->bulletsLeft, 200) << "a swing uses no ammunition";
    } else {
        // A delay of 0.1 s is about 6 frames. The first check runs before it is over, and the 30
        // frames after that leave ample time for the blow.
        w->meleeSwingDelay = 0.1f;
        Frames(2);
        w->Fire();
    }
    EXPECT_EQ(crate->hitPoints, 150) << "the swing lands after its delay";
    Frames(30);
    EXPECT_EQ(crate->hitPoints, c.expectedHitPoints);
}

// The butt stroke takes 100 once although the gun has eight pellets; eight blows of 10 would leave
// 70. The melee weapon lands one blow per pellet: 150 - 2 * 10 = 130.
INSTANTIATE_TEST_SUITE_P(Swings, WeaponBehaviorMelee,
                         ::testing::Values(MeleeCase{"OffhandOfShotgun", true, 8, 50},
                                           MeleeCase{"MeleeWeaponTwoPellets", false, 2, 130}),
                         [](const ::testing::TestParamInfo<MeleeCase>& i) { return std::string(i.param.name); });

// The player's effects on the weapon holder: one particle per impact, and a pool of marks.
struct Effects {
    ParticleSystem* flesh = nullptr;
    ParticleSystem* metal = nullptr;

    // The particle system sits on a child because AddEffects hands WeaponEffects the parent
    // object. The system does not play by itself, so its particles come from hits alone, and a
    // lifetime of 5 s keeps them alive until they are counted.
    static ParticleSystem* Impact(const std::string& name) {
        GameObject* effect = GameObject::Create(name);
        GameObject* burst = GameObject::Create(name + "Burst");
        burst->transform()->SetParent(effect->transform(), false);
        auto* ps = burst->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->emission.rateOverTime = 1;
        ps->main.startLifetime = 5;
        return ps;
    }
};

Effects AddEffects(Rig& rig) {
    Effects fx;
    GameObject* mark = GameObject::Create("Mark");
    GameObject::Create("MarkFace")->transform()->SetParent(mark->transform(), false);
    mark->SetActive(false);
    GameObject* poolObj = GameObject::Create("Pool");
    auto* pool = poolObj->AddComponent<OrvObjectPool>();
    // Index 0 stays empty and the marks take index 1, the number that dirtMarksID refers to below.
    pool->objRegistry.resize(2);
    pool->objRegistry[1].obj = mark;
    pool->objRegistry[1].poolSize = 4;
    auto* effects = rig.holder->AddComponent<WeaponEffects>();
    fx.flesh = Effects::Impact("FleshImpact");
    fx.metal = Effects::Impact("MetalImpact");
    effects->fleshImpact = fx.flesh->transform()->parent()->gameObject();
    effects->metalImpact = fx.metal->transform()->parent()->gameObject();
    effects->dirtMarksID = {1};
    return fx;
}

// Looks at direct children only, so a mark counts once although its own child is also named with
// "Mark". Searching within the name still finds copies whose name has something added to it.
int MarksOn(GameObject* obj) {
    int n = 0;
    for (int i = 0; i < obj->transform()->childCount(); ++i)
        n += obj->transform()->GetChild(i)->gameObject()->name.find("Mark") != std::string::npos;
    return n;
}

// ---------------------------------------------------------------- projectiles

enum class Thrown { Body, Arrow, Grenade };

// One launch; the expected push, pull and fuse are worked out in the test from these fields.
struct ProjectileCase {
    const char* name;
    Thrown kind;
    bool released;  // a pull-and-release weapon held for 1.5 s of a 3 s full pull
    bool pullForce; // the impulse grows with the pull
    float spin;     // projRotUp and projRotSide
};

class WeaponBehaviorProjectile : public WeaponBehaviorFire, public ::testing::WithParamInterface<ProjectileCase> {};

// What the weapon hands its projectile: the push along the aim (grown by the pull where the weapon
// says so), a spin, the pull for an arrow's speed and damage, and a grenade's fuse shortened by it.
TEST_P(WeaponBehaviorProjectile, TheShotLaunchesAPooledProjectileWithWhatThePullGave) {
    const ProjectileCase& c = GetParam();
    GameObject* thrown = GameObject::Create("Thrown");
    thrown->AddComponent<SphereCollider>()->radius = 0.05f;
    Rigidbody* body = thrown->AddComponent<Rigidbody>();
    body->useGravity = false;
    if (c.kind == Thrown::Arrow) thrown->AddComponent<ArrowObject>()->damageAdd = 30;
    if (c.kind == Thrown::Grenade) thrown->AddComponent<GrenadeObject>();
    // The template stays inactive, so the check that the shot is active also shows that the weapon
    // switched its copy on.
    thrown->SetActive(false);
    auto* pool = GameObject::Create("Pool")->AddComponent<OrvObjectPool>();
    pool->objRegistry.resize(2);
    pool->objRegistry[1].obj = thrown;
    pool->objRegistry[1].poolSize = 2;
    Frames(1); // the pool fills when it starts

    WeaponBehavior* w = Equip(0.5f);
    w->projectilePoolIndex = 1;
    w->projectileForce = 20;
    w->pullProjectileForce = c.pullForce;
    w->minimumProjForce = 4;
    w->projRotUp = w->projRotSide = c.spin;
    w->fuseTime = 2;
    // With no reloading the shot is paid for from ammo, not from the magazine, which is why the
    // count below goes from 5 to 4.
    w->doReload = false;
    w->ammo = 5;
    if (c.released) {
        w->fireOnRelease = true;
        w->maxHoldTime = 3;
        Frames(40);
        rig.input->fireHold = true;
        // Ninety frames are 1.5 s of the 3 s full pull, hence the pull of 0.5 used below. The shot
        // leaves only after the button is let go, and the last 40 frames give it time to do so.
        Frames(90);
        rig.input->fireHold = false;
        Frames(40);
    } else {
        rig.input->fireHold = true;
        // Two frames of held fire are far less than the 0.5 s rate, so exactly one shot leaves.
        Frames(2);
        rig.input->fireHold = false;
        Frames(1);
    }
    ASSERT_EQ(w->ammo, 4) << "one shot";
    ASSERT_TRUE(w->projectile) << "the shot took a projectile from the pool";
    GameObject* shot = w->projectile.get();
    EXPECT_TRUE(shot->activeSelf());
    const float pull = c.released ? 0.5f : 0.0f;
    // The minimum is added to the pulled share and is not a lower limit: the bow gets 4 + 20 * 0.5
    // = 14. Without pullForce the push is the full 20, whatever the pull.
    const float push = c.pullForce ? 4 + 20 * pull : 20;
    EXPECT_NEAR(w->projectileForceAmt, push, 0.05f);
    Rigidbody* flying = shot->GetComponent<Rigidbody>();
    // Comparing a speed with the push holds for a body of mass 1. The 0.8 leaves room for a shot
    // that strays from the straight line.
    EXPECT_GT(Vector3::Dot(flying->velocity(), Vector3::forward()), 0.8f * push) << "pushed along the aim";
    EXPECT_EQ(flying->angularVelocity().magnitude() > 0, c.spin > 0);
    if (c.kind == Thrown::Arrow) {
        auto* arrow = shot->GetComponent<ArrowObject>();
        EXPECT_NEAR(arrow->velFactor, pull, 0.02f);
        // Half a pull gives half of damageAdd: 30 * 0.5 = 15.
        EXPECT_NEAR(arrow->damageAddAmt, 30 * pull, 0.6f);
    }
    if (c.kind == Thrown::Grenade) {
        // The pull uses up fuse time, but 0.2 s remain even at a full pull. Half a pull leaves 0.2
        // + 2 * 0.5 = 1.2 s, and none leaves 2.2 s.
        EXPECT_NEAR(shot->GetComponent<GrenadeObject>()->fuseTimeAmt, 0.2f + 2 * (1 - pull), 0.05f);
    }
    EXPECT_EQ(w->fireHoldMult, 0) << "the pull is spent";
}

INSTANTIATE_TEST_SUITE_P(Shots, WeaponBehaviorProjectile,
                         ::testing::Values(ProjectileCase{"plain", Thrown::Body, false, false, 0},
                                           ProjectileCase{"spinning", Thrown::Body, false, false, 3},
                                           ProjectileCase{"bow", Thrown::Arrow, true, true, 0},
                                           ProjectileCase{"grenade", Thrown::Grenade, true, false, 2},
                                           ProjectileCase{"grenade at no pull", Thrown::Grenade, false, false, 0}),
                         [](const ::testing::TestParamInfo<ProjectileCase>& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "grenade at no pull" becomes "grenade_at_no_pull".
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(WeaponBehaviorFire, ShotgunIntoOneBodyHurtsWithEveryPelletButShowsThreeFleshImpacts) {
    Effects fx = AddEffects(rig);
    WeaponBehavior* w = Equip(0.5f);
    w->projectileCount = 8;
    w->damage = 10;
    GameObject* target = rig.Box("Dummy", 8, 0, "Flesh");
    // The 150 points outlast the 80 damage of all eight pellets, so the dummy is still there to be
    // hit by the last one.
    auto* dummy = target->AddComponent<BreakableObject>();
    Frames(2);
    w->Fire();
    EXPECT_EQ(dummy->hitPoints, 150 - 8 * 10);
    EXPECT_EQ(w->hitCount, 8);
    // The limit applies to the display only: hitCount above still reaches eight, and all eight
    // pellets did their damage.
    EXPECT_EQ(fx.flesh->particleCount(), 3);
    EXPECT_EQ(MarksOn(target), 0) << "no marks on bodies";
}

// Expected particles and marks for one shot; the damage is the same in each case and so is not
// listed.
struct ImpactCase {
    const char* name;
    bool trigger, flamethrower;
    int impacts, marks;
};

class WeaponBehaviorImpacts : public WeaponBehaviorFire, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(WeaponBehaviorImpacts, TriggersTakeNoMarkAndTheFlamethrowerLeavesNothing) {
    const ImpactCase& c = GetParam();
    Effects fx = AddEffects(rig);
    WeaponBehavior* w = Equip(0.5f);
    w->isFlameThrougher = c.flamethrower;
    GameObject* wall = rig.Box("Wall", 8, 0);
    wall->GetComponent<BoxCollider>()->setIsTrigger(c.trigger);
    auto* crate = wall->AddComponent<BreakableObject>();
    Frames(2);
    w->Fire();
    // The test sets no damage, so the loss of 10 is what the weapon has from the rig.
    EXPECT_EQ(crate->hitPoints, 140) << "the hit does its damage either way";
    EXPECT_EQ(fx.metal->particleCount(), c.impacts);
    EXPECT_EQ(MarksOn(wall), c.marks);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, WeaponBehaviorImpacts,
                         ::testing::Values(ImpactCase{"Solid", false, false, 1, 1},
                                           ImpactCase{"Trigger", true, false, 1, 0},
                                           ImpactCase{"Flamethrower", false, true, 0, 0}),
                         [](const ::testing::TestParamInfo<ImpactCase>& i) { return std::string(i.param.name); });

TEST_F(WeaponBehaviorFire, RocketLauncherHitLaunchesTheVisibleRocketAtTheHitPoint) {
    WeaponBehavior* w = Equip(0.5f);
    w->RocketRpg = true;
    GameObject* spawn = GameObject::Create("RocketSpawn");
    spawn->transform()->SetPosition(Vector3(0.3f, 1.4f, 0.5f));
    // The spawn point is off the line of fire, so the rocket's start cannot be mistaken for the
    // eye from which the hit is found.
    w->RocketSpawnPos = spawn;
    GameObject* rocketTemplate = GameObject::Create("RocketTemplate");
    // Disabled and on an inactive object, the template cannot fly off or end itself during the
    // frames before the shot.
    rocketTemplate->AddComponent<RocketMovementController>()->enabled = false;
    rocketTemplate->SetActive(false);
    w->Rocket = rocketTemplate;
    GameObject* wall = rig.Box("Wall", 20, 0, "Dirt");
    Frames(2);
    w->Fire();
    RocketMovementController* flying = nullptr;
    // The search includes inactive objects and therefore finds the template too, which has to be
    // passed over to reach the launched copy.
    for (auto* r : Object::FindObjectsOfType<RocketMovementController>(true))
        if (r->gameObject() != rocketTemplate) flying = r;
    ASSERT_NE(flying, nullptr);
    EXPECT_TRUE(coretest::Near(flying->target, kEye + Vector3(0, 0, 20), 1e-3f));
    EXPECT_EQ(flying->target_object.get(), wall);
    // This holds because no frame has run since Fire; a single one would carry the rocket about
    // 0.83 units onward.
    EXPECT_TRUE(coretest::Near(flying->transform()->position(), spawn->transform()->position()));
}

} // namespace
