// An air-strike missile's flight and hit.
#include "game/mission/powers/MissileMovement.h"

void MissileMovement::Reflect(ClassBuilder<MissileMovement>& c) {
    c.Field("MyDestObj", &MissileMovement::MyDestObj);
    c.Field("BoomSound", &MissileMovement::BoomSound);
}

void MissileMovement::Update() {}
