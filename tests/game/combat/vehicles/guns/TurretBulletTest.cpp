// The turret's visual bullet: its flight, its one impact per trip, the layers it ignores, and its
// way back to the pool and out again.
#include "GunTestSupport.h"

#include "engine/audio/Audio.h"
#include "game/combat/player/LeanColliderDamage.h"
#include "game/combat/vehicles/guns/TurretBullet.h"

#include <vector>

using guntest::GunTest;

namespace {

// Builds a bullet by hand, runs frames at sixty a second and reads the outcome from the player's
// lost hit points, the number of impact copies, the tracer and the bullet's active flag. Bullet()
// attaches what TurretBullet works with and keeps the tracer in the fixture, so after a second
// call only the newer tracer can be checked. A trip ends in stages that the tests time apart: the
// impact, the wait for the sound, then deactivation, which stands for being back in the pool.
class TurretBulletTest : public GunTest {
protected:
    // A bullet at `at` flying along +z at `speed`, with its tracer as first child and a sound of
    // `soundLength` seconds.
    TurretBullet* Bullet(const Vector3& at, float speed, float soundLength = 0.5f) {
        GameObject* go = GameObject::Create("TurretBullet");
        go->layer = Physics::kIgnoreRaycastLayer;
        go->transform()->SetPosition(at);
        tracer = GameObject::Create("Tracer");
        tracer->transform()->SetParent(go->transform(), false);
        // The sound has to be on the object before TurretBullet is added:
        // SoundLengthIsTakenWhenMade reads the length right after this helper returns, with no
        // frame run in between.
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        // The clip is mono, so its length is samples over rate: 0.5 s gives 22050 samples, 0.75 s
        // gives 33075.
        const int samples = static_cast<int>(soundLength * 44100);
        source->clip = AudioClip::Create("bullet_hit", std::vector<float>(static_cast<size_t>(samples), 0.1f), 1,
                                         44100);
        ProjectileBody(go);
        auto* bullet = go->AddComponent<TurretBullet>();
        bullet->speed = speed;
        bullet->ExplosionPrefab = Template("Impact");
        return bullet;
    }

    // The template has this name too, but it sits under the inactive holder and isn't counted, so
    // zero means no impact was shown.
    static int Impacts() { return CopiesNamed("Impact"); }

    GameObject* tracer = nullptr;
};

TEST_F(TurretBulletTest, FliesAlongItsNoseAtItsSpeed) {
    TurretBullet* bullet = Bullet({0, 0, 0}, 5);
    // A yaw of 90 degrees turns +z into +x, so two seconds at 5 units a second end at x = 10.
    bullet->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Seconds(2);
    EXPECT_TRUE(coretest::Near(bullet->transform()->position(), Vector3(10, 0, 0), 1e-3f));
}

TEST_F(TurretBulletTest, SoundLengthIsTakenWhenMade) {
    TurretBullet* bullet = Bullet({0, 0, 0}, 0, 0.75f);
    EXPECT_NEAR(bullet->Seconds, 0.75f, 1e-3f);
}

TEST_F(TurretBulletTest, HitOnThePlayerHurtsHimShowsTheImpactAndReturnsAfterItsSound) {
    FPSPlayer* player = Player({0, 1, 10});
    TurretBullet* bullet = Bullet({0, 1, 0}, 30, 0.5f);
    // At half a unit a frame the bullet meets him within about 20 frames, so its sound is still
    // playing now and has ended by 0.9 s.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(Lost(player), 2.5f) << "the default 10, a quarter of it in a level";
    EXPECT_FALSE(tracer->activeSelf());
    EXPECT_EQ(Impacts(), 1);
    EXPECT_TRUE(bullet->GetComponent<AudioSource>()->isPlaying());
    EXPECT_TRUE(bullet->gameObject()->activeSelf()) << "it waits for its sound";
    Seconds(0.4f);
    EXPECT_FALSE(bullet->gameObject()->activeSelf()) << "back in the pool";
}

TEST_F(TurretBulletTest, AfterItsImpactItDamagesNothingMore) {
    // A post it hits first, then the player right behind while its sound still plays.
    Wall({0, 1, 5}, {2, 2, 0.2f});
    FPSPlayer* player = Player({0, 1, 7});
    // The two-second sound outlasts the run, so the bullet stays active throughout; if it still
    // flew and hit, it would be at the player after about 0.23 s.
    Bullet({0, 1, 0}, 30, 2.0f);
    Seconds(1);
    EXPECT_FLOAT_EQ(Lost(player), 0);
    EXPECT_EQ(Impacts(), 1);
}

TEST_F(TurretBulletTest, ReusedFromThePoolItIsVisibleAndHitsAgain) {
    FPSPlayer* player = Player({0, 1, 10});
    TurretBullet* bullet = Bullet({0, 1, 0}, 30, 0.1f);
    // Flight and sound together take about 0.33 + 0.1 s, well inside this second.
    Seconds(1);
    ASSERT_FALSE(bullet->gameObject()->activeSelf());
    // The turret takes it out again at its muzzle.
    bullet->gameObject()->SetActive(true);
    bullet->transform()->SetPosition({0, 1, 0});
    // No frame has run since the activation, so switching the bullet on must itself bring the
    // tracer back.
    EXPECT_TRUE(tracer->activeSelf());
    Seconds(1);
    EXPECT_FLOAT_EQ(Lost(player), 5) << "two trips, two hits";
    EXPECT_EQ(Impacts(), 2);
}

TEST_F(TurretBulletTest, HitThroughTheLeanColliderReachesThePlayer) {
    // In 0.6 s the bullet covers 18 units and can't get to the body at 30, so a loss can only come
    // through the lean collider at 10.
    FPSPlayer* player = Player({0, 1, 30});
    GameObject* lean = GameObject::Create("LeanCollider");
    lean->tag = "Player";
    lean->layer = 20;
    lean->transform()->SetPosition({0, 1, 10});
    lean->AddComponent<BoxCollider>();
    lean->AddComponent<LeanColliderDamage>();
    Bullet({0, 1, 0}, 30);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Lost(player), 2.5f);
}

