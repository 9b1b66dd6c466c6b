// Shifting the world back toward the origin.
#include "game/combat/camera/WorldRecenter.h"

#include "engine/render/Terrain.h"
#include "engine/render/TerrainData.h"
#include "game/combat/Layers.h"

// Watches the horizontal distance of its own object from the origin after the frame's updates.
// Past the threshold it moves the scene's root objects, except those on the excluded layer, and
// the world-space particles by one common shift, so their relative positions stay the same.
void WorldRecenter::Reflect(ClassBuilder<WorldRecenter>& c) {
    c.Field("threshold", &WorldRecenter::threshold);
    c.Field("refreshTerrain", &WorldRecenter::refreshTerrain);
}

void WorldRecenter::LateUpdate() {
    Vector3 player = transform()->position();
    if (Vector2(player.x, player.z).magnitude() <= threshold) return;

    worldRecenterTime = Time::time();
    // Height is left alone. At (600, 5, 400) the distance is about 721, above 700, so the shift is
    // (-600, 0, -400).
    Vector3 shift(-player.x, 0, -player.z);
    objects.clear();
    for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
        if (root->layer == layers::kStaysPut) continue;
        objects.emplace_back(root);
    }
    for (const Ref<GameObject>& o : objects)
        if (o) o->transform()->SetPosition(o->transform()->position() + shift);

    // Particles simulated in local space ride along with their systems; world-space ones are moved here.
    for (ParticleSystem* system : Object::FindObjectsOfType<ParticleSystem>()) {
        if (system->main.simulationSpace != ParticleSystemSimulationSpace::World) continue;
        // Holds at least one element, so the buffer is not empty for a system without particles.
        emitterParticles.resize(size_t(std::max(1, system->particleCount())));
        numParticlesAlive = system->GetParticles(emitterParticles.data(), int(emitterParticles.size()));
        for (int i = 0; i < numParticlesAlive; ++i) emitterParticles[size_t(i)].position += shift;
        system->SetParticles(emitterParticles.data(), numParticlesAlive);
    }

    // Writes a copy of the terrain's own heights back, unchanged.
    if (refreshTerrain)
        if (Terrain* terrain = Terrain::activeTerrain(); terrain && terrain->terrainData)
            terrain->terrainData->SetHeights(std::vector<float>(terrain->terrainData->heights()));
}
