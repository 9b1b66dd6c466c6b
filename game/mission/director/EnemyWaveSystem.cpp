// The mission director: level table, module chain, spawning and attack control.
#include "game/mission/voice/interactive_sound_player.h"
#include "game/mission/director/EnemyWaveSystem.h"

#include "game/mission/director/LevelEndChecks.h"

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

#include <algorithm>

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

FirstModule ChooseFirstModule(float assault, float sniper, float gunner) {
    if (assault > sniper && assault > gunner) return FirstModule::Assault;
    if (assault < sniper && sniper > gunner) return FirstModule::Sniper;
    if (assault < gunner && sniper < gunner) return FirstModule::Gunner;
    return FirstModule::None;
}

namespace {

const char* ModuleName(FirstModule m) {
    switch (m) {
    case FirstModule::Assault:
        return "assault";
    case FirstModule::Sniper:
        return "sniper";
    case FirstModule::Gunner:
        return "gunner";
    case FirstModule::None:
        break;
    }
    return "no";
}

// The strictly highest chance, or else the highest with ties to assault, gunner, sniper.
FirstModule FirstModuleWithFallback(float assault, float sniper, float gunner) {
    FirstModule m = ChooseFirstModule(assault, sniper, gunner);
    if (m != FirstModule::None) return m;
    if (assault >= sniper && assault >= gunner) return FirstModule::Assault;
    if (gunner >= sniper) return FirstModule::Gunner;
    return FirstModule::Sniper;
}

struct ModuleState {
    FirstModule module;
    float chance;
    bool started;
};

// Where the chain goes once a module has ended, given the two other modules.
FirstModule NextAfter(const ModuleState& a, const ModuleState& b) {
    if (a.started && b.started) return FirstModule::None;
    if (a.started != b.started) {
        const ModuleState& open = a.started ? b : a;
        return open.chance > 0 ? open.module : FirstModule::None;
    }
    if (a.chance == b.chance) return FirstModule::None;
    const ModuleState& higher = a.chance > b.chance ? a : b;
    return higher.chance != 0 ? higher.module : FirstModule::None;
}

FirstModule NextAfter(FirstModule ended, float A, float S, float G, bool assaultStarted, bool sniperStarted,
                      bool gunnerStarted) {
    ModuleState assault{FirstModule::Assault, A, assaultStarted};
    ModuleState sniper{FirstModule::Sniper, S, sniperStarted};
    ModuleState gunner{FirstModule::Gunner, G, gunnerStarted};
    switch (ended) {
    case FirstModule::Assault:
        return NextAfter(sniper, gunner);
    case FirstModule::Gunner:
        return NextAfter(sniper, assault);
    case FirstModule::Sniper:
        return NextAfter(gunner, assault);
    case FirstModule::None:
        break;
    }
    return FirstModule::None;
}

bool HasNoSoldier(const CombinedGamePlayLevels& r, FirstModule m) {
    switch (m) {
    case FirstModule::Assault:
        return r.Assaulters.NumOfPreSpawnEnemies + r.Assaulters.NumOfEnemies <= 0;
    case FirstModule::Gunner:
        return r.MachineGunners.NumOfPreSpawnEnemies + r.MachineGunners.NumOfEnemies <= 0;
    case FirstModule::Sniper:
        return r.Snipers.empty();
    case FirstModule::None:
        break;
    }
    return false;
}

Vector3 PositionOf(GameObject* go) {
    return go->transform()->position();
}

} // namespace

// ---------------------------------------------------------------- level record

void EnemyWaveSystem::Awake() {
    if (IsCombinedGamePlay) CheckLevelTable();
}

void EnemyWaveSystem::OnEnable() {
    ChooseLevelRecord();
    MachineGunInstantiated = false;
}

void EnemyWaveSystem::ChooseLevelRecord() {
    const int n = static_cast<int>(CombinedNewGamePlayLevels.size());
    const int level = GameManager::level_no;
    if (n == 0) {
        CurrentLevelSelected = 0;
        if (IsCombinedGamePlay) Log::Error("EnemyWaveSystem: the level table is empty; no enemy will come.");
        return;
    }
    if (level < n) {
        CurrentLevelSelected = std::max(level, 0);
    } else if (n >= 5) {
        CurrentLevelSelected = Random::Range(n - 5, n - 1); // one of the four before the last
    } else {
        // A short table: stay inside it, and off record 0 while there is another one.
        const int low = std::clamp(n - 5, 1, n - 1), high = std::clamp(n - 2, 1, n - 1);
        CurrentLevelSelected = n == 1 ? 0 : Random::Range(low, high + 1);
    }
}

