// The gold shine re-trigger.
#include "game/frontend/widgets/_Lumo_GoldFX_Image.h"

#include "engine/packs/GoldShine.h"

// Replaces the object's shine component on each enable; the immediate destroy keeps two from
// coexisting.
void _Lumo_GoldFX_Image::OnEnable() {
    if (auto* old = GetComponent<GoldShine>()) Object::DestroyImmediate(old);
    gameObject()->AddComponent<GoldShine>();
}
