// Keeps the ads object alive across scene loads.
#include "game/frontend/startup/infinite_object.h"

void infinite_object::Reflect(ClassBuilder<infinite_object>&) {}

void infinite_object::Awake() {}
void infinite_object::OnDestroy() {}
