// A dead body's cry, blood and burn.
#include "game/combat/ai/EnemyDeath.h"

#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {
// Seconds, waited twice by FlameImpact: the body turns black 2.5 s after the routine starts and
// the flame goes out at 5 s.
constexpr float kBurnDelay = 2.5f;
}

void EnemyDeath::Reflect(ClassBuilder<EnemyDeath>& c) {
    c.Field("EnemyMat", &EnemyDeath::EnemyMat);
    c.Field("EnemyWeaponMat", &EnemyDeath::EnemyWeaponMat);
    c.Field("tEMP_EnemyMat", &EnemyDeath::tEMP_EnemyMat);
    c.Field("tEMP_EnemyWeaponMat", &EnemyDeath::tEMP_EnemyWeaponMat);
    c.Field("deathSounds", &EnemyDeath::deathSounds);
    c.Field("DieFromFlameThrougherSound", &EnemyDeath::DieFromFlameThrougherSound);
    c.Field("Flame", &EnemyDeath::Flame);
    c.Field("blood", &EnemyDeath::blood);
    c.Field("AS", &EnemyDeath::AS);
    c.Op("FlameImpact", &EnemyDeath::FlameImpact);
}

void EnemyDeath::OnEnable() {
    AS = GetComponent<AudioSource>();
    // Drawing from an empty list would index past its end, so a body without sounds stops here,
    // before the blood is switched on.
    if (deathSounds.empty()) return;
    std::shared_ptr<AudioClip> cry =
        deathSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(deathSounds.size())))];
    // A null entry in the list only leaves the body silent; the blood still shows.
    if (AS && cry) {
        AS->clip = cry;
        AS->Play();
    }
    if (blood) blood->SetActive(true);
}

// Runs across frames, so each reference is tested after the wait that precedes its use, when the
// object may already be gone.
Routine EnemyDeath::FlameImpact() {
    co_await WaitForSeconds(kBurnDelay);
    // The body's own copies go black; the shared materials of other bodies stay as they are.
    if (EnemyMat)
        if (std::shared_ptr<Material> m = EnemyMat->material()) m->setColor(Color::black());
    if (EnemyWeaponMat)
        if (std::shared_ptr<Material> m = EnemyWeaponMat->material()) m->setColor(Color::black());
    co_await WaitForSeconds(kBurnDelay);
    if (Flame) Flame->SetActive(false);
}
