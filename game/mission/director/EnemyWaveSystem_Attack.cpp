// The director's attack control over the spawned soldiers, and the air strike's effect.
#include "game/mission/director/EnemyWaveSystem.h"

#include "engine/render/Camera.h"

#include "game/combat/ai/AI.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/start/game_starter.h"

// ---------------------------------------------------------------- attack control

namespace {
// Null slots are skipped, so the callback can take a reference; a callback must still test for
// each component it wants.
template <typename F> void ForEachSoldier(const std::vector<Ref<GameObject>>& soldiers, F&& f) {
    for (const Ref<GameObject>& s : soldiers)
        if (s) f(*s.get());
}
} // namespace

// Sets both flags on each soldier of the current list: attacking is allowed and the player is
// hunted.
void EnemyWaveSystem::MakeEneiesAllowAttack() {
    ForEachSoldier(EnemySpawned, [](GameObject& s) {
        if (auto* ai = s.GetComponent<AI>()) ai->IsAllowToAttack = ai->huntPlayer = true;
    });
}

// Clears the hunt as well as the attack, so StartAllEnemies alone doesn't bring back the state
// that MakeEneiesAllowAttack sets.
void EnemyWaveSystem::StopAllEnemies() {
    ForEachSoldier(EnemySpawned, [](GameObject& s) {
        if (auto* ai = s.GetComponent<AI>()) ai->IsAllowToAttack = ai->huntPlayer = false;
    });
}

// Leaves huntPlayer as it is: a later StartAllEnemies allows the attack again without changing who
// hunts.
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
        // The cast to float matters: in whole numbers i / n would be 0 for every slot, and all
        // would hunt. With five slots the ratios 0, 0.2 and 0.4 pass and 0.6 and 0.8 don't; with
        // four, 0.5 is already out, so two hunt.
        if (!s || static_cast<float>(i) / static_cast<float>(n) >= 0.5f) continue;
        if (auto* ai = s->GetComponent<AI>()) ai->huntPlayer = true;
    }
}

// Switches the whole objects on or off; the attack and hunt flags of their AI are not touched.
void EnemyWaveSystem::MakeAllEnemies(bool status) {
    ForEachSoldier(EnemySpawned, [status](GameObject& s) { s.SetActive(status); });
}

// The soldiers stay in the scene as active objects; only their AI and attack components are
// disabled, and the AI is also told that the player died.
void EnemyWaveSystem::MakeEnemiesDisableAfterGameFail() {
    ForEachSoldier(EnemySpawned, [](GameObject& s) {
        if (auto* ai = s.GetComponent<AI>()) {
            ai->enabled = false;
            ai->PlayerDied = true;
        }
        if (auto* gun = s.GetComponent<NPCAttack>()) gun->enabled = false;
    });
}

// Builds a new list on each call, in spawn order, holding the soldiers whose AI is attacking at
// that moment.
std::vector<Ref<GameObject>> EnemyWaveSystem::GiveAttackingEnemies() const {
    std::vector<Ref<GameObject>> attacking;
    ForEachSoldier(EnemySpawned, [&attacking](GameObject& s) {
        auto* ai = s.GetComponent<AI>();
        if (ai && ai->AmAttacking) attacking.push_back(&s);
    });
    return attacking;
}

// Only the first slot is looked at, so the result can be null while later soldiers still exist;
// callers have to test it.
GameObject* EnemyWaveSystem::GiveEnemy() const { return EnemySpawned.empty() ? nullptr : EnemySpawned.front().get(); }

// ---------------------------------------------------------------- air strike

void EnemyWaveSystem::ExplosionEffect(Vector3 position) {
    // Camera, shake, effect and sound are each optional: a missing one drops only its own part,
    // and the delayed call at the end is made regardless.
    if (Camera* cam = Camera::main()) {
        if (auto* shake = cam->GetComponent<Kesh_CameraShake>()) {
            // Each enabling plays one shake: a running one is restarted.
            if (shake->enabled) shake->enabled = false;
            shake->enabled = true;
        }
    }
    if (WeaponEffectScript) WeaponEffectScript->ExplosionEffect(position);
    if (ExploisionSource && ExploisionSound) ExploisionSource->PlayOneShot(ExploisionSound);
    // The method is given by its name as text, so renaming AllowAirStrike means changing this
    // string as well.
    Invoke("AllowAirStrike", 4.5f);
}

// Runs by way of the delayed call in ExplosionEffect and clears the HUD's pressed flag, if there
// is a HUD.
void EnemyWaveSystem::AllowAirStrike() {
    if (InGameGuiScript) InGameGuiScript->AirStrikePressed = false;
}

// Swaps one tutorial object for the next; each is tested by itself, so the second is shown even
// when the first is missing.
void EnemyWaveSystem::ScopePressed() {
    if (StarterScript && StarterScript->ZoomTut) StarterScript->ZoomTut->SetActive(false);
    if (KillWithKnifeTut) KillWithKnifeTut->SetActive(true);
}
