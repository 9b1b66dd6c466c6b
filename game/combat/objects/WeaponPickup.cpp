// The dropped gun and its timed removal.
#include "game/combat/objects/WeaponPickup.h"

void WeaponPickup::Reflect(ClassBuilder<WeaponPickup>&) {}

Routine WeaponPickup::DestroyWeapon(float seconds) {
    co_await WaitForSeconds(seconds);
    Object::Destroy(gameObject());
}
