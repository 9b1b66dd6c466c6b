// The drag rule of the showcased models: the pointer moving right turns one way, left the other.
#pragma once

#include "engine/core/Core.h"

namespace dragturn {

// Calls `left` when the pointer has moved right of `last`, `right` when it moved left; then `last`
// follows the pointer. No move: nothing, and `last` stays.
template <typename Left, typename Right> void Drag(Vector3& last, const Vector2& pointer, Left left, Right right) {
    const float d = last.x - pointer.x;
    if (d == 0) return;
    if (d < 0)
        left();
    else
        right();
    last = Vector3(pointer.x, pointer.y, 0);
}

} // namespace dragturn