CombinedGamePlayLevels* EnemyWaveSystem::CurrentRecord() {
    if (CurrentLevelSelected < 0 ||
        CurrentLevelSelected >= static_cast<int>(CombinedNewGamePlayLevels.size()))
        return nullptr;
    return &CombinedNewGamePlayLevels[CurrentLevelSelected];
}

FirstModule EnemyWaveSystem::FirstModuleOfCurrentRecord() {
    const CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return FirstModule::None;
    return FirstModuleWithFallback(r->AssaultModuleChance, r->SniperModuleChance, r->MachineGunModuleChance);
}

void EnemyWaveSystem::CheckLevelTable() const {
    for (size_t i = 0; i < CombinedNewGamePlayLevels.size(); ++i) {
        const CombinedGamePlayLevels& r = CombinedNewGamePlayLevels[i];
        auto report = [&](const std::string& what) {
            Log::Error("EnemyWaveSystem: level record ", i, " '", r.Name, "': ", what);
        };
        // The sniper chance is zeroed when the level starts; the chain runs on what is left.
        const float A = r.AssaultModuleChance, S = 0, G = r.MachineGunModuleChance;
        FirstModule module = ChooseFirstModule(A, S, G);
        if (module == FirstModule::None) {
            module = FirstModuleWithFallback(A, S, G);
            report(
                std::string(
                    "no module has the strictly highest chance, so none would start; it starts with the ") +
                ModuleName(module) + " module");
        }
        bool started[4] = {};
        for (int step = 0; step < 3 && module != FirstModule::None; ++step) {
            started[static_cast<int>(module)] = true;
            if (HasNoSoldier(r, module))
                report(module == FirstModule::Sniper
                           ? std::string("its sniper module has no wave; it ends as soon as it is entered")
                           : std::string("its ") + ModuleName(module) +
                                 " module has no soldier; it ends as soon as it is entered");
            if (module == FirstModule::Gunner) {
                const MachineGunWaveInfo& g = r.MachineGunners;
                auto checkKind = [&](const char* kind, int replacements, int firstBatch) {
                    if (replacements > 0 && firstBatch <= 0)
                        report(
                            std::string("its gunner module counts ") + std::to_string(replacements) + " " +
                            kind +
                            " but none comes in the first batch, so none ever comes; they are not counted");
                };
                checkKind("humvees", g.NumOfHumvees, g.NumOfPreSpawnHumvees);
                checkKind("helicopters", g.NumOfHelis, g.NumOfPreSpawnHelies);
                checkKind("tanks", g.NumOfTanks, g.NumOfPreSpawnTanks);
            }
            module = NextAfter(module, A, S, G, started[static_cast<int>(FirstModule::Assault)],
                               started[static_cast<int>(FirstModule::Sniper)],
                               started[static_cast<int>(FirstModule::Gunner)]);
        }
    }
}

void EnemyWaveSystem::Start() {
    if (!IsCombinedGamePlay) return;
    CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    // A level known never to end is not started: back to the menu, with the reason in the log.
    if (std::vector<std::string> why = WhyLevelCantEnd(*this, CurrentLevelSelected); !why.empty()) {
        for (const std::string& w : why)
            Log::Error("EnemyWaveSystem: level record ", CurrentLevelSelected, " '", r->Name, "' can't end: ", w);
        SceneManager::LoadScene("main_menu");
        return;
    }
    r->SniperModuleChance = 0;
    TotalAssaulterEnemiesInThisLevel = r->Assaulters.NumOfEnemies + r->Assaulters.NumOfPreSpawnEnemies;
    const MachineGunWaveInfo& g = r->MachineGunners;
    TotalGunnerEnemiesInThisLevel = g.NumOfEnemies + g.NumOfPreSpawnEnemies;
    TotalGunnerHelisInThisLevel = g.NumOfHelis + g.NumOfPreSpawnHelies;
    TotalGunnerHumveeInThisLevel = g.NumOfHumvees + g.NumOfPreSpawnHumvees;
    TotalGunnerTanksInThisLevel = g.NumOfTanks + g.NumOfPreSpawnTanks;
}

// ---------------------------------------------------------------- reports

