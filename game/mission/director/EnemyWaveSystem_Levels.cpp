// The director's level table: choosing the record for the level, checking it, and the first module.
#include "game/mission/director/EnemyWaveSystem.h"

#include "game/mission/director/EnemyWaveSystemShared.h"
#include "game/mission/director/LevelEndChecks.h"

#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>

using namespace wave_director;

// Returns a module only if its chance is strictly above both others. 30, 0, 70 gives Gunner; 50,
// 20, 50 gives None, because the top is shared.
FirstModule ChooseFirstModule(float assault, float sniper, float gunner) {
    if (assault > sniper && assault > gunner) return FirstModule::Assault;
    if (assault < sniper && sniper > gunner) return FirstModule::Sniper;
    if (assault < gunner && sniper < gunner) return FirstModule::Gunner;
    return FirstModule::None;
}

namespace {

// The strictly highest chance, or else the highest with ties to assault, gunner, sniper.
FirstModule FirstModuleWithFallback(float assault, float sniper, float gunner) {
    FirstModule m = ChooseFirstModule(assault, sniper, gunner);
    if (m != FirstModule::None) return m;
    // Reached only when the top chance is shared. 50, 20, 50 gives Assault, 20, 50, 50 gives
    // Gunner, and three zeros give Assault.
    if (assault >= sniper && assault >= gunner) return FirstModule::Assault;
    if (gunner >= sniper) return FirstModule::Gunner;
    return FirstModule::Sniper;
}

} // namespace

// ---------------------------------------------------------------- level record

void EnemyWaveSystem::Awake() {
    // The check only writes to the log, so a faulty record doesn't stop the others from being
    // looked at.
    if (IsCombinedGamePlay) CheckLevelTable();
}

// Start reads CurrentLevelSelected, so the record has to be chosen by then. For a level past the
// table, each call may draw a different record.
void EnemyWaveSystem::OnEnable() {
    ChooseLevelRecord();
    MachineGunInstantiated = false;
}

// Turns the level number into a table index: the number itself while it is inside the table,
// otherwise a random record near the end.
void EnemyWaveSystem::ChooseLevelRecord() {
    const int n = static_cast<int>(CombinedNewGamePlayLevels.size());
    const int level = GameManager::level_no;
    if (n == 0) {
        // In an empty table index 0 is out of range too, so CurrentRecord returns null and the
        // combined flow does nothing.
        CurrentLevelSelected = 0;
        if (IsCombinedGamePlay) Log::Error("EnemyWaveSystem: the level table is empty; no enemy will come.");
        return;
    }
    if (level < n) {
        // A negative level number is raised to record 0.
        CurrentLevelSelected = std::max(level, 0);
    } else if (n >= 5) {
        // The upper bound of Range is exclusive. With ten records the draw is from 5 to 8; with
        // exactly five it is from 0 to 3, so record 0 can come up here.
        CurrentLevelSelected = Random::Range(n - 5, n - 1); // one of the four before the last
    } else {
        // A short table: stay inside it, and off record 0 while there is another one.
        const int low = std::clamp(n - 5, 1, n - 1), high = std::clamp(n - 2, 1, n - 1);
        // The + 1 makes high itself drawable. Four records give low 1 and high 2, so record 1 or
        // 2; two records give low 1 and high 1, so always record 1.
        CurrentLevelSelected = n == 1 ? 0 : Random::Range(low, high + 1);
    }
}

// Hands out a pointer into the table itself: what a caller writes stays in the record, and the
// pointer holds only while the vector isn't resized. An index outside the table gives null.
CombinedGamePlayLevels* EnemyWaveSystem::CurrentRecord() {
    if (CurrentLevelSelected < 0 || CurrentLevelSelected >= static_cast<int>(CombinedNewGamePlayLevels.size()))
        return nullptr;
    return &CombinedNewGamePlayLevels[CurrentLevelSelected];
}

