// The one-time look-at.
#include "game/frontend/widgets/lookat.h"

// Looks the target up by tag, overwriting any reference set beforehand, and turns once; later
// movement of the target is not followed.
void lookat::Start() {
    look = GameObject::FindWithTag("look");
    if (!look) {
        Log::Warning("lookat: no object tagged \"look\" for '", gameObject()->name, "' to face");
        return;
    }
    transform()->LookAt(look->transform()->position());
}
