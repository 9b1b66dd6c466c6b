// The director's spawning: points around the player, soldiers of each module, and vehicles.
#include "game/mission/director/EnemyWaveSystem.h"

#include "game/mission/director/EnemyWaveSystemShared.h"

#include "game/combat/ai/AI.h"
#include "game/combat/vehicles/HeliController.h"
#include "game/combat/vehicles/qm_Turret.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>

using namespace wave_director;

// ---------------------------------------------------------------- spawning

void EnemyWaveSystem::ClearSpawnLists() {
    // These lists are the working state of one batch: points in range, points chosen, soldiers
    // made. The methods below append to them, so a batch has to begin with this call. Clearing
    // EnemySpawned destroys nobody, but the attack control then reaches only the soldiers spawned
    // afterwards.
    SlectedPoints.clear();
    FilteredPoints.clear();
    EnemySpawned.clear();
}

// Appends the candidates inside the level's distance band to SlectedPoints, measured from the
// reference position.
void EnemyWaveSystem::FilterByDistance(const std::vector<Ref<GameObject>>& candidates, Vector3 reference) {
    const size_t i = static_cast<size_t>(std::max(CurrentLevelSelected, 0));
    // A level past the end of either list gets 0 for it: no lower limit here, no upper limit
    // below.
    const float min = i < MinDistEnemiesFromPlayer.size() ? MinDistEnemiesFromPlayer[i] : 0.0f;
    const float max = i < MaxDistEnemiesFromPlayer.size() ? MaxDistEnemiesFromPlayer[i] : 0.0f;
    for (const Ref<GameObject>& c : candidates) {
        if (!c) continue;
        const float d = Vector3::Distance(PositionOf(c), reference);
        // Both ends belong to the band. With 10 and 40, a point at 40 passes and one at 41
        // doesn't; with 10 and 0, the point at 41 passes too.
        if (max != 0 ? (d >= min && d <= max) : d >= min) SlectedPoints.push_back(c);
    }
}

// Appends randomly chosen points to FilteredPoints, none twice within one call. Empty slots and
// repeated points are dropped first, so a point listed twice is no likelier than the others.
void EnemyWaveSystem::PickDistinct(const std::vector<Ref<GameObject>>& candidates, int wanted) {
    std::vector<GameObject*> pool;
    for (const Ref<GameObject>& c : candidates)
        if (c && std::find(pool.begin(), pool.end(), c.get()) == pool.end()) pool.push_back(c);
    // Has to come before the clamp, whose lower limit of 1 must not exceed the number of points.
    if (pool.empty()) return;
    const int n = static_cast<int>(pool.size());
    // At least one point is taken, even for a wanted number of 0, and at most all of them: 9
    // wanted from 4 points gives 4. A caller that wants none must not call.
    const int k = std::clamp(wanted, 1, n);
    // A partial shuffle: each draw is uniform over the points not taken yet.
    for (int i = 0; i < k; ++i) {
        // The places before i are already taken, so the draw starts at i. With five points the
        // first draw is from 0 to 4 and the second from 1 to 4.
        std::swap(pool[i], pool[Random::Range(i, n)]);
        FilteredPoints.push_back(pool[i]);
    }
}

// Makes one soldier per usable point and appends it to EnemySpawned. The list can end up shorter
// than the points given, which is why callers count from the list.
void EnemyWaveSystem::SpawnEnemyAt(const std::vector<Ref<GameObject>>& PrList, bool IsSniper, bool IsGunner) {
    for (const Ref<GameObject>& point : PrList) {
        if (!point) continue;
        GameObject* tpl = nullptr;
        if (IsSniper && !IsGunner) {
            tpl = SniperEnemy;
        } else {
            // With both flags equal the soldier comes from the ordinary pool. The template is
            // drawn anew for each point, so one batch can mix kinds.
            const std::vector<Ref<GameObject>>& pool = IsGunner && !IsSniper ? GunnerEnemy : EnemyToSpawn;
            if (!pool.empty()) tpl = pool[Random::Range(0, static_cast<int>(pool.size()))];
        }
        if (!tpl) {
            Log::Error("EnemyWaveSystem: no soldier template to spawn at '", point->name, "'.");
            continue;
        }
        EnemySpawned.push_back(Object::Instantiate(tpl, PositionOf(point), Quaternion::identity()));
    }
    // Counts the whole list, not just this call: four soldiers and then two snipers without a
    // clear between them give 6.
    TotalEnemiesSpawned = static_cast<int>(EnemySpawned.size());
}

