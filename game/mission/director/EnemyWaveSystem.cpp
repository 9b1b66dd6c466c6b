// The mission director: its reflected fields and operations, and the reports of deaths it receives.
#include "game/mission/voice/interactive_sound_player.h"
#include "game/mission/director/EnemyWaveSystem.h"

#include "game/mission/director/EnemyWaveSystemShared.h"

#include "engine/render/Camera.h"

#include "game/combat/ai/AI.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/vehicles/HeliController.h"
#include "game/combat/vehicles/qm_Turret.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

using namespace wave_director;

// Registers the director's data and operations under string names, then keeps the count of deaths.
// A soldier's death goes through EnemyDiedNew, a vehicle's through one of three thin wrappers into
// VehicleKilled; both lower a remaining count, then either call for more enemies or start the
// module's end. The module flags and remaining counts are shared state that must be set before the
// first report arrives, since a soldier's death lands in whichever module is flagged as running.
// The machine-gun post ends only when its soldiers and all three vehicle kinds are down, so both
// paths test for that.
void AssaultWaveInfo::Reflect(StructBuilder<AssaultWaveInfo>& s) {
    s.Field("NumOfEnemies", &AssaultWaveInfo::NumOfEnemies);
    s.Field("NumOfPreSpawnEnemies", &AssaultWaveInfo::NumOfPreSpawnEnemies);
}

void SniperWaveInfo::Reflect(StructBuilder<SniperWaveInfo>& s) {
    s.Field("Name", &SniperWaveInfo::Name);
    s.Field("NumOfEnemies", &SniperWaveInfo::NumOfEnemies);
}

void MachineGunWaveInfo::Reflect(StructBuilder<MachineGunWaveInfo>& s) {
    s.Field("NumOfEnemies", &MachineGunWaveInfo::NumOfEnemies);
    s.Field("NumOfHumvees", &MachineGunWaveInfo::NumOfHumvees);
    s.Field("NumOfTanks", &MachineGunWaveInfo::NumOfTanks);
    s.Field("NumOfHelis", &MachineGunWaveInfo::NumOfHelis);
    s.Field("NumOfPreSpawnEnemies", &MachineGunWaveInfo::NumOfPreSpawnEnemies);
    s.Field("NumOfPreSpawnHumvees", &MachineGunWaveInfo::NumOfPreSpawnHumvees);
    s.Field("NumOfPreSpawnHelies", &MachineGunWaveInfo::NumOfPreSpawnHelies);
    s.Field("NumOfPreSpawnTanks", &MachineGunWaveInfo::NumOfPreSpawnTanks);
}

// Snipers is a list where the other two modules have a single record, because the sniper post is
// fought in waves: EnemyDiedNew compares WaveSpawned with its size to tell whether another wave is
// due.
void CombinedGamePlayLevels::Reflect(StructBuilder<CombinedGamePlayLevels>& s) {
    s.Field("Name", &CombinedGamePlayLevels::Name);
    s.Field("AssaultModuleChance", &CombinedGamePlayLevels::AssaultModuleChance);
    s.Field("SniperModuleChance", &CombinedGamePlayLevels::SniperModuleChance);
    s.Field("MachineGunModuleChance", &CombinedGamePlayLevels::MachineGunModuleChance);
    s.Field("Assaulters", &CombinedGamePlayLevels::Assaulters);
    s.Field("Snipers", &CombinedGamePlayLevels::Snipers);
    s.Field("MachineGunners", &CombinedGamePlayLevels::MachineGunners);
}

void Waves::Reflect(StructBuilder<Waves>& s) {
    s.Field("NumOfEnemiesInWave", &Waves::NumOfEnemiesInWave);
    s.Field("NumOfSniperEnemies", &Waves::NumOfSniperEnemies);
}

void LEVELS::Reflect(StructBuilder<LEVELS>& s) {
    s.Field("NumOfWaves", &LEVELS::NumOfWaves);
    s.Field("MachinGunWaves", &LEVELS::MachinGunWaves);
}

