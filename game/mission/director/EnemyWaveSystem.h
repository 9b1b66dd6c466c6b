// The mission director of a level: its level table, the module chain (assault, sniper post,
// machine-gun post), the enemy spawning and the attack control of the spawned soldiers.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"

#include <string>
#include <vector>

class GameManager;
class InGameGUI;
class WeaponEffects;
class game_starter;

struct AssaultWaveInfo {
    int NumOfEnemies = 0;         // reinforcements, one per death
    int NumOfPreSpawnEnemies = 0; // the first batch
    static void Reflect(StructBuilder<AssaultWaveInfo>& s);
};

struct SniperWaveInfo {
    std::string Name;
    int NumOfEnemies = 0;
    static void Reflect(StructBuilder<SniperWaveInfo>& s);
};

struct MachineGunWaveInfo {
    int NumOfEnemies = 0, NumOfHumvees = 0, NumOfTanks = 0, NumOfHelis = 0; // replacements
    int NumOfPreSpawnEnemies = 0, NumOfPreSpawnHumvees = 0, NumOfPreSpawnHelies = 0,
        NumOfPreSpawnTanks = 0; // the first batch
    static void Reflect(StructBuilder<MachineGunWaveInfo>& s);
};

// One level of the module flow.
struct CombinedGamePlayLevels {
    std::string Name;
    float AssaultModuleChance = 0; // 0: the module is not part of the level
    float SniperModuleChance = 0;
    float MachineGunModuleChance = 0;
    AssaultWaveInfo Assaulters;
    std::vector<SniperWaveInfo> Snipers;
    MachineGunWaveInfo MachineGunners;
    static void Reflect(StructBuilder<CombinedGamePlayLevels>& s);
};

// Records of the older wave flow, kept in the same component.
struct Waves {
    int NumOfEnemiesInWave = 0;
    int NumOfSniperEnemies = 0;
    static void Reflect(StructBuilder<Waves>& s);
};
struct LEVELS {
    std::vector<Waves> NumOfWaves;
    std::vector<Waves> MachinGunWaves;
    static void Reflect(StructBuilder<LEVELS>& s);
};

// Which module a level's three chances start with: only a strictly highest chance starts one.
enum class FirstModule { None, Assault, Sniper, Gunner };
FirstModule ChooseFirstModule(float assault, float sniper, float gunner);

class EnemyWaveSystem : public Behaviour {
    HARROW_CLASS(EnemyWaveSystem, Behaviour)
public:
    Ref<GameObject> EnemyToSpawnTdm;
    std::vector<Ref<GameObject>> EnemyToSpawn; // assault soldier templates
    Ref<GameObject> SniperEnemy;
    std::vector<Ref<GameObject>> GunnerEnemy;
    int TotalEnemiesSpawned = 0;
    Ref<game_starter> StarterScript;
    Ref<GameManager> GameManagerScript;
    std::vector<int> EnemiesInThisLevel;
    std::vector<Ref<GameObject>> SlectedPoints;
    std::vector<float> MinDistEnemiesFromPlayer, MaxDistEnemiesFromPlayer; // by level record index
    std::vector<int> RandVals;
    std::vector<Ref<GameObject>> FilteredPoints;
    std::vector<Ref<GameObject>> EnemySpawned; // the soldiers of the latest module spawn
    int CurrentLevelSelected = 1;
    int AssaultersEnemiesSpawned = 0, GunnerEnemiesSpawned = 0, HelisSpawned = 0, HumveeesSpawned = 0, TanksSpawned = 0;
    Ref<GameObject> FirstLevelPos, FirstLevelAssaultPos, FirstLevelSniperPos;
    bool AssaultEnemySpawned = false, SniperEnemySpawned = false;
    std::vector<LEVELS> MyLevels;
    int WaveSpawned = 0;
    Ref<GameObject> Player;
    Ref<GameObject> KnifeHitTut, WeaponSwitchTut, EquipAssaultTut, EquipSniperTut;
    Ref<AudioSource> VocalAudio;
    std::shared_ptr<AudioClip> DeadSound, FirstPoint;
    int MachineGunSelectedNum = 0;
    bool MachineGunInstantiated = false;
    std::vector<int> NumOfMachineGunEnemiesInLevel;
    int MachineGunWavesSpawned = 0;
    Ref<GameObject> Pr_ObjForCinMachine;
    Ref<AudioSource> VocalSoundsForGunner;
    std::shared_ptr<AudioClip> AfterLastAssault;
    std::vector<std::shared_ptr<AudioClip>> SoundsBeforeSwitchingToGunner, SoundsAfterSwitchingToGunner,
        SoundsBeforeSwitchingToSniper, SoundsAfterSwitchingToSniper;
    std::vector<Ref<GameObject>> GunnerEnemyPoints;
    Ref<GameObject> KillWithKnifeTut, WeaponSwitchAssaultTut, KillWithAssaultTut, WeaponSwitchButton, FireButton,
        JoyStickTut, JoyStick, WeaponSwitchSniperTut, KillWithSniperTut;
    std::vector<Ref<GameObject>> WeaponButtons, WeaponButtonsToOffAtAssault, WeaponButtonsToOffAtSniper;
    Ref<GameObject> WeaponSwitchPanel;
    Ref<InGameGUI> InGameGuiScript;
    Ref<WeaponEffects> WeaponEffectScript;
    Ref<AudioSource> ExploisionSource;
    std::shared_ptr<AudioClip> ExploisionSound;
    bool IsCombinedGamePlay = false; // the module flow; clear = the older wave flow
    std::vector<CombinedGamePlayLevels> CombinedNewGamePlayLevels;
    bool IsAssaulterModuleDone = false, IsSniperModuleDone = false, IsMachineGunModuleDone = false; // started
    Ref<GameObject> Humvee, Heli, Tank;
    bool InAssaulterModule = false, InGunnerModule = false, InSniperModule = false; // running now
    int TotalAssaulterEnemiesInThisLevel = 0, TotalGunnerEnemiesInThisLevel = 0, TotalGunnerHumveeInThisLevel = 0,
        TotalGunnerHelisInThisLevel = 0, TotalGunnerTanksInThisLevel = 0;
    int TotalSniperEnemiesInThisWave = 0;
    float TimerDelay = 2.8f; // real seconds between a module's end and the next step
    Ref<GameObject> SwitcherPanel;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // The record in use; null when the table is empty.
    CombinedGamePlayLevels* CurrentRecord();
    // The first module of the record in use, by its chances as they stand now. A record with no
    // strictly highest chance (reported when the level loads) falls back to its highest chance,
    // ties going to assault, then gunner, then sniper, so that the level still runs and ends.
    FirstModule FirstModuleOfCurrentRecord();

