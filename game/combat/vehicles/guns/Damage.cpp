// Projectile damage: contact rules, the timer, the explosion and its effect.
#include "game/combat/vehicles/guns/Damage.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/vehicles/guns/DamageManager.h"
#include "game/combat/vehicles/guns/TurretGun.h"

#include <algorithm>
#include <vector>

namespace {
constexpr float kEffectLife = 3;      // seconds the explosion effect stays
constexpr float kUpwardsModifier = 3; // blasts lift what they push
constexpr int kSoldierBlast = 80;     // above this a projectile blows up the soldiers too
} // namespace
#include "game/combat/vehicles/guns/WeaponBase.h"

void DamageBase::Reflect(ClassBuilder<DamageBase>& c) {
    c.Field("Effect", &DamageBase::Effect);
    c.Field("Owner", &DamageBase::Owner);
    c.Field("Damage", &DamageBase::Damage);
    c.Field("TargetTag", &DamageBase::TargetTag);
}

void WeaponBase::Reflect(ClassBuilder<WeaponBase>& c) {
    c.Field("Owner", &WeaponBase::Owner);
    c.Field("Target", &WeaponBase::Target);
    c.Field("TargetTag", &WeaponBase::TargetTag);
    c.Field("RigidbodyProjectile", &WeaponBase::RigidbodyProjectile);
    c.Field("TorqueSpeedAxis", &WeaponBase::TorqueSpeedAxis);
    c.Field("TorqueObject", &WeaponBase::TorqueObject);
}

void Damage::Reflect(ClassBuilder<Damage>& c) {
    c.Field("should_show_effect", &Damage::should_show_effect);
    c.Field("Explosive", &Damage::Explosive);
    c.Field("ExplosionRadius", &Damage::ExplosionRadius);
    c.Field("ExplosionForce", &Damage::ExplosionForce);
    c.Field("HitedActive", &Damage::HitedActive);
    c.Field("TimeActive", &Damage::TimeActive);
    c.Field("timetemp", &Damage::timetemp);
    c.Field("is_rocket", &Damage::is_rocket);
    // enemy_bullet_mover sends a message by this exact name, so the string and that sender have to
    // change together.
    c.Op("show_explosion", &Damage::show_explosion);
    c.Op("Active", &Damage::Active);
}

void Damage::Awake() {
    // The timer runs from the moment the projectile is made, whoever fired it.
    timetemp = Time::time();
}

// Only projectiles with HitedActive off use the clock: one made at 12.0 with TimeActive 3 acts on
// the first frame at or after 15.0.
void Damage::Update() {
    if (!HitedActive && Time::time() >= timetemp + TimeActive) Active();
}

void Damage::OnCollisionEnter(const Collision& collision) { Contact(collision.gameObject); }

void Damage::OnTriggerEnter(Collider* other) {
    if (other) Contact(other->gameObject());
}

void Damage::Contact(GameObject* other) {
    if (!other || acted_) return;
    // Objects sharing the projectile's own tag are passed over, so shots with the same tag do not
    // set each other off.
    if (HitedActive && !other->CompareTag("Particle") && !other->CompareTag(gameObject()->tag)) {
        // An explosive leaves the damage to Explode; applying it here too would charge the object
        // it touched twice.
        if (!Explosive)
            if (auto* target = other->GetComponent<DamageManager>()) target->ApplyDamage(DamageBase::Damage);
        // There is no return after this call, so the tag tests below still run for the contact
        // that spent the projectile.
        Active();
    }
    if (other->CompareTag("Enemy")) other->SendMessage("explode", SendMessageOptions::DontRequireReceiver);
    if (other->CompareTag("wall") || other->CompareTag("blocker")) should_show_effect = true;
    // HitedActive is not looked at here, so this tag ends a timed projectile early. If Active
    // already ran above, its own guard makes this second call do nothing.
    if (other->CompareTag("building_blocker")) Active();
    // The qualifier is needed because plain Damage names this class here, hiding the inherited
    // field. The test is strict: 80 does nothing, 81 sends the message.
    if (DamageBase::Damage > kSoldierBlast) {
        const Vector3 at = transform()->position();
        for (GameObject* soldier : GameObject::FindGameObjectsWithTag("enemy_soldier"))
            soldier->SendMessage("explode", Value(at), SendMessageOptions::DontRequireReceiver);
    }
}

// Reached from Active and also by message when a rocket arrives; shown_ keeps the two from making
// two effects.
void Damage::show_explosion() {
    if (shown_ || !Effect) return;
    shown_ = true;
    Object::Destroy(Object::Instantiate(Effect, transform()->position(), transform()->rotation()), kEffectLife);
}

void Damage::Active() {
    // A projectile acts once, however many things it touches in its last frame.
    if (acted_) return;
    // Set before the blast, so a call that comes back here while damage is being dealt stops at
    // the guard.
    acted_ = true;
    if (Explosive) {
        show_explosion();
        Explode();
    }
    Object::Destroy(gameObject());
}

void Damage::Explode() {
    const Vector3 at = transform()->position();
    std::vector<DamageManager*> struck;
    std::vector<FPSPlayer*> players;
    for (Collider* c : Physics::OverlapSphere(at, ExplosionRadius)) {
        GameObject* go = c->gameObject();
        if (go == gameObject()) continue;
        // Looked up before the DamageManager test, whose continue would otherwise skip a player
        // without that component.
        if (auto* player = go->GetComponent<FPSPlayer>();
            player && std::find(players.begin(), players.end(), player) == players.end())
            players.push_back(player);
        auto* target = go->GetComponent<DamageManager>();
        // The sphere reports colliders, not objects: a target with three of them is listed and
        // pushed once and loses 20 points, not 60.
        if (!target || std::find(struck.begin(), struck.end(), target) != struck.end()) continue;
        struck.push_back(target);
        if (Rigidbody* body = c->attachedRigidbody())
            body->AddExplosionForce(ExplosionForce, at, ExplosionRadius, kUpwardsModifier);
    }
    // Damage waits until the sweep is over, because ApplyDamage can destroy its object while the
    // colliders are still being read.
    for (DamageManager* target : struck) target->ApplyDamage(DamageBase::Damage);
    for (FPSPlayer* player : players) BlastOnPlayer(player, static_cast<float>(DamageBase::Damage));
}
