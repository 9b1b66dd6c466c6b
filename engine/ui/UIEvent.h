// UI events: the bindings a scene stores on buttons, sliders and scroll views (a target object, a
// class, an operation and its argument), called through the named-operation table, plus code listeners.
#pragma once

#include "engine/core/Core.h"

#include <functional>
#include <string>
#include <vector>

// What a binding hands its operation. Dynamic passes the event's own value (a slider's float,
// a toggle's bool, a scroll view's position); Enum passes the enum's integer.
enum class UIArgument { None = 0, Int, Float, String, Bool, Object, Enum, Dynamic };

struct PersistentCall {
    Ref<GameObject> target;
    // Class name of the receiving component; empty: every component of the target that has the
    // operation. "GameObject" reaches the object itself (SetActive).
    std::string component;
    std::string method;
    UIArgument argument = UIArgument::None;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    bool boolValue = false;
    Ref<GameObject> objectValue;

    static void Reflect(StructBuilder<PersistentCall>& s) {
        s.Field("target", &PersistentCall::target);
        s.Field("component", &PersistentCall::component);
        s.Field("method", &PersistentCall::method);
        s.Field("argument", &PersistentCall::argument);
        s.Field("intValue", &PersistentCall::intValue);
        s.Field("floatValue", &PersistentCall::floatValue);
        s.Field("stringValue", &PersistentCall::stringValue);
        s.Field("boolValue", &PersistentCall::boolValue);
        s.Field("objectValue", &PersistentCall::objectValue);
    }
};

namespace ui_detail {
// Calls every binding in order; `dynamic` is the event's value for Dynamic arguments.
void InvokeCalls(const std::vector<PersistentCall>& calls, const Value& dynamic);
} // namespace ui_detail

// An event with zero or one argument. Copying one (Instantiate) copies the scene's bindings only:
// code listeners belong to the object that added them.
template <typename... A> class UIEventT {
    static_assert(sizeof...(A) <= 1, "UI events carry at most one value");

public:
    std::vector<PersistentCall> calls;

    UIEventT() = default;
    UIEventT(const UIEventT& o) : calls(o.calls) {}
    UIEventT& operator=(const UIEventT& o) {
        calls = o.calls;
        return *this;
    }

    void AddListener(std::function<void(A...)> fn) {
        if (fn) listeners_.push_back(std::move(fn));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int GetPersistentEventCount() const { return static_cast<int>(calls.size()); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    // Scene bindings first, then code listeners, each in the order added. A listener added or
    // removed during the call takes effect from the next one.
    void Invoke(A... args) const {
        // Copies first: a call may destroy or rebind the event itself.
        std::vector<std::function<void(A...)>> now = listeners_;
        if constexpr (sizeof...(A) == 0)
            ui_detail::InvokeCalls(calls, Value());
        else
            ui_detail::InvokeCalls(calls, Value(args...));
        for (auto& fn : now) fn(args...);
    }

    static void Reflect(StructBuilder<UIEventT>& s) { s.Field("calls", &UIEventT::calls); }

private:
    std::vector<std::function<void(A...)>> listeners_;
};

using UIEvent = UIEventT<>;
using UIEventFloat = UIEventT<float>;
using UIEventBool = UIEventT<bool>;
using UIEventVector2 = UIEventT<Vector2>;