void EnemyWaveSystem::EnemyDiedNew(bool isSniperEnemy) {
    if (!IsCombinedGamePlay) {
        OlderFlowSoldierDied(isSniperEnemy);
        return;
    }
    ++GameManager::soldier_killed;
    // The team match's live kill counter shows it at once.
    if (InGameGUI* gui = Hud()) gui->UpdateDeathCounts();
    CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    // The death counts toward the module running now, whichever module the soldier came for.
    if (InAssaulterModule) {
        if (--TotalAssaulterEnemiesInThisLevel > 0) {
            AnnounceLeft(TotalAssaulterEnemiesInThisLevel);
            SpawnAssaulterEnemies_CombinedGamePlay(Player, false);
        } else {
            InAssaulterModule = false;
            StartModuleEnd(FirstModule::Assault);
        }
    } else if (InGunnerModule) {
        if (--TotalGunnerEnemiesInThisLevel > 0) {
            AnnounceLeft(TotalGunnerEnemiesInThisLevel);
            const MachineGunWaveInfo& g = r->MachineGunners;
            if (GunnerEnemiesSpawned >= g.NumOfPreSpawnEnemies + g.NumOfEnemies) return;
            std::vector<Ref<GameObject>> points;
            if (StarterScript) points = StarterScript->SelectedGunnerSpawningInfo.EnemiesSpawningPoints;
            std::erase_if(points, [](const Ref<GameObject>& p) { return !p; });
            if (points.empty() || GunnerEnemy.empty()) {
                Log::Error("EnemyWaveSystem: no gunner spawn point or soldier template for a replacement.");
                return;
            }
            GameObject* tpl = GunnerEnemy[Random::Range(0, static_cast<int>(GunnerEnemy.size()))];
            GameObject* at = points[Random::Range(0, static_cast<int>(points.size()))];
            if (!tpl) {
                Log::Error("EnemyWaveSystem: a gunner soldier template is missing.");
                return;
            }
            ++GunnerEnemiesSpawned;
            Object::Instantiate(tpl, PositionOf(at), Quaternion::identity());
        } else {
            InGunnerModule = false;
            if (TotalGunnerTanksInThisLevel <= 0 && TotalGunnerHumveeInThisLevel <= 0 &&
                TotalGunnerHelisInThisLevel <= 0)
                StartModuleEnd(FirstModule::Gunner);
        }
    } else if (InSniperModule) {
        if (--TotalSniperEnemiesInThisWave > 0) {
            AnnounceLeft(TotalSniperEnemiesInThisWave);
            return;
        }
        if (WaveSpawned < static_cast<int>(r->Snipers.size())) {
            SpawnSniperEnemies_CombinedGamePlay();
        } else {
            InSniperModule = false;
            StartModuleEnd(FirstModule::Sniper);
        }
    }
}

void EnemyWaveSystem::AnnounceLeft(int left) {
    // The announcer counts down the last few of a module.
    if (left <= kAnnouncedLeft) interactive_sound_player::Announce("play_mans_left", Value(left));
}

void EnemyWaveSystem::VehicleKilled(int& total, const std::vector<Ref<GameObject>>& points, int PrId,
                                    const char* kind, void (EnemyWaveSystem::*spawn)(GameObject*, int)) {
    if (!IsCombinedGamePlay || !CurrentRecord()) return;
    if (--total > 0) {
        if (points.empty()) {
            Log::Error("EnemyWaveSystem: the gunner base has no ", kind, " spawn point for a replacement.");
            return;
        }
        int id = PrId;
        if (id < 0 || id >= static_cast<int>(points.size())) {
            Log::Warning("EnemyWaveSystem: no ", kind, " spawn point ", PrId,
                         "; the replacement uses point 0.");
            id = 0;
        }
        (this->*spawn)(points[id], id);
        return;
    }
    if (TotalGunnerHumveeInThisLevel <= 0 && TotalGunnerHelisInThisLevel <= 0 &&
        TotalGunnerTanksInThisLevel <= 0 && TotalGunnerEnemiesInThisLevel <= 0) {
        InGunnerModule = false;
        StartModuleEnd(FirstModule::Gunner);
    }
}

void EnemyWaveSystem::HumveeKilled(int PrId) {
    std::vector<Ref<GameObject>> points;
    if (StarterScript) points = StarterScript->SelectedGunnerSpawningInfo.HumveeSpawningPoints;
    VehicleKilled(TotalGunnerHumveeInThisLevel, points, PrId, "humvee", &EnemyWaveSystem::SpawnHumvee);
}

