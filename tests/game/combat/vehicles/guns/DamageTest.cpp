// A projectile's damage: its contact rules by tag, its timer, the explosion over its radius, the
// blast on the player and the one time it acts.
#include "GunTestSupport.h"

#include "game/combat/vehicles/guns/Damage.h"
#include "game/combat/vehicles/guns/DamageManager.h"

#include <vector>

using guntest::GunTest;

namespace {

// Counts the "explode" messages it gets, and where they came from.
class ExplodeProbe : public Behaviour {
    HARROW_CLASS(ExplodeProbe, Behaviour)
public:
    int explodes = 0;
    void explode() { ++explodes; }
    // Registering the method under the name "explode" ties the message to it, so the count goes up
    // only when a message of that name arrives.
    static void Reflect(ClassBuilder<ExplodeProbe>& c) { c.Op("explode", &ExplodeProbe::explode); }
};

// A soldier's receiver: "explode" with the blast's position.
class SoldierExplodeProbe : public Behaviour {
    HARROW_CLASS(SoldierExplodeProbe, Behaviour)
public:
    int explodes = 0;
    Vector3 from;
    void explode(Vector3 at) {
        ++explodes;
        from = at;
    }
    static void Reflect(ClassBuilder<SoldierExplodeProbe>& c) { c.Op("explode", &SoldierExplodeProbe::explode); }
};

class DamageTest : public GunTest {
protected:
    // A projectile at `at`; explosive ones blow up over `radius`.
    Damage* Projectile(const Vector3& at, int damage = 20, bool explosive = false, float radius = 5) {
        GameObject* go = GameObject::Create("Projectile");
        go->tag = "Projectile";
        go->transform()->SetPosition(at);
        ProjectileBody(go, 0.2f);
        auto* d = go->AddComponent<Damage>();
        // The qualifier is required: inside class Damage the plain name Damage means the class
        // itself and hides the base's field of the same name.
        d->DamageBase::Damage = damage;
        d->Explosive = explosive;
        d->ExplosionRadius = radius;
        d->Effect = effect;
        return d;
    }

    // Something with hit points and a box body.
    DamageManager* Target(const Vector3& at, int hp = 100, const std::string& tag = "Untagged") {
        GameObject* go = GameObject::Create("Crate");
        go->tag = tag;
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider>();
        auto* dm = go->AddComponent<DamageManager>();
        dm->HP = hp;
        return dm;
    }

    void SetUp() override {
        GunTest::SetUp();
        // Has to exist before a test calls Projectile, which copies this pointer into the new
        // component's Effect.
        effect = Template("Explosion");
    }

    // The template itself is not counted, so zero means no blast is showing.
    static int Effects() { return CopiesNamed("Explosion"); }

