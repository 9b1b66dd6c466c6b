// A machine-gun post of the older wave flow: taking it starts the post's machine-gun waves.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class EnemyWaveSystem;

class GunnerHandler : public Behaviour {
    HARROW_CLASS(GunnerHandler, Behaviour)
public:
    std::vector<Ref<GameObject>> ObjsToOnOnGunner, ObjsToOffOnGunner;
    bool Called = false;
    Ref<EnemyWaveSystem> WaveSystem;
    std::vector<Ref<GameObject>> MyEnemiesSpawningPoints;
    Ref<GameObject> ThisGunnerObj;

    void OnEnable() override;
    void OnTriggerEnter(Collider* other) override;

    static void Reflect(ClassBuilder<GunnerHandler>& c);
};
