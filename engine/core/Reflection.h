// Per-class registration: the factory, the serialised fields, the named operations and the execution order.
//
// A component class declares itself with HARROW_CLASS(Name, Base) and lists its serialised fields and
// named operations in a static Reflect function beside its members:
//
//   class Door : public Behaviour {
//       HARROW_CLASS(Door, Behaviour)
//   public:
//       float speed = 2;
//       Ref<GameObject> frame;
//       void Open();
//       static void Reflect(ClassBuilder<Door>& c) {
//           c.Field("speed", &Door::speed);
//           c.Field("frame", &Door::frame);
//           c.Op("Open", &Door::Open);
//       }
//   };
//
// The loader, the validator, cloning and messages all read this one registration.
#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/Value.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class Component;
class Behaviour;
class GameObject;
class Routine;
struct ClassInfo;

enum class FieldKind {
    Int,
    Float,
    Double,
    Bool,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Rect,
    Curve,
    Enum,
    ObjectRef,    // Ref<GameObject>: a scene object by path, or a template by name
    ComponentRef, // Ref<SomeComponent>: a component on a scene object or template
    Asset,        // std::shared_ptr<SomeAsset>: an asset file
    List,         // std::vector<T> of any of these
    Struct,       // a plain struct with its own Reflect
};

struct TypeDesc;

// A field of a class or struct: its name, its type and how to find it in an instance.
struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    std::function<void*(void*)> address; // instance -> field
};

struct TypeDesc {
    FieldKind kind = FieldKind::Int;
    std::string name;
    void (*copy)(void* dst, const void* src) = nullptr;

    // Enum: stored as int.
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;

    // ObjectRef / ComponentRef: the field is a RefBase; for components, the class it must hold.
    const ClassInfo* (*refClass)() = nullptr;

    // Asset: the asset type name and a setter that checks the type.
    std::string assetType;
    bool (*setAsset)(void* field, const std::shared_ptr<Asset>& asset) = nullptr;
    std::shared_ptr<Asset> (*getAsset)(const void* field) = nullptr;

    // List.
    const TypeDesc* element = nullptr;
    size_t (*size)(const void*) = nullptr;
    void (*resize)(void*, size_t) = nullptr;
    void* (*at)(void*, size_t) = nullptr;

    // Struct.
    std::vector<FieldInfo> fields;
};

template <typename T, typename = void> struct TypeOfImpl;

template <typename T> const TypeDesc* TypeOf() {
    static const TypeDesc desc = TypeOfImpl<T>::Make();
    return &desc;
}

// A named operation: what messages, delayed calls, UI bindings and animation events call.
struct OpInfo {
    std::string name;
    ValueKind arg = ValueKind::None; // None: takes no argument
    bool isRoutine = false;          // returns a Routine: calling it starts the routine on the receiver
    std::function<void(Component*, const Value&)> call;
    std::function<Routine(Component*, const Value&)> routine;
};

// Callbacks a behaviour class overrides; only those classes join the matching per-frame list.
enum CallbackBits : uint32_t {
    kHasFixedUpdate = 1u << 0,
    kHasUpdate = 1u << 1,
    kHasLateUpdate = 1u << 2,
    kHasOnGUI = 1u << 3,
    kHasCollision = 1u << 4,
    kHasTrigger = 1u << 5,
    kHasParticleCollision = 1u << 6,
};

struct ClassInfo {
    std::string name;
    const ClassInfo* base = nullptr;
    int index = -1;         // registration order
    int executionOrder = 0; // per-frame phases run classes by ascending order, then by name
    uint32_t callbacks = 0; // CallbackBits
    bool isBehaviour = false;
    bool abstract = false;
    std::function<Component*()> create;
    std::function<bool(const Component*)> isInstance; // the component is of this class or derives from it
    std::vector<FieldInfo> fields;                    // the base's first, then this class's
    std::unordered_map<std::string, OpInfo> ops;      // this class's and its bases'

    const FieldInfo* FindField(const std::string& field) const;
    const OpInfo* FindOp(const std::string& op) const;
    bool IsA(const ClassInfo& other) const;
};

class ClassRegistry {
public:
    static const ClassInfo* Find(const std::string& name);
    static const std::vector<ClassInfo*>& All();
    // Changes a class's place in the per-frame phases (default 0, lower runs first).
    static void SetExecutionOrder(const std::string& name, int order);

