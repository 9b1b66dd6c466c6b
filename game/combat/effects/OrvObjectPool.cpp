// The object pool.
#include "game/combat/effects/OrvObjectPool.h"

#include "engine/physics/Collider.h"

void MultiDimensionalPool::Reflect(StructBuilder<MultiDimensionalPool>& s) {
    s.Field("obj", &MultiDimensionalPool::obj);
    s.Field("poolSize", &MultiDimensionalPool::poolSize);
    s.Field("nextActive", &MultiDimensionalPool::nextActive);
    s.Field("ignorePlayerCollision", &MultiDimensionalPool::ignorePlayerCollision);
}

void OrvObjectPool::Reflect(ClassBuilder<OrvObjectPool>& c) {
    c.Field("FPSWalkerCapsule", &OrvObjectPool::FPSWalkerCapsule);
    c.Field("objRegistry", &OrvObjectPool::objRegistry);
}

void OrvObjectPool::Awake() {}
void OrvObjectPool::Start() {}
void OrvObjectPool::OnDestroy() {}
GameObject* OrvObjectPool::SpawnPooledObj(int objRegIndex, Vector3 spawnPosition, Quaternion spawnRotation) {
    (void)objRegIndex;
    (void)spawnPosition;
    (void)spawnRotation;
    return nullptr;
}
GameObject* OrvObjectPool::RecyclePooledObj(int objRegIndex, GameObject* obj) {
    (void)objRegIndex;
    return obj;
}
void OrvObjectPool::RecycleChildrenOf(GameObject* root) { (void)root; }
void OrvObjectPool::Fill() {}