void EnemyWaveSystem::HeliKilled(int PrId) {
    interactive_sound_player::Announce("heli_destroy_sound_func");
    std::vector<Ref<GameObject>> points;
    if (StarterScript) points = StarterScript->SelectedGunnerSpawningInfo.HeliSpawningPoints;
    VehicleKilled(TotalGunnerHelisInThisLevel, points, PrId, "helicopter", &EnemyWaveSystem::SpawnHeli);
}

void EnemyWaveSystem::TankKilled(int PrId) {
    std::vector<Ref<GameObject>> points;
    if (StarterScript) points = StarterScript->SelectedGunnerSpawningInfo.TankSpawningPoints;
    VehicleKilled(TotalGunnerTanksInThisLevel, points, PrId, "tank", &EnemyWaveSystem::SpawnTank);
}

// ---------------------------------------------------------------- module chain

InGameGUI* EnemyWaveSystem::Hud() const {
    if (InGameGuiScript) return InGameGuiScript;
    if (GameManagerScript)
        if (InGameGUI* gui = GameManagerScript->GetComponent<InGameGUI>()) return gui;
    GameObject* hud = GameObject::FindWithTag("ingamegui");
    return hud ? hud->GetComponent<InGameGUI>() : nullptr;
}

bool EnemyWaveSystem::LevelHasEnded() const {
    InGameGUI* gui = Hud();
    return gui && gui->is_game_ended;
}

void EnemyWaveSystem::StartModuleEnd(FirstModule module) {
    // A lost (or won) level hands over to nothing: the end panels own the screen.
    if (LevelHasEnded()) return;
    switch (module) {
    case FirstModule::Assault:
        StartCoroutine(AssaulterModuleEnded(), "AssaulterModuleEnded");
        break;
    case FirstModule::Gunner:
        StartCoroutine(GunnerModuleEnded(), "GunnerModuleEnded");
        break;
    case FirstModule::Sniper:
        StartCoroutine(SniperModuleEnded(), "SniperModuleEnded");
        break;
    case FirstModule::None:
        break;
    }
}

void EnemyWaveSystem::SkipEmptyModule(FirstModule module) {
    Log::Warning("EnemyWaveSystem: the ", ModuleName(module),
                 " module of this level has nothing to fight; it ends at once.");
    switch (module) {
    case FirstModule::Assault:
        IsAssaulterModuleDone = true;
        InAssaulterModule = false;
        break;
    case FirstModule::Gunner:
        IsMachineGunModuleDone = true;
        InGunnerModule = false;
        break;
    case FirstModule::Sniper:
        IsSniperModuleDone = true;
        InSniperModule = false;
        break;
    case FirstModule::None:
        return;
    }
    StartModuleEnd(module);
}

Routine EnemyWaveSystem::AssaulterModuleEnded() {
    return ModuleEnded(FirstModule::Assault);
}
Routine EnemyWaveSystem::GunnerModuleEnded() {
    return ModuleEnded(FirstModule::Gunner);
}
Routine EnemyWaveSystem::SniperModuleEnded() {
    return ModuleEnded(FirstModule::Sniper);
}

Routine EnemyWaveSystem::ModuleEnded(FirstModule ended) {
    bool& once = ended == FirstModule::Assault  ? assaultEndStarted_
                 : ended == FirstModule::Gunner ? gunnerEndStarted_
                                                : sniperEndStarted_;
    if (once) co_return;
    once = true;
    const NextStep step = AfterModule(ended);
    // No voice announces the assault module.
    if (step == NextStep::ToGunner) PlayBeforeGunnerSound();
    if (step == NextStep::ToSniper) PlayBeforeSniperSound();
    co_await WaitForSecondsRealtime(TimerDelay);
    // The player may have died during the wait: the fail panel stands, no next post.
    if (LevelHasEnded()) co_return;
    TakeNextStep(step);
}

EnemyWaveSystem::NextStep EnemyWaveSystem::AfterModule(FirstModule ended) const {
    if (CurrentLevelSelected < 0 ||
        CurrentLevelSelected >= static_cast<int>(CombinedNewGamePlayLevels.size()))
        return NextStep::Won;
    const CombinedGamePlayLevels& r = CombinedNewGamePlayLevels[CurrentLevelSelected];
    switch (NextAfter(ended, r.AssaultModuleChance, r.SniperModuleChance, r.MachineGunModuleChance,
                      IsAssaulterModuleDone, IsSniperModuleDone, IsMachineGunModuleDone)) {
    case FirstModule::Assault:
        return NextStep::ToAssault;
    case FirstModule::Sniper:
        return NextStep::ToSniper;
    case FirstModule::Gunner:
        return NextStep::ToGunner;
    case FirstModule::None:
        break;
    }
    return NextStep::Won;
}

