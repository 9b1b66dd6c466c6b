// The humvee turret: its barrel tracking, its fire clock, the ray that must meet the player, and
// the pooled visual bullet it sends with each hit.
#include "GunTestSupport.h"

#include "engine/render/ParticleSystem.h"
#include "game/combat/vehicles/guns/TurretBullet.h"
#include "game/combat/vehicles/qm_Turret.h"

#include <vector>

using guntest::GunTest;

namespace {

class qm_TurretTest : public GunTest {
protected:
    // A humvee at the origin facing +z with its gun on the roof; the muzzle a unit ahead of the
    // barrel's pivot.
    qm_Turret* Humvee(Transform* target, float damage = 20) {
        GameObject* root = GameObject::Create("Humvee");
        GameObject* mount = GameObject::Create("Turret");
        mount->transform()->SetParent(root->transform(), false);
        mount->transform()->SetLocalPosition({0, 2, 0});
        barrel = GameObject::Create("Barrel")->transform();
        barrel->SetParent(mount->transform(), false);
        muzzle = GameObject::Create("Muzzle")->transform();
        muzzle->SetParent(barrel, false);
        muzzle->SetLocalPosition({0, 0, 1});
        flash = muzzle->gameObject()->AddComponent<ParticleSystem>();
        flash->main.playOnAwake = false;
        flash->main.loop = false;
        flash->main.duration = 0.1f;
        flash->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear); // it started when added
        auto* turret = mount->AddComponent<qm_Turret>();
        turret->Canom = barrel;
        turret->FirePosition = muzzle;
        turret->turretFireParticle = flash;
        turret->damage = damage;
        turret->Target = target;
        // Count the frames the muzzle flash shows.
        Hook(EnginePhase::Animation, [this] { flashFrames += flash->isPlaying(); });
        return turret;
    }

    // A bullet that flies at `speed` and reaches the player.
    GameObject* BulletTemplate(float speed) {
        GameObject* t = Template("TurretBullet");
        t->layer = Physics::kIgnoreRaycastLayer; // the turret's ray looks past its own bullets
        ProjectileBody(t);
        GameObject* tracer = GameObject::Create("Tracer");
        tracer->transform()->SetParent(t->transform(), false);
        auto* bullet = t->AddComponent<TurretBullet>();
        bullet->speed = speed;
        bullet->IgnoreCollision = 1 << Physics::kIgnoreRaycastLayer; // bullets pass through each other
        return t;
    }

    // The times, since the start, at which the player lost health.
    std::vector<float> HitTimes(FPSPlayer* player, float seconds) {
        std::vector<float> times;
        float last = player->hitPoints;
        const float start = Time::time();
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            if (player->hitPoints < last) times.push_back(Time::time() - start);
            last = player->hitPoints;
        }
        return times;
    }

    Transform* barrel = nullptr;
    Transform* muzzle = nullptr;
    ParticleSystem* flash = nullptr;
    int flashFrames = 0;
};

TEST_F(qm_TurretTest, RayOnThePlayerHurtsHimAndFlashes) {
    FPSPlayer* player = Player({0, 1, 25});
    Humvee(player->transform(), 20);
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(Lost(player), 5) << "a raw 20 costs a quarter in a level";
    EXPECT_GT(flashFrames, 0);
}

TEST_F(qm_TurretTest, WallInTheWayStopsDamageAndEffectsThoughTheClockAllowsShots) {
    FPSPlayer* player = Player({0, 1, 25});
    Wall({0, 1, 12}, {10, 10, 0.5f});
    qm_Turret* turret = Humvee(player->transform(), 20);
    turret->spawnBullet = true;
    turret->BulletPrefab = BulletTemplate(50);
    Seconds(5);
    EXPECT_FLOAT_EQ(Lost(player), 0);
    EXPECT_EQ(flashFrames, 0);
    ASSERT_EQ(turret->Bullets.size(), 1u) << "only the bullet made when it started";
    EXPECT_FALSE(turret->Bullets[0]->activeSelf());
    EXPECT_GT(turret->NextFire, 4) << "the clock kept running";
}

