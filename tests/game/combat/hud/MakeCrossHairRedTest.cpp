// Crosshair targeting: what turns the crosshairs red, what auto-fire shoots at, the grenade and
// the sniper post, and the sniper tutorial step that fires once.
#include "../weapons/WeaponTestRig.h"

#include "../ai/SoldierTestSupport.h"

#include "engine/physics/vehicle/VehicleController.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/combat/vehicles/heli_controller.h"
#include "game/mission/start/game_starter.h"

#include <string>

using coretest::CoreTest;
using namespace weapontest;

namespace {

// Puts one target ahead of the player's eye and checks what the aim component makes of it:
// crosshair colours, the weapon's AutoShootModeOn and shots fired. The fixture wires a weapon rig
// to two role images and to a centre image with others nested under it. A table covers the kinds
// of target in a single judged frame, and the plain tests below it follow behaviour over time:
// lasting fire, the sniper tutorial step and the stored screen middle. IsSniperOn and PlayerPrefs
// outlive a scene, so set-up and tear-down both clear them.
const Color kWhite(1, 1, 1, 1);
const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1); // the role crosshairs' colour before the frame

using bodytest::Asleep;

// What stands under the crosshair in a table row. Place turns each value into scene objects, or
// into none for Nothing.
enum class Thing { Nothing, Enemy, Companion, FleshWithoutDamage, EnemyCar, Helicopter, Wall, EnemyBehindLayerTwo };
enum class Mode { Cleared, Set, Unchanged };

// Compares without tolerance. The expected colours are made of 0 and 1, which a float holds
// exactly, so a colour caught halfway through a blend fails.
bool SameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

class MakeCrossHairRedTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        game_starter::IsSniperOn = false;
        rig = BuildRig();
        weapon = rig.weapon;
        weapon->fireRate = 0.1f;
        // The longest burst here lasts about a second, some ten rounds at a fireRate of 0.1, so
        // 200 rounds keep an empty magazine out of the counts.
        weapon->bulletsPerClip = weapon->bulletsToReload = weapon->bulletsLeft = 200;
        weapon->InitializeWeapon();
        rig.fpsPlayer->WeaponBehaviorComponent = weapon;
        rig.fpsPlayer->PlayerWeaponsComponent = rig.inventory;
        // The player and the inventory name the same weapon, so the aim reaches the one the tests
        // watch by either route.
        rig.inventory->CurrentWeaponBehaviorComponent = weapon;

        GameObject* canvas = GameObject::Create("CrossHairs");
        for (int i = 0; i < 2; ++i) {
            GameObject* role = GameObject::Create("Role" + std::to_string(i));
            role->transform()->SetParent(canvas->transform(), false);
            roles[i] = role->AddComponent<Image>();
            // Blue is neither of the colours the aim paints, which tells a crosshair that was left
            // alone from one painted white or red.
            roles[i]->color = kBlue;
        }
        GameObject* centreObj = GameObject::Create("Centre");
        centre = centreObj->AddComponent<Image>();
        GameObject* dot = GameObject::Create("Dot");
        dot->transform()->SetParent(centreObj->transform(), false);
        GameObject* ring = GameObject::Create("Ring");
        // The ring hangs under the dot and not straight under the centre, so colouring has to
        // reach grandchildren as well as children.
        ring->transform()->SetParent(dot->transform(), false);
        dots[0] = dot->AddComponent<Image>();
        dots[1] = ring->AddComponent<Image>();

        aim = rig.player->AddComponent<MakeCrossHairRed>();
        aim->CrossHairs = {roles[0], roles[1]};
        aim->_CrossHairImage = centre;
        aim->IsAutoShootAllowed = true;
    }
    void TearDown() override {
        game_starter::IsSniperOn = false;
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }

    // An enemy soldier ahead: a root tagged "Flesh" with its damage component, hit on a body part.
    static GameObject* Soldier(bool companion, bool withDamage = true, float distance = 10) {
        GameObject* root = GameObject::Create("Soldier");
        root->tag = "Flesh";
        root->layer = kNpcLayer;
        root->transform()->SetPosition(kEye + Vector3(0, 0, distance));
        // Without the damage component just the "Flesh" tag is left, and the table expects that to
        // count as no target.
        if (withDamage) Asleep<CharacterDamage>(root)->IsCompanion = companion;
        GameObject* chest = GameObject::Create("Chest");
        chest->layer = kNpcLayer;
        chest->tag = "Flesh";
        chest->transform()->SetParent(root->transform(), false);
        // The only collider is on the child, while CharacterDamage is on the root, so the aim has
        // to get from the part it meets to the soldier that owns it.
        chest->AddComponent<BoxCollider>()->size = Vector3(0.6f, 1, 0.4f);
        return root;
    }

    // The car, the helicopter and the wall are the same box at the same place. Apart from their
    // names they differ just in the component added, so a different result must come from that
    // component.
    GameObject* Place(Thing thing) {
        switch (thing) {
        case Thing::Nothing:
            return nullptr;
        case Thing::Enemy:
            return Soldier(false);
        case Thing::Companion:
            return Soldier(true);
        case Thing::FleshWithoutDamage:
            return Soldier(false, false);
        case Thing::EnemyCar: {
            GameObject* car = rig.Box("Car", 10, 0);
            Asleep<VehicleController>(car);
            return car;
        }
        case Thing::Helicopter: {
            GameObject* heli = rig.Box("Heli", 10, 0);
            Asleep<heli_controller>(heli);
            return heli;
        }
        case Thing::Wall:
            return rig.Box("Wall", 10, 0);
        case Thing::EnemyBehindLayerTwo:
            // The box at 3 stands in front of the soldier at 10, on the layer that raycasts skip
            // by default. The row holds only if the aim looks through it.
            rig.Box("Fog", 3, Physics::kIgnoreRaycastLayer);
            return Soldier(false);
        }
        return nullptr;
    }

    Rig rig;
    WeaponBehavior* weapon = nullptr;
    MakeCrossHairRed* aim = nullptr;
    Image* roles[2] = {};
    Image* centre = nullptr;
    // The dot and the ring, both below the centre object. They are kept apart from centre because
    // they take the colour, while the centre's own image is expected to be switched off.
    Image* dots[2] = {};
};

