// Weapon sway from the view's turning speed.
#include "game/combat/weapons/GunSway.h"

void GunSway::Reflect(ClassBuilder<GunSway>& c) {
    c.Field("dampSpeed", &GunSway::dampSpeed);
    c.Field("swingAmt", &GunSway::swingAmt);
    c.Field("swingSpeed", &GunSway::swingSpeed);
    c.Field("gunBobRoll", &GunSway::gunBobRoll);
    c.Field("gunBobYaw", &GunSway::gunBobYaw);
    c.Field("swayAmount", &GunSway::swayAmount);
    c.Field("rollSwayAmount", &GunSway::rollSwayAmount);
    c.Field("walkBobYawAmount", &GunSway::walkBobYawAmount);
    c.Field("walkBobRollAmount", &GunSway::walkBobRollAmount);
    c.Field("sprintBobYawAmount", &GunSway::sprintBobYawAmount);
    c.Field("sprintBobRollAmount", &GunSway::sprintBobRollAmount);
}

void GunSway::Start() {}
void GunSway::Update() {}
