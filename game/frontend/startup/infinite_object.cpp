// Keeps the ads object alive across scene loads.
#include "game/frontend/startup/infinite_object.h"

void infinite_object::Reflect(ClassBuilder<infinite_object>&) {}

void infinite_object::Awake() {
    if (objCreated) {
        Object::Destroy(gameObject());
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
    objCreated = true;
    kept_ = true;
}

void infinite_object::OnDestroy() {
    // Only the kept copy goes at the end of a run (the engine's reset): the next run keeps its own.
    if (kept_) objCreated = false;
}
