// The player weapon's ammunition: magazine and shell-by-shell reloads, the sprint that breaks a
// reload off, the start-of-level guard, and the upgrade values taken from the stored levels.
#include "WeaponTestRig.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/combat/weapons/WeaponInventoryProperties.h"

using coretest::CoreTest;
using namespace weapontest;

namespace {

constexpr int kFramesPerSecond = 60;

// Every test gets a newly built rig, empty preferences and the same random sequence. A test sets
// the ammunition through Magazine, asks for a reload directly or through the input fields, steps
// the clock with Seconds and then reads the counters.
class WeaponBehaviorReload : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        Random::InitState(3);
        rig = BuildRig();
        // Past the level's first two seconds, in which no reload starts.
        Frames(150);
    }
    // The stored levels are wiped here too, so a key written by an upgrade test cannot reach
    // whatever runs next.
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }

    // Making bulletsToReload equal to the clip size gives a reload in a single step;
    // shell-by-shell tests lower it after this call, since the call would overwrite it.
    // InitializeWeapon comes last so that it runs with the new numbers. The rig's one weapon is
    // reused, so a second call changes the weapon an earlier pointer refers to.
    WeaponBehavior* Magazine(int clip, int left, int reserve, float reloadTime = 1) {
        WeaponBehavior* w = rig.weapon;
        w->bulletsPerClip = w->bulletsToReload = clip;
        w->bulletsLeft = left;
        w->ammo = reserve;
        w->reloadTime = reloadTime;
        w->InitializeWeapon();
        return w;
    }

    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off: 0.9 seconds
    // is 54 frames even if the float product falls just below 54.
    static void Seconds(float s) { Frames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

    Rig rig;
};

// There is room for 20 rounds but the reserve holds 4, so the magazine ends at 10 + 4 = 14 and the
// reserve at 0.
TEST_F(WeaponBehaviorReload, MagazineReloadTakesWhatTheReserveHas) {
    WeaponBehavior* w = Magazine(30, 10, 4);
    ASSERT_TRUE(w->CheckForReload());
    EXPECT_TRUE(rig.sights->reloading);
    Seconds(0.9f);
    EXPECT_EQ(w->bulletsLeft, 10) << "the magazine goes in at the end";
    Seconds(0.2f);
    EXPECT_EQ(w->bulletsLeft, 14);
    EXPECT_EQ(w->ammo, 0);
    EXPECT_FALSE(rig.sights->reloading);
}

// The request goes through the weapon's own frame rather than a direct call. The 20 missing rounds
// come out of the reserve, 100 - 20 = 80.
TEST_F(WeaponBehaviorReload, ReloadButtonFillsTheMagazineFromALargeReserve) {
    WeaponBehavior* w = Magazine(30, 10, 100);
    rig.input->reloadPress = true;
    Frames(1);
    rig.input->reloadPress = false;
    EXPECT_TRUE(rig.sights->reloading);
    Seconds(1.1f);
    EXPECT_EQ(w->bulletsLeft, 30);
    EXPECT_EQ(w->ammo, 80);
}

// Nothing asks for a reload here: with bulletsLeft at 0 and rounds in reserve, the weapon's own
// frame starts it.
TEST_F(WeaponBehaviorReload, EmptyMagazineReloadsByItself) {
    WeaponBehavior* w = Magazine(30, 0, 100);
    Frames(2);
    EXPECT_TRUE(rig.sights->reloading);
    Seconds(1.1f);
    EXPECT_EQ(w->bulletsLeft, 30);
}

TEST_F(WeaponBehaviorReload, MagazineWeaponCannotFireWhileReloading) {
    WeaponBehavior* w = Magazine(30, 10, 100);
    w->fireRate = 0.5f;
    w->InitializeWeapon();
    ASSERT_TRUE(w->CheckForReload());
    // Fire is called directly, so the refusal has to come from the weapon itself and not from the
    // input handling.
    w->Fire();
    EXPECT_EQ(w->bulletsLeft, 10);
}