    // Reports.
    void EnemyDiedNew(bool isSniperEnemy);
    void HumveeKilled(int PrId);
    void HeliKilled(int PrId);
    void TankKilled(int PrId);

    // Module ends (routines of this component).
    Routine AssaulterModuleEnded();
    Routine GunnerModuleEnded();
    Routine SniperModuleEnded();

    void PlayBeforeGunnerSound();
    void PlayAfterGunnerSound();
    void PlayBeforeSniperSound();
    void PlayAfterSniperSound();

    // Spawning.
    void SpawnAssaulterEnemies_CombinedGamePlay(GameObject* PrPlayerSpawnedPoint, bool IsForfirstTime);
    void SpawnSniperEnemies_CombinedGamePlay();
    void SpawnGunnerEnemies_CombinedGamePlay(bool IsForFirstTime);
    void SpawnHumvee(GameObject* PrPos, int PrId);
    void SpawnHeli(GameObject* PrPos, int PrId);
    void SpawnTank(GameObject* PrPos, int PrId);
    void SpawnEnemyAt(const std::vector<Ref<GameObject>>& PrList, bool IsSniper, bool IsGunner);

    // Attack control over the soldiers of the latest module spawn.
    void MakeEneiesAllowAttack();
    void StopAllEnemies();
    void StopAllEnemiesAllowAtack();
    void StartAllEnemies();
    void StartAllEnemiesHuntPlayer();
    void MakeAllEnemies(bool status);
    void MakeEnemiesDisableAfterGameFail();
    std::vector<Ref<GameObject>> GiveAttackingEnemies() const;
    GameObject* GiveEnemy() const;

    // Air strike.
    void ExplosionEffect(Vector3 position);
    void AllowAirStrike();

    // Kept here for the aiming zoom's first use in a level.
    void ScopePressed();

    static void Reflect(ClassBuilder<EnemyWaveSystem>& c);

private:
    // Where a module-end routine moves on to.
    enum class NextStep { Won, ToAssault, ToSniper, ToGunner };

    // Reports every record of the table whose modules could leave the level without an end.
    void CheckLevelTable() const;
    void ChooseLevelRecord();
    NextStep AfterModule(FirstModule ended) const;
    Routine ModuleEnded(FirstModule ended);
    void TakeNextStep(NextStep step);
    // A module with nothing to fight: counted as started and ended at once, so the chain moves on.
    void SkipEmptyModule(FirstModule module);
    void StartModuleEnd(FirstModule module);
    bool LevelHasEnded() const;
    InGameGUI* Hud() const;

    // Puts the band-filtered candidates around `reference` into SlectedPoints.
    void FilterByDistance(const std::vector<Ref<GameObject>>& candidates, Vector3 reference);
    // Puts `wanted` distinct candidates (at least one, at most all of them) into FilteredPoints.
    void PickDistinct(const std::vector<Ref<GameObject>>& candidates, int wanted);
    void ClearSpawnLists();
    void SpawnFirstVehicles(int count, const std::vector<Ref<GameObject>>& points, const char* kind,
                            void (EnemyWaveSystem::*spawn)(GameObject*, int));
    // A copy of the template at the point, turned as the point, counted in `spawned` while that is
    // below `total`; null (with an error when the point or the template is missing) otherwise.
    GameObject* CreateVehicle(GameObject* vehicleTemplate, GameObject* at, const char* kind, int& spawned, int total);
    static constexpr int kAnnouncedLeft = 6; // the announcer's lines count down from here
    void AnnounceLeft(int left);
    void VehicleKilled(int& total, const std::vector<Ref<GameObject>>& points, int PrId, const char* kind,
                       void (EnemyWaveSystem::*spawn)(GameObject*, int));
    void PlayOneOf(const std::vector<std::shared_ptr<AudioClip>>& clips);

    // Each end routine runs once per level, however many late or repeated reports arrive.
    bool assaultEndStarted_ = false, gunnerEndStarted_ = false, sniperEndStarted_ = false;

    // The older wave flow (IsCombinedGamePlay clear), in EnemyWaveSystem_OlderFlow.cpp.
public:
    // The next wave of the older level record around the player, or the machine-gun post after the last.
    void CheckDistanceAndSpawnEnemyNew();
    // The next machine-gun wave at GunnerEnemyPoints, or the win after the last one.
    void SpawnNextMachineGunWave();

private:
    void OlderFlowSoldierDied(bool isSniperEnemy);
    void OlderTeamSoldierDied(bool isSniperEnemy);
    LEVELS* OlderRecord();
    void OlderLevelWon();
    int olderWaveAlive_ = 0;  // soldiers of the older flow's current wave still standing
    int olderGunnerLeft_ = 0; // soldiers of the current machine-gun wave still standing
};