// Each string repeats its member's spelling, odd ones included, and is the key for access by name,
// so renaming a member does not rename its key. Settings and running counters are registered side
// by side; the private end flags and the older flow's two counters are left out.
void EnemyWaveSystem::Reflect(ClassBuilder<EnemyWaveSystem>& c) {
    c.Field("EnemyToSpawnTdm", &EnemyWaveSystem::EnemyToSpawnTdm);
    c.Field("EnemyToSpawn", &EnemyWaveSystem::EnemyToSpawn);
    c.Field("SniperEnemy", &EnemyWaveSystem::SniperEnemy);
    c.Field("GunnerEnemy", &EnemyWaveSystem::GunnerEnemy);
    c.Field("TotalEnemiesSpawned", &EnemyWaveSystem::TotalEnemiesSpawned);
    c.Field("StarterScript", &EnemyWaveSystem::StarterScript);
    c.Field("GameManagerScript", &EnemyWaveSystem::GameManagerScript);
    c.Field("EnemiesInThisLevel", &EnemyWaveSystem::EnemiesInThisLevel);
    c.Field("SlectedPoints", &EnemyWaveSystem::SlectedPoints);
    c.Field("MinDistEnemiesFromPlayer", &EnemyWaveSystem::MinDistEnemiesFromPlayer);
    c.Field("MaxDistEnemiesFromPlayer", &EnemyWaveSystem::MaxDistEnemiesFromPlayer);
    c.Field("RandVals", &EnemyWaveSystem::RandVals);
    c.Field("FilteredPoints", &EnemyWaveSystem::FilteredPoints);
    c.Field("EnemySpawned", &EnemyWaveSystem::EnemySpawned);
    c.Field("CurrentLevelSelected", &EnemyWaveSystem::CurrentLevelSelected);
    c.Field("AssaultersEnemiesSpawned", &EnemyWaveSystem::AssaultersEnemiesSpawned);
    c.Field("GunnerEnemiesSpawned", &EnemyWaveSystem::GunnerEnemiesSpawned);
    c.Field("HelisSpawned", &EnemyWaveSystem::HelisSpawned);
    c.Field("HumveeesSpawned", &EnemyWaveSystem::HumveeesSpawned);
    c.Field("TanksSpawned", &EnemyWaveSystem::TanksSpawned);
    c.Field("FirstLevelPos", &EnemyWaveSystem::FirstLevelPos);
    c.Field("FirstLevelAssaultPos", &EnemyWaveSystem::FirstLevelAssaultPos);
    c.Field("FirstLevelSniperPos", &EnemyWaveSystem::FirstLevelSniperPos);
    c.Field("AssaultEnemySpawned", &EnemyWaveSystem::AssaultEnemySpawned);
    c.Field("SniperEnemySpawned", &EnemyWaveSystem::SniperEnemySpawned);
    c.Field("MyLevels", &EnemyWaveSystem::MyLevels);
    c.Field("WaveSpawned", &EnemyWaveSystem::WaveSpawned);
    c.Field("Player", &EnemyWaveSystem::Player);
    c.Field("KnifeHitTut", &EnemyWaveSystem::KnifeHitTut);
    c.Field("WeaponSwitchTut", &EnemyWaveSystem::WeaponSwitchTut);
    c.Field("EquipAssaultTut", &EnemyWaveSystem::EquipAssaultTut);
    c.Field("EquipSniperTut", &EnemyWaveSystem::EquipSniperTut);
    c.Field("VocalAudio", &EnemyWaveSystem::VocalAudio);
    c.Field("DeadSound", &EnemyWaveSystem::DeadSound);
    c.Field("FirstPoint", &EnemyWaveSystem::FirstPoint);
    c.Field("MachineGunSelectedNum", &EnemyWaveSystem::MachineGunSelectedNum);
    c.Field("MachineGunInstantiated", &EnemyWaveSystem::MachineGunInstantiated);
    c.Field("NumOfMachineGunEnemiesInLevel", &EnemyWaveSystem::NumOfMachineGunEnemiesInLevel);
    c.Field("MachineGunWavesSpawned", &EnemyWaveSystem::MachineGunWavesSpawned);
    c.Field("Pr_ObjForCinMachine", &EnemyWaveSystem::Pr_ObjForCinMachine);
    c.Field("VocalSoundsForGunner", &EnemyWaveSystem::VocalSoundsForGunner);
    c.Field("AfterLastAssault", &EnemyWaveSystem::AfterLastAssault);
    c.Field("SoundsBeforeSwitchingToGunner", &EnemyWaveSystem::SoundsBeforeSwitchingToGunner);
    c.Field("SoundsAfterSwitchingToGunner", &EnemyWaveSystem::SoundsAfterSwitchingToGunner);
    c.Field("SoundsBeforeSwitchingToSniper", &EnemyWaveSystem::SoundsBeforeSwitchingToSniper);
    c.Field("SoundsAfterSwitchingToSniper", &EnemyWaveSystem::SoundsAfterSwitchingToSniper);
    c.Field("GunnerEnemyPoints", &EnemyWaveSystem::GunnerEnemyPoints);
    c.Field("KillWithKnifeTut", &EnemyWaveSystem::KillWithKnifeTut);
    c.Field("WeaponSwitchAssaultTut", &EnemyWaveSystem::WeaponSwitchAssaultTut);
    c.Field("KillWithAssaultTut", &EnemyWaveSystem::KillWithAssaultTut);
    c.Field("WeaponSwitchButton", &EnemyWaveSystem::WeaponSwitchButton);
    c.Field("FireButton", &EnemyWaveSystem::FireButton);
    c.Field("JoyStickTut", &EnemyWaveSystem::JoyStickTut);
    c.Field("JoyStick", &EnemyWaveSystem::JoyStick);
    c.Field("WeaponSwitchSniperTut", &EnemyWaveSystem::WeaponSwitchSniperTut);
    c.Field("KillWithSniperTut", &EnemyWaveSystem::KillWithSniperTut);
    c.Field("WeaponButtons", &EnemyWaveSystem::WeaponButtons);
    c.Field("WeaponButtonsToOffAtAssault", &EnemyWaveSystem::WeaponButtonsToOffAtAssault);
    c.Field("WeaponButtonsToOffAtSniper", &EnemyWaveSystem::WeaponButtonsToOffAtSniper);
    c.Field("WeaponSwitchPanel", &EnemyWaveSystem::WeaponSwitchPanel);
    c.Field("InGameGuiScript", &EnemyWaveSystem::InGameGuiScript);
    c.Field("WeaponEffectScript", &EnemyWaveSystem::WeaponEffectScript);
    c.Field("ExploisionSource", &EnemyWaveSystem::ExploisionSource);
    c.Field("ExploisionSound", &EnemyWaveSystem::ExploisionSound);
    c.Field("IsCombinedGamePlay", &EnemyWaveSystem::IsCombinedGamePlay);
    c.Field("CombinedNewGamePlayLevels", &EnemyWaveSystem::CombinedNewGamePlayLevels);
    c.Field("IsAssaulterModuleDone", &EnemyWaveSystem::IsAssaulterModuleDone);
    c.Field("IsSniperModuleDone", &EnemyWaveSystem::IsSniperModuleDone);
    c.Field("IsMachineGunModuleDone", &EnemyWaveSystem::IsMachineGunModuleDone);
    c.Field("Humvee", &EnemyWaveSystem::Humvee);
    c.Field("Heli", &EnemyWaveSystem::Heli);
    c.Field("Tank", &EnemyWaveSystem::Tank);
    c.Field("InAssaulterModule", &EnemyWaveSystem::InAssaulterModule);
    c.Field("InGunnerModule", &EnemyWaveSystem::InGunnerModule);
    c.Field("InSniperModule", &EnemyWaveSystem::InSniperModule);
    c.Field("TotalAssaulterEnemiesInThisLevel", &EnemyWaveSystem::TotalAssaulterEnemiesInThisLevel);
    c.Field("TotalGunnerEnemiesInThisLevel", &EnemyWaveSystem::TotalGunnerEnemiesInThisLevel);
    c.Field("TotalGunnerHumveeInThisLevel", &EnemyWaveSystem::TotalGunnerHumveeInThisLevel);
    c.Field("TotalGunnerHelisInThisLevel", &EnemyWaveSystem::TotalGunnerHelisInThisLevel);
    c.Field("TotalGunnerTanksInThisLevel", &EnemyWaveSystem::TotalGunnerTanksInThisLevel);
    c.Field("TotalSniperEnemiesInThisWave", &EnemyWaveSystem::TotalSniperEnemiesInThisWave);
    c.Field("TimerDelay", &EnemyWaveSystem::TimerDelay);
    c.Field("SwitcherPanel", &EnemyWaveSystem::SwitcherPanel);
    c.Op("EnemyDiedNew", &EnemyWaveSystem::EnemyDiedNew);
    c.Op("HumveeKilled", &EnemyWaveSystem::HumveeKilled);
    c.Op("HeliKilled", &EnemyWaveSystem::HeliKilled);
    c.Op("TankKilled", &EnemyWaveSystem::TankKilled);
    c.Op("AssaulterModuleEnded", &EnemyWaveSystem::AssaulterModuleEnded);
    c.Op("GunnerModuleEnded", &EnemyWaveSystem::GunnerModuleEnded);
    c.Op("SniperModuleEnded", &EnemyWaveSystem::SniperModuleEnded);
    c.Op("PlayBeforeGunnerSound", &EnemyWaveSystem::PlayBeforeGunnerSound);
    c.Op("PlayAfterGunnerSound", &EnemyWaveSystem::PlayAfterGunnerSound);
    c.Op("PlayBeforeSniperSound", &EnemyWaveSystem::PlayBeforeSniperSound);
    c.Op("PlayAfterSniperSound", &EnemyWaveSystem::PlayAfterSniperSound);
    c.Op("SpawnSniperEnemies_CombinedGamePlay", &EnemyWaveSystem::SpawnSniperEnemies_CombinedGamePlay);
    c.Op("SpawnGunnerEnemies_CombinedGamePlay", &EnemyWaveSystem::SpawnGunnerEnemies_CombinedGamePlay);
    c.Op("MakeEneiesAllowAttack", &EnemyWaveSystem::MakeEneiesAllowAttack);
    c.Op("StopAllEnemies", &EnemyWaveSystem::StopAllEnemies);
    c.Op("StopAllEnemiesAllowAtack", &EnemyWaveSystem::StopAllEnemiesAllowAtack);
    c.Op("StartAllEnemies", &EnemyWaveSystem::StartAllEnemies);
    c.Op("StartAllEnemiesHuntPlayer", &EnemyWaveSystem::StartAllEnemiesHuntPlayer);
    c.Op("MakeAllEnemies", &EnemyWaveSystem::MakeAllEnemies);
    c.Op("MakeEnemiesDisableAfterGameFail", &EnemyWaveSystem::MakeEnemiesDisableAfterGameFail);
    c.Op("ExplosionEffect", &EnemyWaveSystem::ExplosionEffect);
    c.Op("AllowAirStrike", &EnemyWaveSystem::AllowAirStrike);
    c.Op("ScopePressed", &EnemyWaveSystem::ScopePressed);
}

