// The vehicle weapon: silent until the player is in range of the vehicle, then a shot every
// fire_rate seconds at points around him; a rocket-capable weapon's switch between bullets and
// rockets.
#include "GunTestSupport.h"

#include "game/combat/vehicles/guns/enemy_bullet_mover.h"
#include "game/combat/vehicles/guns/enemy_weapon_controller.h"
#include "game/frontend/startup/LogController.h"

#include <set>
#include <vector>

using guntest::GunTest;

namespace {

// Watches a weapon from outside: a hook in the animation phase looks for new projectiles each
// frame and notes when each appeared, its kind and how far its aim lies from the player, and the
// tests judge that list. Vehicle() builds the tank, its weapon and two muzzles and installs the
// hook once. The test must set player before anything can fire, because the hook measures every
// aim against him. The muzzles are shared state too: each new weapon gets all that are in the
// list.
struct Fired {
    float time;
    bool rocket;
    Vector3 offset; // from the player's position
};

class enemy_weapon_controllerTest : public GunTest {
protected:
    // A vehicle at the origin whose weapon sits `reach` units ahead of it, toward +z.
    enemy_weapon_controller* Vehicle(float minDistance, float reach = 0) {
        GameObject* root = GameObject::Create("Tank");
        GameObject* turret = GameObject::Create("Turret");
        turret->transform()->SetParent(root->transform(), false);
        // The weapon is moved ahead of the root by reach, which lets a test tell range measured
        // from the vehicle from range measured from the weapon.
        turret->transform()->SetLocalPosition({0, 2, reach});
        for (float x : {-1.0f, 1.0f}) {
            Transform* muzzle = GameObject::Create("Muzzle")->transform();
            muzzle->SetParent(turret->transform(), false);
            muzzle->SetLocalPosition({x, 0, 1});
            muzzles.push_back(muzzle);
        }
        auto* weapon = turret->AddComponent<enemy_weapon_controller>();
        weapon->min_distance = minDistance;
        weapon->bullet_prefab = Projectile("Bullet", false);
        weapon->rocket_prefab = Projectile("Rocket", true);
        for (Transform* m : muzzles) weapon->bullet_pos.push_back(m);
        // Several vehicles may be built in one test, but one hook is enough, as it looks through
        // the whole scene.
        if (!recording) Hook(EnginePhase::Animation, [this] { Record(); });
        recording = true;
        return weapon;
    }

    GameObject* Projectile(const std::string& name, bool rocket) {
        GameObject* t = Template(name);
        // The flag sits on the template and is carried into its copies, which is how Record()
        // tells the two kinds apart.
        t->AddComponent<enemy_bullet_mover>()->is_rocket = rocket;
        return t;
    }

    // Notes every projectile the frame it appears.
    void Record() {
        for (enemy_bullet_mover* m : Object::FindObjectsOfType<enemy_bullet_mover>()) {
            // The insert reports false for an id already noted, so a projectile is recorded only
            // in the first frame it is seen.
            if (!seen.insert(m->GetInstanceID()).second) continue;
            const Vector3 start = m->transform()->position();
            bool fromMuzzle = false;
            // The limit is squared, so a start within 3 units of a muzzle passes; one frame's
            // flight is 2.5 units.
            for (Transform* muzzle : muzzles)
                fromMuzzle |= (muzzle->position() - start).sqrMagnitude() < 9; // it may have moved a frame
            EXPECT_TRUE(fromMuzzle);
            // The aim is compared with where the player is now, so moving him between the shot and
            // this hook would shift the offset.
            fired.push_back({Time::time(), m->is_rocket, m->target - player->transform()->position()});
        }
    }

