// A soldier's hit points and death.
#include "game/combat/ai/CharacterDamage.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/packs/Radar.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/ai/NPCRegistry.h"
#include "game/combat/ai/RemoveBody.h"
#include "game/combat/effects/PlayAudioAtPos.h"
#include "game/combat/objects/ArrowObject.h"
#include "game/combat/objects/WeaponPickup.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

namespace {
constexpr float kSwitchToAttackerBelow = 0.65f; // share of full health
// Multiplies damage that is already doubled: a blow of 10 becomes 20 and then takes 640 points.
constexpr float kBackstabFactor = 32;
constexpr float kSniperPostUnscoped = 0.25f;
// The count is odd, so the last swap (Counter 300) shows the blinking material and the same call
// then restores the original.
constexpr int kBlinkFrames = 301;
constexpr float kGunDropForward = 0.45f;
constexpr float kDeathEndWait = 2;
constexpr float kPushDelay = 0.02f;
constexpr float kExplosionBelow = 2.5f; // blasts push the body up from this far below the blast
} // namespace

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

// Whatever hitPoints holds at this moment becomes full health for the switch-to-attacker ratio.
// The number of rigid bodies gathered here, inactive ones included, later decides between the two
// ways of dying: more than one means ragdoll, otherwise a replacement body.
void CharacterDamage::OnEnable() {
    if (GameObject* director = GameObject::FindWithTag("wavesystem"))
        WaveSystemScript = director->GetComponent<EnemyWaveSystem>();
    myTransform = transform();
    RemoveBodyComponent = GetComponent<RemoveBody>();
    // A living soldier is never removed, whatever the template says: death switches it on.
    if (RemoveBodyComponent) RemoveBodyComponent->enabled = false;
    if (!AIComponent) AIComponent = GetComponent<AI>();
    initialHitPoints = hitPoints;
    bodies.clear();
    for (Rigidbody* rb : GetComponentsInChildren<Rigidbody>(true)) bodies.push_back(rb);
}

float CharacterDamage::PlayerChestHeight() const {
    AI* ai = AIComponent.get();
    FPSRigidBodyWalker* walker = ai ? ai->FPSWalker.get() : nullptr;
    return AI::PlayerChestHeight(walker);
}

void CharacterDamage::BulletTime(float seconds) {
    AI* ai = AIComponent.get();
    PlayerWeapons* weapons = ai ? ai->PlayerWeaponsComponent.get() : nullptr;
    FPSPlayer* player = weapons ? weapons->FPSPlayerComponent.get() : nullptr;
    // The routine is started on the player, not on this soldier, so slow motion does not depend on
    // the soldier's object, which Die destroys.
    if (player) player->StartCoroutine(player->ActivateBulletTime(seconds));
}

// Needs a brain, and an attacker when isPlayer is false; ApplyDamage checks both. The damaged flag
// is set only when the target really changes, so a hit from the soldier's own faction leaves the
// switch open for a later hit.
void CharacterDamage::SwitchToAttacker(Transform* attacker, bool isPlayer) {
    AI& ai = *AIComponent;
    if (!isPlayer) {
        AI* other = attacker->GetComponent<AI>();
        if (other && other->factionNum != ai.factionNum) {
            ai.target = attacker;
            ai.TargetAIComponent = other;
            ai.targetEyeHeight = other->eyeHeight;
            ai.damaged = true;
        }
    } else if (!ai.ignoreFriendlyFire && ai.playerObj) {
        ai.target = ai.playerObj->transform();
        ai.targetEyeHeight = PlayerChestHeight();
        // This is what makes CanSeeTarget consider the player for a soldier of faction 1.
        ai.playerAttacked = true;
        // The player has no soldier brain. A stale one left here would make CanSeeTarget drop the
        // player as soon as that other soldier died.
        ai.TargetAIComponent = nullptr;
        ai.damaged = true;
    }
}

