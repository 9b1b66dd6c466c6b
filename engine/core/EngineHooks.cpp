// Points in the frame where the other engine folders join in.
#include "engine/core/EngineHooks.h"

#include <algorithm>
#include <vector>

namespace {
// Keeps the callbacks of every phase in one list, sorted as they are added, so running a phase
// only has to filter it.
struct Hook {
    EngineHooks::Id id;
    EnginePhase phase;
    int order;
    std::function<void()> fn;
};
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}
EngineHooks::Id g_next = 1;
} // namespace

EngineHooks::Id EngineHooks::Add(EnginePhase phase, std::function<void()> hook, int order) {
    auto& hooks = Hooks();
    Id id = g_next++;
    // upper_bound lands after hooks of equal order: with orders 0, 0, 5 in the list, a new 0 goes
    // in at index 2.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), order, [](int o, const Hook& h) { return o < h.order; });
    hooks.insert(at, Hook{id, phase, order, std::move(hook)});
    return id;
}

void EngineHooks::Remove(Id id) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.id == id; }), hooks.end());
}

void EngineHooks::Run(EnginePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<std::function<void()>> due;
    // The list is read before the first call, so a hook added or removed during the run takes
    // effect from the next one.
    for (const Hook& h : Hooks())
        if (h.phase == phase) due.push_back(h.fn);
    for (auto& fn : due) fn();
}