TEST_F(qm_TurretTest, WithoutATargetItDoesNothing) {
    FPSPlayer* player = Player({0, 1, 25});
    qm_Turret* turret = Humvee(nullptr, 20);
    const Quaternion before = barrel->rotation();
    Seconds(3);
    EXPECT_FLOAT_EQ(Lost(player), 0);
    EXPECT_TRUE(coretest::Near(barrel->rotation(), before));
    EXPECT_EQ(turret->lookAt, Vector3::zero());
}

struct RateCase {
    float rate;
    int shotsIn6s; // the first once a whole interval has passed, then no faster than the rate
};

class TurretRate : public qm_TurretTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(TurretRate, FirstShotAfterOneIntervalThenAtMostOncePerInterval) {
    const RateCase& c = GetParam();
    FPSPlayer* player = Player({0, 1, 25});
    qm_Turret* turret = Humvee(player->transform(), 4);
    turret->RateFire = c.rate;
    const std::vector<float> times = HitTimes(player, 6);
    ASSERT_EQ(static_cast<int>(times.size()), c.shotsIn6s);
    EXPECT_GT(times.front(), c.rate);
    EXPECT_LT(times.front(), c.rate + 0.05f);
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], c.rate - 1e-4f) << "shot " << i;
}

INSTANTIATE_TEST_SUITE_P(Rates, TurretRate,
                         ::testing::Values(RateCase{1.2f, 4}, RateCase{0.5f, 11}, RateCase{2.5f, 2}));

TEST_F(qm_TurretTest, BarrelSwingsToTheTargetAndSettlesJustBelowIt) {
    FPSPlayer* player = Player({10, 1, 20});
    qm_Turret* turret = Humvee(player->transform(), 0);
    Seconds(2);
    // Each frame closes a third of the gap and then drops 0.3, so the aim rests 0.9 low.
    EXPECT_TRUE(coretest::Near(turret->lookAt, Vector3(10, 0.1f, 20), 1e-3f));
    const Vector3 toAim = (turret->lookAt - barrel->position()).normalized();
    EXPECT_TRUE(coretest::Near(barrel->forward(), toAim, 1e-3f));
}

TEST_F(qm_TurretTest, HitsSendPooledBulletsReusedOnceBack) {
    FPSPlayer* player = Player({0, 1, 25});
    qm_Turret* turret = Humvee(player->transform(), 0);
    turret->spawnBullet = true;
    turret->BulletPrefab = BulletTemplate(60);
    Frames(1);
    ASSERT_EQ(turret->Bullets.size(), 1u);
    EXPECT_FALSE(turret->Bullets[0]->activeSelf()) << "made switched off when the turret starts";
    Seconds(1.25f);
    EXPECT_TRUE(turret->Bullets[0]->activeSelf()) << "the first hit sends it";
    EXPECT_TRUE(coretest::Near(turret->Bullets[0]->transform()->forward(),
                               (player->transform()->position() - muzzle->position()).normalized(), 0.05f));
    Seconds(6);
    EXPECT_EQ(turret->Bullets.size(), 1u) << "each bullet was back before the next shot";
    EXPECT_GT(Lost(player), 0) << "the bullets reached him";
}

TEST_F(qm_TurretTest, PoolGrowsOnlyWhileEveryBulletIsFlying) {
    FPSPlayer* player = Player({0, 1, 25});
    qm_Turret* turret = Humvee(player->transform(), 0);
    turret->spawnBullet = true;
    turret->BulletPrefab = BulletTemplate(0); // hangs at the muzzle, never arrives
    Seconds(3.7f);
    ASSERT_EQ(turret->Bullets.size(), 3u) << "three shots, none back";
    for (const Ref<GameObject>& b : turret->Bullets) EXPECT_TRUE(b->activeSelf());
}

} // namespace
