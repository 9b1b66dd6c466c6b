// Message arguments.
#include "engine/core/Value.h"

#include "engine/core/Component.h"

#include <sstream>

const char* ValueKindName(ValueKind kind) {
    switch (kind) {
    case ValueKind::None:
        return "nothing";
    case ValueKind::Int:
        return "int";
    case ValueKind::Float:
        return "float";
    case ValueKind::Bool:
        return "bool";
    case ValueKind::String:
        return "string";
    case ValueKind::Vector2:
        return "Vector2";
    case ValueKind::Vector3:
        return "Vector3";
    case ValueKind::Object:
        return "object";
    }
    return "?";
}

// Stricter than the As methods: a float does not convert to an int parameter here, although AsInt
// would cut it down.
bool Value::ConvertsTo(ValueKind want) const {
    ValueKind have = kind();
    if (have == want) return true;
    if (want == ValueKind::Float && have == ValueKind::Int) return true;
    if (want == ValueKind::Vector3 && have == ValueKind::Vector2) return true;
    if (want == ValueKind::Vector2 && have == ValueKind::Vector3) return true;
    // A null object reference is still an object argument.
    return false;
}

int Value::AsInt() const {
    if (auto* i = std::get_if<int>(&v_)) return *i;
    // Cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&v_)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return 0;
}
float Value::AsFloat() const {
    if (auto* f = std::get_if<float>(&v_)) return *f;
    if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    return 0.0f;
}
bool Value::AsBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    if (auto* i = std::get_if<int>(&v_)) return *i != 0;
    return false;
}
std::string Value::AsString() const {
    if (auto* s = std::get_if<std::string>(&v_)) return *s;
    return {};
}
Vector2 Value::AsVector2() const {
    if (auto* v = std::get_if<Vector2>(&v_)) return *v;
    if (auto* v = std::get_if<Vector3>(&v_)) return Vector2(v->x, v->y);
    return {};
}
Vector3 Value::AsVector3() const {
    if (auto* v = std::get_if<Vector3>(&v_)) return *v;
    // (1, 2) becomes (1, 2, 0); the way back in AsVector2 drops z.
    if (auto* v = std::get_if<Vector2>(&v_)) return Vector3(v->x, v->y, 0);
    return {};
}
Object* Value::AsObject() const {
    if (auto* r = std::get_if<RefBase>(&v_)) return r->GetObject();
    return nullptr;
}
GameObject* Value::AsGameObject() const {
    Object* o = AsObject();
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    // A component stands for the object it sits on, so callers may pass either.
    if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    return nullptr;
}

Component* core_detail::ComponentOfObject(Object* o, bool (*match)(const Component*)) {
    auto* go = dynamic_cast<GameObject*>(o);
    if (!go) return nullptr;
    // Goes in component order, so with several matches the first one in the object's list wins.
    for (Component* c : go->GetComponents())
        if (match(c)) return c;
    return nullptr;
}

Ref<GameObject> ValueTraits<Ref<GameObject>>::From(const Value& v) { return Ref<GameObject>(v.AsGameObject()); }

std::string Value::ToString() const {
    std::ostringstream out;
    switch (kind()) {
    case ValueKind::None:
        return "";
    case ValueKind::Int:
        out << AsInt();
        break;
    case ValueKind::Float:
        out << AsFloat();
        break;
    case ValueKind::Bool:
        out << (AsBool() ? "true" : "false");
        break;
    case ValueKind::String:
        return AsString();
    case ValueKind::Vector2:
        out << AsVector2().x << "," << AsVector2().y;
        break;
    case ValueKind::Vector3:
        out << AsVector3();
        break;
    case ValueKind::Object: {
        GameObject* go = AsGameObject();
        out << (go ? go->name : std::string("null"));
        break;
    }
    }
    return out.str();
}