TEST_F(WeaponBehaviorReload, NoReloadInTheFirstTwoSecondsOfALevel) {
    // The rig is rebuilt inside the scene load, so Magazine below works on the new scene's weapon,
    // and the two seconds count from this load rather than from SetUp.
    Scenes({{"Range", [this] { rig = BuildRig(); }}});
    SceneManager::LoadSceneNow("Range");
    Frames(60);
    WeaponBehavior* w = Magazine(30, 10, 100);
    w->CheckForReload();
    // The request came one second into the level. Waiting 1.5 seconds, longer than the one-second
    // reload, shows that it was dropped and not merely put off until the guard ended.
    Seconds(1.5f);
    EXPECT_EQ(w->bulletsLeft, 10);
    EXPECT_FALSE(rig.sights->reloading);
    // Later the same request reloads.
    Seconds(1);
    ASSERT_TRUE(w->CheckForReload());
    Seconds(1.1f);
    EXPECT_EQ(w->bulletsLeft, 30);
}

struct SprintCase {
    const char* name;
    float share; // of the reload time when the sprint breaks in
    int bulletsLeft, ammo;
};

// Adds the case parameter while keeping the rig, SetUp and Magazine of the plain fixture.
class WeaponBehaviorSprintReload : public WeaponBehaviorReload, public ::testing::WithParamInterface<SprintCase> {};

TEST_P(WeaponBehaviorSprintReload, SprintBreaksTheReloadOffAndPastHalfwayTheMagazineIsIn) {
    const SprintCase& c = GetParam();
    WeaponBehavior* w = Magazine(30, 10, 100);
    ASSERT_TRUE(w->CheckForReload());
    w->sprintReloadState = false; // a reload the weapon started by itself
    // The share can be used as seconds because Magazine's default reload time is 1. At 0.6 the 20
    // rounds count as loaded, giving 30 and 80; at 0.4 nothing has moved, leaving 10 and 100.
    Seconds(c.share);
    rig.walker->sprintActive = true;
    rig.walker->moving = true;
    rig.walker->inputY = 1;
    Frames(1);
    EXPECT_FALSE(rig.sights->reloading);
    EXPECT_EQ(w->bulletsLeft, c.bulletsLeft);
    EXPECT_EQ(w->ammo, c.ammo);
    Seconds(1);
    EXPECT_EQ(w->bulletsLeft, c.bulletsLeft) << "a broken-off reload does not finish later";
}

// The last argument names each instance after its case. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shares, WeaponBehaviorSprintReload,
                         ::testing::Values(SprintCase{"At60Percent", 0.6f, 30, 80},
                                           SprintCase{"At40Percent", 0.4f, 10, 100}),
                         [](const ::testing::TestParamInfo<SprintCase>& i) { return std::string(i.param.name); });

TEST_F(WeaponBehaviorReload, SprintWithSprintReloadKeepsReloading) {
    WeaponBehavior* w = Magazine(30, 10, 100);
    rig.walker->sprintReload = true;
    ASSERT_TRUE(w->CheckForReload());
    Seconds(0.4f);
    rig.walker->sprintActive = true;
    rig.walker->moving = true;
    // 0.4 + 0.7 = 1.1 seconds, just past the end of the reload, so a full magazine means that it
    // ran on through the sprint.
    Seconds(0.7f);
    EXPECT_EQ(w->bulletsLeft, 30);
}

