// The player's footstep sounds.
#include "game/combat/player/Footsteps.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Terrain.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"

// Plays one step sound for the player on each accepted call of FootstepSfx. Start has to come
// first, because it finds the player's walker, health and input components and creates the audio
// source the steps play through. A step goes from the walker's state to a clip list and a volume,
// then to a random clip of that list. Off the terrain the list follows materialType; on it, the
// strongest texture under the player decides. The terrain lookup refreshes its cached terrain and
// data as it runs, so it doesn't depend on a terrain being active at start.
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

namespace {

// The drawn index is used unchecked, so it relies on Range leaving out its upper bound: four clips
// need 0 to 3. An empty list has no valid index and gives null, which FootstepSfx treats as
// silence, as it does a null entry in the list.
std::shared_ptr<AudioClip> PickClip(const Footsteps::ClipList& clips) {
    if (clips.empty()) return nullptr;
    return clips[static_cast<size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}

// Slots left at -1 match nothing, because GetTerrainTextureIndex returns 0 or more.
bool ListsIndex(int index, int a, int b, int c) { return index == a || index == b || index == c; }

} // namespace

void Footsteps::Start() {
    // The camera's player replaces whatever playerObj held before, so a value set through the
    // reflected field survives only when there is no main camera or it has no CameraControl.
    if (Camera* cam = Camera::main())
        if (CameraControl* control = cam->GetComponent<CameraControl>()) playerObj = control->playerObj;
    if (playerObj) {
        FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
        FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
        InputComponent = playerObj->GetComponent<InputControl>();
    }
    // Steps get a source of their own, so setting the clip and volume for a step doesn't disturb
    // another sound source on this object.
    AudioSource* source = gameObject()->AddComponent<AudioSource>();
    source->spatialBlend = 0;
    source->playOnAwake = false;
    aSource = source;
    // Finding no terrain here is fine: GetTexturesAtPoint looks for the active one again when a
    // step needs it.
    if (Terrain* active = Terrain::activeTerrain()) {
        terrain = active;
        terrainData = active->terrainData;
        terrainPos = active->GetPosition();
    }
}

// A missing player component counts as 0 hit points, which makes PlayerCanStep refuse the step.
float Footsteps::StepHitPoints() const { return FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 0.0f; }

// Comparing with exactly 0 works because InputControl's dead zone turns a resting stick into true
// zeros. A missing input component counts as standing still.
bool Footsteps::StepInputStill() const {
    return !InputComponent || (InputComponent->moveX == 0 && InputComponent->moveY == 0);
}

// The limit is strict: a player with exactly 1 hit point makes no step sound.
bool Footsteps::PlayerCanStep() const { return StepHitPoints() > 1 && !StepInputStill(); }

void Footsteps::FootstepSfx() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (!walker || !PlayerCanStep()) return;