// With a record present this never returns None, as ties are resolved by the fallback. The sniper
// chance counts as it stands at the call, and Start sets it to 0.
FirstModule EnemyWaveSystem::FirstModuleOfCurrentRecord() {
    const CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return FirstModule::None;
    return FirstModuleWithFallback(r->AssaultModuleChance, r->SniperModuleChance, r->MachineGunModuleChance);
}

// Plays the module chain through for each record, using the same NextAfter as the running level,
// and reports what it meets on the way. No record and no state of the director is changed.
void EnemyWaveSystem::CheckLevelTable() const {
    for (size_t i = 0; i < CombinedNewGamePlayLevels.size(); ++i) {
        const CombinedGamePlayLevels& r = CombinedNewGamePlayLevels[i];
        auto report = [&](const std::string& what) {
            Log::Error("EnemyWaveSystem: level record ", i, " '", r.Name, "': ", what);
        };
        // The sniper chance is zeroed when the level starts; the chain runs on what is left.
        const float A = r.AssaultModuleChance, S = 0, G = r.MachineGunModuleChance;
        // The strict choice is tried first just to learn whether there is a clear winner; if not,
        // the fallback's module is reported and the walk goes on from it.
        FirstModule module = ChooseFirstModule(A, S, G);
        if (module == FirstModule::None) {
            module = FirstModuleWithFallback(A, S, G);
            report(std::string("no module has the strictly highest chance, so none would start; it starts with the ") +
                   ModuleName(module) + " module");
        }
        // Indexed by the enum's own value, so it needs a slot for every FirstModule value, None
        // included.
        bool started[4] = {};
        // Three steps are enough, since NextAfter never returns a module marked as started. With
        // assault 60 and gunner 40 the walk is assault, gunner, then None, as the open sniper
        // module has chance 0.
        for (int step = 0; step < 3 && module != FirstModule::None; ++step) {
            started[static_cast<int>(module)] = true;
            if (HasNoSoldier(r, module))
                report(module == FirstModule::Sniper
                           ? std::string("its sniper module has no wave; it ends as soon as it is entered")
                           : std::string("its ") + ModuleName(module) +
                                 " module has no soldier; it ends as soon as it is entered");
            if (module == FirstModule::Gunner) {
                const MachineGunWaveInfo& g = r.MachineGunners;
                // Compares the replacements of one vehicle kind with its first batch: 3 and 0 is
                // reported, 3 and 1 is not.
                auto checkKind = [&](const char* kind, int replacements, int firstBatch) {
                    if (replacements > 0 && firstBatch <= 0)
                        report(std::string("its gunner module counts ") + std::to_string(replacements) + " " + kind +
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

// Works on the record chosen in OnEnable. The check for a level that can't end comes first, so a
// refused level leaves before its record or the totals are changed.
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
    // Written into the table through the pointer, so AfterModule later reads 0 as well and an open
    // sniper module isn't picked as the only one left.
    r->SniperModuleChance = 0;
    // Each total is the first batch plus the replacements: 4 at the start and 6 later make 10.
    TotalAssaulterEnemiesInThisLevel = r->Assaulters.NumOfEnemies + r->Assaulters.NumOfPreSpawnEnemies;
    const MachineGunWaveInfo& g = r->MachineGunners;
    TotalGunnerEnemiesInThisLevel = g.NumOfEnemies + g.NumOfPreSpawnEnemies;
    // The vehicle totals are provisional: SpawnGunnerEnemies_CombinedGamePlay sets a kind back to
    // 0 if none of it came out in the first batch.
    TotalGunnerHelisInThisLevel = g.NumOfHelis + g.NumOfPreSpawnHelies;
    TotalGunnerHumveeInThisLevel = g.NumOfHumvees + g.NumOfPreSpawnHumvees;
    TotalGunnerTanksInThisLevel = g.NumOfTanks + g.NumOfPreSpawnTanks;
}