// Relies on playerIsBehind from the soldier's last sight check, so it tells where the player stood
// then. The weapon must also be a melee one or be in a melee strike.
bool CharacterDamage::IsBackstab() const {
    AI* ai = AIComponent.get();
    if (!ai || !ai->playerIsBehind) return false;
    PlayerWeapons* weapons = ai->PlayerWeaponsComponent.get();
    WeaponBehavior* weapon = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    return weapon && (weapon->meleeSwingDelay > 0 || weapon->meleeActive);
}

// Filters out hits that do not count, scales the damage, may turn the soldier on its attacker,
// takes the points and, at zero, starts one of the two deaths. The attack's position, direction
// and kind are stored before that because RagDollDie's delayed push and Die read them from the
// fields.
void CharacterDamage::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Transform* attacker,
                                  bool isPlayer, bool isExplosion, Rigidbody* hitBody, float bodyForce) {
    if (GameManager::ModeNum == 1 && !CanGetDamage) return;
    // Companions cannot be hurt by the player or by one another.
    if (isPlayer && IsCompanion) return;
    if (attacker && IsCompanion) {
        CharacterDamage* from = attacker->GetComponent<CharacterDamage>();
        if (from && from->IsCompanion) return;
    }

    // Every hit counts double. In sniper mode an unscoped shot of 100 becomes 200 and then 50,
    // half of the raw damage.
    float d = 2 * damage;
    if (game_starter::IsSniperOn && AIComponent && attacker) {
        WeaponBehavior* weapon = attacker->GetComponent<WeaponBehavior>();
        if (weapon && !weapon->IsScopeOn) d *= kSniperPostUnscoped;
    }
    // Hits on a dead soldier end here, so onDie fires once and no second death starts.
    if (hitPoints <= 0) return;

    AI* ai = AIComponent.get();
    // The ratio uses the health before this hit. With 100 points, a first hit that leaves 60 does
    // not switch the target, but the next one does, since 0.6 is below 0.65. The test for positive
    // initial health guards the division. Blasts never cause a switch.
    if (ai && !ai->damaged && !ai->huntPlayer && initialHitPoints > 0 &&
        hitPoints / initialHitPoints < kSwitchToAttackerBelow && attacker && !isExplosion)
        SwitchToAttacker(attacker, isPlayer);

    // Tested before the backstab, so a blow that kills with its ordinary damage does not start the
    // backstab slow motion.
    if (hitPoints - d <= 0) {
        hitPoints = 0;
    } else if (isPlayer && IsBackstab()) {
        // Only the player's own blade stabs in the back; other soldiers' hits while he stands
        // behind count as ordinary hits.
        hitPoints -= kBackstabFactor * d;
        if (sloMoBackstab) BulletTime(sloMoBackstabTime);
    } else {
        hitPoints -= d;
    }

    attackerPos2 = attackerPos;
    attackDir2 = attackDir;
    explosionCheck = isExplosion;
    // Starts the 6 s in which CanSeeTarget ignores its blind spot and may aim at a leaning player.
    if (ai) ai->attackedTime = Time::time();

    if (hitPoints > 0) return;
    onDie.Invoke();
    if (ai && ai->vocalFx) ai->vocalFx->Stop();
    // The test for a chance above zero matters because the random value can itself be 0, which
    // would pass the comparison.
    if (isPlayer && sloMoDeathChance > 0 && Random::value() <= sloMoDeathChance) BulletTime(sloMoDeathTime);

    if (bodies.size() > 1) {
        if (!ragdollActive) {
            if (isPlayer) ++GameManager::SoldiersKilledByPlayerTDM;
            RagDollDie(hitBody, bodyForce);
        }
    } else {
        Die();
    }
}

// Kills outright without going through ApplyDamage, so companion protection, CanGetDamage and
// damage scaling do not apply.
void CharacterDamage::DieWithAirStrike() {
    // Already dead: the strike finds nothing left to kill.
    if (hitPoints <= 0 || ragdollActive) return;
    hitPoints = 0;
    onDie.Invoke();
    AI* ai = AIComponent.get();
    if (ai && ai->vocalFx) ai->vocalFx->Stop();
    if (bodies.size() < 2)
        Die();
    else
        RagDollDie(MyHead.get(), 5);
    if (WaveSystemScript) WaveSystemScript->ExplosionEffect(transform()->position());
}

