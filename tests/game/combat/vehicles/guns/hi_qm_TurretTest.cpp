// The helicopter gun: bullets or rockets by the helicopter's kind, when it first fires after it is
// armed, its pool, and its silence once the match has ended.
#include "GunTestSupport.h"

#include "engine/render/ParticleSystem.h"
#include "game/combat/vehicles/guns/hi_qm_Turret.h"
#include "game/combat/vehicles/heli_controller.h"

using guntest::GunTest;

namespace {

// Arms a helicopter's gun the way its arrival does and then counts what lies in the gun's pool.
// Helicopter() builds the body, a barrel on one child and the gun component on another, inactive
// one; Arm() sets the target and switches that child on, which starts the firing clock. The
// projectiles carry no mover, so they stay active and each shot needs a new pool entry, which
// makes the pool's size a shot count. Flying() tells bullets from rockets by tag.
class hi_qm_TurretTest : public GunTest {
protected:
    // A helicopter hovering 20 up with its gun switched off, as before its arrival.
    hi_qm_Turret* Helicopter(heli_controller::Ai_type kind) {
        GameObject* root = GameObject::Create("Helicopter");
        root->transform()->SetPosition({0, 20, 0});
        auto* brain = root->AddComponent<heli_controller>();
        brain->_AI = kind;
        brain->enabled = false; // only its kind matters here
        GameObject* gun = GameObject::Create("Gun");
        gun->transform()->SetParent(root->transform(), false);
        barrel = GameObject::Create("Barrel")->transform();
        barrel->SetParent(gun->transform(), false);
        Transform* muzzle = GameObject::Create("Muzzle")->transform();
        muzzle->SetParent(barrel, false);
        muzzle->SetLocalPosition({0, 0, 1});
        weapon = GameObject::Create("Weapon");
        weapon->transform()->SetParent(root->transform(), false);
        // Switched off before the gun component is added, so the gun can't start until Arm().
        weapon->SetActive(false);
        auto* turret = weapon->AddComponent<hi_qm_Turret>();
        turret->Canom = barrel;
        turret->FirePosition = muzzle;
        turret->spawnBullet = true;
        turret->BulletPrefab = Projectile("Bullet");
        turret->RocketPrefab = Projectile("Rocket");
        return turret;
    }

    // A projectile that stays where it is made, so every one keeps its pool entry busy.
    GameObject* Projectile(const std::string& kind) {
        GameObject* t = Template(kind);
        // Copies keep the tag, and Flying() and the bullet_sp check go by it.
        t->tag = kind;
        return t;
    }

    // What the helicopter's arrival does: the target, then the gun on.
    void Arm(hi_qm_Turret* turret, Transform* target) {
        // The target comes first, because a rocket gun fires in its very first frame.
        turret->Target = target;
        weapon->SetActive(true);
    }

    static int Flying(const hi_qm_Turret* turret, const std::string& kind) {
        int n = 0;
        // A destroyed projectile leaves a null entry and a spent one is inactive; neither counts,
        // and the null check must come before the others.
        for (const Ref<GameObject>& p : turret->Bullets) n += p && p->activeSelf() && p->CompareTag(kind);
        return n;
    }