// The first call of the module brings the opening batch, later ones a single replacement each,
// until the record's total is reached.
void EnemyWaveSystem::SpawnAssaulterEnemies_CombinedGamePlay(GameObject* PrPlayerSpawnedPoint, bool IsForfirstTime) {
    CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    if (HasNoSoldier(*r, FirstModule::Assault)) {
        // An empty module is skipped only once; after that the done flag is set and further calls
        // just return.
        if (!IsAssaulterModuleDone) SkipEmptyModule(FirstModule::Assault);
        return;
    }
    // With 4 in the first batch and 6 replacements, the call after the tenth soldier ends here.
    if (AssaultersEnemiesSpawned >= r->Assaulters.NumOfPreSpawnEnemies + r->Assaulters.NumOfEnemies) return;
    // Set on entering, not at the end: it tells AfterModule that assault has had its turn.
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
        Log::Error("EnemyWaveSystem: no player to place the assault soldiers around; any assault point will do.");
        for (const Ref<GameObject>& c : candidates)
            if (c) SlectedPoints.push_back(c);
    }
    if (SlectedPoints.empty()) {
        Log::Error("EnemyWaveSystem: no assault spawn point inside the distance band; no soldier comes.");
        return;
    }
    // A replacement takes one random point. The first batch takes all points when there are fewer
    // than soldiers, so 3 points for a batch of 5 bring 3; otherwise it draws distinct ones.
    if (!IsForfirstTime)
        FilteredPoints.push_back(SlectedPoints[Random::Range(0, static_cast<int>(SlectedPoints.size()))]);
    else if (static_cast<int>(SlectedPoints.size()) < r->Assaulters.NumOfPreSpawnEnemies)
        FilteredPoints = SlectedPoints;
    else
        PickDistinct(SlectedPoints, r->Assaulters.NumOfPreSpawnEnemies);
    SpawnEnemyAt(FilteredPoints, false, false);
    // The list was cleared for this batch, so its size is added to the running count; soldiers
    // that couldn't be made are not counted.
    AssaultersEnemiesSpawned += static_cast<int>(EnemySpawned.size());
}

// Brings one wave per call, with WaveSpawned as the index of the next one.
void EnemyWaveSystem::SpawnSniperEnemies_CombinedGamePlay() {
    CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    const int w = WaveSpawned;
    if (w >= static_cast<int>(r->Snipers.size())) {
        // Running past the last wave is normal and does nothing; only a record without any wave
        // skips the module.
        if (r->Snipers.empty() && !IsSniperModuleDone) SkipEmptyModule(FirstModule::Sniper);
        return;
    }
    InSniperModule = true;
    IsSniperModuleDone = true;
    ClearSpawnLists();
    std::vector<Ref<GameObject>> candidates;
    if (StarterScript) candidates = StarterScript->SelectedSniperSpawningInfo.EnemiesSpawningPoints;
    PickDistinct(candidates, r->Snipers[w].NumOfEnemies);
    // Moves on even if this wave turns out empty, so the next call takes the following wave.
    WaveSpawned += 1;
    SpawnEnemyAt(FilteredPoints, true, false);
    // A base with fewer points than the wave asks for spawns fewer: count those, so the wave ends.
    TotalSniperEnemiesInThisWave = static_cast<int>(EnemySpawned.size());
    if (EnemySpawned.empty()) Log::Error("EnemyWaveSystem: no sniper spawn point or template; the wave is empty.");
}

// Brings the first batch of soldiers and of each vehicle kind. The flag passed in is not used.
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
    // A copy of the selected base. Without a starter its point lists stay empty, which leads to
    // the log messages below instead of a null access.
    GunnerSpawningInfo base;
    if (StarterScript) base = StarterScript->SelectedGunnerSpawningInfo;
    PickDistinct(base.EnemiesSpawningPoints, g.NumOfPreSpawnEnemies);
    SpawnEnemyAt(FilteredPoints, false, true);
    GunnerEnemiesSpawned = static_cast<int>(EnemySpawned.size());
    if (EnemySpawned.empty()) Log::Error("EnemyWaveSystem: no gunner spawn point or template; no soldier comes.");

    // Kept from before the vehicles are made; a counter that is unchanged afterwards means that
    // none of that kind came out.
    const int humvees = HumveeesSpawned, helis = HelisSpawned, tanks = TanksSpawned;
    SpawnFirstVehicles(g.NumOfPreSpawnHumvees, base.HumveeSpawningPoints, "humvee", &EnemyWaveSystem::SpawnHumvee);
    SpawnFirstVehicles(g.NumOfPreSpawnHelies, base.HeliSpawningPoints, "helicopter", &EnemyWaveSystem::SpawnHeli);
    SpawnFirstVehicles(g.NumOfPreSpawnTanks, base.TankSpawningPoints, "tank", &EnemyWaveSystem::SpawnTank);
    // Replacements come only for a kill, so a kind with no vehicle out now never comes at all.
    if (HumveeesSpawned == humvees) TotalGunnerHumveeInThisLevel = 0;
    // With 2 helicopters as replacements and none out now, the total drops from 2 to 0, so the
    // level doesn't expect kills that can't happen.
    if (HelisSpawned == helis) TotalGunnerHelisInThisLevel = 0;
    if (TanksSpawned == tanks) TotalGunnerTanksInThisLevel = 0;
}

