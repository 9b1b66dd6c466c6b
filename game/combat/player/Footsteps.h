// The player's footstep sounds, chosen by the terrain texture or the tag of what the player
// stands on, and the landing sounds the movement plays.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

#include <memory>
#include <string>
#include <vector>

class AudioClip;
class AudioSource;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Terrain;
class TerrainData;

class Footsteps : public Behaviour {
    HARROW_CLASS(Footsteps, Behaviour)
public:
    using ClipList = std::vector<std::shared_ptr<AudioClip>>;

    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<InputControl> InputComponent;
    Ref<GameObject> playerObj; // taken from the camera component on the main camera
    std::string materialType;  // tag of what the player stands on (written by the movement)
    float volumeAmt = 1;       // volume of the chosen sound
    std::shared_ptr<AudioClip> footStepClip;
    int terrainIndex = 0;   // terrain texture found under the player
    bool onTerrain = false; // the player stands on the active terrain (written by the movement)

    int dirtTerrainIndex1 = 0, dirtTerrainIndex2 = -1, dirtTerrainIndex3 = -1;
    float dirtStepVol = 1;
    ClipList dirtSteps;
    int stoneTerrainIndex1 = 0, stoneTerrainIndex2 = -1, stoneTerrainIndex3 = -1;
    float stoneStepVol = 1;
    ClipList stoneSteps;
    int grassTerrainIndex1 = 0, grassTerrainIndex2 = -1, grassTerrainIndex3 = -1;
    float grassStepVol = 1;
    ClipList grassSteps;
    int gravelTerrainIndex1 = 0, gravelTerrainIndex2 = -1, gravelTerrainIndex3 = -1;
    float gravelStepVol = 1;
    ClipList gravelSteps;
    int sandTerrainIndex1 = 0, sandTerrainIndex2 = -1, sandTerrainIndex3 = -1;
    float sandStepVol = 1;
    ClipList sandSteps;
    float defaultStepVol = 1;
    ClipList defaultSteps;
    float woodStepVol = 1;
    ClipList woodSteps;
    float metalStepVol = 1;
    ClipList metalSteps;
    float waterSoundVol = 1;
    ClipList waterSounds;
    float climbSoundVol = 1;
    ClipList climbSounds;
    float proneStepVol = 1;
    ClipList proneSteps;
    std::shared_ptr<AudioClip> dirtLand, metalLand, woodLand, waterLand, stoneLand;
    float foliageRustleVol = 1;
    ClipList foliageRustles;  // for foliage objects
    Ref<AudioSource> aSource; // added at start: not positional
    Ref<Terrain> terrain;     // the active terrain at start, if any
    std::shared_ptr<TerrainData> terrainData;
    Vector3 terrainPos;

    void Start() override;

    // One step sound; called by the step events of the walking and running animations.
    void FootstepSfx();
    int GetTerrainTextureIndex(Vector3 WorldPos);
    std::vector<float> GetTexturesAtPoint(Vector3 WorldPos);

    static void Reflect(ClassBuilder<Footsteps>& c);

private:
    float StepHitPoints() const;
    bool StepInputStill() const;
    bool PlayerCanStep() const;
};
