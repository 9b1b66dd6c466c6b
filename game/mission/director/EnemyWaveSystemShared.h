// What the director's files share: module names, the chain's next step, empty modules, positions.
#pragma once

#include "game/mission/director/EnemyWaveSystem.h"

namespace wave_director {

// Gives the lower-case word that the log messages put before "module"; None falls out of the
// switch and reads as "no".
inline const char* ModuleName(FirstModule m) {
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

// One module as the chain weighs it: its chance in the level record and whether it has already
// been entered.
struct ModuleState {
    FirstModule module;
    float chance;
    bool started;
};

// Where the chain goes once a module has ended, given the two other modules.
inline FirstModule NextAfter(const ModuleState& a, const ModuleState& b) {
    if (a.started && b.started) return FirstModule::None;
    // Exactly one of the two is still open, so no comparison is needed: it follows if its chance
    // is above zero, and otherwise the chain ends.
    if (a.started != b.started) {
        const ModuleState& open = a.started ? b : a;
        return open.chance > 0 ? open.module : FirstModule::None;
    }
    // With both still open, a tie picks neither: 50 against 50 gives None just as 0 against 0
    // does.
    if (a.chance == b.chance) return FirstModule::None;
    const ModuleState& higher = a.chance > b.chance ? a : b;
    return higher.chance != 0 ? higher.module : FirstModule::None;
}

// Weighs the two modules other than the ended one; the ended one's own chance and flag play no
// part. After assault, with sniper at 0 and gunner at 40, both open, the result is Gunner.
inline FirstModule NextAfter(FirstModule ended, float A, float S, float G, bool assaultStarted, bool sniperStarted,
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

// Vehicles don't count here: a gunner module with tanks but no soldiers is empty. For snipers only
// the list of waves is looked at, not the size of a wave.
inline bool HasNoSoldier(const CombinedGamePlayLevels& r, FirstModule m) {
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

// Dereferences the object unchecked, so callers test it for null first.
inline Vector3 PositionOf(GameObject* go) { return go->transform()->position(); }

} // namespace wave_director
