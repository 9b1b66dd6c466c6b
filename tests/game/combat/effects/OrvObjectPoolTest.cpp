// The object pool: filled once, handed out round robin, taken back by deactivation, never dead.
#include "../../../engine/CoreTestSupport.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "game/combat/effects/OrvObjectPool.h"

using coretest::CoreTest;

namespace {

// Fills an object pool through its registry, runs one frame so that the copies exist, then checks
// what spawning and recycling do to them. Pool() builds the usual setup from inactive templates,
// while the last two tests register their entries by hand. In both cases the registry has to be
// complete before the first Frames(1), because that is the frame in which the copies are made. An
// entry is addressed by its index in objRegistry, so the order of the sizes given to Pool() is
// also the order of the ids passed to SpawnPooledObj.
class OrvObjectPoolTest : public CoreTest {
protected:
    GameObject* Template(const std::string& name) {
        GameObject* t = GameObject::Create(name);
        t->SetActive(false);
        return t;
    }

    // A pool with one entry per size given; each entry copies its own template.
    OrvObjectPool* Pool(std::vector<int> sizes) {
        GameObject* o = GameObject::Create("ObjectPool");
        auto* pool = o->AddComponent<OrvObjectPool>();
        for (size_t i = 0; i < sizes.size(); ++i) {
            MultiDimensionalPool entry;
            entry.obj = Template("Template" + std::to_string(i));
            entry.poolSize = sizes[i];
            pool->objRegistry.push_back(entry);
        }
        // The pool's start runs in this frame, so callers can read pooledObjs as soon as Pool()
        // returns.
        Frames(1);
        return pool;
    }
};

TEST_F(OrvObjectPoolTest, StartMakesEveryCopyInactiveUnderThePool) {
    // Different sizes show that each entry gets its own count: id 0 holds 2 copies and id 1 holds
    // 3.
    OrvObjectPool* pool = Pool({2, 3});
    EXPECT_EQ(OrvObjectPool::instance.get(), pool);
    ASSERT_EQ(pool->objRegistry[0].pooledObjs.size(), 2u);
    ASSERT_EQ(pool->objRegistry[1].pooledObjs.size(), 3u);
    for (auto& entry : pool->objRegistry)
        for (auto& copy : entry.pooledObjs) {
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_EQ(copy->transform()->parent(), pool->transform());
        }
}

TEST_F(OrvObjectPoolTest, HandsOutCopiesInTurnAndTakesTheOldestWhenAllAreOut) {
    OrvObjectPool* pool = Pool({3});
    std::vector<GameObject*> got;
    // Each spawn is placed at its own index along x, 0 to 3, so the position read below tells
    // which spawn moved the copy last.
    for (int i = 0; i < 4; ++i) got.push_back(pool->SpawnPooledObj(0, Vector3(float(i), 0, 0), Quaternion::identity()));
    EXPECT_NE(got[0], got[1]);
    EXPECT_NE(got[1], got[2]);
    EXPECT_EQ(got[3], got[0]) << "the fourth spawn of a three-copy entry reuses the first copy";
    EXPECT_TRUE(got[3]->activeSelf());
    EXPECT_FLOAT_EQ(got[3]->transform()->position().x, 3);
    // Copies 0, 1, 2 and then 0 again have gone out, so the next one due is copy 1.
    EXPECT_EQ(pool->objRegistry[0].nextActive, 1);
}

TEST_F(OrvObjectPoolTest, SpawnPlacesAndTurnsTheCopy) {
    OrvObjectPool* pool = Pool({1});
    Quaternion turn = Quaternion::Euler(0, 90, 0);
    GameObject* copy = pool->SpawnPooledObj(0, Vector3(1, 2, 3), turn);
    ASSERT_NE(copy, nullptr);
    EXPECT_NEAR((copy->transform()->position() - Vector3(1, 2, 3)).magnitude(), 0, 1e-5f);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the components.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(copy->transform()->rotation(), turn)), 1, 1e-5f);
}

TEST_F(OrvObjectPoolTest, RecycleReturnsTheCopyInactiveUnderThePool) {
    OrvObjectPool* pool = Pool({2});
    GameObject* holder = GameObject::Create("Wall");
    GameObject* copy = pool->SpawnPooledObj(0, Vector3::zero(), Quaternion::identity());
    // The copy leaves the pool's hierarchy first; otherwise the parent check below would pass even
    // if recycling did not put it back.
    copy->transform()->SetParent(holder->transform());
    EXPECT_EQ(pool->RecyclePooledObj(0, copy), copy);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform()->parent(), pool->transform());
}