    // Each branch below either sets the list or returns, so the pointer isn't null when PickClip
    // dereferences it.
    const ClipList* list = nullptr;
    float vol = 1;
    // The first matching state wins, so a prone player in water gets the prone steps. The grounded
    // and landing checks apply only to the last branch.
    if (walker->prone) {
        list = &proneSteps;
        vol = proneStepVol;
    } else if (walker->climbing) {
        if (walker->noClimbingSfx) return;
        list = &climbSounds;
        vol = climbSoundVol;
    } else if (walker->inWater) {
        list = &waterSounds;
        vol = walker->holdingBreath ? waterSoundVol * 0.5f : waterSoundVol;
    } else {
        // After a landing, steps stay silent for 0.3 seconds: with a landing at 10.0 the first one
        // can sound just after 10.3, which leaves room for the landing sound.
        if (!walker->grounded || Time::time() <= walker->landStartTime + 0.3f) return;
        if (!onTerrain) {
            // The names are compared exactly, including case, so "wood" or an empty tag ends up
            // with the default steps.
            const std::string& m = materialType;
            if (m == "Wood")
                list = &woodSteps, vol = woodStepVol;
            else if (m == "Sand")
                list = &sandSteps, vol = sandStepVol;
            else if (m == "Grass")
                list = &grassSteps, vol = grassStepVol;
            else if (m == "Metal")
                list = &metalSteps, vol = metalStepVol;
            else if (m == "Stone")
                list = &stoneSteps, vol = stoneStepVol;
            else if (m == "Dirt")
                list = &dirtSteps, vol = dirtStepVol;
            else if (m == "Gravel")
                list = &gravelSteps, vol = gravelStepVol;
            else
                list = &defaultSteps, vol = defaultStepVol;
        } else {
            terrainIndex = GetTerrainTextureIndex(walker->transform()->position());
            const int t = terrainIndex;
            // The first material that lists the texture wins. With the header's defaults the five
            // materials all list texture 0, so it sounds like dirt until the indices are set
            // apart.
            if (ListsIndex(t, dirtTerrainIndex1, dirtTerrainIndex2, dirtTerrainIndex3))
                list = &dirtSteps, vol = dirtStepVol;
            else if (ListsIndex(t, stoneTerrainIndex1, stoneTerrainIndex2, stoneTerrainIndex3))
                list = &stoneSteps, vol = stoneStepVol;
            else if (ListsIndex(t, grassTerrainIndex1, grassTerrainIndex2, grassTerrainIndex3))
                list = &grassSteps, vol = grassStepVol;
            else if (ListsIndex(t, gravelTerrainIndex1, gravelTerrainIndex2, gravelTerrainIndex3))
                list = &gravelSteps, vol = gravelStepVol;
            else if (ListsIndex(t, sandTerrainIndex1, sandTerrainIndex2, sandTerrainIndex3))
                list = &sandSteps, vol = sandStepVol;
            else
                list = &defaultSteps, vol = defaultStepVol;
        }
    }
    std::shared_ptr<AudioClip> clip = PickClip(*list);
    // With nothing to play, footStepClip, volumeAmt and the source keep the values of the last
    // step that sounded.
    if (!clip) return;
    footStepClip = clip;
    volumeAmt = vol;
    if (AudioSource* source = aSource.get()) {
        source->clip = footStepClip;
        source->volume = volumeAmt;
        source->Play();
    }
}

// Picks the texture with the largest weight: weights of 0.2, 0.5 and 0.3 give index 1. The strict
// comparison keeps the lower index on a tie, and an empty or all-zero mix gives 0.
int Footsteps::GetTerrainTextureIndex(Vector3 WorldPos) {
    std::vector<float> mix = GetTexturesAtPoint(WorldPos);
    int best = 0;
    float bestWeight = 0;
    for (size_t i = 0; i < mix.size(); ++i)
        if (mix[i] > bestWeight) {
            bestWeight = mix[i];
            best = static_cast<int>(i);
        }
    return best;
}

// Reads the texture weights of the one map cell under a world position. The result is empty when
// there is no terrain or its data has no usable size.
std::vector<float> Footsteps::GetTexturesAtPoint(Vector3 WorldPos) {
    Terrain* t = terrain.get();
    // The level switches its environment on after the footsteps start: take the terrain shown now.
    if (!t || !t->isActiveAndEnabled()) {
        // If no terrain is active now, the cached inactive one stays in use.
        if (Terrain* active = Terrain::activeTerrain()) {
            terrain = active;
            terrainData = active->terrainData;
            t = active;
        }
    }
    if (!t) return {};
    if (t->terrainData) terrainData = t->terrainData;
    const TerrainData* data = terrainData.get();
    // The sizes are divisors below, and a map count of 0 would make the clamp return cell -1.
    if (!data || data->alphamapWidth() <= 0 || data->alphamapHeight() <= 0 || data->size.x <= 0 || data->size.z <= 0)
        return {};
    // The terrain's position now, not at start: the world may have been shifted back to the origin.
    terrainPos = t->GetPosition();
    // World distance becomes a share of the terrain and then a map cell: on a terrain at x 100,
    // 500 wide with 512 cells, x 350 gives 250 / 500 * 512 = 256.
    float fx = (WorldPos.x - terrainPos.x) / data->size.x * static_cast<float>(data->alphamapWidth());
    float fz = (WorldPos.z - terrainPos.z) / data->size.z * static_cast<float>(data->alphamapHeight());
    // The far edge maps one past the last cell; off the terrain reads its nearest edge.
    auto cell = [](float f, int count) {
        if (!(f >= 0)) return 0; // also a position that isn't a number
        // Both range tests come before the cast, since converting a float that doesn't fit an int
        // is undefined. With 512 cells, 512.0 becomes 511.
        if (f >= static_cast<float>(count - 1)) return count - 1;
        return static_cast<int>(f);
    };
    int x = cell(fx, data->alphamapWidth());
    int z = cell(fz, data->alphamapHeight());
    return data->GetAlphamaps(x, z, 1, 1);
}