void EnemyWaveSystem::TakeNextStep(NextStep step) {
    if (step == NextStep::Won) {
        Log::Info("EnemyWaveSystem: every module has ended, the level is won");
        GameManager* gm = GameManagerScript;
        if (!gm)
            if (GameObject* gui = GameObject::FindWithTag("ingamegui")) gm = gui->GetComponent<GameManager>();
        if (gm)
            gm->CallGameWon();
        else
            Log::Error("EnemyWaveSystem: no GameManager to declare the level won.");
        return;
    }
    const char* post = step == NextStep::ToAssault  ? "assault"
                       : step == NextStep::ToSniper ? "sniper"
                                                    : "gunner";
    Log::Info("EnemyWaveSystem: moving the player to the ", post, " post");
    if (SwitcherPanel) SwitcherPanel->SetActive(true);
    if (!StarterScript) {
        Log::Error("EnemyWaveSystem: no game_starter to move the player to the ", post, " post.");
        return;
    }
    switch (step) {
    case NextStep::ToAssault:
        StarterScript->SpawnPlayerForAssault(false);
        break;
    case NextStep::ToSniper:
        StarterScript->SpawnPlayerForSniper(false);
        break;
    case NextStep::ToGunner:
        StarterScript->SpawnPlayerForGunner(false);
        break;
    case NextStep::Won:
        break;
    }
}

void EnemyWaveSystem::PlayOneOf(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return;
    auto* source = GetComponent<AudioSource>();
    if (!source) {
        Log::Warning("EnemyWaveSystem: no audio source for the switch voices.");
        return;
    }
    const std::shared_ptr<AudioClip>& clip = clips[Random::Range(0, static_cast<int>(clips.size()))];
    if (clip) source->PlayOneShot(clip);
}

void EnemyWaveSystem::PlayBeforeGunnerSound() {
    PlayOneOf(SoundsBeforeSwitchingToGunner);
}
void EnemyWaveSystem::PlayAfterGunnerSound() {
    PlayOneOf(SoundsAfterSwitchingToGunner);
}
void EnemyWaveSystem::PlayBeforeSniperSound() {
    PlayOneOf(SoundsBeforeSwitchingToSniper);
}
void EnemyWaveSystem::PlayAfterSniperSound() {
    PlayOneOf(SoundsAfterSwitchingToSniper);
}

// ---------------------------------------------------------------- spawning

void EnemyWaveSystem::ClearSpawnLists() {
    SlectedPoints.clear();
    FilteredPoints.clear();
    EnemySpawned.clear();
}

void EnemyWaveSystem::FilterByDistance(const std::vector<Ref<GameObject>>& candidates, Vector3 reference) {
    const size_t i = static_cast<size_t>(std::max(CurrentLevelSelected, 0));
    const float min = i < MinDistEnemiesFromPlayer.size() ? MinDistEnemiesFromPlayer[i] : 0.0f;
    const float max = i < MaxDistEnemiesFromPlayer.size() ? MaxDistEnemiesFromPlayer[i] : 0.0f;
    for (const Ref<GameObject>& c : candidates) {
        if (!c) continue;
        const float d = Vector3::Distance(PositionOf(c), reference);
        if (max != 0 ? (d >= min && d <= max) : d >= min) SlectedPoints.push_back(c);
    }
}

void EnemyWaveSystem::PickDistinct(const std::vector<Ref<GameObject>>& candidates, int wanted) {
    std::vector<GameObject*> pool;
    for (const Ref<GameObject>& c : candidates)
        if (c && std::find(pool.begin(), pool.end(), c.get()) == pool.end()) pool.push_back(c);
    if (pool.empty()) return;
    const int n = static_cast<int>(pool.size());
    const int k = std::clamp(wanted, 1, n);
    // A partial shuffle: each draw is uniform over the points not taken yet.
    for (int i = 0; i < k; ++i) {
        std::swap(pool[i], pool[Random::Range(i, n)]);
        FilteredPoints.push_back(pool[i]);
    }
}

