// The older flow's machine-gun post.
#include "game/mission/director/GunnerHandler.h"

#include "engine/physics/Collider.h"
#include "game/mission/director/EnemyWaveSystem.h"

namespace {
// Empty entries are skipped, so a list may hold references that were never filled in.
void ShowAll(const std::vector<Ref<GameObject>>& objects, bool on) {
    for (const Ref<GameObject>& o : objects)
        if (o) o->SetActive(on);
}
} // namespace

void GunnerHandler::Reflect(ClassBuilder<GunnerHandler>& c) {
    c.Field("ObjsToOnOnGunner", &GunnerHandler::ObjsToOnOnGunner);
    c.Field("ObjsToOffOnGunner", &GunnerHandler::ObjsToOffOnGunner);
    c.Field("Called", &GunnerHandler::Called);
    c.Field("WaveSystem", &GunnerHandler::WaveSystem);
    c.Field("MyEnemiesSpawningPoints", &GunnerHandler::MyEnemiesSpawningPoints);
    c.Field("ThisGunnerObj", &GunnerHandler::ThisGunnerObj);
}

// These objects stay visible until the post is taken; OnTriggerEnter switches them off again.
void GunnerHandler::OnEnable() { ShowAll(ObjsToOnOnGunner, true); }

// Takes the post once, and only for a collider whose object is tagged "Player".
void GunnerHandler::OnTriggerEnter(Collider* other) {
    if (Called || !other || other->gameObject()->tag != "Player") return;
    // Set before anything else happens, so a later contact returns at the first test and can't
    // start the waves twice.
    Called = true;
    ShowAll(ObjsToOnOnGunner, false);
    ShowAll(ObjsToOffOnGunner, false);
    if (WaveSystem) {
        // The spawn points and the zeroed wave count go in before the spawn call, so that call
        // finds this post's values and not those of an earlier post.
        WaveSystem->GunnerEnemyPoints = MyEnemiesSpawningPoints;
        WaveSystem->MachineGunWavesSpawned = 0;
        WaveSystem->SpawnNextMachineGunWave();
    } else {
        Log::Error("GunnerHandler: no director to start the machine-gun waves.");
    }
    if (ThisGunnerObj) ThisGunnerObj->SetActive(false);
}
