// The vehicle guns as the level's templates have them: the humvee's roof gun, the helicopter's gun
// and the tank's weapon each hurt a player in front of them, with visible, audible projectiles.
#include "GunTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/data/SceneFiles.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/vehicles/guns/Damage.h"
#include "game/combat/vehicles/guns/TurretBullet.h"
#include "game/combat/vehicles/guns/enemy_bullet_mover.h"
#include "game/combat/vehicles/guns/enemy_weapon_controller.h"
#include "game/combat/vehicles/guns/hi_qm_Turret.h"
#include "game/combat/vehicles/qm_Turret.h"

using guntest::GunTest;

namespace {

// Spawns copies of the level's own templates, lets them run for a few seconds and checks what the
// player loses, so wrong template data fails here even when the gun code is right. SetUp points
// SceneFiles at the asset directory and TearDown puts the earlier one back, so the change doesn't
// leak into other tests. Spawn() gets a template by name and copies it at a place; a test then
// sets a target where the weapon needs one and runs frames. Expected losses are mostly worked out
// from the templates' own damage values, so retuning those doesn't break the sums.
class VehicleGunTemplates : public GunTest {
protected:
    void SetUp() override {
        GunTest::SetUp();
        previous_ = SceneFiles::AssetDir();
        SceneFiles::Install(HARROW_ASSET_DIR);
    }
    void TearDown() override {
        // Templates read from this directory are dropped before the earlier directory returns, and
        // the base class tears down last, in the reverse order of SetUp.
        Templates::Clear();
        SceneFiles::Install(previous_);
        GunTest::TearDown();
    }

    static GameObject* Spawn(const std::string& name, const Vector3& at) {
        GameObject* t = Templates::Get(name);
        // ASSERT_TRUE can't be used in a function that returns a value, so a missing template is
        // recorded here and comes back as null; callers assert on the result before using it.
        EXPECT_TRUE(t) << name;
        return t ? Object::Instantiate(t, at, Quaternion::identity()) : nullptr;
    }

private:
    std::string previous_;
};

TEST_F(VehicleGunTemplates, ProjectilesFlyUnseenByRaysAndCarryAVisibleFirstChild) {
    for (const char* name : {"TurretBullet", "HeliRocket", "TankBullet", "TankRocket"}) {
        GameObject* t = Templates::Get(name);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->layer, Physics::kIgnoreRaycastLayer) << name;
        ASSERT_GT(t->transform()->childCount(), 0) << name;
        // The true argument also finds children that are switched off, so this checks that the
        // part exists and not that it is active.
        EXPECT_TRUE(t->transform()->GetChild(0)->GetComponentInChildren<MeshRenderer>(true)) << name;
        EXPECT_TRUE(t->GetComponentInChildren<AudioSource>(true)) << name;
        if (auto* bullet = t->GetComponent<TurretBullet>()) {
            // One bit per layer: the projectiles' own layer must be set so that shots don't stop
            // each other, while the player's layer 11 and the default layer 0 must be clear so
            // that bodies and walls do stop them.
            EXPECT_TRUE(bullet->IgnoreCollision & (1 << Physics::kIgnoreRaycastLayer)) << name << " passes other shots";
            EXPECT_FALSE(bullet->IgnoreCollision & (1 << 11)) << name;
            EXPECT_FALSE(bullet->IgnoreCollision & 1) << name;
            EXPECT_TRUE(bullet->ExplosionPrefab) << name;
        }
    }
    EXPECT_TRUE(Templates::Get("TankRocket")->GetComponent<Damage>()->Explosive);
    EXPECT_TRUE(Templates::Get("TankRocket")->GetComponent<enemy_bullet_mover>()->is_rocket);
}

TEST_F(VehicleGunTemplates, HumveeTurretHitsThePlayerWithItsRayAndItsBullet) {
    // Standing 6 to the side at 40 ahead, he is about 8.5 degrees off the humvee's nose, so the
    // turret has to turn to hit him.
    FPSPlayer* player = Player({6, 1, 40});
    GameObject* humvee = Spawn("EnemyHumvee", {0, 0, 0});
    ASSERT_TRUE(humvee);
    auto* turret = humvee->GetComponentInChildren<qm_Turret>();
    ASSERT_TRUE(turret);
    turret->Target = player->transform();
    Seconds(3);
    // Two shots by now: two ray hits and the two bullets that followed them.
    const float ray = turret->damage / 4;
    const float bullet = Templates::Get("TurretBullet")->GetComponent<TurretBullet>()->Damage / 4.0f;
    EXPECT_FLOAT_EQ(Lost(player), 2 * ray + 2 * bullet);
    ASSERT_FALSE(turret->Bullets.empty());
    EXPECT_TRUE(coretest::Near(turret->Canom->forward(),
                               (player->transform()->position() - turret->Canom->position()).normalized(), 0.05f));
}