// Shared by the three vehicle kinds; the method pointer says which one to make. The point's index
// goes along with the point because humvees and helicopters use it to find their attack point.
void EnemyWaveSystem::SpawnFirstVehicles(int count, const std::vector<Ref<GameObject>>& points, const char* kind,
                                         void (EnemyWaveSystem::*spawn)(GameObject*, int)) {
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
            // Draws from one place fewer and steps over the first point. With n = 4 and first = 1,
            // the draws 0, 1, 2 become 0, 2, 3, each equally likely. Later vehicles may still
            // share a point with one another.
            j = Random::Range(0, n - 1);
            if (j >= first) ++j;
        }
        (this->*spawn)(points[j], j);
    }
}

// Makes one vehicle and raises the caller's own counter through the reference; null means that
// none was made and the counter is unchanged.
GameObject* EnemyWaveSystem::CreateVehicle(GameObject* vehicleTemplate, GameObject* at, const char* kind, int& spawned,
                                           int total) {
    // Tested first and without a message, since reaching the total is the ordinary end of
    // replacements.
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
    // Vehicles take over the rotation of their spawn point, while soldiers start with the identity
    // rotation.
    return Object::Instantiate(vehicleTemplate, PositionOf(at), at->transform()->rotation());
}

namespace {
// Pairs a spawn point with the attack point of the same index, so the two lists of a base have to
// be kept in the same order.
void SendTo(GameObject* vehicle, const std::vector<Ref<GameObject>>& attackPoints, int PrId) {
    // The search includes inactive children. Humvees are driven by this controller too, and a
    // vehicle without one stays where it was made.
    auto* controller = vehicle->GetComponentInChildren<HeliController>(true);
    if (!controller) return;
    if (PrId >= 0 && PrId < static_cast<int>(attackPoints.size()))
        controller->EndPOs = attackPoints[PrId].get();
    else
        Log::Warning("EnemyWaveSystem: no attack point ", PrId, " for '", vehicle->name, "'.");
    // Switched on last, once the destination is in place. It is also switched on when no attack
    // point matches the index, with EndPOs left as it was.
    controller->StartMove = true;
}
} // namespace

void EnemyWaveSystem::SpawnHumvee(GameObject* PrPos, int PrId) {
    const CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    const MachineGunWaveInfo& g = r->MachineGunners;
    GameObject* humvee = CreateVehicle(Humvee, PrPos, "humvee", HumveeesSpawned,
                                       g.NumOfHumvees + g.NumOfPreSpawnHumvees);
    if (!humvee) return;
    // The same PrId that names the spawn point picks the attack point.
    if (StarterScript) SendTo(humvee, StarterScript->SelectedGunnerSpawningInfo.HumveeAttackingPoints, PrId);
    // The turret follows the player's transform; without a player its target is cleared.
    if (auto* turret = humvee->GetComponentInChildren<qm_Turret>(true))
        turret->Target = Player ? Player->transform() : nullptr;
}

// A helicopter needs both the vehicle and the starter before it can be sent off; the total for the
// cap is first batch plus replacements.
void EnemyWaveSystem::SpawnHeli(GameObject* PrPos, int PrId) {
    const CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    const MachineGunWaveInfo& g = r->MachineGunners;
    GameObject* heli = CreateVehicle(Heli, PrPos, "helicopter", HelisSpawned, g.NumOfHelis + g.NumOfPreSpawnHelies);
    if (heli && StarterScript) SendTo(heli, StarterScript->SelectedGunnerSpawningInfo.HeliAttackingPoints, PrId);
}

// A tank is given no attack point, so the index is ignored and the vehicle stays as CreateVehicle
// placed it.
void EnemyWaveSystem::SpawnTank(GameObject* PrPos, int) {
    const CombinedGamePlayLevels* r = CurrentRecord();
    if (!r) return;
    const MachineGunWaveInfo& g = r->MachineGunners;
    CreateVehicle(Tank, PrPos, "tank", TanksSpawned, g.NumOfTanks + g.NumOfPreSpawnTanks);
}
