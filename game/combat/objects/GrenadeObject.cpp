// The grenade's fuse.
#include "game/combat/objects/GrenadeObject.h"

#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/weapons/WeaponBehavior.h"

// Burns a grenade's fuse: OnEnable restarts the clock at each activation and finds the explosive
// on the same object, then Update waits until fuseTimeAmt has passed and deals one point more than
// the explosive's remaining hit points, so one hit is enough.
void GrenadeObject::Reflect(ClassBuilder<GrenadeObject>& c) {
    c.Field("fuseTimeAmt", &GrenadeObject::fuseTimeAmt);
    c.Field("ExplosiveObjectComponent", &GrenadeObject::ExplosiveObjectComponent);
    c.Field("WeaponBehaviorComponent", &GrenadeObject::WeaponBehaviorComponent);
}

void GrenadeObject::OnEnable() {
    startTime = Time::time();
    if (!ExplosiveObjectComponent) ExplosiveObjectComponent = GetComponent<ExplosiveObject>();
}

void GrenadeObject::Update() {
    ExplosiveObject* explosive = ExplosiveObjectComponent;
    if (!explosive || explosive->detonated || Time::time() <= startTime + fuseTimeAmt) return;
    explosive->ApplyDamage(explosive->hitPoints + 1);
}
