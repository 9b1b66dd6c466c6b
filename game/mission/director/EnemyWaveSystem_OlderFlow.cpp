// The director's older wave flow, for a scene that clears IsCombinedGamePlay: mission waves around the
// player, the machine-gun waves of a post, and the team-deathmatch replacements.
#include "game/mission/director/EnemyWaveSystem.h"

#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>

namespace {
// As long as the blink of a fresh soldier lasts, in frames.
constexpr int kGuardFrames = 301;

// The fresh soldier takes damage again once its blink is over: left immune, it could never be
// killed and the match never won.
Routine GuardWhileBlinking(Ref<CharacterDamage> damage) {
    for (int frame = 0; frame < kGuardFrames && damage && damage->CanBlink; ++frame) co_await nullptr;
    if (damage) damage->CanGetDamage = true;
}
} // namespace

LEVELS* EnemyWaveSystem::OlderRecord() {
    if (MyLevels.empty()) return nullptr;
    // The record of the level number, the last one for every level past the table.
    const int i = std::clamp(GameManager::level_no, 0, static_cast<int>(MyLevels.size()) - 1);
    return &MyLevels[i];
}

void EnemyWaveSystem::OlderLevelWon() { TakeNextStep(NextStep::Won); }

void EnemyWaveSystem::OlderFlowSoldierDied(bool isSniperEnemy) {
    if (GameManager::ModeNum == 1) {
        OlderTeamSoldierDied(isSniperEnemy);
        return;
    }
    ++GameManager::soldier_killed;
    if (MachineGunInstantiated) {
        if (--olderGunnerLeft_ <= 0) SpawnNextMachineGunWave();
        return;
    }
    if (--olderWaveAlive_ <= 0) CheckDistanceAndSpawnEnemyNew();
}

void EnemyWaveSystem::SpawnNextMachineGunWave() {
    LEVELS* r = OlderRecord();
    if (!r || MachineGunWavesSpawned >= static_cast<int>(r->MachinGunWaves.size())) {
        OlderLevelWon();
        return;
    }
    const Waves& wave = r->MachinGunWaves[MachineGunWavesSpawned++];
    MachineGunInstantiated = true;
    ClearSpawnLists();
    PickDistinct(GunnerEnemyPoints, wave.NumOfEnemiesInWave);
    if (FilteredPoints.empty() || wave.NumOfEnemiesInWave <= 0) {
        // Nothing to fight at this post: the wave is over at once.
        Log::Warning("EnemyWaveSystem: machine-gun wave ", MachineGunWavesSpawned, " has no soldier or no point");
        olderGunnerLeft_ = 0;
        SpawnNextMachineGunWave();
        return;
    }
    SpawnEnemyAt(FilteredPoints, false, true);
    olderGunnerLeft_ = static_cast<int>(EnemySpawned.size());
    for (const Ref<GameObject>& e : EnemySpawned)
        if (e)
            if (auto* ai = e->GetComponent<AI>()) ai->IsAllowToAttack = ai->huntPlayer = true;
}

void EnemyWaveSystem::CheckDistanceAndSpawnEnemyNew() {
    LEVELS* r = OlderRecord();
    game_starter* starter = StarterScript;
    if (!r || !starter || !Player) {
        Log::Error("EnemyWaveSystem: the older wave flow needs its level record, the level start and the player.");
        return;
    }
    if (WaveSpawned >= static_cast<int>(r->NumOfWaves.size())) {
        // After the last wave the fight moves to a machine-gun post of the environment.
        std::vector<GameObject*> posts;
        for (const Ref<GameObject>& g : starter->Gunners)
            if (g) posts.push_back(g);
        if (posts.empty()) {
            OlderLevelWon();
            return;
        }
        posts[Random::Range(0, static_cast<int>(posts.size()))]->SetActive(true);
        if (VocalAudio && AfterLastAssault) VocalAudio->PlayOneShot(AfterLastAssault);
        return;
    }
    const Waves& wave = r->NumOfWaves[WaveSpawned++];
    ClearSpawnLists();
    FilterByDistance(starter->SpawningPoints, Player->transform()->position());
    if (wave.NumOfEnemiesInWave > 0) PickDistinct(SlectedPoints, wave.NumOfEnemiesInWave);
    SpawnEnemyAt(FilteredPoints, false, false);
    if (starter->SnipersAllowed && wave.NumOfSniperEnemies > 0) {
        FilteredPoints.clear();
        PickDistinct(starter->SniperSpawningPoints, wave.NumOfSniperEnemies);
        SpawnEnemyAt(FilteredPoints, true, false);
    }
    olderWaveAlive_ = static_cast<int>(EnemySpawned.size());
    for (const Ref<GameObject>& e : EnemySpawned)
        if (e)
            if (auto* ai = e->GetComponent<AI>()) ai->IsAllowToAttack = ai->huntPlayer = true;
    // A wave with nowhere to stand is skipped, so the level still ends.
    if (olderWaveAlive_ == 0) CheckDistanceAndSpawnEnemyNew();
}

void EnemyWaveSystem::OlderTeamSoldierDied(bool isSniperEnemy) {
    ++GameManager::soldier_killed;
    if (VocalAudio && DeadSound) VocalAudio->PlayOneShot(DeadSound);
    InGameGUI* gui = InGameGuiScript;
    if (gui) gui->UpdateDeathCounts();
    if (GameManager::soldier_killed == 1 && VocalAudio && FirstPoint) VocalAudio->PlayOneShot(FirstPoint);
    if (GameManager::soldier_killed >= GameManager::EnemiesTdm) {
        OlderLevelWon();
        return;
    }
    game_starter* starter = StarterScript;
    if (!starter) return;
    const std::vector<Ref<GameObject>>& pool = isSniperEnemy ? starter->SpawningPointsSniperEnemyTdm
                                                             : starter->SpawningPointsEnemyTdm;
    std::vector<GameObject*> points;
    for (const Ref<GameObject>& p : pool)
        if (p) points.push_back(p);
    GameObject* tpl = isSniperEnemy ? SniperEnemy.get() : EnemyToSpawnTdm.get();
    if (points.empty() || !tpl) {
        Log::Error("EnemyWaveSystem: no team enemy point or template for a replacement.");
        return;
    }
    GameObject* at = points[Random::Range(0, static_cast<int>(points.size()))];
    GameObject* soldier = Object::Instantiate(tpl, at->transform()->position(), Quaternion::identity());
    if (auto* ai = soldier->GetComponent<AI>()) ai->IsAllowToAttack = ai->huntPlayer = true;
    if (!isSniperEnemy)
        if (auto* damage = soldier->GetComponentInChildren<CharacterDamage>(true)) {
            // A fresh soldier blinks and takes no damage for a moment.
            damage->CanGetDamage = false;
            damage->CanBlink = true;
            StartCoroutine(GuardWhileBlinking(damage));
        }
}