// One row of the table: the target and switches to set up, then the state expected one frame
// later. Where the mode should change, modeBefore holds the opposite of modeAfter, so a frame that
// does nothing cannot pass.
struct TargetCase {
    const char* name;
    Thing thing;
    bool sniper;
    bool grenade;
    bool autoShoot;
    const char* roles; // "white", "red" or "unchanged"
    bool centreRed;
    bool modeBefore, modeAfter; // the weapon's AutoShootModeOn
    bool shoots;
};

class CrossHairTargets : public MakeCrossHairRedTest, public ::testing::WithParamInterface<TargetCase> {};

// Warms the weapon up, puts back whatever the aim may have changed meanwhile, and then judges
// exactly one frame.
TEST_P(CrossHairTargets, ColoursTheCrosshairsAndAutoFiresByWhatIsUnderIt) {
    const TargetCase& c = GetParam();
    Place(c.thing);
    game_starter::IsSniperOn = c.sniper;
    weapon->IsGernade = c.grenade;
    // The target is already in place, so auto-fire stays off during the warm-up. A shot fired then
    // could leave the weapon waiting out its 0.1 s interval on the one frame that is judged.
    aim->IsAutoShootAllowed = false;
    Frames(30); // the weapon readies
    aim->IsAutoShootAllowed = c.autoShoot;
    const int before = weapon->bulletsLeft;
    weapon->AutoShootModeOn = c.modeBefore;
    // The warm-up frames may have painted these already. Without going back to blue, an
    // "unchanged" row would be comparing against a leftover colour.
    for (Image* r : roles) r->color = kBlue;
    Frames(1);

    const std::string roleColour = c.roles;
    const Color expectedRole = roleColour == "red" ? kRed : roleColour == "white" ? kWhite : kBlue;
    for (Image* r : roles) EXPECT_TRUE(SameColor(r->color, expectedRole)) << "role crosshairs " << roleColour;
    const Color expectedCentre = c.centreRed ? kRed : kWhite;
    EXPECT_TRUE(SameColor(aim->_color, expectedCentre));
    for (Image* d : dots) EXPECT_TRUE(SameColor(d->color, expectedCentre)) << "everything under the centre";
    EXPECT_FALSE(centre->enabled) << "the centre's own image is switched off";
    EXPECT_EQ(weapon->AutoShootModeOn, c.modeAfter);
    // Any drop in rounds counts as a shot. The mode alone does not tell: the EnemyCar row shoots
    // although AutoShootModeOn is false before and after.
    EXPECT_EQ(weapon->bulletsLeft < before, c.shoots);
}

// A companion, bare flesh and a wall read the same as nothing: white, and the mode cleared. From
// the sniper post neither role colour nor mode may move, so the enemy row starts and ends with the
// mode on and the helicopter row with it off. A grenade, or auto-shoot switched off, still turns
// the crosshairs red over an enemy but neither sets the mode nor shoots.
INSTANTIATE_TEST_SUITE_P(
    Targets, CrossHairTargets,
    ::testing::Values(
        TargetCase{"Nothing", Thing::Nothing, false, false, true, "white", false, true, false, false},
        TargetCase{"Enemy", Thing::Enemy, false, false, true, "red", true, false, true, true},
        TargetCase{"Companion", Thing::Companion, false, false, true, "white", false, true, false, false},
        TargetCase{"FleshWithoutDamage", Thing::FleshWithoutDamage, false, false, true, "white", false, true, false,
                   false},
        TargetCase{"EnemyCar", Thing::EnemyCar, false, false, true, "unchanged", true, false, false, true},
        TargetCase{"Helicopter", Thing::Helicopter, false, false, true, "red", true, false, true, true},
        TargetCase{"Wall", Thing::Wall, false, false, true, "white", false, true, false, false},
        TargetCase{"ThroughLayerTwo", Thing::EnemyBehindLayerTwo, false, false, true, "red", true, false, true, true},
        TargetCase{"EnemyFromTheSniperPost", Thing::Enemy, true, false, true, "unchanged", false, true, true, false},
        TargetCase{"HelicopterFromTheSniperPost", Thing::Helicopter, true, false, true, "unchanged", false, false,
                   false, false},
        TargetCase{"EnemyWithAGrenade", Thing::Enemy, false, true, true, "red", true, false, false, false},
        TargetCase{"EnemyWithAutoShootOff", Thing::Enemy, false, false, false, "red", true, false, false, false},
        TargetCase{"NothingWithAutoShootOff", Thing::Nothing, false, false, false, "white", false, true, false, false}),
    [](const ::testing::TestParamInfo<TargetCase>& i) { return std::string(i.param.name); });

