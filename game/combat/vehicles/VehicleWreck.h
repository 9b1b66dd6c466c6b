// What every destroyed vehicle does: one camera shake and its wreck where it stood.
#pragma once

#include "engine/core/Core.h"

namespace vehicle_wreck {

// Enables the camera shake on the main camera; a shake already running starts again.
void ShakeMainCamera();

// Switches off every collider of the vehicle at once: it is removed only at the end of the frame,
// and its falling wreck must not land on it meanwhile.
void StopBeingSolid(GameObject* vehicle);

// A copy of `wreck` at the object's position with its local rotation; null (and nothing made) for
// a template that is not set.
GameObject* CreateAt(const Ref<GameObject>& wreck, const Transform* at);

} // namespace vehicle_wreck