TEST_F(WeaponBehaviorReload, ShellByShellLoadsTheFirstAtOnceThenOneEveryStep) {
    WeaponBehavior* w = Magazine(6, 2, 10, 0.5f);
    // A step smaller than the clip selects the shell-by-shell reload. Shells go in at 0, 0.5, 1.0
    // and 1.5 seconds, taking the magazine from 2 to 6 and the reserve from 10 to 6; the checks
    // fall shortly before or after those moments.
    w->bulletsToReload = 1;
    ASSERT_TRUE(w->CheckForReload());
    EXPECT_EQ(w->bulletsLeft, 3) << "first shell at once";
    Seconds(0.45f);
    EXPECT_EQ(w->bulletsLeft, 3);
    Seconds(0.1f);
    EXPECT_EQ(w->bulletsLeft, 4);
    Seconds(0.5f);
    EXPECT_EQ(w->bulletsLeft, 5);
    Seconds(0.5f);
    EXPECT_EQ(w->bulletsLeft, 6);
    EXPECT_EQ(w->ammo, 6);
    // One more step's time passes, to show that no shell is added to a full magazine and that the
    // reload state is cleared.
    Seconds(0.6f);
    EXPECT_EQ(w->bulletsLeft, 6);
    EXPECT_FALSE(rig.sights->reloading);
    EXPECT_EQ(w->bulletsReloaded, 0);
}

TEST_F(WeaponBehaviorReload, FireBreaksAShellByShellReloadOnceTwoShellsAreInAndTheStepIsOver) {
    WeaponBehavior* w = Magazine(6, 0, 10, 0.5f);
    w->bulletsToReload = 1;
    ASSERT_TRUE(w->CheckForReload());
    Seconds(0.55f); // two shells in; the next step runs
    ASSERT_EQ(w->bulletsLeft, 2);
    rig.input->fireHold = true;
    Frames(1);
    EXPECT_EQ(w->bulletsLeft, 2) << "inside the running step the reload goes on";
    Seconds(0.5f);
    EXPECT_FALSE(rig.sights->reloading);
    // Only an upper bound is checked, one shell more than before. The count at release then serves
    // as the reference for the wait below.
    EXPECT_LE(w->bulletsLeft, 3);
    rig.input->fireHold = false;
    const int left = w->bulletsLeft;
    Seconds(1);
    EXPECT_EQ(w->bulletsLeft, left) << "the reload stays broken off";
}

TEST_F(WeaponBehaviorReload, ShellByShellChainEndsWhenFullOrDry) {
    const struct {
        const char* name;
        int step, reserve;
        int left, reserveLeft; // at the end
    } cases[] = {
        {"StepOfNothingStillLoads", 0, 10, 6, 6}, // one shell a step rather than a chain without end
        {"ReserveRunsOut", 1, 2, 4, 0},
        {"TwoAStep", 2, 10, 6, 6},
    };
    // The same weapon serves all cases, so each chain must be over before the next begins. The
    // longest takes four steps of 0.25 seconds, well within the two seconds waited.
    for (const auto& c : cases) {
        WeaponBehavior* w = Magazine(6, 2, c.reserve, 0.25f);
        w->bulletsToReload = c.step;
        ASSERT_TRUE(w->CheckForReload()) << c.name;
        Seconds(2);
        EXPECT_EQ(w->bulletsLeft, c.left) << c.name;
        EXPECT_EQ(w->ammo, c.reserveLeft) << c.name;
        EXPECT_FALSE(rig.sights->reloading) << c.name;
    }
}

// Each refusal has one obstacle, which is removed before the next is set up. The accepted call
// near the end shows that nothing else was in the way, and the reload it starts is the reason for
// the last refusal.
TEST_F(WeaponBehaviorReload, CheckForReloadRefusesWhatItMayNotStart) {
    WeaponBehavior* w = Magazine(30, 30, 100);
    EXPECT_FALSE(w->CheckForReload()) << "full magazine";
    w->bulletsLeft = 10;
    w->ammo = 0;
    EXPECT_FALSE(w->CheckForReload()) << "no reserve";
    w->ammo = 100;
    w->doReload = false;
    EXPECT_FALSE(w->CheckForReload()) << "no magazine";
    w->doReload = true;
    rig.input->fireHold = true;
    EXPECT_FALSE(w->CheckForReload()) << "fire held";
    rig.input->fireHold = false;
    EXPECT_TRUE(w->CheckForReload());
    EXPECT_FALSE(w->CheckForReload()) << "already reloading";
}

// ---------------------------------------------------------------- upgrade values