    FPSPlayer* player = nullptr;
    std::vector<Transform*> muzzles;
    std::set<int64_t> seen;
    std::vector<Fired> fired;
    bool recording = false;
};

TEST_F(enemy_weapon_controllerTest, SilentUntilThePlayerIsInRangeOfTheVehicleItself) {
    player = Player({0, 1, 40});
    enemy_weapon_controller* weapon = Vehicle(30, 15); // the weapon is 25 from him, the vehicle 40
    weapon->fire_rate = 0.5f;
    Seconds(3);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(weapon->can_fire);
    player->transform()->SetPosition({0, 1, 29});
    // Five frames contain one range check wherever the count stands, and at 0.5 s between shots
    // there is no time for a second one.
    Frames(5);
    ASSERT_EQ(fired.size(), 1u) << "the range is checked every fifth frame and the first shot is at once";
    EXPECT_TRUE(weapon->can_fire);
    player->transform()->SetPosition({0, 1, 200});
    Seconds(3);
    // Three seconds at this rate give about six shots, so more than four leaves some slack.
    EXPECT_GT(fired.size(), 4u) << "once armed it keeps firing wherever he goes";
}

class ReachedLog : public enemy_weapon_controllerTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        // The switch is static and would stay on for the tests that follow.
        LogController::can_show_logs = false;
        enemy_weapon_controllerTest::TearDown();
    }
};