// Both ways of dying call this. A brain that has no registry yet falls back to the scene's "NPC
// Manager" object.
void CharacterDamage::Unregister() {
    AI* ai = AIComponent.get();
    if (!ai) return;
    NPCRegistry* registry = ai->NPCRegistryComponent.get();
    if (!registry)
        if (GameObject* mgr = GameObject::Find("NPC Manager")) registry = mgr->GetComponent<NPCRegistry>();
    if (registry) registry->UnregisterNPC(ai);
}

// The stay time is written before the component is enabled, so it is already in place when removal
// starts. A null remover is accepted because a replacement body may not carry one.
void CharacterDamage::SwitchRemoveBody(RemoveBody* remover) {
    if (!remover) return;
    if (removeBody) {
        remover->bodyStayTime = bodyStayTime;
        remover->enabled = true;
    } else {
        remover->enabled = false;
    }
}

// Shuts down the brain, gun and navigation but leaves the rigid bodies alone. Setting
// ragdollActive makes the next Update release them and drop the gun.
void CharacterDamage::RagDollDie(Rigidbody* hitBody, float) {
    AI* ai = AIComponent.get();
    if (dieSound) {
        PlayAudioAtPos::PlayClipAt(dieSound, transform()->position(), 1, 1, 1, 1, 500);
        StartCoroutine(DeathEnd(), "DeathEnd");
    }
    Unregister();

    if (ai && ai->AnimatorComponent) ai->AnimatorComponent->enabled = false;
    ragdollActive = true;
    if (ai) {
        if (NPCAttack* gun = ai->NPCAttackComponent.get()) {
            // Hidden explicitly, so that a soldier killed in the middle of a shot does not keep a
            // lit muzzle.
            if (gun->muzzleFlash) gun->muzzleFlash->SetActive(false);
            gun->enabled = false;
        }
        // Stopping the routines ends any patrol, turn or burst under way. Disabling the brain
        // afterwards marks the soldier as dead to others, whose CanSeeTarget then lets go of it.
        ai->StopAllCoroutines();
        if (ai->agent) ai->agent->enabled = false;
        ai->enabled = false;
    }

    // Runs on this component rather than on the brain, whose routines have just been stopped.
    StartCoroutine(ApplyForce(hitBody), "ApplyForce");
    SwitchRemoveBody(RemoveBodyComponent.get());
    if (ai) ai->AmAttacking = false;

    // A companion's death goes to the match starter and any other soldier's to the wave director,
    // along with whether it was a sniper.
    if (EnemyWaveSystem* director = WaveSystemScript.get()) {
        if (!IsCompanion)
            director->EnemyDiedNew(ai && ai->IsSniper);
        else if (director->StarterScript)
            director->StarterScript->CompanionDiedTdm();
    }
}

// The particle shows at once, while the radar marker stays for two more seconds.
Routine CharacterDamage::DeathEnd() {
    if (DeathParticle) DeathParticle->SetActive(true);
    co_await WaitForSeconds(kDeathEndWait);
    if (auto* marker = GetComponentInChildren<RadarMarker>(true)) marker->enabled = false;
}

Routine CharacterDamage::ApplyForce(Ref<Rigidbody> hitBody) {
    // Forces do not move kinematic bodies, so the push waits for Update to release the ragdoll
    // parts first.
    co_await WaitForSeconds(kPushDelay);
    if (!explosionCheck) {
        // Calls with no body part (the gun's rays, the air strike without a head) push nothing.
        if (hitBody) hitBody->AddForce(attackDir2 * attackForce, ForceMode::Impulse);
        co_return;
    }
    // Lowering the blast point gives the push an upward part. For a body 3 m to the side at the
    // blast's height, the offset is (3, 2.5) and the direction about (0.77, 0.64).
    const Vector3 from = attackerPos2 - Vector3::up() * kExplosionBelow;
    const Vector3 away = transform()->position() - from;
    const float length = away.magnitude();
    const Vector3 dir = length > 1e-5f ? away / length : Vector3::zero();
    for (const Ref<Rigidbody>& body : bodies)
        if (Rigidbody* rb = body.get()) rb->AddForce(dir * Random::Range(2.5f, 4.5f), ForceMode::Impulse);
}

