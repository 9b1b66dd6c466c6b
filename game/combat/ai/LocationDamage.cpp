// A soldier's hit zone: the player's damage scaled by body part, and the head-shot kill.
#include "game/combat/ai/LocationDamage.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/effects/PlayAudioAtPos.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"

void LocationDamage::Reflect(ClassBuilder<LocationDamage>& c) {
    c.Field("AIComponent", &LocationDamage::AIComponent);
    c.Field("damageMultiplier", &LocationDamage::damageMultiplier);
    c.Field("damageForce", &LocationDamage::damageForce);
    c.Field("headShot", &LocationDamage::headShot);
    c.Field("headShotState", &LocationDamage::headShotState);
    c.Field("sloMoKillChance", &LocationDamage::sloMoKillChance);
    c.Field("sloMoTime", &LocationDamage::sloMoTime);
    c.Field("myTransform", &LocationDamage::myTransform);
    c.Field("thisRigidBody", &LocationDamage::thisRigidBody);
}

void LocationDamage::OnEnable() {
    myTransform = transform();
    thisRigidBody = GetComponent<Rigidbody>();
}

void LocationDamage::OnCollisionEnter(const Collision& collision) {
    // A living soldier's limbs stop bumping into a dead body for good.
    AI* ai = AIComponent.get();
    // An enabled AI stands for a living soldier here. The test runs one way only: this part must
    // belong to a living one and the other part, below, to a dead one.
    if (!ai || !ai->enabled || !collision.collider) return;
    LocationDamage* other = collision.collider->gameObject()->GetComponent<LocationDamage>();
    AI* otherAI = other ? other->AIComponent.get() : nullptr;
    if (!otherAI || otherAI->enabled) return;
    for (const ContactPoint& contact : collision.contacts)
        if (contact.thisCollider) Physics::IgnoreCollision(contact.thisCollider, collision.collider);
    // With no contact points there is no telling which of this part's colliders touched, so all of
    // them ignore the other one.
    if (collision.contacts.empty())
        for (Collider* mine : GetComponents<Collider>()) Physics::IgnoreCollision(mine, collision.collider);
}

void LocationDamage::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos, Transform* attacker,
                                 bool isPlayer, bool isExplosion) {
    // The hit points live on the soldier, not on the part, and are reached through his AI; a part
    // without that link takes no damage.
    AI* ai = AIComponent.get();
    CharacterDamage* body = ai ? ai->CharacterDamageComponent.get() : nullptr;
    if (!body) return;
    // Hits from anyone but the player go through unscaled and can never count as head shots.
    if (!isPlayer) {
        body->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody.get(),
                          damageForce);
        return;
    }
    // Must be read before the damage lands, since the call below changes the hit points that tell
    // a killing hit from one on a corpse.
    const bool wasAlive = body->hitPoints > 0;
    // A hit of 20 on a part with a multiplier of 3 takes 60 to the body.
    body->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion,
                      thisRigidBody.get(), damageForce);
    // Only the hit that kills counts as a head shot; hits on a head already dead do not.
    if (!headShot || headShotState || !wasAlive || body->hitPoints > 0 || isExplosion) return;
    ++GameManager::head_shot_count;
    // The player is found through the soldier's walker reference. Without one the kill is still
    // counted and the sound still plays, but there is no HUD notice or slow motion.
    FPSRigidBodyWalker* walker = ai->FPSWalker.get();
    FPSPlayer* player = walker ? walker->GetComponent<FPSPlayer>() : nullptr;
    if (player && player->InGameGuiScript) player->InGameGuiScript->PlayHeadShot();
    PlayAudioAtPos::PlayClipAt(headShot, transform()->position(), 0.6f, 0, 1, 1, 500);
    // The test for a chance above 0 keeps a random value of exactly 0 from passing when the chance
    // is 0. The player must be active because a coroutine cannot run on an inactive object.
    if (player && sloMoKillChance > 0 && Random::value() <= sloMoKillChance &&
        player->gameObject()->activeInHierarchy())
        player->StartCoroutine(player->ActivateBulletTime(sloMoTime));
    headShotState = true;
}