WeaponInventoryProperties Record() {
    // The values within each list differ, so a result tells which index was read: a clip size of
    // 36 can only be entry 2.
    WeaponInventoryProperties r;
    r.WeaponNumber = 2;
    r.AmmoList = {90, 120, 150, 180};
    r.DamageList = {20, 25, 30, 40};
    r.ClipSize = {24, 30, 36, 45};
    return r;
}

TEST_F(WeaponBehaviorReload, MissingUpgradeKeysTakeTheFirstEntries) {
    // None of 10, 3 and 5 occurs in the record, so a value left unassigned would show.
    WeaponBehavior* w = Magazine(10, 3, 5);
    w->AssignUpgradeValues(Record(), 4);
    EXPECT_EQ(w->bulletsPerClip, 24);
    EXPECT_EQ(w->bulletsToReload, 24);
    EXPECT_EQ(w->bulletsLeft, 24);
    EXPECT_EQ(w->damage, 20);
    EXPECT_EQ(w->ammo, 90);
}

TEST_F(WeaponBehaviorReload, StoredLevelsPickTheirEntries) {
    PlayerPrefs::SetInt("weapon_4_clipsize", 2);
    PlayerPrefs::SetInt("weapon_4_damage", 3);
    PlayerPrefs::SetInt("weapon_4_stability", 1);
    PlayerPrefs::SetInt("weapon_5_damage", 1); // another weapon's level changes nothing here
    WeaponBehavior* w = Magazine(10, 3, 5);
    w->AssignUpgradeValues(Record(), 4);
    EXPECT_EQ(w->bulletsLeft, 36) << "a full magazine of the level's size";
    EXPECT_EQ(w->bulletsPerClip, 36);
    EXPECT_EQ(w->damage, 40);
    EXPECT_EQ(w->ammo, 120) << "the reserve comes from the stability level";
}

// Indices are held within 0 to 3: -3 reads entry 0, which is 24, while 4, the first index past the
// end, reads entry 3, which is 45.
TEST_F(WeaponBehaviorReload, LevelsOutsideTheArraysTakeTheNearestEntry) {
    const struct {
        int level;
        int clip;
    } cases[] = {{-3, 24}, {0, 24}, {3, 45}, {4, 45}, {99, 45}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("weapon_1_clipsize", c.level);
        WeaponBehavior* w = Magazine(10, 3, 5);
        w->AssignUpgradeValues(Record(), 1);
        EXPECT_EQ(w->bulletsPerClip, c.clip) << "level " << c.level;
    }
}

// Only the damage list has an entry. With no clip size to assign, the magazine is not refilled
// either and keeps its 3 rounds.
TEST_F(WeaponBehaviorReload, EmptyUpgradeArrayLeavesTheValue) {
    WeaponInventoryProperties r;
    r.DamageList = {55};
    WeaponBehavior* w = Magazine(10, 3, 5);
    w->damage = 12;
    w->AssignUpgradeValues(r, 1);
    EXPECT_EQ(w->bulletsPerClip, 10);
    EXPECT_EQ(w->bulletsLeft, 3);
    EXPECT_EQ(w->ammo, 5);
    EXPECT_EQ(w->damage, 55);
}

TEST_F(WeaponBehaviorReload, ScopeShownIsTheStoredLevelsWithinTheScopes) {
    WeaponBehavior* w = Magazine(10, 3, 5);
    std::vector<GameObject*> scopes;
    for (int i = 0; i < 3; ++i) {
        scopes.push_back(GameObject::Create("Scope" + std::to_string(i)));
        w->MyScopes.push_back(scopes.back());
    }
    const struct {
        int level;
        int shown;
    } cases[] = {{0, 0}, {2, 2}, {7, 2}, {-1, 0}};
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("weapon_6_stabilityscope", c.level);
        w->AssignUpgradeValues(Record(), 6);
        // All three scopes are checked each time, so the one shown by the previous case must also
        // have been switched off.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(scopes[i]->activeSelf(), i == c.shown) << "level " << c.level;
    }
}

} // namespace
