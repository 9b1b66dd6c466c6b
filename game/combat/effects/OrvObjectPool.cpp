// The object pool: filled once when the level starts, handed out round robin.
#include "game/combat/effects/OrvObjectPool.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CameraControl.h"

// Creates a fixed set of inactive copies per registry entry and lends them out in rotation. Fill
// runs once, from Start or from an earlier spawn, whichever comes first. SpawnPooledObj activates
// and places the next copy, and the recycle methods make copies inactive children of the pool
// again. Recycling does not touch nextActive, so the order of handing out stays the same.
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

void OrvObjectPool::Awake() {
    instance = this;
    myTransform = transform();
}

void OrvObjectPool::Start() { Fill(); }

void OrvObjectPool::OnDestroy() {
    // A pool created later may already have taken over the shared reference, which must then
    // survive.
    if (instance.get() == this) instance = nullptr;
}

namespace {
GameObject* MakeCopy(const MultiDimensionalPool& entry, Transform* pool, Collider* player) {
    GameObject* copy = Object::Instantiate(entry.obj.get(), pool->position(), pool->rotation());
    if (!copy) return nullptr;
    // The search includes inactive children, so colliders switched off in the template ignore the
    // player too.
    if (entry.ignorePlayerCollision && player)
        for (Collider* col : copy->GetComponentsInChildren<Collider>(true)) Physics::IgnoreCollision(col, player);
    copy->SetActive(false);
    copy->transform()->SetParent(pool, true);
    return copy;
}
} // namespace

void OrvObjectPool::Fill() {
    if (filled_) return;
    // Set before the copies are made, so a spawn triggered meanwhile cannot start a second fill.
    filled_ = true;
    myTransform = transform();
    // If no player collider is found, copies are still made but keep their normal collisions with
    // the player.
    if (!FPSWalkerCapsule) {
        if (Camera* cam = Camera::main())
            if (auto* control = cam->GetComponent<CameraControl>(); control && control->playerObj)
                FPSWalkerCapsule = control->playerObj->GetComponent<Collider>();
    }
    for (size_t i = 0; i < objRegistry.size(); ++i) {
        MultiDimensionalPool& entry = objRegistry[i];
        entry.pooledObjs.clear();
        entry.nextActive = 0;
        // A skipped entry keeps its place, so the indices callers pass still match the registry.
        if (!entry.obj || entry.poolSize <= 0) continue; // nothing to hand out: Spawn returns null
        for (int n = 0; n < entry.poolSize; ++n)
            if (GameObject* copy = MakeCopy(entry, myTransform, FPSWalkerCapsule)) entry.pooledObjs.push_back(copy);
    }
}

GameObject* OrvObjectPool::SpawnPooledObj(int objRegIndex, Vector3 spawnPosition, Quaternion spawnRotation) {
    Fill();
    if (objRegIndex < 0 || objRegIndex >= static_cast<int>(objRegistry.size())) {
        Log::Warning("OrvObjectPool: no pool entry ", objRegIndex, " on ", gameObject()->name);
        return nullptr;
    }
    MultiDimensionalPool& entry = objRegistry[static_cast<size_t>(objRegIndex)];
    // An empty list must leave here, because the modulo below would divide by zero.
    if (entry.pooledObjs.empty()) return nullptr;
    if (entry.nextActive < 0 || entry.nextActive >= static_cast<int>(entry.pooledObjs.size())) entry.nextActive = 0;
    Ref<GameObject>& slot = entry.pooledObjs[static_cast<size_t>(entry.nextActive)];
    if (!slot) {
        // The copy went down with an object it was stuck to: make its replacement so the pool
        // never hands out a dead copy and keeps its size.
        slot = entry.obj ? MakeCopy(entry, myTransform, FPSWalkerCapsule) : nullptr;
        if (!slot) return nullptr;
    }
    GameObject* copy = slot.get();
    // Three copies go out as 0, 1, 2, 0: the fourth spawn takes the first copy again even if it is
    // still in use, so poolSize has to cover how many are needed at once.
    entry.nextActive = (entry.nextActive + 1) % static_cast<int>(entry.pooledObjs.size());
    copy->SetActive(true);
    copy->transform()->SetPositionAndRotation(spawnPosition, spawnRotation);
    return copy;
}

GameObject* OrvObjectPool::RecyclePooledObj(int objRegIndex, GameObject* obj) {
    if (!obj) return nullptr;
    auto owns = [obj](const MultiDimensionalPool& entry) {
        for (const Ref<GameObject>& o : entry.pooledObjs)
            if (o.get() == obj) return true;
        return false;
    };
    // The index is only a hint: the named entry is tried first, then the others, so -1 or a wrong
    // index costs a longer search.
    bool found = objRegIndex >= 0 && objRegIndex < static_cast<int>(objRegistry.size()) &&
                 owns(objRegistry[static_cast<size_t>(objRegIndex)]);
    for (size_t i = 0; !found && i < objRegistry.size(); ++i) found = owns(objRegistry[i]);
    // An object the pool does not own is returned unchanged, still active and under its own
    // parent.
    if (!found) return obj;
    obj->transform()->SetParent(myTransform ? myTransform.get() : transform(), true);
    obj->SetActive(false);
    return obj;
}

// Copies attached to an object would be destroyed with it, so this must run before that. The root
// itself is left out, even if it is a pooled copy.
void OrvObjectPool::RecycleChildrenOf(GameObject* root) {
    if (!root) return;
    for (MultiDimensionalPool& entry : objRegistry)
        for (Ref<GameObject>& o : entry.pooledObjs)
            if (o && o.get() != root && o->transform()->IsChildOf(root->transform())) {
                o->transform()->SetParent(myTransform ? myTransform.get() : transform(), true);
                o->SetActive(false);
            }
}
