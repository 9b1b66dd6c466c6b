// Small helpers of the arsenal screens: switching objects that may be missing from a scene, the
// children of a button, indexes that must stay inside their arrays, and the UI sounds.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Camera.h"

#include <vector>

namespace arsenallooks {

inline void Switch(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// The object at `index`, or none when the index is outside the array.
inline GameObject* At(const std::vector<Ref<GameObject>>& objects, int index) {
    if (index < 0 || index >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<size_t>(index)].get();
}

inline void SwitchChild(GameObject* o, int child, bool on) {
    if (!o) return;
    Transform* t = o->transform();
    if (child >= 0 && child < t->childCount()) Switch(t->GetChild(child)->gameObject(), on);
}

// A UI sound message to the main camera's sound bus.
inline void Sound(const char* message, bool requireReceiver = false) {
    Camera* cam = Camera::main();
    if (!cam) {
        if (requireReceiver) Log::Error("arsenal: no main camera to play \"", message, "\"");
        return;
    }
    cam->gameObject()->SendMessage(message, Value{},
                                   requireReceiver ? SendMessageOptions::RequireReceiver
                                                   : SendMessageOptions::DontRequireReceiver);
}

} // namespace arsenallooks