    template <typename T> static ClassInfo& Get();

    static void Add(ClassInfo* info); // internal
};

// Handed to a class's Reflect to list its fields and operations.
template <typename T> class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <typename F> ClassBuilder& Field(const char* name, F T::*member) {
        for (auto& f : info_.fields)
            if (f.name == name) { // a derived class re-registering a field keeps one entry
                f.type = TypeOf<F>();
                f.address = [member](void* o) -> void* {
                    return &(static_cast<T*>(static_cast<Component*>(o))->*member);
                };
                return *this;
            }
        info_.fields.push_back(FieldInfo{name, TypeOf<F>(), [member](void* o) -> void* {
                                             return &(static_cast<T*>(static_cast<Component*>(o))->*member);
                                         }});
        return *this;
    }

    template <typename R> ClassBuilder& Op(const char* name, R (T::*fn)()) {
        OpInfo op;
        op.name = name;
        if constexpr (std::is_same_v<R, Routine>) {
            op.isRoutine = true;
            op.routine = [fn](Component* c, const Value&) { return (static_cast<T*>(c)->*fn)(); };
        } else {
            op.call = [fn](Component* c, const Value&) { (static_cast<T*>(c)->*fn)(); };
        }
        info_.ops[name] = std::move(op);
        return *this;
    }

    template <typename R, typename A> ClassBuilder& Op(const char* name, R (T::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        OpInfo op;
        op.name = name;
        op.arg = ValueTraits<Arg>::kind;
        if constexpr (std::is_same_v<R, Routine>) {
            op.isRoutine = true;
            op.routine = [fn](Component* c, const Value& v) {
                return (static_cast<T*>(c)->*fn)(ValueTraits<Arg>::From(v));
            };
        } else {
            op.call = [fn](Component* c, const Value& v) { (static_cast<T*>(c)->*fn)(ValueTraits<Arg>::From(v)); };
        }
        info_.ops[name] = std::move(op);
        return *this;
    }

    ClassBuilder& ExecutionOrder(int order) {
        info_.executionOrder = order;
        return *this;
    }

private:
    ClassInfo& info_;
};

// Handed to a plain struct's Reflect (records inside components, e.g. a level table row).
template <typename S> class StructBuilder {
public:
    explicit StructBuilder(TypeDesc& desc) : desc_(desc) {}
    template <typename F> StructBuilder& Field(const char* name, F S::*member) {
        desc_.fields.push_back(
            FieldInfo{name, TypeOf<F>(), [member](void* o) -> void* { return &(static_cast<S*>(o)->*member); }});
        return *this;
    }

private:
    TypeDesc& desc_;
};

namespace core_detail {
template <typename T> void CopyAs(void* dst, const void* src) { *static_cast<T*>(dst) = *static_cast<const T*>(src); }

template <typename T> TypeDesc Simple(FieldKind kind, const char* name) {
    TypeDesc d;
    d.kind = kind;
    d.name = name;
    d.copy = &CopyAs<T>;
    return d;
}

template <typename T, typename = void> struct HasStructReflect : std::false_type {};
template <typename T>
struct HasStructReflect<T, std::void_t<decltype(T::Reflect(std::declval<StructBuilder<T>&>()))>> : std::true_type {};

void FillBaseInfo(ClassInfo& info, const ClassInfo* base);
} // namespace core_detail

#define HARROW_SIMPLE_TYPE(T, KIND)                                                                                    \
    template <> struct TypeOfImpl<T> {                                                                                 \
        static TypeDesc Make() { return core_detail::Simple<T>(FieldKind::KIND, #T); }                                 \
    };
HARROW_SIMPLE_TYPE(int, Int)
HARROW_SIMPLE_TYPE(float, Float)
HARROW_SIMPLE_TYPE(double, Double)
HARROW_SIMPLE_TYPE(bool, Bool)
HARROW_SIMPLE_TYPE(std::string, String)
HARROW_SIMPLE_TYPE(Vector2, Vector2)
HARROW_SIMPLE_TYPE(Vector3, Vector3)
HARROW_SIMPLE_TYPE(Vector4, Vector4)
HARROW_SIMPLE_TYPE(Quaternion, Quaternion)
HARROW_SIMPLE_TYPE(Color, Color)
HARROW_SIMPLE_TYPE(Rect, Rect)
HARROW_SIMPLE_TYPE(AnimationCurve, Curve)
#undef HARROW_SIMPLE_TYPE

template <typename E> struct TypeOfImpl<E, std::enable_if_t<std::is_enum_v<E>>> {
    static TypeDesc Make() {
        TypeDesc d = core_detail::Simple<E>(FieldKind::Enum, "enum");
        d.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const E*>(p)); };
        d.setEnum = [](void* p, int v) { *static_cast<E*>(p) = static_cast<E>(v); };
        return d;
    }
};

