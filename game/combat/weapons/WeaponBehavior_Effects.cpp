// The player weapon's per-shot effect routines: tracers, muzzle flash, barrel smoke, shells.
#include "game/combat/weapons/WeaponBehavior.h"

Routine WeaponBehavior::EmitTracers(Vector3 tracerDirection) {
    (void)tracerDirection;
    co_return;
}
Routine WeaponBehavior::MuzzFlash() { co_return; }
Routine WeaponBehavior::BarrelSmoke() { co_return; }
Routine WeaponBehavior::SpawnShell() { co_return; }
