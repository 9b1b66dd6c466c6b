// The soldier templates as the level spawns them: hit zones on every body part, one head, a
// ragdoll kept still while alive, the gun with its flash and sound, the remover switched off;
// a copy killed by the player dies as a ragdoll, drops its gun and reports once. Also the body
// that replaces a soldier without a ragdoll.
#include "../../mission/LevelSceneSupport.h"
#include "SoldierTestSupport.h"

#include "engine/physics/Joints.h"
#include "game/combat/ai/EnemyDeath.h"

#include <string>

namespace {

// Two of these tests read templates straight from Templates::Get; the others instantiate a copy,
// and the two that kill it step frames and look at what the death left behind. A hit enters either
// at a body part's LocationDamage or directly at CharacterDamage. The kill counters are statics
// compared with absolute values, so the fixture clears them around each test.
const char* const kSoldiers[] = {"EnemySoldier", "EnemySoldierSmg", "EnemySniper",
                                 "EnemyGunner",  "EnemySoldierTdm", "Companion"};

// The reset comes after the base set-up, so that anything the base writes to the statics is
// cleared too. Tear-down runs in reverse, clearing them before the base takes the scene away.
class SoldierTemplates : public LevelSceneFixture {
protected:
    void SetUp() override {
        LevelSceneFixture::SetUp();
        bodytest::ResetStatics();
    }
    void TearDown() override {
        bodytest::ResetStatics();
        LevelSceneFixture::TearDown();
    }
};

TEST_F(SoldierTemplates, EveryBodyPartIsAHitZoneOfItsSoldierWithOneHead) {
    for (const char* name : kSoldiers) {
        GameObject* t = Templates::Get(name);
        ASSERT_TRUE(t) << name;
        AI* brain = t->GetComponent<AI>();
        int zones = 0, heads = 0;
        for (Collider* col : t->GetComponentsInChildren<Collider>(true)) {
            GameObject* part = col->gameObject();
            // Every collider under the soldier is held to this, so one added for another purpose,
            // without the layer, tag and zone of a body part, fails the test.
            EXPECT_EQ(part->layer, 13) << name << ": " << part->name;
            EXPECT_EQ(part->tag, "Flesh") << name << ": " << part->name;
            LocationDamage* zone = part->GetComponent<LocationDamage>();
            ASSERT_TRUE(zone) << name << ": " << part->name;
            EXPECT_TRUE(zone->AIComponent == brain) << name << ": " << part->name;
            EXPECT_GT(zone->damageMultiplier, 0) << name;
            ++zones;
            // Heads are counted by the flag and then checked by name, so a second flagged part
            // fails the count even if it is also called Head.
            if (zone->headShot) {
                ++heads;
                EXPECT_EQ(part->name, "Head") << name;
            }
        }
        EXPECT_GE(zones, 10) << name;
        EXPECT_EQ(heads, 1) << name;
    }
}

TEST_F(SoldierTemplates, EverySoldierHasItsGunHitPointsAndARagdollKeptStillWhileAlive) {
    for (const char* name : kSoldiers) {
        GameObject* t = Templates::Get(name);
        ASSERT_TRUE(t) << name;
        EXPECT_EQ(t->tag, "Flesh") << name;
        CharacterDamage* hp = t->GetComponent<CharacterDamage>();
        NPCAttack* gun = t->GetComponent<NPCAttack>();
        RemoveBody* remover = t->GetComponent<RemoveBody>();
        ASSERT_TRUE(hp && gun && remover) << name;
        // The comparison works both ways: Companion must have the flag set and the five enemy
        // templates must not.
        EXPECT_EQ(hp->IsCompanion, std::string(name) == "Companion") << name;
        EXPECT_TRUE(hp->gunObj && hp->gunItem && hp->MyHead && hp->dieSound && hp->deadReplacement) << name;
        // The remover starts off here; the kill test below expects it to be on after death.
        EXPECT_FALSE(remover->enabled) << name;
        EXPECT_TRUE(gun->muzzleFlash) << name;
        EXPECT_FALSE(gun->muzzleFlash->activeSelf()) << name;
        EXPECT_TRUE(gun->firesnd) << name;
        EXPECT_GT(gun->fireRate, 0) << name;
        EXPECT_TRUE(t->GetComponent<AudioSource>()) << name << ": the gun's sound source";

        const auto bodies = t->GetComponentsInChildren<Rigidbody>(true);
        EXPECT_GE(bodies.size(), 10u) << name << ": torso, head and limbs";
        for (Rigidbody* rb : bodies) EXPECT_TRUE(rb->isKinematic) << name << ": " << rb->gameObject()->name;
        // Bodies joined in a tree need one joint fewer than there are bodies: 11 bodies take 10
        // joints, and with 9 some part would hang loose. With no bodies the unsigned subtraction
        // wraps to a huge number, so the check fails then as well.
        EXPECT_EQ(t->GetComponentsInChildren<CharacterJoint>(true).size(), bodies.size() - 1) << name;
    }
}

TEST_F(SoldierTemplates, AKilledSoldierFallsAsARagdollDropsItsGunAndReportsOnce) {
    bodytest::Director director = bodytest::MakeDirector();
    GameObject* s = Object::Instantiate(Templates::Get("EnemySoldier"), Vector3(0, 0, 0), Quaternion::identity());
    CharacterDamage* hp = s->GetComponent<CharacterDamage>();
    // The copy is tied to the director by hand, since the kill count below comes from the report
    // the director receives.
    hp->WaveSystemScript = director.waves;
    Frames(2);
    LocationDamage* head =
        s->transform()->Find("Hips/Spine/Chest/Neck/Head")->gameObject()->GetComponent<LocationDamage>();
    ASSERT_TRUE(head);
    head->ApplyDamage(100, Vector3::forward(), Vector3(0, 1.6f, -10), nullptr, true, false);
    EXPECT_LE(hp->hitPoints, 0);
    // No frame has passed since the hit, so both counters must already be up when ApplyDamage
    // returns. The loosened bodies and the dropped gun are looked at only after a few frames.
    EXPECT_EQ(GameManager::head_shot_count, 1);
    EXPECT_EQ(GameManager::soldier_killed, 1);
    Frames(3);
    for (const Ref<Rigidbody>& rb : hp->bodies) EXPECT_FALSE(rb->isKinematic) << rb->gameObject()->name;
    ASSERT_TRUE(hp->gunInst);
    EXPECT_TRUE(hp->gunInst->GetComponent<Rigidbody>());
    // The gun in the hands is switched off while gunInst, a separate object with its own
    // rigidbody, lies in the world. If both were active the soldier would seem to have two guns.
    EXPECT_FALSE(hp->gunObj->gameObject()->activeSelf());
    EXPECT_TRUE(hp->RemoveBodyComponent->enabled);
    // The same deadly hit on the corpse must change neither counter; the frames after it give a
    // late report time to show up.
    head->ApplyDamage(100, Vector3::forward(), Vector3(0, 1.6f, -10), nullptr, true, false);
    Frames(2);
    EXPECT_EQ(GameManager::soldier_killed, 1);
    EXPECT_EQ(GameManager::head_shot_count, 1);
}

TEST_F(SoldierTemplates, ADeadSoldierSlumpsToTheGroundInOnePiece) {
    // Centred at -0.5 and 1 high, the box has its top at y = 0, exactly under the soldier's feet.
    bodytest::Wall({0, -0.5f, 0}, {20, 1, 20}); // the ground
    GameObject* s = Object::Instantiate(Templates::Get("EnemySoldier"), Vector3(0, 0, 0), Quaternion::identity());
    Frames(2);
    Transform* hips = s->transform()->Find("Hips");
    Transform* head = s->transform()->Find("Hips/Spine/Chest/Neck/Head");
    // The fall is measured from this soldier's own standing height: a head at 1.6 would have to
    // end below 1.0. The same transforms are read after death, so the test relies on the soldier
    // falling with its own bones.
    const float standing = head->position().y;
    s->GetComponent<CharacterDamage>()->ApplyDamage(200, Vector3::forward(), Vector3(0, 1, -5), nullptr, true, false,
                                                    hips->GetComponent<Rigidbody>(), 2.75f);
    Frames(180);
    EXPECT_LT(head->position().y, standing - 0.6f) << "the head comes down";
    // The small margin below zero allows for a head sinking slightly into the ground, but not for
    // one falling through it.
    EXPECT_GT(head->position().y, -0.2f) << "and stays above the ground";
    EXPECT_LT(Vector3::Distance(head->position(), hips->position()), 1.0f) << "joined to the body";
}

TEST_F(SoldierTemplates, TheReplacementBodyIsALooseRagdollWithItsCry) {
    GameObject* t = Templates::Get("SoldierDeadBody");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->GetComponent<RemoveBody>());
    EnemyDeath* death = t->GetComponent<EnemyDeath>();
    ASSERT_TRUE(death);
    EXPECT_FALSE(death->deathSounds.empty());
    EXPECT_TRUE(death->blood);
    // Unlike the living soldiers' bodies, these must be free to fall from the start, as no death
    // follows to release them.
    for (Rigidbody* rb : t->GetComponentsInChildren<Rigidbody>(true)) EXPECT_FALSE(rb->isKinematic);
    GameObject* body = Object::Instantiate(t, Vector3::zero(), Quaternion::identity());
    // No frame is stepped after Instantiate, so the blood has to be active as soon as the copy
    // exists.
    EXPECT_TRUE(body->GetComponent<EnemyDeath>()->blood->activeSelf()) << "blood shows when it appears";
}

} // namespace
