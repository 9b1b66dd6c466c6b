// The grenade's fuse.
#include "game/combat/objects/GrenadeObject.h"

#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/weapons/WeaponBehavior.h"

void GrenadeObject::Reflect(ClassBuilder<GrenadeObject>& c) {
    c.Field("fuseTimeAmt", &GrenadeObject::fuseTimeAmt);
    c.Field("ExplosiveObjectComponent", &GrenadeObject::ExplosiveObjectComponent);
    c.Field("WeaponBehaviorComponent", &GrenadeObject::WeaponBehaviorComponent);
}

void GrenadeObject::OnEnable() {}

void GrenadeObject::Update() {}
