// The vehicle weapon's projectile: its straight flight at 150 units a second, its end at the
// target, the rocket's explosion and the occasional camera shake, and its ten-second limit.
#include "GunTestSupport.h"

#include "engine/render/Camera.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/vehicles/guns/Damage.h"
#include "game/combat/vehicles/guns/enemy_bullet_mover.h"

using guntest::GunTest;

namespace {

// Launches single projectiles from Shot() and follows them frame by frame: at 150 units a second a
// step is 2.5 units, and the tests count on that number. A Ref to the object shows when it has
// gone, copies of the explosion template show a rocket's end, and the camera's shake component,
// kept disabled, serves as a flag that a rocket raises. ShakesOf() reads and lowers that flag
// after each rocket, so shakes are counted one by one.
class enemy_bullet_moverTest : public GunTest {
protected:
    enemy_bullet_mover* Shot(const Vector3& from, const Vector3& to, bool rocket = false) {
        GameObject* go = GameObject::Create(rocket ? "Rocket" : "Bullet");
        go->transform()->SetPosition(from);
        auto* mover = go->AddComponent<enemy_bullet_mover>();
        mover->is_rocket = rocket;
        mover->target = to;
        if (rocket) {
            // Only rockets get a Damage with its effect; a plain bullet here has no explosion to
            // show.
            auto* damage = go->AddComponent<Damage>();
            damage->Effect = explosion;
        }
        return mover;
    }

    void SetUp() override {
        // The base class makes the inactive holder that Template() needs, so it has to run first.
        GunTest::SetUp();
        explosion = Template("Explosion");
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        shake = cam->AddComponent<Kesh_CameraShake>();
        shake->enabled = false;
    }

    static int Explosions() { return CopiesNamed("Explosion"); }

    // Fires `count` rockets one after another at a point beside them; returns how many shook the view.
    int ShakesOf(int count) {
        int shakes = 0;
        for (int i = 0; i < count; ++i) {
            // The target is 1 unit off, less than one step, so two frames are enough for the
            // rocket to arrive and blow up.
            Shot({0, 0, 0}, {0, 0, 1}, true);
            Frames(2);
            shakes += shake->enabled;
            // Lowers the flag again; left up, one shake would be counted for each later rocket as
            // well.
            shake->enabled = false;
        }
        return shakes;
    }

    GameObject* explosion = nullptr;
    Kesh_CameraShake* shake = nullptr;
};

TEST_F(enemy_bullet_moverTest, FliesStraightAtItsTargetAtOneHundredFiftyUnitsASecond) {
    enemy_bullet_mover* mover = Shot({0, 5, 0}, {0, 5, 600});
    Ref<GameObject> shot = mover->gameObject();
    Frames(1);
    EXPECT_TRUE(coretest::Near(mover->transform()->forward(), Vector3::forward()));
    Seconds(2);
    // One frame and then 120 more make 121 steps of 2.5, or 302.5 units. The 600 units take 240
    // steps, so the next two seconds carry it to its end.
    EXPECT_NEAR(mover->transform()->position().z, 150 * (2 + 1.0f / 60), 1e-2f) << "2.5 units a frame";
    Seconds(2);
    EXPECT_EQ(shot.get(), nullptr) << "it stood on its target and went";
}

TEST_F(enemy_bullet_moverTest, ArrivesExactlyOnItsTarget) {
    enemy_bullet_mover* mover = Shot({0, 0, 0}, {1, 2, 3.3f}); // 3.9 away: two frames' flight
    Frames(1);
    EXPECT_NEAR(mover->transform()->position().magnitude(), 2.5f, 1e-4f);
    Frames(1);
    // About 1.5 units are left for the second step of 2.5. The zero tolerance demands that the
    // step ends on the target itself, without overshoot or rounding, and the shot must still exist
    // in the frame it arrives.
    EXPECT_TRUE(coretest::Near(mover->transform()->position(), Vector3(1, 2, 3.3f), 0));
}

TEST_F(enemy_bullet_moverTest, WithoutATargetItWaitsThenGoesAfterTenSeconds) {
    // A zero vector stands for no target, so the world's origin can't be used as a real one.
    enemy_bullet_mover* mover = Shot({3, 0, 0}, Vector3::zero());
    Ref<GameObject> shot = mover->gameObject();
    Seconds(9.9f);
    ASSERT_NE(shot.get(), nullptr);
    EXPECT_TRUE(coretest::Near(mover->transform()->position(), Vector3(3, 0, 0)));
    Seconds(0.2f);
    EXPECT_EQ(shot.get(), nullptr);
}

TEST_F(enemy_bullet_moverTest, FarTargetStillEndsTenSecondsAfterTheFirstFrame) {
    // The flight would take over 600 seconds, so only the time limit can end it here.
    Ref<GameObject> shot = Shot({0, 0, 0}, {0, 0, 100000})->gameObject();
    Seconds(9.9f);
    EXPECT_NE(shot.get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(shot.get(), nullptr);
}

TEST_F(enemy_bullet_moverTest, RocketAlwaysShowsItsExplosionOnArrivalBulletNever) {
    Player({0, 0, 50});
    for (int i = 0; i < 8; ++i) Shot({static_cast<float>(i), 0, 0}, {static_cast<float>(i), 0, 10}, true);
    Shot({20, 0, 0}, {20, 0, 10}, false);
    Seconds(0.5f);
    EXPECT_EQ(Explosions(), 8);
}

TEST_F(enemy_bullet_moverTest, RocketShakesTheViewAboutOneTimeInFour) {
    Player({0, 0, 50});
    // One in four of 400 is 100, and the bounds leave 30 either way, about three and a half
    // standard deviations. The fixed seed from the base SetUp makes the draws repeatable.
    const int shakes = ShakesOf(400);
    EXPECT_GT(shakes, 70);
    EXPECT_LT(shakes, 130);
}

struct NoShakeCase {
    const char* name;
    bool player;
    bool sniper;
};

class RocketNoShake : public enemy_bullet_moverTest, public ::testing::WithParamInterface<NoShakeCase> {};

TEST_P(RocketNoShake, NeverShakesWithoutAPlayerOrAtTheSniperPost) {
    const NoShakeCase& c = GetParam();
    if (c.player) Player({0, 0, 50});
    game_starter::IsSniperOn = c.sniper;
    // With the usual one in four, sixty rockets without a shake would be a chance of about 3 in
    // 100 million, so zero is no accident.
    EXPECT_EQ(ShakesOf(60), 0);
    EXPECT_EQ(Explosions(), 60) << "the explosion shows all the same";
}

INSTANTIATE_TEST_SUITE_P(Cases, RocketNoShake,
                         ::testing::Values(NoShakeCase{"NoPlayer", false, false}, NoShakeCase{"Sniper", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