TEST_F(MakeCrossHairRedTest, AutoFireKeepsShootingWhileTheEnemyStaysUnderTheCrosshair) {
    GameObject* enemy = Soldier(false);
    Frames(2);
    const int before = weapon->bulletsLeft;
    Frames(60);
    // Sixty frames are one second, about ten intervals of 0.1 s. Asking for 9 leaves room for one
    // interval cut off at the edge of the count.
    EXPECT_GE(before - weapon->bulletsLeft, 9) << "one shot per fire interval for a second";
    enemy->SetActive(false);
    Frames(1);
    // Read one frame after the enemy has gone, so that a shot in that very frame is not held
    // against the half second of silence checked next.
    const int after = weapon->bulletsLeft;
    EXPECT_FALSE(weapon->AutoShootModeOn);
    Frames(30);
    EXPECT_EQ(weapon->bulletsLeft, after);
}

TEST_F(MakeCrossHairRedTest, FirstEnemyInTheSniperSightsMovesTheTutorialOnOnce) {
    GameObject* st = GameObject::Create("LevelStarter");
    // The object is switched off before game_starter is added: the aim needs the fields of the
    // component, not its own start-up or frames.
    st->SetActive(false);
    auto* starter = st->AddComponent<game_starter>();
    GameObject* nextStep = GameObject::Create("NextStep");
    nextStep->SetActive(false);
    starter->ThingsToOnAfterReachingEnemySniperTut = {nextStep};
    // This flag lets the step fire, and the aim clears it when it does. Both it and IsDone are
    // checked below.
    starter->CanCheckEnemyReaching = true;
    aim->SatrterScript = starter;
    game_starter::IsSniperOn = true;
    Frames(2);
    EXPECT_FALSE(aim->IsDone) << "no enemy in the sights yet";
    EXPECT_FALSE(nextStep->activeSelf());

    GameObject* enemy = Soldier(false);
    Frames(1);
    EXPECT_TRUE(aim->IsDone);
    EXPECT_FALSE(starter->CanCheckEnemyReaching);
    EXPECT_TRUE(nextStep->activeSelf());

    // Restores all that the first firing changed except IsDone: the step is hidden, the flag is
    // raised, and the enemy leaves and comes back. Only IsDone is left to hold back a second
    // firing.
    nextStep->SetActive(false);
    starter->CanCheckEnemyReaching = true;
    enemy->SetActive(false);
    Frames(1);
    enemy->SetActive(true);
    Frames(2);
    EXPECT_TRUE(starter->CanCheckEnemyReaching) << "the step fires once per level";
    EXPECT_FALSE(nextStep->activeSelf());
}

// The enemy stands in the sights before the flag is raised, so the aim must check again on later
// frames and not just when an enemy first appears. The list of things to switch on stays empty
// here, and the step still completes.
TEST_F(MakeCrossHairRedTest, SniperStepWaitsForTheLevelStartToAllowIt) {
    GameObject* st = GameObject::Create("LevelStarter");
    st->SetActive(false);
    auto* starter = st->AddComponent<game_starter>();
    aim->SatrterScript = starter;
    game_starter::IsSniperOn = true;
    Soldier(false);
    Frames(3);
    EXPECT_FALSE(aim->IsDone);
    starter->CanCheckEnemyReaching = true;
    Frames(1);
    EXPECT_TRUE(aim->IsDone);
}

TEST_F(MakeCrossHairRedTest, TakesTheMiddleOfTheScreenInWholePixelsWhenItStarts) {
    const int width = Screen::width(), height = Screen::height();
    // Odd sizes show the rounding: 1281 / 2 is 640.5 and 721 / 2 is 360.5, stored as 640 and 360.
    // The size has to be set before the first frame, in which the component starts and takes the
    // middle.
    Screen::SetSize(1281, 721);
    Frames(1);
    // The screen size is shared by all tests, so it is put back before the checks; the stored
    // middle does not follow it.
    Screen::SetSize(width, height);
    EXPECT_EQ(aim->screen_width_mid, 640);
    EXPECT_EQ(aim->screen_height_mid, 360);
}

} // namespace