    GameObject* effect = nullptr;
};

TEST_F(DamageTest, ContactHurtsWhatItTouchesAndTheProjectileGoes) {
    DamageManager* crate = Target({0, 0, 0});
    // The projectile is destroyed during the test, so it is held through a Ref, which reads as
    // null afterwards; a raw pointer would dangle.
    Ref<GameObject> shot = Projectile({0, 0, 0.3f}, 20)->gameObject();
    Frames(2);
    EXPECT_EQ(crate->HP, 80);
    EXPECT_EQ(shot.get(), nullptr);
}

TEST_F(DamageTest, FiveProjectilesKillAHundredAndASixthInTheSameFrameChangesNothing) {
    Ref<DamageManager> crate = Target({0, 0, 0});
    crate->Effect = Template("Wreck");
    // The six are spaced 0.1 apart in height, from 0 to 0.5, so all of them touch the crate in the
    // same frame. Five times 20 uses up its 100 hit points, and the sixth lands on a crate that is
    // already dead.
    for (int i = 0; i < 6; ++i) Projectile({0, 0.1f * i, 0.3f}, 20);
    Frames(1);
    Frames(1);
    EXPECT_EQ(crate.get(), nullptr) << "dead on the fifth hit";
    EXPECT_EQ(CopiesNamed("Wreck"), 1) << "one death, however many hits came in its last frame";
}

TEST_F(DamageTest, ExplosiveHitsEveryTargetInItsRadiusOnceAndPushesBodies) {
    DamageManager* near = Target({0, 0, 3});
    auto* body = near->gameObject()->AddComponent<Rigidbody>();
    // With gravity off, the blast is what sets the body moving.
    body->useGravity = false;
    DamageManager* twoColliders = Target({3, 0, 0});
    // The second collider sits on the same object, so a search by collider can find this target
    // twice. One hit leaves 100 - 30 = 70; counting both colliders would leave 40.
    twoColliders->gameObject()->AddComponent<SphereCollider>()->radius = 0.6f;
    DamageManager* far = Target({0, 0, 9});
    Damage* shot = Projectile({0, 0, 0}, 30, true, 5);
    // Called directly, so neither a contact nor the timer plays a part, and the hit points can be
    // checked at once. The push is read only after two more frames.
    shot->Active();
    EXPECT_EQ(near->HP, 70);
    EXPECT_EQ(twoColliders->HP, 70) << "two colliders, one target";
    EXPECT_EQ(far->HP, 100);
    Frames(2);
    EXPECT_GT(body->velocity().z, 0) << "the blast pushes it away";
    EXPECT_EQ(Effects(), 1) << "a blast shows itself";
}

TEST_F(DamageTest, ExplosiveContactGivesOnlyTheBlastNotAHitOnTop) {
    DamageManager* crate = Target({0, 0, 0});
    Projectile({0, 0, 0.3f}, 20, true, 5);
    Frames(2);
    // The blast alone leaves 100 - 20 = 80; a contact hit on top would leave 60.
    EXPECT_EQ(crate->HP, 80);
}

struct BlastCase {
    const char* name;
    float hitPoints; // the player's before the blast
    float distance;  // from the blast
    float lost;      // hit points he ends up losing
};

class BlastOnPlayer : public DamageTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastOnPlayer, AFifthReachesHimNeverTakingHimBelowTen) {
    const BlastCase& c = GetParam();
    // Player and blast share the height 1, so the distance between these positions is exactly
    // c.distance along z.
    FPSPlayer* player = Player({0, 1, c.distance});
    Frames(1);
    // Set after the first frame so that the case's value is the one in force when the blast comes.
    player->hitPoints = c.hitPoints;
    Damage* shot = Projectile({0, 1, 0}, 200, true, 7);
    shot->Active();
    // A call of 40 costs him a quarter of it in a level.
    EXPECT_FLOAT_EQ(c.hitPoints - player->hitPoints, c.lost);
}