TEST_F(VehicleGunTemplates, HelicopterGunOpensUpWithRocketsOnceArmedAndTheyReachThePlayer) {
    FPSPlayer* player = Player({0, 1, 40});
    GameObject* heli = Spawn("EnemyHelicopter", {0, 12, 0});
    ASSERT_TRUE(heli);
    // The gun starts switched off, so the search has to include inactive children.
    auto* gun = heli->GetComponentInChildren<hi_qm_Turret>(true);
    ASSERT_TRUE(gun);
    EXPECT_FALSE(gun->gameObject()->activeSelf()) << "off until the helicopter arrives";
    Seconds(2);
    EXPECT_FLOAT_EQ(Lost(player), 0);
    // What the arrival does.
    gun->Target = player->transform();
    gun->gameObject()->SetActive(true);
    Seconds(2);
    EXPECT_TRUE(gun->rocket) << "a gunship";
    EXPECT_GT(Lost(player), 0);
}

// A helicopter shot down over the player: the falling wreck hurts him as it comes down on him.
TEST_F(VehicleGunTemplates, AFallingHelicopterWreckHurtsThePlayerItLandsOn) {
    FPSPlayer* player = Player({0, 1, 0});
    GameObject* wreck = Spawn("HelicopterFallingWreck", {0, 6, 0});
    ASSERT_TRUE(wreck);
    // Stops at the first hurt and gives the wreck at most 180 frames, three seconds, to come down.
    for (int i = 0; i < 180 && Lost(player) == 0; ++i) Frames(1);
    EXPECT_GT(Lost(player), 0);
}

TEST_F(VehicleGunTemplates, TankOpensFireFromItsSpawnOnThePlayerAtTheGunnerPost) {
    FPSPlayer* player = Player({0, 1, 100});
    GameObject* tank = Spawn("EnemyTank", {0, 0, 0});
    ASSERT_TRUE(tank);
    auto* weapon = tank->GetComponentInChildren<enemy_weapon_controller>();
    ASSERT_TRUE(weapon);
    Seconds(6);
    // Nobody calls start_firing here, so the weapon must have armed itself with the player 100
    // units away.
    EXPECT_TRUE(weapon->can_fire);
    EXPECT_GT(Lost(player), 0);
    // Sixty over the six seconds allows just under 10 hit points a second.
    EXPECT_LT(Lost(player), 60) << "a few hit points a second at most";
}

struct RocketCase {
    const char* name;
    float hitPoints; // the player's when the rocket comes
    bool hurt;
};

class TankRocketBlast : public VehicleGunTemplates, public ::testing::WithParamInterface<RocketCase> {};

TEST_P(TankRocketBlast, ReachesThePlayerAsABlastOfAFifthNeverBelowTen) {
    const RocketCase& c = GetParam();
    FPSPlayer* player = Player({0, 1, 30});
    // The player gets his first frame before his hit points are overwritten, so his own start
    // can't replace the case's value.
    Frames(1);
    player->hitPoints = c.hitPoints;
    GameObject* rocket = Spawn("TankRocket", {0, 1.5f, 0});
    ASSERT_TRUE(rocket);
    rocket->GetComponent<enemy_bullet_mover>()->target = player->transform()->position();
    // The Ref reads null once the rocket is destroyed, which the plain pointer can't show.
    Ref<GameObject> flying = rocket;
    Seconds(1);
    EXPECT_EQ(flying.get(), nullptr);
    // Inside the class Damage its own name hides the inherited field of the same name, so the
    // field has to be reached through DamageBase.
    const int blast = Templates::Get("TankRocket")->GetComponent<Damage>()->DamageBase::Damage;
    // A fifth of the blast, of which he loses a quarter in a level.
    EXPECT_FLOAT_EQ(c.hitPoints - player->hitPoints, c.hurt ? blast / 5.0f / 4 : 0);
    EXPECT_EQ(CopiesNamed("EnemyRocketExplosion"), 1) << "the explosion shows once";
}

// The last argument names each case after its name field; GoogleTest accepts only letters, digits
// and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(Cases, TankRocketBlast,
                         ::testing::Values(RocketCase{"Healthy", 400, true}, RocketCase{"NearlyDead", 15, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
