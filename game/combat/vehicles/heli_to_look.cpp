// Copies the orientation of the "lookingpos" marker once.
#include "game/combat/vehicles/heli_to_look.h"

void heli_to_look::Reflect(ClassBuilder<heli_to_look>& c) { c.Field("start_pos", &heli_to_look::start_pos); }

void heli_to_look::Start() {
    start_pos = GameObject::FindWithTag("lookingpos");
    if (start_pos) transform()->SetRotation(start_pos->transform()->rotation());
}