namespace {

// Each transform of the copy takes the placement of the original's part of the same name.
void CopyPose(const Transform* from, Transform* to) {
    // The parent is placed before its children, because moving it afterwards would carry them out
    // of place.
    to->SetPositionAndRotation(from->position(), from->rotation());
    for (int i = 0; i < to->childCount(); ++i) {
        Transform* child = to->GetChild(i);
        // Matching goes level by level. A child without a namesake keeps its own pose relative to
        // its parent, and nothing below it is visited.
        if (const Transform* match = from->Find(child->gameObject()->name)) CopyPose(match, child);
    }
}

Vector3 UnitOrZero(const Vector3& v) {
    const float length = v.magnitude();
    return length > 1e-5f ? v / length : Vector3::zero();
}

} // namespace

// Arrows stuck in the soldier are its children and would be destroyed with it, so this must run
// before Die destroys the object. Clearing kinematic and trigger lets them fall and land on solid
// ground.
void CharacterDamage::ReleaseArrows(Transform* root) {
    for (ArrowObject* arrow : root->GetComponentsInChildren<ArrowObject>(true)) {
        arrow->transform()->SetParent(nullptr);
        if (Rigidbody* rb = arrow->GetComponent<Rigidbody>()) rb->isKinematic = false;
        for (Collider* col : arrow->GetComponents<Collider>()) col->setIsTrigger(false);
        arrow->gameObject()->tag = "Usable";
        arrow->falling = true;
    }
}

// Death for soldiers without a ragdoll: a replacement body takes over the pose and gets the push,
// then the soldier itself is destroyed. Without a replacement only the sound, the unregistering
// and the halt of the brain take place, and the object stays in the scene.
void CharacterDamage::Die() {
    AI* ai = AIComponent.get();
    Transform* self = transform();
    if (dieSound) PlayAudioAtPos::PlayClipAt(dieSound, self->position(), 1, 1, 1, 1, 500);
    Unregister();
    if (ai) {
        if (NavMeshAgent* agent = ai->agent.get(); agent && agent->isActiveAndEnabled()) agent->isStopped = true;
        ai->StopAllCoroutines();
    }
    if (!deadReplacement) return;

    ReleaseArrows(self);

    GameObject* body = Object::Instantiate(deadReplacement.get(), self->position(), self->rotation());
    dead = body->transform();
    RemoveBody* remover = body->GetComponent<RemoveBody>();
    // May become null when the replacement carries no RemoveBody; SwitchRemoveBody copes with
    // that.
    RemoveBodyComponent = remover;
    CopyPose(self, body->transform());
    FPSRigidBodyWalker* walker = ai ? ai->FPSWalker.get() : nullptr;
    // Keeps the corpse from blocking or shoving the player.
    if (walker && walker->capsule)
        for (Collider* col : body->GetComponentsInChildren<Collider>(true))
            Physics::IgnoreCollision(col, walker->capsule.get());

    const std::vector<Rigidbody*> parts = body->GetComponentsInChildren<Rigidbody>(true);
    RaycastHit hit;
    // A thin sphere swept along the attack finds the body part that was struck, and only that part
    // is pushed. Otherwise a shot pushes the part named "Chest" away from the attacker, and a
    // blast pushes all parts, each with its own random strength.
    if (Physics::SphereCast(attackerPos2, 0.2f, attackDir2, hit, 750, raymask) && hit.rigidbody && attackDir2.x != 0) {
        hit.rigidbody->AddForce(attackDir2 * 10, ForceMode::Impulse);
    } else {
        const Vector3 at = self->position();
        for (Rigidbody* rb : parts) {
            if (!explosionCheck) {
                if (rb->gameObject()->name == "Chest")
                    rb->AddForce(UnitOrZero(at - attackerPos2) * 10, ForceMode::Impulse);
            } else {
                const Vector3 dir = UnitOrZero(at - (attackerPos2 - Vector3::up() * kExplosionBelow));
                rb->AddForce(dir * Random::Range(4.5f, 7.5f), ForceMode::Impulse);
            }
        }
    }

    SwitchRemoveBody(remover);
    // With notParent set, the soldier's parent object is destroyed and the soldier goes with it.
    // This comes last because the steps above still read the soldier's transform.
    GameObject* gone = notParent && self->parent() ? self->parent()->gameObject() : gameObject();
    Object::Destroy(gone);
}

