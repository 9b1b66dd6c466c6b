// The player's footstep sounds.
#include "game/combat/player/Footsteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Terrain.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"

void Footsteps::Reflect(ClassBuilder<Footsteps>& c) {
    using F = Footsteps;
    c.Field("playerObj", &F::playerObj);
    c.Field("materialType", &F::materialType);
    c.Field("dirtTerrainIndex1", &F::dirtTerrainIndex1);
    c.Field("dirtTerrainIndex2", &F::dirtTerrainIndex2);
    c.Field("dirtTerrainIndex3", &F::dirtTerrainIndex3);
    c.Field("dirtStepVol", &F::dirtStepVol);
    c.Field("dirtSteps", &F::dirtSteps);
    c.Field("stoneTerrainIndex1", &F::stoneTerrainIndex1);
    c.Field("stoneTerrainIndex2", &F::stoneTerrainIndex2);
    c.Field("stoneTerrainIndex3", &F::stoneTerrainIndex3);
    c.Field("stoneStepVol", &F::stoneStepVol);
    c.Field("stoneSteps", &F::stoneSteps);
    c.Field("grassTerrainIndex1", &F::grassTerrainIndex1);
    c.Field("grassTerrainIndex2", &F::grassTerrainIndex2);
    c.Field("grassTerrainIndex3", &F::grassTerrainIndex3);
    c.Field("grassStepVol", &F::grassStepVol);
    c.Field("grassSteps", &F::grassSteps);
    c.Field("gravelTerrainIndex1", &F::gravelTerrainIndex1);
    c.Field("gravelTerrainIndex2", &F::gravelTerrainIndex2);
    c.Field("gravelTerrainIndex3", &F::gravelTerrainIndex3);
    c.Field("gravelStepVol", &F::gravelStepVol);
    c.Field("gravelSteps", &F::gravelSteps);
    c.Field("sandTerrainIndex1", &F::sandTerrainIndex1);
    c.Field("sandTerrainIndex2", &F::sandTerrainIndex2);
    c.Field("sandTerrainIndex3", &F::sandTerrainIndex3);
    c.Field("sandStepVol", &F::sandStepVol);
    c.Field("sandSteps", &F::sandSteps);
    c.Field("defaultStepVol", &F::defaultStepVol);
    c.Field("defaultSteps", &F::defaultSteps);
    c.Field("woodStepVol", &F::woodStepVol);
    c.Field("woodSteps", &F::woodSteps);
    c.Field("metalStepVol", &F::metalStepVol);
    c.Field("metalSteps", &F::metalSteps);
    c.Field("waterSoundVol", &F::waterSoundVol);
    c.Field("waterSounds", &F::waterSounds);
    c.Field("climbSoundVol", &F::climbSoundVol);
    c.Field("climbSounds", &F::climbSounds);
    c.Field("proneStepVol", &F::proneStepVol);
    c.Field("proneSteps", &F::proneSteps);
    c.Field("dirtLand", &F::dirtLand);
    c.Field("metalLand", &F::metalLand);
    c.Field("woodLand", &F::woodLand);
    c.Field("waterLand", &F::waterLand);
    c.Field("stoneLand", &F::stoneLand);
    c.Field("foliageRustleVol", &F::foliageRustleVol);
    c.Field("foliageRustles", &F::foliageRustles);
    c.Op("FootstepSfx", &F::FootstepSfx);
}

void Footsteps::Start() {}
void Footsteps::FootstepSfx() {}
int Footsteps::GetTerrainTextureIndex(Vector3) { return 0; }
std::vector<float> Footsteps::GetTexturesAtPoint(Vector3) { return {}; }