    GameObject* weapon = nullptr;
    Transform* barrel = nullptr;
};

// A firstShotBy of zero means a shot in the first frame after arming; any other value means that
// frame must still be empty.
struct KindCase {
    heli_controller::Ai_type kind;
    const char* fires;
    float firstShotBy; // seconds after arming
};

class HeliGunKind : public hi_qm_TurretTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(HeliGunKind, FiresItsKindOfProjectileFromItsFirstShot) {
    const KindCase& c = GetParam();
    FPSPlayer* player = Player({0, 1, 30});
    hi_qm_Turret* turret = Helicopter(c.kind);
    Seconds(2);
    EXPECT_TRUE(turret->Bullets.empty()) << "nothing before it is armed";
    Arm(turret, player->transform());
    Frames(1);
    EXPECT_EQ(Flying(turret, c.fires), c.firstShotBy == 0 ? 1 : 0);
    // The extra 0.05 s is three frames of slack, so a shot due right on the mark isn't missed.
    Seconds(c.firstShotBy + 0.05f);
    EXPECT_EQ(Flying(turret, c.fires), 1);
    EXPECT_EQ(turret->bullet_sp->tag, c.fires);
    Seconds(1.2f * 3);
    EXPECT_EQ(Flying(turret, c.fires), 4) << "then one every 1.2 s";
    // No projectile went idle, so nothing could be reused and four shots take four entries.
    EXPECT_EQ(static_cast<int>(turret->Bullets.size()), 4);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HeliGunKind,
                         ::testing::Values(KindCase{heli_controller::Ai_type::direct_attack, "Rocket", 0},
                                           KindCase{heli_controller::Ai_type::follow_attack, "Bullet", 1.2f}));

TEST_F(hi_qm_TurretTest, FirstBulletComesOnlyAfterAWholeInterval) {
    FPSPlayer* player = Player({0, 1, 30});
    hi_qm_Turret* turret = Helicopter(heli_controller::Ai_type::follow_attack);
    Arm(turret, player->transform());
    // Checks at 1.15 s and 1.25 s bracket the interval of 1.2 s.
    Seconds(1.15f);
    EXPECT_EQ(Flying(turret, "Bullet"), 0);
    Seconds(0.1f);
    EXPECT_EQ(Flying(turret, "Bullet"), 1);
}

TEST_F(hi_qm_TurretTest, MatchEndSilencesTheGunAtOnce) {
    FPSPlayer* player = Player({0, 1, 30});
    hi_qm_Turret* turret = Helicopter(heli_controller::Ai_type::direct_attack);
    Arm(turret, player->transform());
    Seconds(1);
    const size_t made = turret->Bullets.size();
    // Only the static flag changes; the gun isn't told and has to look at it by itself.
    GameManager::game_end_bool = true;
    // The aim is noted before the player moves, as a barrel that still followed would swing from
    // +z toward +x.
    const Quaternion aim = barrel->rotation();
    player->transform()->SetPosition({20, 1, 0});
    // Five seconds would hold at least four more shots at 1.2 s each.
    Seconds(5);
    EXPECT_EQ(turret->Bullets.size(), made);
    EXPECT_TRUE(coretest::Near(barrel->rotation(), aim)) << "the barrel stops following too";
    // A direct call goes round the firing clock, so the method itself must refuse once the match
    // is over.
    turret->SpawnBullet(true);
    EXPECT_EQ(turret->Bullets.size(), made) << "nothing is made after the end";
}

TEST_F(hi_qm_TurretTest, RocketsThatBlewUpAreReplacedInThePool) {
    FPSPlayer* player = Player({0, 1, 30});
    hi_qm_Turret* turret = Helicopter(heli_controller::Ai_type::direct_attack);
    Arm(turret, player->transform());
    Frames(1);
    ASSERT_EQ(turret->Bullets.size(), 1u);
    // Only the object goes; its entry stays in the pool as a null Ref until the gun clears it.
    Object::Destroy(turret->Bullets[0].get());
    // Just over one interval, time for exactly one more shot. A pool that kept the dead entry
    // would now hold two.
    Seconds(1.25f);
    ASSERT_EQ(turret->Bullets.size(), 1u) << "the gone rocket left the pool, a new one took its place";
    EXPECT_EQ(Flying(turret, "Rocket"), 1);
}

TEST_F(hi_qm_TurretTest, BarrelSettlesATenthLowPerFrameStep) {
    FPSPlayer* player = Player({0, 1, 30});
    hi_qm_Turret* turret = Helicopter(heli_controller::Ai_type::follow_attack);
    Arm(turret, player->transform());
    // Each frame leaves two thirds of whatever error remains, so after 120 frames the starting
    // point no longer shows. At 0.3 low a frame closes 0.1 and drops 0.1, so the aim stands still
    // at 1 - 0.3 = 0.7.
    Seconds(2);
    // A third of the gap closed and 0.1 dropped each frame: it rests 0.3 low.
    EXPECT_TRUE(coretest::Near(turret->lookAt, Vector3(0, 0.7f, 30), 1e-3f));
}

} // namespace
