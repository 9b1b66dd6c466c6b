// A falling wreck lands once, on its first contact.
#include "game/mission/helpers/destroy_after.h"

#include "game/combat/vehicles/heli_blast.h"

void destroy_after::OnCollisionEnter(const Collision&) {
    if (landed_) return;
    landed_ = true;
    if (auto* blast = GetComponent<heli_blast>()) blast->destory();
    Object::Destroy(gameObject());
}
