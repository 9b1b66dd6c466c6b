// The health of a humvee, tank or helicopter: hit points, the helicopter's smoke, and the
// destruction that leaves a wreck and reports the kill to the director by kind.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class CharacterDamage;
class EnemyWaveSystem;

class EnemyVehicleHealth : public Behaviour {
    HARROW_CLASS(EnemyVehicleHealth, Behaviour)
public:
    // EnemyCar is the tank.
    enum class VehicleType : int { Humvee = 0, EnemyCar = 1, Heli = 2 };

    VehicleType Type = VehicleType::Humvee; // selects the kill report
    Ref<GameObject> destroyedObj;           // wreck template created at destruction
    bool EnemyPlayer_NotTurret = false;     // soldiers ride in it and leave the registry with it
    float hitPoints = 100;
    std::vector<Ref<CharacterDamage>> ChildAI; // the riding soldiers, found at start
    Ref<EnemyWaveSystem> WaveSystem;           // the director, found at start by the tag "wavesystem"
    Ref<GameObject> smoke_part;                // shown once a helicopter is below 200 hit points

    void Start() override;
    void ApplyDamage(float damage);
    // Set once the destruction has run: later hits before the object is gone change nothing.
    bool destroyed() const { return destroyed_; }

    static void Reflect(ClassBuilder<EnemyVehicleHealth>& c);

private:
    bool destroyed_ = false;
};