// ---------------------------------------------------------------- reports

void EnemyWaveSystem::EnemyDiedNew(bool isSniperEnemy) {
    // isSniperEnemy matters only to the older flow; past this return the module flags alone decide
    // how a death counts.
    if (!IsCombinedGamePlay) {
        OlderFlowSoldierDied(isSniperEnemy);
        return;
    }
    // Counted before the record is looked up, so the kill stands even when the level table is
    // empty and no module can advance.
    ++GameManager::soldier_killed;
    // The team match's live kill counter shows it at once.
    if (InGameGUI* gui = Hud()) gui->UpdateDeathCounts();
    CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    // The death counts toward the module running now, whichever module the soldier came for.
    if (InAssaulterModule) {
        // The decrement sits in the test, so each death lowers the count once. From 3, two deaths
        // leave 2 and 1, each followed by a spawn call; the third leaves 0 and ends the module.
        if (--TotalAssaulterEnemiesInThisLevel > 0) {
            AnnounceLeft(TotalAssaulterEnemiesInThisLevel);
            SpawnAssaulterEnemies_CombinedGamePlay(Player, false);
        } else {
            // Cleared before the end is started, so a late death report no longer finds this
            // module running and cannot lower its count again.
            InAssaulterModule = false;
            StartModuleEnd(FirstModule::Assault);
        }
    } else if (InGunnerModule) {
        if (--TotalGunnerEnemiesInThisLevel > 0) {
            AnnounceLeft(TotalGunnerEnemiesInThisLevel);
            const MachineGunWaveInfo& g = r->MachineGunners;
            // Ceiling on gunner soldiers: with 4 in the first batch and 6 replacements, a death at
            // 10 spawned brings nobody new, while at 9 one more may come.
            if (GunnerEnemiesSpawned >= g.NumOfPreSpawnEnemies + g.NumOfEnemies) return;
            // A local copy, so dropping empty points leaves the starter's own list as it was.
            // Without a starter it stays empty and ends at the error below.
            std::vector<Ref<GameObject>> points;
            if (StarterScript) points = StarterScript->SelectedGunnerSpawningInfo.EnemiesSpawningPoints;
            std::erase_if(points, [](const Ref<GameObject>& p) { return !p; });
            if (points.empty() || GunnerEnemy.empty()) {
                Log::Error("EnemyWaveSystem: no gunner spawn point or soldier template for a replacement.");
                return;
            }
            // Both draws rely on the empty check above, since an empty list has no valid index.
            // Templates, unlike points, are not filtered beforehand, hence the null test after the
            // draw.
            GameObject* tpl = GunnerEnemy[Random::Range(0, static_cast<int>(GunnerEnemy.size()))];
            GameObject* at = points[Random::Range(0, static_cast<int>(points.size()))];
            if (!tpl) {
                Log::Error("EnemyWaveSystem: a gunner soldier template is missing.");
                return;
            }
            // Counted only once a template and a point are in hand, so a failed attempt does not
            // use up one of the allowed spawns.
            ++GunnerEnemiesSpawned;
            Object::Instantiate(tpl, PositionOf(at), Quaternion::identity());
        } else {
            // Clears with the last soldier even if vehicles still stand. VehicleKilled does not
            // look at this flag, so the loss of the last vehicle can still end the module from
            // there.
            InGunnerModule = false;
            if (TotalGunnerTanksInThisLevel <= 0 && TotalGunnerHumveeInThisLevel <= 0 &&
                TotalGunnerHelisInThisLevel <= 0)
                StartModuleEnd(FirstModule::Gunner);
        }
    } else if (InSniperModule) {
        // Snipers are not replaced one by one: a death that leaves others standing is only
        // announced, and the next wave waits until this one is wiped out.
        if (--TotalSniperEnemiesInThisWave > 0) {
            AnnounceLeft(TotalSniperEnemiesInThisWave);
            return;
        }
        // With three entries in Snipers, clearing a wave while WaveSpawned is 2 calls for another;
        // at 3 the module ends.
        if (WaveSpawned < static_cast<int>(r->Snipers.size())) {
            SpawnSniperEnemies_CombinedGamePlay();
        } else {
            InSniperModule = false;
            StartModuleEnd(FirstModule::Sniper);
        }
    }
}

