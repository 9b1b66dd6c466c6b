// The removal of a dead body.
#include "game/combat/ai/RemoveBody.h"

void RemoveBody::Reflect(ClassBuilder<RemoveBody>& c) {
    c.Field("startTime", &RemoveBody::startTime);
    c.Field("bodyStayTime", &RemoveBody::bodyStayTime);
    c.Field("GunPickup", &RemoveBody::GunPickup);
}

void RemoveBody::Start() {}
void RemoveBody::FixedUpdate() {}
