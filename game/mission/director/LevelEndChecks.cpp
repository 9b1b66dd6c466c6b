// Data that soft-locks a level: the checks, and the loader rules that report them by file and field.
#include "game/mission/director/LevelEndChecks.h"

#include "engine/data/DataRules.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/combat/vehicles/hi_EnemyVehicleHealth.h"
#include "game/mission/director/EnemyWaveSystem.h"

#include <cmath>
#include <sstream>

namespace {

// Stream output keeps the number short in messages: 0 prints as "0" and 0.5 as "0.5", where
// std::to_string would give "0.000000" and "0.500000".
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Adds one line to the problems unless the value is finite and above 0. The finite test is what
// catches positive infinity, which would pass the comparison.
void NeedsHitPoints(float hitPoints, const char* who, std::vector<std::string>& problems) {
    if (std::isfinite(hitPoints) && hitPoints > 0) return;
    problems.push_back("hitPoints: " + Number(hitPoints) + " must be above 0: " + who);
}

// A module's soldiers: a first batch, then one replacement per death.
void CheckBatch(const char* module, int firstBatch, int replacements, std::vector<std::string>& out) {
    // Negative counts are caught first, so the next branch deals only with counts of 0 or more. An
    // empty module (0 first, 0 after) passes, as does 3 first and 5 after; 0 first and 5 after is
    // reported, since no first death exists to bring a replacement.
    if (firstBatch < 0 || replacements < 0)
        out.push_back(std::string("its ") + module + " module counts a negative number of soldiers (" +
                      std::to_string(firstBatch) + " first, " + std::to_string(replacements) + " after)");
    else if (firstBatch == 0 && replacements > 0)
        out.push_back(std::string("its ") + module + " module has " + std::to_string(replacements) +
                      " replacements but no first batch: replacements come one per death, so none ever comes "
                      "and the module never ends");
}

} // namespace

// Collects every module's problems instead of stopping at the first, so one load shows all that
// has to be corrected in the record.
std::vector<std::string> WhyLevelCantEnd(const CombinedGamePlayLevels& r) {
    std::vector<std::string> out;
    CheckBatch("assault", r.Assaulters.NumOfPreSpawnEnemies, r.Assaulters.NumOfEnemies, out);
    const MachineGunWaveInfo& g = r.MachineGunners;
    CheckBatch("gunner", g.NumOfPreSpawnEnemies, g.NumOfEnemies, out);
    // Zero vehicles is a valid count. The loop stops at the first negative one, so several bad
    // counts still give a single line.
    for (int n : {g.NumOfHumvees, g.NumOfTanks, g.NumOfHelis, g.NumOfPreSpawnHumvees, g.NumOfPreSpawnTanks,
                  g.NumOfPreSpawnHelies})
        if (n < 0) {
            out.push_back("its gunner module counts a negative number of vehicles");
            break;
        }
    // A record with no sniper waves passes, but a wave that is listed needs at least one soldier.
    // Waves are numbered from 0 in the message, matching their place in the list.
    for (size_t i = 0; i < r.Snipers.size(); ++i)
        if (r.Snipers[i].NumOfEnemies <= 0)
            out.push_back("its sniper wave " + std::to_string(i) + " has " + std::to_string(r.Snipers[i].NumOfEnemies) +
                          " soldiers: the wave would wait for a death that never comes");
    return out;
}

// An index outside the list gives an empty result, the same answer as a record without problems,
// so a caller has to check the range itself.
std::vector<std::string> WhyLevelCantEnd(const EnemyWaveSystem& d, int index) {
    if (index < 0 || index >= static_cast<int>(d.CombinedNewGamePlayLevels.size())) return {};
    const CombinedGamePlayLevels& r = d.CombinedNewGamePlayLevels[static_cast<size_t>(index)];
    std::vector<std::string> out = WhyLevelCantEnd(r);
    // Looks for hit points on the template and its children, and adds a line for each component
    // that fails, so one template can give several lines. Empty references are passed over.
    auto soldiers = [&](const std::vector<Ref<GameObject>>& templates, const char* module) {
        for (const Ref<GameObject>& t : templates) {
            if (!t) continue;
            // Written as a negated comparison so that NaN, which is not above 0 either, is
            // reported too.
            for (const CharacterDamage* c : t->GetComponentsInChildren<CharacterDamage>(true))
                if (!(c->hitPoints > 0))
                    out.push_back(std::string("its ") + module + " soldier template '" + t->name + "' has hitPoints " +
                                  Number(c->hitPoints) + ": it could never die");
        }
    };
    // Templates matter only when the record spawns from them. Testing the first batch is enough:
    // replacements without one have already been reported by the record's own check.
    if (r.Assaulters.NumOfPreSpawnEnemies > 0) soldiers(d.EnemyToSpawn, "assault");
    if (r.MachineGunners.NumOfPreSpawnEnemies > 0) soldiers(d.GunnerEnemy, "gunner");
    // The director has a single sniper template, wrapped in a list here to fit the helper.
    if (!r.Snipers.empty()) soldiers({d.SniperEnemy}, "sniper");
    return out;
}

namespace {

// The constant exists for its initializer, which registers the rules during static initialization;
// its value is never read.
[[maybe_unused]] const bool kRules = [] {
    DataRules::Add<CharacterDamage>([](const CharacterDamage& c, std::vector<std::string>& out) {
        NeedsHitPoints(c.hitPoints, "the soldier could never die, so the level could never end", out);
    });
    DataRules::Add<EnemyVehicleHealth>([](const EnemyVehicleHealth& c, std::vector<std::string>& out) {
        NeedsHitPoints(c.hitPoints, "the vehicle could never be destroyed, so the gunner module could never end", out);
    });
    DataRules::Add<hi_EnemyVehicleHealth>([](const hi_EnemyVehicleHealth& c, std::vector<std::string>& out) {
        NeedsHitPoints(c.hitPoints, "the vehicle could never be destroyed, so the gunner module could never end", out);
    });
    DataRules::Add<FPSPlayer>([](const FPSPlayer& c, std::vector<std::string>& out) {
        NeedsHitPoints(c.hitPoints, "the player would start dead", out);
    });
    // Checks the records alone, without the soldier templates; their hit points fall under the
    // CharacterDamage rule. A director that doesn't use combined play is skipped, so leftover
    // records in it raise no complaint.
    DataRules::Add<EnemyWaveSystem>([](const EnemyWaveSystem& d, std::vector<std::string>& out) {
        if (!d.IsCombinedGamePlay) return;
        for (size_t i = 0; i < d.CombinedNewGamePlayLevels.size(); ++i)
            for (const std::string& why : WhyLevelCantEnd(d.CombinedNewGamePlayLevels[i]))
                out.push_back("CombinedNewGamePlayLevels[" + std::to_string(i) + "]: " + why);
    });
    return true;
}();

} // namespace