// Seven left is silent, six down to one is spoken. Zero does not come here, since the callers
// announce only while someone is left.
void EnemyWaveSystem::AnnounceLeft(int left) {
    // The announcer counts down the last few of a module.
    if (left <= kAnnouncedLeft) interactive_sound_player::Announce("play_mans_left", Value(left));
}

// Shared path for the three vehicle kinds. `total` refers to the caller's member counter, so the
// decrement is visible to the end test below and to EnemyDiedNew. `PrId` picks the spawn point of
// the replacement and is handed on to it, while `kind` only fills in the messages.
void EnemyWaveSystem::VehicleKilled(int& total, const std::vector<Ref<GameObject>>& points, int PrId, const char* kind,
                                    void (EnemyWaveSystem::*spawn)(GameObject*, int)) {
    // Returns before the decrement, so vehicle counts stay untouched in the older flow or without
    // a record.
    if (!IsCombinedGamePlay || !CurrentRecord()) return;
    if (--total > 0) {
        if (points.empty()) {
            Log::Error("EnemyWaveSystem: the gunner base has no ", kind, " spawn point for a replacement.");
            return;
        }
        // With 3 points, an id of 2 is kept, while 3 or -1 falls back to 0, so a bad id still
        // brings a replacement.
        int id = PrId;
        if (id < 0 || id >= static_cast<int>(points.size())) {
            Log::Warning("EnemyWaveSystem: no ", kind, " spawn point ", PrId, "; the replacement uses point 0.");
            id = 0;
        }
        (this->*spawn)(points[id], id);
        return;
    }
    // All four counts must be down, because the kinds can fall in any order. If the last
    // helicopter falls with 2 soldiers left, nothing ends here; the second soldier's death ends
    // the module in EnemyDiedNew. Testing `<= 0` also accepts a count that a repeated report
    // pushed below zero.
    if (TotalGunnerHumveeInThisLevel <= 0 && TotalGunnerHelisInThisLevel <= 0 && TotalGunnerTanksInThisLevel <= 0 &&
        TotalGunnerEnemiesInThisLevel <= 0) {
        // Already clear when the soldiers fell first. Repeated reports can reach this point again,
        // which is why the end routine has its once-per-level flag.
        InGunnerModule = false;
        StartModuleEnd(FirstModule::Gunner);
    }
}