// A fifth of 200 is 40, and the floor of ten is tested against that 40, not against the 10 really
// lost. From 50 it would leave 10, so the blast counts and he ends at 40; from 45 it would leave
// 5, so he loses nothing. The last case stands 9 away, outside the radius of 7.
INSTANTIATE_TEST_SUITE_P(Cases, BlastOnPlayer,
                         ::testing::Values(BlastCase{"Healthy", 400, 2, 10}, BlastCase{"LeavesTen", 50, 2, 10},
                                           BlastCase{"WouldLeaveFive", 45, 2, 0}, BlastCase{"OutOfReach", 400, 9, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageTest, ActsOnlyOnceThoughItTouchesSeveralThingsInItsLastFrame) {
    DamageManager* a = Target({0, 0, 0});
    DamageManager* b = Target({0, 0, 0.8f});
    Target({0, 0, 40});
    // Placed midway, 0.4 from both crates, so it touches both in one frame. A blast per contact
    // would take 20 from each crate and show two effects.
    Damage* shot = Projectile({0, 0, 0.4f}, 10, true, 3);
    Frames(2);
    EXPECT_EQ(a->HP, 90);
    EXPECT_EQ(b->HP, 90);
    EXPECT_EQ(Effects(), 1);
    (void)shot;
}

TEST_F(DamageTest, TimedProjectileActsTimeActiveAfterItIsMade) {
    // The five seconds already exceed TimeActive, so a timer measured from the level's start would
    // go off at once.
    Seconds(5); // well into the level
    DamageManager* crate = Target({0, 0, 2});
    Damage* shot = Projectile({0, 0, 0}, 25, true, 4);
    shot->HitedActive = false;
    shot->TimeActive = 2;
    Ref<GameObject> alive = shot->gameObject();
    // 1.9 and then 0.2 more seconds bracket the two-second mark closely.
    Seconds(1.9f);
    EXPECT_EQ(crate->HP, 100) << "its clock started when it was made, not with the level";
    ASSERT_NE(alive.get(), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(crate->HP, 75);
    EXPECT_EQ(alive.get(), nullptr);
}

TEST_F(DamageTest, TimedProjectileIgnoresContacts) {
    DamageManager* crate = Target({0, 0, 0});
    Damage* shot = Projectile({0, 0, 0.3f}, 25, false);
    shot->HitedActive = false;
    // Well beyond the one second simulated, so the timer cannot be what hurts the crate.
    shot->TimeActive = 5;
    Seconds(1);
    EXPECT_EQ(crate->HP, 100);
}

struct TagCase {
    const char* tag; // of what it touches
    bool hitedActive;
    bool acts; // the projectile is used up
    bool explodeSent;
    bool showEffectFlag;
};

class DamageTags : public DamageTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(DamageTags, ContactRulesByTag) {
    const TagCase& c = GetParam();
    DamageManager* thing = Target({0, 0, 0}, 100, c.tag);
    auto* probe = thing->gameObject()->AddComponent<ExplodeProbe>();
    Damage* shot = Projectile({0, 0, 0.3f}, 20);
    shot->HitedActive = c.hitedActive;
    // Far longer than two frames, so a projectile that is used up was used up by the contact.
    shot->TimeActive = 100;
    Ref<GameObject> alive = shot->gameObject();
    Frames(2);
    EXPECT_EQ(alive.get() == nullptr, c.acts);
    EXPECT_EQ(probe->explodes, c.explodeSent ? 1 : 0);
    // The flag lives on the projectile, so it can be read only if the contact left it alive.
    if (alive) {
        EXPECT_EQ(shot->should_show_effect, c.showEffectFlag);
    }
}

// The two Enemy rows show that the message goes out whatever HitedActive says, while the
// projectile is used up only when it is true. A building_blocker uses it up even with HitedActive
// false; Particle and Projectile leave it alone even with it true.
INSTANTIATE_TEST_SUITE_P(
    Tags, DamageTags,
    ::testing::Values(TagCase{"Untagged", true, true, false, false}, TagCase{"Particle", true, false, false, false},
                      TagCase{"Projectile", true, false, false, false}, TagCase{"Enemy", true, true, true, false},
                      TagCase{"Enemy", false, false, true, false}, TagCase{"wall", false, false, false, true},
                      TagCase{"blocker", false, false, false, true},
                      TagCase{"building_blocker", false, true, false, false}));

TEST_F(DamageTest, HeavyProjectileBlowsUpEverySoldier) {
    std::vector<SoldierExplodeProbe*> soldiers;
    for (int i = 0; i < 3; ++i) {
        GameObject* s = GameObject::Create("Soldier");
        s->tag = "enemy_soldier";
        // Fifty units off and without colliders, so neither contact nor a blast radius of 5
        // explains the message reaching them.
        s->transform()->SetPosition({50.0f + i, 0, 0});
        soldiers.push_back(s->AddComponent<SoldierExplodeProbe>());
    }
    Target({0, 0, 0}, 100, "Particle"); // touched but left alone: only the soldiers hear of it
    // One above the limit: 81 alerts the soldiers, while 80 in the next test does not. The
    // projectile is not explosive, so damage alone decides.
    Projectile({0, 0, 0.3f}, 81);
    Frames(2);
    for (SoldierExplodeProbe* s : soldiers) {
        EXPECT_EQ(s->explodes, 1);
        EXPECT_TRUE(coretest::Near(s->from, Vector3(0, 0, 0.3f)));
    }
}

TEST_F(DamageTest, EightyIsNotHeavyEnoughForTheSoldiers) {
    GameObject* s = GameObject::Create("Soldier");
    s->tag = "enemy_soldier";
    auto* soldier = s->AddComponent<SoldierExplodeProbe>();
    Target({0, 0, 0});
    Projectile({0, 0, 0.3f}, 80);
    Frames(2);
    EXPECT_EQ(soldier->explodes, 0);
}

TEST_F(DamageTest, ShowExplosionPutsTheEffectThereForThreeSeconds) {
    Damage* shot = Projectile({4, 5, 6}, 20);
    shot->show_explosion();
    ASSERT_EQ(Effects(), 1);
    // 2.9 seconds and then 3.1 in total bracket the effect's three-second life.
    Seconds(2.9f);
    EXPECT_EQ(Effects(), 1);
    Seconds(0.2f);
    EXPECT_EQ(Effects(), 0);
}

} // namespace
