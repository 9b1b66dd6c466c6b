// The one object pool of the gameplay scene: every pooled effect, mark, shell, sound emitter and
// projectile is created once when the level starts and handed out in turn, never destroyed.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Collider;

// One pool entry.
struct MultiDimensionalPool {
    Ref<GameObject> obj;                // the template to copy
    int poolSize = 0;                   // how many copies
    int nextActive = 0;                 // the copy handed out next
    bool ignorePlayerCollision = false; // copies do not collide with the player
    std::vector<Ref<GameObject>> pooledObjs;

    static void Reflect(StructBuilder<MultiDimensionalPool>& s);
};

class OrvObjectPool : public Behaviour {
    HARROW_CLASS(OrvObjectPool, Behaviour)
public:
    inline static Ref<OrvObjectPool> instance; // the last created pool

    Ref<Collider> FPSWalkerCapsule; // the player's collider
    Ref<Transform> myTransform;     // every idle pooled object is its child
    std::vector<MultiDimensionalPool> objRegistry;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The next copy of the entry, activated and placed; null when the entry has none.
    GameObject* SpawnPooledObj(int objRegIndex, Vector3 spawnPosition, Quaternion spawnRotation);
    // Puts a copy back: child of the pool again, inactive.
    GameObject* RecyclePooledObj(int objRegIndex, GameObject* obj);
    // Takes back every pooled copy below `root` (before `root` is destroyed).
    void RecycleChildrenOf(GameObject* root);

    static void Reflect(ClassBuilder<OrvObjectPool>& c);

private:
    bool filled_ = false;
    void Fill();
};