void EnemyWaveSystem::SpawnEnemyAt(const std::vector<Ref<GameObject>>& PrList, bool IsSniper, bool IsGunner) {
    for (const Ref<GameObject>& point : PrList) {
        if (!point) continue;
        GameObject* tpl = nullptr;
        if (IsSniper && !IsGunner) {
            tpl = SniperEnemy;
        } else {
            const std::vector<Ref<GameObject>>& pool = IsGunner && !IsSniper ? GunnerEnemy : EnemyToSpawn;
            if (!pool.empty()) tpl = pool[Random::Range(0, static_cast<int>(pool.size()))];
        }
        if (!tpl) {
            Log::Error("EnemyWaveSystem: no soldier template to spawn at '", point->name, "'.");
            continue;
        }
        EnemySpawned.push_back(Object::Instantiate(tpl, PositionOf(point), Quaternion::identity()));
    }
    TotalEnemiesSpawned = static_cast<int>(EnemySpawned.size());
}

void EnemyWaveSystem::SpawnAssaulterEnemies_CombinedGamePlay(GameObject* PrPlayerSpawnedPoint,
                                                             bool IsForfirstTime) {
    CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    if (HasNoSoldier(*r, FirstModule::Assault)) {
        if (!IsAssaulterModuleDone) SkipEmptyModule(FirstModule::Assault);
        return;
    }
    if (AssaultersEnemiesSpawned >= r->Assaulters.NumOfPreSpawnEnemies + r->Assaulters.NumOfEnemies) return;
    IsAssaulterModuleDone = true;
    InAssaulterModule = true;
    ClearSpawnLists();

    // Without the point the player was placed at (the level began at another post), the player
    // himself is the reference.
    GameObject* reference = PrPlayerSpawnedPoint ? PrPlayerSpawnedPoint : Player.get();
    std::vector<Ref<GameObject>> candidates;
    if (StarterScript) candidates = StarterScript->SelectedAssaultersSpawningPoints;
    if (reference) {
        FilterByDistance(candidates, PositionOf(reference));
    } else {
        Log::Error(
            "EnemyWaveSystem: no player to place the assault soldiers around; any assault point will do.");
        for (const Ref<GameObject>& c : candidates)
            if (c) SlectedPoints.push_back(c);
    }
    if (SlectedPoints.empty()) {
        Log::Error("EnemyWaveSystem: no assault spawn point inside the distance band; no soldier comes.");
        return;
    }
    if (!IsForfirstTime)
        FilteredPoints.push_back(SlectedPoints[Random::Range(0, static_cast<int>(SlectedPoints.size()))]);
    else if (static_cast<int>(SlectedPoints.size()) < r->Assaulters.NumOfPreSpawnEnemies)
        FilteredPoints = SlectedPoints;
    else
        PickDistinct(SlectedPoints, r->Assaulters.NumOfPreSpawnEnemies);
    SpawnEnemyAt(FilteredPoints, false, false);
    AssaultersEnemiesSpawned += static_cast<int>(EnemySpawned.size());
}

void EnemyWaveSystem::SpawnSniperEnemies_CombinedGamePlay() {
    CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    const int w = WaveSpawned;
    if (w >= static_cast<int>(r->Snipers.size())) {
        if (r->Snipers.empty() && !IsSniperModuleDone) SkipEmptyModule(FirstModule::Sniper);
        return;
    }
    InSniperModule = true;
    IsSniperModuleDone = true;
    ClearSpawnLists();
    std::vector<Ref<GameObject>> candidates;
    if (StarterScript) candidates = StarterScript->SelectedSniperSpawningInfo.EnemiesSpawningPoints;
    PickDistinct(candidates, r->Snipers[w].NumOfEnemies);
    WaveSpawned += 1;
    SpawnEnemyAt(FilteredPoints, true, false);
    // A base with fewer points than the wave asks for spawns fewer: count those, so the wave ends.
    TotalSniperEnemiesInThisWave = static_cast<int>(EnemySpawned.size());
    if (EnemySpawned.empty())
        Log::Error("EnemyWaveSystem: no sniper spawn point or template; the wave is empty.");
}