template <> struct TypeOfImpl<Ref<GameObject>> {
    static TypeDesc Make() { return core_detail::Simple<Ref<GameObject>>(FieldKind::ObjectRef, "GameObject"); }
};

template <typename C>
struct TypeOfImpl<Ref<C>, std::enable_if_t<!std::is_same_v<C, GameObject> && !std::is_same_v<C, Object>>> {
    static TypeDesc Make() {
        TypeDesc d = core_detail::Simple<Ref<C>>(FieldKind::ComponentRef, "component");
        d.refClass = []() -> const ClassInfo* { return &ClassRegistry::Get<C>(); };
        return d;
    }
};

template <typename A> struct TypeOfImpl<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static TypeDesc Make() {
        TypeDesc d = core_detail::Simple<std::shared_ptr<A>>(FieldKind::Asset, "asset");
        d.assetType = A::AssetTypeName();
        d.setAsset = [](void* field, const std::shared_ptr<Asset>& asset) {
            auto typed = std::dynamic_pointer_cast<A>(asset);
            if (asset && !typed) return false;
            *static_cast<std::shared_ptr<A>*>(field) = typed;
            return true;
        };
        d.getAsset = [](const void* field) -> std::shared_ptr<Asset> {
            return *static_cast<const std::shared_ptr<A>*>(field);
        };
        return d;
    }
};

template <typename E> struct TypeOfImpl<std::vector<E>> {
    static TypeDesc Make() {
        TypeDesc d = core_detail::Simple<std::vector<E>>(FieldKind::List, "list");
        d.element = TypeOf<E>();
        d.size = [](const void* p) { return static_cast<const std::vector<E>*>(p)->size(); };
        d.resize = [](void* p, size_t n) { static_cast<std::vector<E>*>(p)->resize(n); };
        d.at = [](void* p, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(p))[i]; };
        return d;
    }
};

template <typename S> struct TypeOfImpl<S, std::enable_if_t<core_detail::HasStructReflect<S>::value>> {
    static TypeDesc Make() {
        TypeDesc d = core_detail::Simple<S>(FieldKind::Struct, "struct");
        StructBuilder<S> b(d);
        S::Reflect(b);
        return d;
    }
};

namespace core_detail {
template <typename T, typename = void> struct HasReflect : std::false_type {};
template <typename T>
struct HasReflect<T, std::void_t<decltype(T::Reflect(std::declval<ClassBuilder<T>&>()))>> : std::true_type {};

// A class overrides a callback when &T::F no longer names the Behaviour version.
#define HARROW_OVERRIDES(T, F, SIG) (!std::is_same_v<decltype(&T::F), SIG>)
} // namespace core_detail

// Declares a component class to the registry. Put it first in the class body.
#define HARROW_CLASS(NAME, BASE)                                                                                       \
    friend class ClassRegistry;                                                                                        \
                                                                                                                       \
public:                                                                                                                \
    using Super = BASE;                                                                                                \
    static const char* StaticClassName() { return #NAME; }                                                             \
    static const ClassInfo& StaticClass() { return ClassRegistry::Get<NAME>(); }                                       \
    const ClassInfo& GetClass() const override { return ClassRegistry::Get<NAME>(); }                                  \
                                                                                                                       \
private:                                                                                                               \
    inline static const bool harrowRegistered_ = (ClassRegistry::Get<NAME>(), true);                                   \
                                                                                                                       \
public:

// Like HARROW_CLASS for a base class that is never placed on an object by itself.
#define HARROW_ABSTRACT_CLASS(NAME, BASE) HARROW_CLASS(NAME, BASE)
