// Shifts the world back toward the origin when the player strays far from it, so positions keep
// their precision.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/ParticleSystem.h"

#include <vector>

class WorldRecenter : public Behaviour {
    HARROW_CLASS(WorldRecenter, Behaviour)
public:
    std::vector<Ref<GameObject>> objects; // the last root objects moved
    float threshold = 700;                // horizontal distance from the origin that triggers a shift
    bool refreshTerrain = true;
    float worldRecenterTime = 0; // game time of the last shift
    std::vector<ParticleSystem::Particle> emitterParticles = std::vector<ParticleSystem::Particle>(
        1); // read back per system
    int numParticlesAlive = 0;

    void LateUpdate() override;

    static void Reflect(ClassBuilder<WorldRecenter>& c);
};
