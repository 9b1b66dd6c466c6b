// Which objects were switched on or off, for the one reader that follows them (physics looks at
// their colliders instead of at every collider there is).
#pragma once

#include "engine/core/Object.h"

#include <vector>

class GameObject;

namespace core_detail {

// Called as an object's activeInHierarchy changes.
void NoteActivationChange(GameObject* go);
// Hands over the objects noted since the last call; false when there were more than are kept
// (a scene load), and the reader must look at everything.
bool TakeActivationChanges(std::vector<RefBase>& out);

} // namespace core_detail