void EnemyWaveSystem::SpawnGunnerEnemies_CombinedGamePlay(bool) {
    CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    MachineGunWaveInfo& g = r->MachineGunners;
    if (HasNoSoldier(*r, FirstModule::Gunner)) {
        if (!IsMachineGunModuleDone) SkipEmptyModule(FirstModule::Gunner);
        return;
    }
    if (GunnerEnemiesSpawned >= g.NumOfPreSpawnEnemies + g.NumOfEnemies) return;
    IsMachineGunModuleDone = true;
    InGunnerModule = true;
    ClearSpawnLists();
    GunnerSpawningInfo base;
    if (StarterScript) base = StarterScript->SelectedGunnerSpawningInfo;
    PickDistinct(base.EnemiesSpawningPoints, g.NumOfPreSpawnEnemies);
    SpawnEnemyAt(FilteredPoints, false, true);
    GunnerEnemiesSpawned = static_cast<int>(EnemySpawned.size());
    if (EnemySpawned.empty())
        Log::Error("EnemyWaveSystem: no gunner spawn point or template; no soldier comes.");

    const int humvees = HumveeesSpawned, helis = HelisSpawned, tanks = TanksSpawned;
    SpawnFirstVehicles(g.NumOfPreSpawnHumvees, base.HumveeSpawningPoints, "humvee",
                       &EnemyWaveSystem::SpawnHumvee);
    SpawnFirstVehicles(g.NumOfPreSpawnHelies, base.HeliSpawningPoints, "helicopter",
                       &EnemyWaveSystem::SpawnHeli);
    SpawnFirstVehicles(g.NumOfPreSpawnTanks, base.TankSpawningPoints, "tank", &EnemyWaveSystem::SpawnTank);
    // Replacements come only for a kill, so a kind with no vehicle out now never comes at all.
    if (HumveeesSpawned == humvees) TotalGunnerHumveeInThisLevel = 0;
    if (HelisSpawned == helis) TotalGunnerHelisInThisLevel = 0;
    if (TanksSpawned == tanks) TotalGunnerTanksInThisLevel = 0;
}

void EnemyWaveSystem::SpawnFirstVehicles(int count, const std::vector<Ref<GameObject>>& points,
                                         const char* kind, void (EnemyWaveSystem::*spawn)(GameObject*, int)) {
    if (count <= 0) return;
    const int n = static_cast<int>(points.size());
    if (n == 0) {
        Log::Error("EnemyWaveSystem: the gunner base has no ", kind, " spawn point; no ", kind, " comes.");
        return;
    }
    const int first = Random::Range(0, n);
    (this->*spawn)(points[first], first);
    for (int i = 1; i < count; ++i) {
        // Any point but the first one's; with a single point they share it.
        int j = first;
        if (n > 1) {
            j = Random::Range(0, n - 1);
            if (j >= first) ++j;
        }
        (this->*spawn)(points[j], j);
    }
}

GameObject* EnemyWaveSystem::CreateVehicle(GameObject* vehicleTemplate, GameObject* at, const char* kind,
                                           int& spawned, int total) {
    if (spawned >= total) return nullptr;
    if (!at) {
        Log::Error("EnemyWaveSystem: a ", kind, " spawn point is missing.");
        return nullptr;
    }
    if (!vehicleTemplate) {
        Log::Error("EnemyWaveSystem: no ", kind, " template.");
        return nullptr;
    }
    ++spawned;
    return Object::Instantiate(vehicleTemplate, PositionOf(at), at->transform()->rotation());
}

namespace {
void SendTo(GameObject* vehicle, const std::vector<Ref<GameObject>>& attackPoints, int PrId) {
    auto* controller = vehicle->GetComponentInChildren<HeliController>(true);
    if (!controller) return;
    if (PrId >= 0 && PrId < static_cast<int>(attackPoints.size()))
        controller->EndPOs = attackPoints[PrId].get();
    else
        Log::Warning("EnemyWaveSystem: no attack point ", PrId, " for '", vehicle->name, "'.");
    controller->StartMove = true;
}
} // namespace

void EnemyWaveSystem::SpawnHumvee(GameObject* PrPos, int PrId) {
    const CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    const MachineGunWaveInfo& g = r->MachineGunners;
    GameObject* humvee =
        CreateVehicle(Humvee, PrPos, "humvee", HumveeesSpawned, g.NumOfHumvees + g.NumOfPreSpawnHumvees);
    if (!humvee) return;
    if (StarterScript) SendTo(humvee, StarterScript->SelectedGunnerSpawningInfo.HumveeAttackingPoints, PrId);
    if (auto* turret = humvee->GetComponentInChildren<qm_Turret>(true))
        turret->Target = Player ? Player->transform() : nullptr;
}

void EnemyWaveSystem::SpawnHeli(GameObject* PrPos, int PrId) {
    const CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    const MachineGunWaveInfo& g = r->MachineGunners;
    GameObject* heli =
        CreateVehicle(Heli, PrPos, "helicopter", HelisSpawned, g.NumOfHelis + g.NumOfPreSpawnHelies);
    if (heli && StarterScript)
        SendTo(heli, StarterScript->SelectedGunnerSpawningInfo.HeliAttackingPoints, PrId);
}