// Swaps the material on each frame, the blinking one on even counts. Counter is not reset here, so
// setting CanBlink again without zeroing it only restores the original material.
void CharacterDamage::Blink() {
    if (!CanBlink || !MyMesh || !MyOriginalMat || !MyBlinkingMat) return;
    if (Counter < kBlinkFrames) {
        const bool even = Counter % 2 == 0;
        ++Counter;
        MyMesh->SetSharedMaterial(even ? MyBlinkingMat : MyOriginalMat);
    }
    if (Counter >= kBlinkFrames) {
        MyMesh->SetSharedMaterial(MyOriginalMat);
        CanBlink = false;
    }
}

// ragdollState remembers that the living setup has been done, so each branch runs once per change.
// Alive starts at false/false and ends with ragdollState true; death then finds both true,
// releases the body and clears ragdollState. Clearing ragdollActive afterwards would bring the
// living setup back.
void CharacterDamage::Update() {
    Blink();
    if (bodies.size() <= 1) return;
    AI* ai = AIComponent.get();
    Animator* animator = ai ? ai->AnimatorComponent.get() : nullptr;

    if (!ragdollActive && !ragdollState) {
        // Kinematic parts follow the animation instead of falling under physics.
        for (const Ref<Rigidbody>& body : bodies)
            if (Rigidbody* rb = body.get()) rb->isKinematic = true;
        if (animator) animator->enabled = true;
        if (gunObj) gunObj->gameObject()->SetActive(true);
        // A gun dropped by an earlier death is removed when the soldier is set up as living again.
        if (gunInst) Object::Destroy(gunInst.get());
        ragdollState = true;
    } else if (ragdollActive && ragdollState) {
        // The animator has to be off before the parts are released, or it would keep writing its
        // pose over the physics.
        if (animator) animator->enabled = false;
        const std::vector<Collider*> mine = GetComponentsInChildren<Collider>(true);
        FPSRigidBodyWalker* walker = ai ? ai->FPSWalker.get() : nullptr;
        if (walker && walker->capsule && walker->gameObject()->activeInHierarchy())
            for (Collider* col : mine) Physics::IgnoreCollision(col, walker->capsule.get());
        for (const Ref<Rigidbody>& body : bodies)
            if (Rigidbody* rb = body.get()) rb->isKinematic = false;
        if (gunObj) DropGun(mine);
        ragdollState = false;
    }
}

// The caller makes sure gunObj is set. The held gun is hidden even when there is no gunItem to
// drop in its place.
void CharacterDamage::DropGun(const std::vector<Collider*>& mine) {
    gunObj->gameObject()->SetActive(false);
    if (!gunItem) return;
    GameObject* copy = Object::Instantiate(gunItem.get(), gunObj->position(), gunObj->rotation());
    gunInst = copy;
    // The copy appears where the hand is, overlapping the body, and would be thrown off by the
    // ragdoll's colliders without this.
    if (Collider* gunCol = copy->GetComponent<Collider>())
        for (Collider* col : mine) Physics::IgnoreCollision(col, gunCol);
    copy->transform()->Rotate(gunItemRotation);
    // The shift is in world space along the soldier's facing, so the rotation just given to the
    // gun does not change its direction.
    copy->transform()->Translate(transform()->forward() * kGunDropForward, Space::World);
    if (gunStayTime > 0)
        if (WeaponPickup* pickup = copy->GetComponent<WeaponPickup>())
            pickup->StartCoroutine(pickup->DestroyWeapon(gunStayTime), "DestroyWeapon");
}
