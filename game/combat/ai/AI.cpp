// An NPC soldier's brain: start-up, the decision routines and the movement orders.
#include "game/combat/ai/AI.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/ai/WaypointGroup.h"

void AI::OnEnable() {}
void AI::Start() {}
void AI::OnDestroy() {}

void AI::SearchTarget(const Vector3&) {}
void AI::TravelToPoint(const Vector3&) {}
void AI::SetSpeed(float) {}
Transform* AI::PickNextWaypoint(Transform*, int) { return nullptr; }
void AI::InitializeAnim() {}
void AI::CommandNPC() {}
void AI::GoToPosition(const Vector3&, bool) {}
void AI::ChangeFaction(int) {}

Routine AI::SpawnNPC() { co_return; }
Routine AI::Patrol() { co_return; }
Routine AI::StandWatch() { co_return; }
Routine AI::AttackTarget() { co_return; }
Routine AI::Shoot() { co_return; }
Routine AI::RotateTowards(Vector3, float, float, bool) { co_return; }
Routine AI::UpdateModelYaw() { co_return; }
Routine AI::PlayFootSteps() { co_return; }

void AI::Reflect(ClassBuilder<AI>& c) {
    c.Field("isPlayerFriendPet", &AI::isPlayerFriendPet);
    c.Field("MyMeshForLocking", &AI::MyMeshForLocking);
    c.Field("bodyColor", &AI::bodyColor);
    c.Field("MyType", &AI::MyType);
    c.Field("PlayerDied", &AI::PlayerDied);
    c.Field("IsSniper", &AI::IsSniper);
    c.Field("PlayerDeathCamTargetPoint", &AI::PlayerDeathCamTargetPoint);
    c.Field("MyMesh", &AI::MyMesh);
    c.Field("MyCOllider", &AI::MyCOllider);
    c.Field("spawned", &AI::spawned);
    c.Field("NPCSpawnerComponent", &AI::NPCSpawnerComponent);
    c.Field("animSpeed", &AI::animSpeed);
    c.Field("recycleNpcObjOnDeath", &AI::recycleNpcObjOnDeath);
    c.Field("objectWithAnims", &AI::objectWithAnims);
    c.Field("randomSpawnChance", &AI::randomSpawnChance);
    c.Field("runSpeed", &AI::runSpeed);
    c.Field("walkSpeed", &AI::walkSpeed);
    c.Field("walkAnimSpeed", &AI::walkAnimSpeed);
    c.Field("runAnimSpeed", &AI::runAnimSpeed);
    c.Field("idleYaw", &AI::idleYaw);
    c.Field("movingYaw", &AI::movingYaw);
    c.Field("factionNum", &AI::factionNum);
    c.Field("ignoreFriendlyFire", &AI::ignoreFriendlyFire);
    c.Field("huntPlayer", &AI::huntPlayer);
    c.Field("patrolOnce", &AI::patrolOnce);
    c.Field("walkOnPatrol", &AI::walkOnPatrol);
    c.Field("waypointGroup", &AI::waypointGroup);
    c.Field("firstWaypoint", &AI::firstWaypoint);
    c.Field("standWatch", &AI::standWatch);
    c.Field("followPlayer", &AI::followPlayer);
    c.Field("followOnUse", &AI::followOnUse);
    c.Field("leadPlayer", &AI::leadPlayer);
    c.Field("pickNextDestDist", &AI::pickNextDestDist);
    c.Field("vocalVol", &AI::vocalVol);
    c.Field("stayFx1", &AI::stayFx1);
    c.Field("stayFx2", &AI::stayFx2);
    c.Field("followFx1", &AI::followFx1);
    c.Field("followFx2", &AI::followFx2);
    c.Field("moveToFx1", &AI::moveToFx1);
    c.Field("moveToFx2", &AI::moveToFx2);
    c.Field("jokeFx", &AI::jokeFx);
    c.Field("jokeFx2", &AI::jokeFx2);
    c.Field("jokeActivate", &AI::jokeActivate);
    c.Field("tauntSnds", &AI::tauntSnds);
    c.Field("cancelAttackTaunt", &AI::cancelAttackTaunt);
    c.Field("tauntDelay", &AI::tauntDelay);
    c.Field("tauntChance", &AI::tauntChance);
    c.Field("tauntVol", &AI::tauntVol);
    c.Field("alertSnds", &AI::alertSnds);
    c.Field("alertVol", &AI::alertVol);
    c.Field("footSteps", &AI::footSteps);
    c.Field("footStepVol", &AI::footStepVol);
    c.Field("walkStepTime", &AI::walkStepTime);
    c.Field("runStepTime", &AI::runStepTime);
    c.Field("shootRange", &AI::shootRange);
    c.Field("attackRange", &AI::attackRange);
    c.Field("listenRange", &AI::listenRange);
    c.Field("shotDuration", &AI::shotDuration);
    c.Field("shootAnimSpeed", &AI::shootAnimSpeed);
    c.Field("sneakRangeMod", &AI::sneakRangeMod);
    c.Field("shootAngle", &AI::shootAngle);
    c.Field("delayShootTime", &AI::delayShootTime);
    c.Field("randShotDelay", &AI::randShotDelay);
    c.Field("eyeHeight", &AI::eyeHeight);
    c.Field("drawDebugGizmos", &AI::drawDebugGizmos);
    c.Field("AmAttacking", &AI::AmAttacking);
    c.Field("IsAllowToAttack", &AI::IsAllowToAttack);
    c.Field("isenemyfound", &AI::isenemyfound);
    c.Op("CommandNPC", &AI::CommandNPC);
    c.Op("ChangeFaction", &AI::ChangeFaction);
    c.Op("SpawnNPC", &AI::SpawnNPC);
}