TEST_F(OrvObjectPoolTest, ACopyDestroyedWithItsHolderIsReplacedNotHandedOutDead) {
    OrvObjectPool* pool = Pool({2});
    GameObject* wall = GameObject::Create("Wall");
    GameObject* stuck = pool->SpawnPooledObj(0, Vector3::zero(), Quaternion::identity());
    stuck->transform()->SetParent(wall->transform());
    Object::Destroy(wall);
    // The destruction is carried out in this frame, and the copy goes with the wall it hangs
    // under.
    Frames(1);
    pool->SpawnPooledObj(0, Vector3::zero(), Quaternion::identity()); // the second copy
    // With the second copy used up, the turn is back at slot 0, whose object died with the wall.
    GameObject* again = pool->SpawnPooledObj(0, Vector3(5, 0, 0), Quaternion::identity());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_FLOAT_EQ(again->transform()->position().x, 5);
    // The replacement goes into the dead copy's slot, so the entry keeps its two copies and does
    // not grow.
    EXPECT_EQ(pool->objRegistry[0].pooledObjs.size(), 2u);
    EXPECT_TRUE(pool->objRegistry[0].pooledObjs[0]);
}

TEST_F(OrvObjectPoolTest, RecycleChildrenOfTakesMarksBackBeforeTheirHolderGoes) {
    OrvObjectPool* pool = Pool({2});
    GameObject* crate = GameObject::Create("Crate");
    GameObject* mark = pool->SpawnPooledObj(0, Vector3::zero(), Quaternion::identity());
    mark->transform()->SetParent(crate->transform());
    // This has to come before Destroy: a mark still parented to the crate would be destroyed with
    // it.
    pool->RecycleChildrenOf(crate);
    Object::Destroy(crate);
    Frames(1);
    ASSERT_TRUE(pool->objRegistry[0].pooledObjs[0]);
    EXPECT_FALSE(pool->objRegistry[0].pooledObjs[0]->activeSelf());
}

TEST_F(OrvObjectPoolTest, EmptyOrMissingEntriesGiveNothing) {
    GameObject* o = GameObject::Create("ObjectPool");
    auto* pool = o->AddComponent<OrvObjectPool>();
    MultiDimensionalPool sizeZero;
    sizeZero.obj = Template("T");
    sizeZero.poolSize = 0;
    MultiDimensionalPool noTemplate;
    noTemplate.poolSize = 4;
    // Id 0 has a template but asks for no copies, and id 1 asks for four but has no template. Ids
    // 7 and -1 lie outside the registry. All four requests give null.
    pool->objRegistry = {sizeZero, noTemplate};
    Frames(1);
    EXPECT_EQ(pool->SpawnPooledObj(0, Vector3::zero(), Quaternion::identity()), nullptr);
    EXPECT_EQ(pool->SpawnPooledObj(1, Vector3::zero(), Quaternion::identity()), nullptr);
    EXPECT_EQ(pool->SpawnPooledObj(7, Vector3::zero(), Quaternion::identity()), nullptr);
    EXPECT_EQ(pool->SpawnPooledObj(-1, Vector3::zero(), Quaternion::identity()), nullptr);
}

TEST_F(OrvObjectPoolTest, CopiesCanIgnoreThePlayersCollider) {
    GameObject* player = GameObject::Create("Player");
    auto* capsule = player->AddComponent<CapsuleCollider>();
    GameObject* shell = Template("Shell");
    shell->AddComponent<BoxCollider>();
    GameObject* o = GameObject::Create("ObjectPool");
    auto* pool = o->AddComponent<OrvObjectPool>();
    // The capsule and the entry's flag are both set before the frame that makes the copies. The
    // check below reads a copy that has not been spawned yet, so the collision has to be ignored
    // from the moment the pool is filled.
    pool->FPSWalkerCapsule = capsule;
    MultiDimensionalPool entry;
    entry.obj = shell;
    entry.poolSize = 1;
    entry.ignorePlayerCollision = true;
    pool->objRegistry = {entry};
    Frames(1);
    auto* copyCollider = pool->objRegistry[0].pooledObjs[0]->GetComponent<Collider>();
    EXPECT_TRUE(Physics::GetIgnoreCollision(copyCollider, capsule));
}

} // namespace
