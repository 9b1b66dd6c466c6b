// A soldier's hit points and death.
#include "game/combat/ai/CharacterDamage.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/RemoveBody.h"
#include "game/mission/director/EnemyWaveSystem.h"

void CharacterDamage::Reflect(ClassBuilder<CharacterDamage>& c) {
    c.Field("DeathAnimator", &CharacterDamage::DeathAnimator);
    c.Field("animatorOverride", &CharacterDamage::animatorOverride);
    c.Field("CanGetDamage", &CharacterDamage::CanGetDamage);
    c.Field("DeathParticle", &CharacterDamage::DeathParticle);
    c.Field("onDie", &CharacterDamage::onDie);
    c.Field("AIComponent", &CharacterDamage::AIComponent);
    c.Field("RemoveBodyComponent", &CharacterDamage::RemoveBodyComponent);
    c.Field("hitPoints", &CharacterDamage::hitPoints);
    c.Field("initialHitPoints", &CharacterDamage::initialHitPoints);
    c.Field("attackForce", &CharacterDamage::attackForce);
    c.Field("gunItem", &CharacterDamage::gunItem);
    c.Field("gunObj", &CharacterDamage::gunObj);
    c.Field("gunInst", &CharacterDamage::gunInst);
    c.Field("gunItemRotation", &CharacterDamage::gunItemRotation);
    c.Field("bodies", &CharacterDamage::bodies);
    c.Field("ragdollActive", &CharacterDamage::ragdollActive);
    c.Field("ragdollState", &CharacterDamage::ragdollState);
    c.Field("deadReplacement", &CharacterDamage::deadReplacement);
    c.Field("dead", &CharacterDamage::dead);
    c.Field("dieSound", &CharacterDamage::dieSound);
    c.Field("notParent", &CharacterDamage::notParent);
    c.Field("removeBody", &CharacterDamage::removeBody);
    c.Field("bodyStayTime", &CharacterDamage::bodyStayTime);
    c.Field("gunStayTime", &CharacterDamage::gunStayTime);
    c.Field("sloMoDeathChance", &CharacterDamage::sloMoDeathChance);
    c.Field("sloMoBackstab", &CharacterDamage::sloMoBackstab);
    c.Field("sloMoDeathTime", &CharacterDamage::sloMoDeathTime);
    c.Field("sloMoBackstabTime", &CharacterDamage::sloMoBackstabTime);
    c.Field("attackerPos2", &CharacterDamage::attackerPos2);
    c.Field("attackDir2", &CharacterDamage::attackDir2);
    c.Field("myTransform", &CharacterDamage::myTransform);
    c.Field("explosionCheck", &CharacterDamage::explosionCheck);
    c.Field("raymask", &CharacterDamage::raymask);
    c.Field("WaveSystemScript", &CharacterDamage::WaveSystemScript);
    c.Field("IsCompanion", &CharacterDamage::IsCompanion);
    c.Field("MyHead", &CharacterDamage::MyHead);
    c.Field("explosion_prefeb", &CharacterDamage::explosion_prefeb);
    c.Field("MyMesh", &CharacterDamage::MyMesh);
    c.Field("CanBlink", &CharacterDamage::CanBlink);
    c.Field("MyOriginalMat", &CharacterDamage::MyOriginalMat);
    c.Field("MyBlinkingMat", &CharacterDamage::MyBlinkingMat);
    c.Field("Counter", &CharacterDamage::Counter);
    c.Op("DieWithAirStrike", &CharacterDamage::DieWithAirStrike);
    c.Op("Die", &CharacterDamage::Die);
    c.Op("DeathEnd", &CharacterDamage::DeathEnd);
}

void CharacterDamage::OnEnable() {}
void CharacterDamage::Update() {}
void CharacterDamage::ApplyDamage(float, Vector3, Vector3, Transform*, bool, bool, Rigidbody*, float) {}
void CharacterDamage::DieWithAirStrike() {}
void CharacterDamage::RagDollDie(Rigidbody*, float) {}
void CharacterDamage::Die() {}
Routine CharacterDamage::DeathEnd() { co_return; }
Routine CharacterDamage::ApplyForce(Ref<Rigidbody>) { co_return; }