// The list is passed on whole, empty entries included, because PrId is an index into it; filtering
// it as EnemyDiedNew does for soldiers would shift the points and move the replacement elsewhere.
void EnemyWaveSystem::HumveeKilled(int PrId) {
    std::vector<Ref<GameObject>> points;
    if (StarterScript) points = StarterScript->SelectedGunnerSpawningInfo.HumveeSpawningPoints;
    VehicleKilled(TotalGunnerHumveeInThisLevel, points, PrId, "humvee", &EnemyWaveSystem::SpawnHumvee);
}

void EnemyWaveSystem::HeliKilled(int PrId) {
    // Announced before any check, so the line is requested in either flow and for the last
    // helicopter too.
    interactive_sound_player::Announce("heli_destroy_sound_func");
    std::vector<Ref<GameObject>> points;
    if (StarterScript) points = StarterScript->SelectedGunnerSpawningInfo.HeliSpawningPoints;
    VehicleKilled(TotalGunnerHelisInThisLevel, points, PrId, "helicopter", &EnemyWaveSystem::SpawnHeli);
}

// Without a starter script the list stays empty: the count still falls, but while tanks remain an
// error is logged instead of a replacement spawned.
void EnemyWaveSystem::TankKilled(int PrId) {
    std::vector<Ref<GameObject>> points;
    if (StarterScript) points = StarterScript->SelectedGunnerSpawningInfo.TankSpawningPoints;
    VehicleKilled(TotalGunnerTanksInThisLevel, points, PrId, "tank", &EnemyWaveSystem::SpawnTank);
}
