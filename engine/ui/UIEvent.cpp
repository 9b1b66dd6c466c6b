// UI event bindings: resolving a stored call to a component's named operation and calling it.
#include "engine/ui/UIEvent.h"

namespace {

// A stored call runs in three steps: choose its argument value, find the receiving components on
// the target object, then check the argument against the operation each receiver offers and run
// it. CallOne does this, handing calls on the object itself to CallOnObject. A failure is logged
// and ends only the call or receiver concerned, so later bindings still run.
Value ArgumentOf(const PersistentCall& call, const Value& dynamic) {
    switch (call.argument) {
    case UIArgument::None:
        return Value();
    case UIArgument::Int:
    case UIArgument::Enum:
        return Value(call.intValue);
    case UIArgument::Float:
        return Value(call.floatValue);
    case UIArgument::String:
        return Value(call.stringValue);
    case UIArgument::Bool:
        return Value(call.boolValue);
    case UIArgument::Object:
        return Value(static_cast<const Object*>(call.objectValue.get()));
    case UIArgument::Dynamic:
        return dynamic;
    }
    return Value();
}

// Bindings may reach the object itself, as scenes switch panels straight from a button.
void CallOnObject(GameObject* go, const PersistentCall& call, const Value& arg) {
    // The kind is tested before AsBool, so an argument that can't become a bool falls through to
    // the error.
    if (call.method == "SetActive" && arg.ConvertsTo(ValueKind::Bool)) {
        go->SetActive(arg.AsBool());
        return;
    }
    Log::Error("UI binding on '", go->path(), "': GameObject has no operation '", call.method, "' taking ",
               arg.IsNone() ? "nothing" : ValueKindName(arg.kind()), ".");
}

void CallOne(const PersistentCall& call, const Value& dynamic) {
    GameObject* go = call.target.get();
    if (!go) {
        Log::Error("UI binding '", call.component, ".", call.method, "': its target object is missing.");
        return;
    }
    if (call.method.empty()) {
        Log::Error("UI binding on '", go->path(), "': no operation named.");
        return;
    }
    const Value arg = ArgumentOf(call, dynamic);
    if (call.component == "GameObject") {
        CallOnObject(go, call, arg);
        return;
    }
    const ClassInfo* cls = nullptr;
    // An empty class name leaves cls null, and the search below then accepts a component of any
    // class.
    if (!call.component.empty()) {
        cls = ClassRegistry::Find(call.component);
        if (!cls) {
            Log::Error("UI binding on '", go->path(), "': unknown class '", call.component, "'.");
            return;
        }
    }
    // Receivers are collected as handles before any is called, because an operation may add or
    // destroy components on the object being searched.
    std::vector<RefBase> receivers;
    for (Component* c : go->GetComponents()) {
        if (c->IsBeingDestroyed()) continue;
        if (cls && !c->GetClass().IsA(*cls)) continue;
        if (!c->GetClass().FindOp(call.method)) continue;
        receivers.emplace_back(c);
        if (cls) break; // a named class binds to its first component, like an editor-picked target
    }
    if (receivers.empty()) {
        Log::Error("UI binding on '", go->path(), "': no ", call.component.empty() ? "component" : call.component,
                   " there has the operation '", call.method, "'.");
        return;
    }
    for (RefBase& r : receivers) {
        auto* c = static_cast<Component*>(r.GetObject());
        // An earlier receiver's operation may have destroyed this one.
        if (!c) continue;
        const OpInfo* op = c->GetClass().FindOp(call.method);
        // FindOp can't return null here, since the search kept only components whose class has the
        // operation. An operation that takes nothing accepts any argument and ignores it, so a
        // slider's float can drive a plain method.
        if (op->arg != ValueKind::None && !arg.ConvertsTo(op->arg)) {
            Log::Error("UI binding on '", go->path(), "': ", c->GetClass().name, ".", call.method, " takes a ",
                       ValueKindName(op->arg), ", not ", arg.IsNone() ? "nothing" : ValueKindName(arg.kind()), ".");
            continue;
        }
        // A routine is started as a coroutine under the operation's name instead of running to its
        // end here.
        if (op->isRoutine) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartCoroutine(op->routine(c, arg), call.method);
        } else {
            op->call(c, arg);
        }
    }
}

} // namespace

void ui_detail::InvokeCalls(const std::vector<PersistentCall>& calls, const Value& dynamic) {
    if (calls.empty()) return;
    // A call may change the event it came from (a panel's buttons rebound on open).
    std::vector<PersistentCall> now = calls;
    for (const PersistentCall& call : now) CallOne(call, dynamic);
}
