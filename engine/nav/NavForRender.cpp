// What the render folder beneath asks of navigation: an agent moves its object, so it is never merged.
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/StaticBatching.h"

namespace {
[[maybe_unused]] const bool gJoined = [] {
    StaticBatching::SetMover(StaticBatching::MoverKind::Agent,
                             [](const GameObject& o) { return o.GetComponent<NavMeshAgent>() != nullptr; });
    return true;
}();
} // namespace
