// Keeps another object switched on.
#include "game/ads/make_active_any_way.h"

// Start switches the target on and raises can_be_active; after that, Update switches it on again
// whenever it is found inactive.
void make_active_any_way::Start() {
    if (gameobject_must_need_active) gameobject_must_need_active->SetActive(true);
    can_be_active = true;
}

void make_active_any_way::Update() {
    if (can_be_active && gameobject_must_need_active && !gameobject_must_need_active->activeInHierarchy())
        gameobject_must_need_active->SetActive(true);
}