struct LayerCase {
    int layer; // of what it flies into
    int mask;  // IgnoreCollision
    bool ignored;
};

class TurretBulletLayers : public TurretBulletTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(TurretBulletLayers, ContactsOnIgnoredLayersPassThrough) {
    const LayerCase& c = GetParam();
    GameObject* wall = Wall({0, 1, 5}, {2, 2, 0.2f});
    wall->layer = c.layer;
    TurretBullet* bullet = Bullet({0, 1, 0}, 30);
    bullet->IgnoreCollision = c.mask;
    Seconds(0.5f);
    EXPECT_EQ(Impacts(), c.ignored ? 0 : 1);
    EXPECT_EQ(tracer->activeSelf(), c.ignored);
}

// The mask holds one bit per layer: 1 << 13 lets layer 13 through but neither 0 nor 9, an extra
// bit changes nothing for layer 13, and an empty mask ignores no layer.
INSTANTIATE_TEST_SUITE_P(Masks, TurretBulletLayers,
                         ::testing::Values(LayerCase{0, 0, false}, LayerCase{13, 1 << 13, true},
                                           LayerCase{13, (1 << 13) | (1 << 2), true}, LayerCase{0, 1 << 13, false},
                                           LayerCase{9, 1 << 13, false}));

TEST_F(TurretBulletTest, FastBulletStillHitsWhatItPassesBetweenTwoFrames) {
    FPSPlayer* player = Player({0, 1, 30});
    TurretBullet* bullet = Bullet({0, 1, 0}, 1200); // 20 units a frame, far more than the body is wide
    // The bullet stops at z = 20 and then z = 40, never at the player's 30, so checking only where
    // it stands would miss him.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Lost(player), 2.5f);
    EXPECT_FALSE(tracer->activeSelf());
    (void)bullet;
}

TEST_F(TurretBulletTest, MovedBySomethingElseItStillHitsWhatItPasses) {
    FPSPlayer* player = Player({0, 1, 30});
    TurretBullet* bullet = Bullet({0, 1, 0}, 0);
    // Gives the bullet a frame at its starting point, so that the jump afterwards is a move
    // between two frames. Its own speed is zero, so the 60 units are all the test's doing.
    Frames(1);
    bullet->transform()->SetPosition({0, 1, 60}); // another mover's step right through him
    Frames(1);
    EXPECT_FLOAT_EQ(Lost(player), 2.5f);
}

TEST_F(TurretBulletTest, TriggerZonesDoNotStopIt) {
    GameObject* zone = Wall({0, 1, 5}, {4, 4, 1});
    zone->GetComponent<BoxCollider>()->setIsTrigger(true);
    FPSPlayer* player = Player({0, 1, 12});
    Bullet({0, 1, 0}, 30);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Lost(player), 2.5f);
    // The single impact is the player's; one shown at the zone would make it two or leave him
    // unhurt.
    EXPECT_EQ(Impacts(), 1);
}

TEST_F(TurretBulletTest, BulletThatMeetsNothingReturnsToThePoolInTheEnd) {
    TurretBullet* bullet = Bullet({0, 1, 0}, 30);
    // The two checks, at 9.5 s and 10.5 s, bracket the moment an unspent bullet gives up.
    Seconds(9.5f);
    EXPECT_TRUE(bullet->gameObject()->activeSelf());
    Seconds(1);
    EXPECT_FALSE(bullet->gameObject()->activeSelf());
}

} // namespace
