// Vehicle hit points, the helicopter's smoke, and the destruction with its kill report.
#include "game/combat/vehicles/EnemyVehicleHealth.h"

#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/NPCRegistry.h"
#include "game/combat/vehicles/VehicleWreck.h"
#include "game/mission/director/EnemyWaveSystem.h"

void EnemyVehicleHealth::Reflect(ClassBuilder<EnemyVehicleHealth>& c) {
    c.Field("Type", &EnemyVehicleHealth::Type);
    c.Field("destroyedObj", &EnemyVehicleHealth::destroyedObj);
    c.Field("EnemyPlayer_NotTurret", &EnemyVehicleHealth::EnemyPlayer_NotTurret);
    c.Field("hitPoints", &EnemyVehicleHealth::hitPoints);
    c.Field("ChildAI", &EnemyVehicleHealth::ChildAI);
    c.Field("WaveSystem", &EnemyVehicleHealth::WaveSystem);
    c.Field("smoke_part", &EnemyVehicleHealth::smoke_part);
    c.Op("ApplyDamage", &EnemyVehicleHealth::ApplyDamage);
}

void EnemyVehicleHealth::Start() {
    if (GameObject* director = GameObject::FindWithTag("wavesystem"))
        WaveSystem = director->GetComponent<EnemyWaveSystem>();
    // With the flag set, the list is rebuilt from the riders found under this object, inactive
    // ones included, replacing whatever ChildAI held before.
    if (EnemyPlayer_NotTurret) {
        ChildAI.clear();
        for (CharacterDamage* rider : GetComponentsInChildren<CharacterDamage>(true)) ChildAI.emplace_back(rider);
    }
}

namespace {
// Takes a rider's AI off the NPC registry, using the AI's own registry reference first and looking
// up the manager by name only if that is null. A null rider, or one without an AI, is skipped.
void TakeOffRegistry(CharacterDamage* rider) {
    AI* brain = rider ? rider->AIComponent.get() : nullptr;
    if (!brain) return;
    NPCRegistry* registry = brain->NPCRegistryComponent.get();
    if (!registry)
        if (GameObject* mgr = GameObject::Find("NPC Manager")) registry = mgr->GetComponent<NPCRegistry>();
    if (registry) registry->UnregisterNPC(brain);
}
} // namespace

void EnemyVehicleHealth::ApplyDamage(float damage) {
    // The object goes only at the end of the frame: a second fatal hit before then must not leave
    // a second wreck or count a second kill.
    if (destroyed_) return;
    hitPoints -= damage;
    // Tested before the fatal check, so a killing blow turns the smoke on as well. A helicopter at
    // 250 that takes 60 drops to 190 and starts smoking, but flies on.
    if (Type == VehicleType::Heli && hitPoints < 200 && smoke_part) smoke_part->SetActive(true);
    if (hitPoints > 0) return;

    destroyed_ = true;
    vehicle_wreck::ShakeMainCamera();
    vehicle_wreck::StopBeingSolid(gameObject());
    vehicle_wreck::CreateAt(destroyedObj, transform());
    // The riders are children of this object and go with it, so they must leave the registry
    // before the Destroy below.
    if (EnemyPlayer_NotTurret)
        for (const Ref<CharacterDamage>& rider : ChildAI) TakeOffRegistry(rider.get());
    // Without a wave system the vehicle is still wrecked and removed; only the kill report is
    // dropped. A type with no case here reports nothing.
    if (EnemyWaveSystem* director = WaveSystem.get()) {
        switch (Type) {
        case VehicleType::Heli:
            director->HeliKilled(0);
            break;
        case VehicleType::EnemyCar:
            director->TankKilled(0);
            break;
        case VehicleType::Humvee:
            director->HumveeKilled(0);
            break;
        }
    }
    Object::Destroy(gameObject());
}
