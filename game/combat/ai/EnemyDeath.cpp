// A dead body's cry, blood and burn.
#include "game/combat/ai/EnemyDeath.h"

#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"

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

void EnemyDeath::OnEnable() {}
Routine EnemyDeath::FlameImpact() { co_return; }
