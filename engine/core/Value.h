// The one optional argument of a message, a delayed call, a UI binding or an animation event.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <string>
#include <type_traits>
#include <variant>

class GameObject;
class Component;

enum class ValueKind { None, Int, Float, Bool, String, Vector2, Vector3, Object };

const char* ValueKindName(ValueKind kind);

class Value {
public:
    Value() = default;
    Value(int v) : v_(v) {}
    Value(float v) : v_(v) {}
    Value(double v) : v_(static_cast<float>(v)) {}
    Value(bool v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(const Vector2& v) : v_(v) {}
    Value(const Vector3& v) : v_(v) {}
    Value(const Object* o) : v_(RefBase(o)) {}
    template <typename T> Value(const Ref<T>& r) : v_(RefBase(r.get())) {}

    ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
    bool IsNone() const { return kind() == ValueKind::None; }

    // Whether a receiver taking `want` can be called with this value (int widens to float).
    bool ConvertsTo(ValueKind want) const;

    int AsInt() const;
    float AsFloat() const;
    bool AsBool() const;
    std::string AsString() const;
    Vector2 AsVector2() const;
    Vector3 AsVector3() const;
    Object* AsObject() const;
    GameObject* AsGameObject() const; // a component argument gives its object

    std::string ToString() const;

private:
    std::variant<std::monostate, int, float, bool, std::string, Vector2, Vector3, RefBase> v_;
};

// How an operation's parameter type maps onto a Value.
template <typename T, typename = void> struct ValueTraits;
template <> struct ValueTraits<int> {
    static constexpr ValueKind kind = ValueKind::Int;
    static int From(const Value& v) { return v.AsInt(); }
};
template <> struct ValueTraits<float> {
    static constexpr ValueKind kind = ValueKind::Float;
    static float From(const Value& v) { return v.AsFloat(); }
};
template <> struct ValueTraits<bool> {
    static constexpr ValueKind kind = ValueKind::Bool;
    static bool From(const Value& v) { return v.AsBool(); }
};
template <> struct ValueTraits<std::string> {
    static constexpr ValueKind kind = ValueKind::String;
    static std::string From(const Value& v) { return v.AsString(); }
};
template <> struct ValueTraits<Vector2> {
    static constexpr ValueKind kind = ValueKind::Vector2;
    static Vector2 From(const Value& v) { return v.AsVector2(); }
};
template <> struct ValueTraits<Vector3> {
    static constexpr ValueKind kind = ValueKind::Vector3;
    static Vector3 From(const Value& v) { return v.AsVector3(); }
};
template <> struct ValueTraits<GameObject*> {
    static constexpr ValueKind kind = ValueKind::Object;
    static GameObject* From(const Value& v) { return v.AsGameObject(); }
};
// Enum parameters travel as their integer (UI bindings and animation events pass an int).
template <typename E> struct ValueTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr ValueKind kind = ValueKind::Int;
    static E From(const Value& v) { return static_cast<E>(v.AsInt()); }
};
template <> struct ValueTraits<Ref<GameObject>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static Ref<GameObject> From(const Value& v);
};
namespace core_detail {
// The first component of a GameObject that `match` accepts; null when `o` is no GameObject.
Component* ComponentOfObject(Object* o, bool (*match)(const Component*));
} // namespace core_detail

// A component of any class: the argument's object must carry (or be) one.
template <typename C> struct ValueTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr ValueKind kind = ValueKind::Object;
    static C* From(const Value& v) {
        Object* o = v.AsObject();
        if (C* c = dynamic_cast<C*>(o)) return c;
        return static_cast<C*>(
            core_detail::ComponentOfObject(o, [](const Component* c) { return dynamic_cast<const C*>(c) != nullptr; }));
    }
};
