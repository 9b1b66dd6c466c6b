// What the render folder beneath asks of physics: a body moves its object, so it is never merged.
#include "engine/physics/Rigidbody.h"
#include "engine/render/StaticBatching.h"

namespace {
[[maybe_unused]] const bool gJoined = [] {
    StaticBatching::SetMover(StaticBatching::MoverKind::Body,
                             [](const GameObject& o) { return o.GetComponent<Rigidbody>() != nullptr; });
    return true;
}();
} // namespace
