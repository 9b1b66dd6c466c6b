// The removal of a dead body some seconds after it was switched on.
#include "game/combat/ai/RemoveBody.h"

#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"

void RemoveBody::Reflect(ClassBuilder<RemoveBody>& c) {
    c.Field("startTime", &RemoveBody::startTime);
    c.Field("bodyStayTime", &RemoveBody::bodyStayTime);
    c.Field("GunPickup", &RemoveBody::GunPickup);
}

void RemoveBody::Start() { startTime = Time::time(); }

bool RemoveBody::IsAlive() const {
    if (CharacterDamage* hp = GetComponent<CharacterDamage>()) return hp->hitPoints > 0 && !hp->ragdollActive;
    AI* ai = GetComponent<AI>();
    return ai && ai->enabled;
}

void RemoveBody::FixedUpdate() {
    // A living soldier is never removed; its body's time starts when it dies.
    if (IsAlive()) {
        startTime = Time::time();
        return;
    }
    if (Time::time() <= startTime + bodyStayTime) return;
    if (GunPickup) GunPickup->transform()->SetParent(nullptr);
    CharacterDamage::ReleaseArrows(transform());
    Object::Destroy(gameObject());
}
