// The class registry.
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/internal/World.h"

#include <algorithm>
#include <map>

namespace {
// Holds plain pointers, so a registered ClassInfo must stay alive and at the same address.
struct Registry {
    std::vector<ClassInfo*> all;
    std::map<std::string, ClassInfo*> byName;
};
Registry& TheRegistry() {
    // Classes register from static initialisers in other source files, whose order is not fixed,
    // so the registry is built on first use.
    static Registry r;
    return r;
}
} // namespace

void ClassRegistry::Add(ClassInfo* info) {
    Registry& r = TheRegistry();
    info->index = static_cast<int>(r.all.size());
    r.all.push_back(info);
    // The first class keeps a duplicated name: the second stays in the full list, but Find never
    // returns it.
    auto [it, fresh] = r.byName.emplace(info->name, info);
    if (!fresh) Log::Error("Two component classes are named '", info->name, "'.");
}

const ClassInfo* ClassRegistry::Find(const std::string& name) {
    auto& m = TheRegistry().byName;
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second;
}

const std::vector<ClassInfo*>& ClassRegistry::All() { return TheRegistry().all; }

void ClassRegistry::SetExecutionOrder(const std::string& name, int order) {
    auto& m = TheRegistry().byName;
    auto it = m.find(name);
    if (it == m.end()) {
        Log::Error("SetExecutionOrder: no component class '", name, "'.");
        return;
    }
    it->second->executionOrder = order;
    World::Get().classOrderDirty = true;
}

// Copies the base's entries by value, so the base must be filled in first; later additions to it
// do not reach this class.
void core_detail::FillBaseInfo(ClassInfo& info, const ClassInfo* base) {
    info.base = base;
    if (!base) return;
    info.fields = base->fields;
    info.ops = base->ops;
    info.executionOrder = base->executionOrder;
}

const FieldInfo* ClassInfo::FindField(const std::string& field) const {
    for (auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::FindOp(const std::string& op) const {
    auto it = ops.find(op);
    return it == ops.end() ? nullptr : &it->second;
}

bool ClassInfo::IsA(const ClassInfo& other) const {
    // Compares addresses, so each class needs exactly one ClassInfo; a class counts as itself.
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}
