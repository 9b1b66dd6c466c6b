// Hit points of what projectiles destroy.
#include "game/combat/vehicles/guns/DamageManager.h"

#include "engine/audio/AudioClip.h"

void DamageManager::Reflect(ClassBuilder<DamageManager>& c) {
    c.Field("parent", &DamageManager::parent);
    c.Field("HitSound", &DamageManager::HitSound);
    c.Field("Effect", &DamageManager::Effect);
    c.Field("HP", &DamageManager::HP);
    c.Op("ApplyDamage", &DamageManager::ApplyDamage);
}

void DamageManager::Start() {}

void DamageManager::ApplyDamage(int) {}
