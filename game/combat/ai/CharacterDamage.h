// A soldier's hit points and death: who may hurt whom, the switch to the attacker, back-stabs,
// the ragdoll death that reports to the director, the replacement-body death, the dropped gun and
// the blinking body.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "game/combat/Layers.h"
#include "engine/ui/UIEvent.h"

#include <vector>

class AI;
class Animator;
class AnimatorController;
class Collider;
class EnemyWaveSystem;
class Material;
class RemoveBody;
class Rigidbody;
class SkinnedMeshRenderer;

class CharacterDamage : public Behaviour {
    HARROW_CLASS(CharacterDamage, Behaviour)
public:
    Ref<Animator> DeathAnimator;
    std::shared_ptr<AnimatorController> animatorOverride;
    bool CanGetDamage = true;      // in team deathmatch, false makes the soldier immune
    Ref<GameObject> DeathParticle; // shown at a ragdoll death that has a death sound
    UIEvent onDie;                 // listeners run when the soldier dies
    Ref<AI> AIComponent;
    Ref<RemoveBody> RemoveBodyComponent;
    float hitPoints = 100;
    float initialHitPoints = 100; // copied from hitPoints when enabled
    float attackForce = 2.75f;    // impulse factor for the hit part at a ragdoll death
    Ref<GameObject> gunItem;      // template of the gun dropped at a ragdoll death
    Ref<Transform> gunObj;        // the gun held in the hand
    Ref<GameObject> gunInst;      // the dropped gun
    Vector3 gunItemRotation = Vector3(0, 180, 180);
    std::vector<Ref<Rigidbody>> bodies; // the ragdoll
    bool ragdollActive = false;         // died as a ragdoll
    bool ragdollState = false;          // the animated pose is set up
    Ref<GameObject> deadReplacement;    // template of the replacement body
    Ref<Transform> dead;                // the created replacement body
    std::shared_ptr<AudioClip> dieSound;
    bool notParent = false;  // the replacement death destroys the parent instead
    bool removeBody = false; // the body goes after bodyStayTime
    float bodyStayTime = 5;
    float gunStayTime = -1; // 0 or less: a dropped gun stays
    float sloMoDeathChance = 0;
    bool sloMoBackstab = true;
    float sloMoDeathTime = 0.9f;
    float sloMoBackstabTime = 0.9f;
    Vector3 attackerPos2;
    Vector3 attackDir2;
    Ref<Transform> myTransform;
    bool explosionCheck = false;         // the last hit was an explosion
    int raymask = layers::kDeadBodyPush; // the replacement death's push cast
    Ref<EnemyWaveSystem> WaveSystemScript;
    bool IsCompanion = false; // fights on the player's side
    Ref<Rigidbody> MyHead;    // pushed at an air-strike death
    Ref<GameObject> explosion_prefeb;
    Ref<SkinnedMeshRenderer> MyMesh; // blinks
    bool CanBlink = false;
    std::shared_ptr<Material> MyOriginalMat;
    std::shared_ptr<Material> MyBlinkingMat;
    int Counter = 0; // blink frames shown

    void OnEnable() override;
    void Update() override;

    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Transform* attacker, bool isPlayer,
                     bool isExplosion, Rigidbody* hitBody, float bodyForce);
    void DieWithAirStrike();
    void RagDollDie(Rigidbody* hitBody, float bodyForce);
    void Die();
    // After a ragdoll death with a death sound.
    Routine DeathEnd();
    Routine ApplyForce(Ref<Rigidbody> hitBody);

    // Arrows stuck in a body fall off it.
    static void ReleaseArrows(Transform* root);

    static void Reflect(ClassBuilder<CharacterDamage>& c);

private:
    float PlayerChestHeight() const;
    void BulletTime(float seconds);
    void SwitchToAttacker(Transform* attacker, bool isPlayer);
    bool IsBackstab() const;
    void Unregister();
    void SwitchRemoveBody(RemoveBody* remover);
    void Blink();
    void DropGun(const std::vector<Collider*>& mine);
};
