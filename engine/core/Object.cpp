// Object identity and the handle slots behind Ref<T>.
#include "engine/core/Object.h"

namespace core_detail {
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
namespace {
std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}
int64_t g_nextInstanceId = 1;
} // namespace
} // namespace core_detail

Object::Object() {
    using namespace core_detail;
    auto& slots = Slots();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot_ = free.back();
        free.pop_back();
    } else {
        slot_ = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[slot_].object = this;
    instanceId_ = g_nextInstanceId++;
}

Object::~Object() {
    using namespace core_detail;
    Slot& s = Slots()[slot_];
    s.object = nullptr;
    // A new generation makes every outstanding handle read null.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    FreeSlots().push_back(slot_);
}