void EnemyWaveSystem::SpawnTank(GameObject* PrPos, int) {
    const CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    const MachineGunWaveInfo& g = r->MachineGunners;
    CreateVehicle(Tank, PrPos, "tank", TanksSpawned, g.NumOfTanks + g.NumOfPreSpawnTanks);
}

// ---------------------------------------------------------------- attack control

namespace {
template <typename F> void ForEachSoldier(const std::vector<Ref<GameObject>>& soldiers, F&& f) {
    for (const Ref<GameObject>& s : soldiers)
        if (s) f(*s.get());
}
} // namespace

void EnemyWaveSystem::MakeEneiesAllowAttack() {
    ForEachSoldier(EnemySpawned, [](GameObject& s) {
        if (auto* ai = s.GetComponent<AI>()) ai->IsAllowToAttack = ai->huntPlayer = true;
    });
}

void EnemyWaveSystem::StopAllEnemies() {
    ForEachSoldier(EnemySpawned, [](GameObject& s) {
        if (auto* ai = s.GetComponent<AI>()) ai->IsAllowToAttack = ai->huntPlayer = false;
    });
}

void EnemyWaveSystem::StopAllEnemiesAllowAtack() {
    ForEachSoldier(EnemySpawned, [](GameObject& s) {
        if (auto* ai = s.GetComponent<AI>()) ai->IsAllowToAttack = false;
    });
}

void EnemyWaveSystem::StartAllEnemies() {
    ForEachSoldier(EnemySpawned, [](GameObject& s) {
        if (auto* ai = s.GetComponent<AI>()) ai->IsAllowToAttack = true;
    });
}

void EnemyWaveSystem::StartAllEnemiesHuntPlayer() {
    // The first half hunts, the odd middle one included; soldiers already gone still count.
    const size_t n = EnemySpawned.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* s = EnemySpawned[i];
        if (!s || static_cast<float>(i) / static_cast<float>(n) >= 0.5f) continue;
        if (auto* ai = s->GetComponent<AI>()) ai->huntPlayer = true;
    }
}

void EnemyWaveSystem::MakeAllEnemies(bool status) {
    ForEachSoldier(EnemySpawned, [status](GameObject& s) { s.SetActive(status); });
}

void EnemyWaveSystem::MakeEnemiesDisableAfterGameFail() {
    ForEachSoldier(EnemySpawned, [](GameObject& s) {
        if (auto* ai = s.GetComponent<AI>()) {
            ai->enabled = false;
            ai->PlayerDied = true;
        }
        if (auto* gun = s.GetComponent<NPCAttack>()) gun->enabled = false;
    });
}

std::vector<Ref<GameObject>> EnemyWaveSystem::GiveAttackingEnemies() const {
    std::vector<Ref<GameObject>> attacking;
    ForEachSoldier(EnemySpawned, [&attacking](GameObject& s) {
        auto* ai = s.GetComponent<AI>();
        if (ai && ai->AmAttacking) attacking.push_back(&s);
    });
    return attacking;
}

GameObject* EnemyWaveSystem::GiveEnemy() const {
    return EnemySpawned.empty() ? nullptr : EnemySpawned.front().get();
}

// ---------------------------------------------------------------- air strike

void EnemyWaveSystem::ExplosionEffect(Vector3 position) {
    if (Camera* cam = Camera::main()) {
        if (auto* shake = cam->GetComponent<Kesh_CameraShake>()) {
            // Each enabling plays one shake: a running one is restarted.
            if (shake->enabled) shake->enabled = false;
            shake->enabled = true;
        }
    }
    if (WeaponEffectScript) WeaponEffectScript->ExplosionEffect(position);
    if (ExploisionSource && ExploisionSound) ExploisionSource->PlayOneShot(ExploisionSound);
    Invoke("AllowAirStrike", 4.5f);
}

void EnemyWaveSystem::AllowAirStrike() {
    if (InGameGuiScript) InGameGuiScript->AirStrikePressed = false;
}

void EnemyWaveSystem::ScopePressed() {
    if (StarterScript && StarterScript->ZoomTut) StarterScript->ZoomTut->SetActive(false);
    if (KillWithKnifeTut) KillWithKnifeTut->SetActive(true);
}
