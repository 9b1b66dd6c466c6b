// Hit points of what projectiles destroy.
#include "game/combat/vehicles/guns/DamageManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

// Each hit enters through ApplyDamage, which plays a sound, lowers HP and, at zero or below,
// leaves the effect under the object Start looked up and destroys the owner.
void DamageManager::Reflect(ClassBuilder<DamageManager>& c) {
    c.Field("parent", &DamageManager::parent);
    c.Field("HitSound", &DamageManager::HitSound);
    c.Field("Effect", &DamageManager::Effect);
    c.Field("HP", &DamageManager::HP);
    c.Op("ApplyDamage", &DamageManager::ApplyDamage);
}

void DamageManager::Start() { parent = GameObject::Find("parent"); }

void DamageManager::ApplyDamage(int damage) {
    // Hits that arrive in the frame of its death change nothing.
    if (HP <= 0) return;
    const Vector3 at = transform()->position();
    if (!HitSound.empty())
        AudioSource::PlayClipAtPoint(HitSound[static_cast<size_t>(Random::Range(0, static_cast<int>(HitSound.size())))],
                                     at);
    // HP may end below zero: 100 with hits of 80 goes to 20, then -60, which is why the guard
    // above tests for zero or less.
    HP -= damage;
    if (HP > 0) return;
    if (Effect) {
        GameObject* fx = Object::Instantiate(Effect, at, transform()->rotation());
        if (parent) fx->transform()->SetParent(parent->transform());
    }
    Object::Destroy(gameObject());
}