TEST_P(ReachedLog, ComingIntoRangeIsLoggedOnlyWhenLoggingIsOn) {
    LogController::can_show_logs = GetParam();
    player = Player({0, 1, 10});
    Vehicle(30);
    // With a check every fifth frame, ten frames are sure to include one.
    Frames(10);
    EXPECT_EQ(log.Contains("Heli Reached Sound"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Logging, ReachedLog, ::testing::Bool());

TEST_F(enemy_weapon_controllerTest, ArmedWeaponFiresOncePerFireRate) {
    player = Player({0, 1, 20});
    enemy_weapon_controller* weapon = Vehicle(30);
    // A quarter second is 15 frames, and the gap must be longer than that, so shots come about 16
    // frames or 0.267 s apart. The upper bound of 0.275 s allows no further frame, and five
    // seconds give about 18 shots.
    weapon->fire_rate = 0.25f;
    Seconds(5);
    ASSERT_GT(fired.size(), 15u);
    for (size_t i = 1; i < fired.size(); ++i) {
        EXPECT_GT(fired[i].time - fired[i - 1].time, 0.25f);
        EXPECT_LT(fired[i].time - fired[i - 1].time, 0.25f + 1.5f / 60);
    }
}

TEST_F(enemy_weapon_controllerTest, StartFiringOpensFireOutOfRange) {
    player = Player({0, 1, 500});
    enemy_weapon_controller* weapon = Vehicle(30);
    Seconds(1);
    EXPECT_TRUE(fired.empty());
    weapon->start_firing();
    Frames(1);
    // One frame is all it gets, so the first shot must come at once and not after an interval.
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(enemy_weapon_controllerTest, WeaponTurnsToFaceThePlayer) {
    // He stands at the weapon's own height of 2, so the exact direction is +x with no tilt. At 30
    // units he is outside the range of 10: the weapon turns to him before it is armed.
    player = Player({30, 2, 0});
    enemy_weapon_controller* weapon = Vehicle(10);
    Frames(2);
    EXPECT_TRUE(coretest::Near(weapon->transform()->forward(), Vector3::right(), 1e-4f));
}

TEST_F(enemy_weapon_controllerTest, PlainGunSpraysTheFourPointsLowAndLeftOfThePlayer) {
    player = Player({0, 1, 20});
    // A shot about every third frame gives some 80 in four seconds, plenty for each of the four
    // points to turn up.
    Vehicle(30)->fire_rate = 0.04f;
    Seconds(4);
    std::set<std::pair<int, int>> offsets;
    for (const Fired& f : fired) {
        EXPECT_FALSE(f.rocket);
        EXPECT_FLOAT_EQ(f.offset.z, 0);
        // The cast cuts toward zero, so this relies on whole offsets: one of -0.5 would be filed
        // as 0.
        offsets.insert({static_cast<int>(f.offset.x), static_cast<int>(f.offset.y)});
    }
    EXPECT_EQ(offsets, (std::set<std::pair<int, int>>{{-1, -1}, {-1, 0}, {0, -1}, {0, 0}}));
}

TEST_F(enemy_weapon_controllerTest, RocketCapableWeaponSwitchesOnlyAfterFiftyBulletsOrAnyRocket) {
    player = Player({0, 1, 20});
    enemy_weapon_controller* weapon = Vehicle(30);
    weapon->has_rocket = true;
    weapon->fire_rate = 0.02f;
    // The first frame copies fire_rate into simple_fire_rate and sets the rocket interval, so the
    // test can only change the latter afterwards.
    Frames(1);
    EXPECT_FLOAT_EQ(weapon->simple_fire_rate, 0.02f);
    EXPECT_FLOAT_EQ(weapon->rocket_fire_rate, 3);
    weapon->rocket_fire_rate = 0.1f; // rockets as often as the test can wait for them
    // fire_rate is the interval in use. If the weapon is already on rockets, the shorter one has
    // to be put in by hand, as it was set too late for the start to pick up.
    if (weapon->fire_rocket_on) weapon->fire_rate = weapon->rocket_fire_rate;
    // At 0.02 s a bullet leaves about every second frame, so fifty take under two seconds and the
    // run holds many chances to switch.
    Seconds(40);
    ASSERT_GT(fired.size(), 400u);
    int bulletRun = 0, rockets = 0, switches = 0;
    for (size_t i = 0; i < fired.size(); ++i) {
        const Fired& f = fired[i];
        EXPECT_FLOAT_EQ(f.offset.x, 0) << "only low, never to the side";
        if (f.rocket) {
            ++rockets;
            // A bullet string may only end after a whole number of fifties.
            if (bulletRun > 0) {
                // After each fifty the weapon may also stay on bullets, so strings of 100 or 150
                // are fine, while 70 would fail. The string still running at the end isn't
                // checked.
                EXPECT_EQ(bulletRun % 50, 0) << "at shot " << i;
                ++switches;
            }
            bulletRun = 0;
        } else {
            ++bulletRun;
        }
    }
    EXPECT_GT(rockets, 5);
    EXPECT_GT(switches, 2);
    // The counter isn't reset at a switch: 450 shots with 12 rockets must leave it at 438.
    EXPECT_EQ(weapon->bullet_counter, static_cast<int>(fired.size()) - rockets);
}

TEST_F(enemy_weapon_controllerTest, StartCoinPutsSomeWeaponsOnBulletsAtOnce) {
    int stayed = 0, bullets = 0;
    player = Player({0, 1, 500});
    for (int seed = 1; seed <= 20; ++seed) {
        // Seeding before each vehicle ties its draw to the seed, so the twenty outcomes are the
        // same on every run.
        Random::InitState(seed);
        enemy_weapon_controller* weapon = Vehicle(30);
        weapon->has_rocket = true;
        weapon->fire_rocket_on = true;
        weapon->fire_rate = 0.5f;
        Frames(1);
        if (weapon->fire_rocket_on) {
            ++stayed;
            // A weapon that stays on rockets keeps 0.5, even though rocket_fire_rate is something
            // else.
            EXPECT_FLOAT_EQ(weapon->fire_rate, 0.5f) << "the interval is left as it was";
        } else {
            ++bullets;
            EXPECT_FLOAT_EQ(weapon->fire_rate, weapon->simple_fire_rate);
        }
        Object::Destroy(weapon->transform()->root()->gameObject());
        // Left in the list, the destroyed muzzles would be handed to the next weapon and read by
        // Record().
        muzzles.clear(); // they go with the vehicle
        // Lets the destruction go through before the next vehicle is built.
        Frames(1);
    }
    // The draw must fall both ways within the twenty seeds; how often doesn't matter.
    EXPECT_GT(stayed, 0);
    EXPECT_GT(bullets, 0);
}

} // namespace
