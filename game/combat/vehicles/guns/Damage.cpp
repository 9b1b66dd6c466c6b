// Projectile damage: contact rules, the timer, the explosion and its effect.
#include "game/combat/vehicles/guns/Damage.h"

#include "engine/physics/Collision.h"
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
    c.Op("show_explosion", &Damage::show_explosion);
    c.Op("Active", &Damage::Active);
}

void Damage::Awake() {}

void Damage::Update() {}

void Damage::OnCollisionEnter(const Collision& collision) { Contact(collision.gameObject); }

void Damage::OnTriggerEnter(Collider*) {}

void Damage::Contact(GameObject*) {}

void Damage::show_explosion() {}

void Damage::Active() {}
