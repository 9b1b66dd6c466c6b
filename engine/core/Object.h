// The root of every engine object, and Ref<T>: a handle that reads null once its object is destroyed.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

class Object;
class GameObject;
class Transform;
struct Vector3;
struct Quaternion;

namespace core_detail {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// Slot 0 is never used, so a zero handle is always null.
std::vector<Slot>& Slots();
} // namespace core_detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the run; never reused.
    int64_t GetInstanceID() const { return instanceId_; }

    // Takes effect at the end of the frame (or of the first frame `delay` game seconds later).
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);
    // Keeps the object's root alive across scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // Copies an object (or a template) with its children; references inside the copy point into
    // the copy. The copy goes into the active scene and is awake and enabled on return.
    static GameObject* Instantiate(const GameObject* original);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent);
    static GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);
    // Copies the component's object and returns the copy's matching component.
    template <typename T> static T* Instantiate(const T* original);
    template <typename T> static T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation);

    // Components of a type in the running scenes, in scene order.
    template <typename T> static T* FindObjectOfType(bool includeInactive = false);
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    uint32_t handleIndex() const { return slot_; }
    uint32_t handleGeneration() const { return core_detail::Slots()[slot_].generation; }

private:
    uint32_t slot_ = 0;
    int64_t instanceId_ = 0;
};

// Type-independent part of a handle, so reflection can set any Ref<T>.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) { Set(o); }

    void Set(const Object* o) {
        if (o) {
            index_ = o->handleIndex();
            generation_ = o->handleGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
    }
    Object* GetObject() const {
        if (index_ == 0) return nullptr;
        const core_detail::Slot& s = core_detail::Slots()[index_];
        return s.generation == generation_ ? s.object : nullptr;
    }
    bool IsNull() const { return GetObject() == nullptr; }
    // True when the handle was set to an object once, whether or not it still lives.
    bool WasAssigned() const { return index_ != 0; }

protected:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

// A reference to an engine object that reads as null after the object is destroyed.
// Fields that point at objects that may be destroyed are Refs, never raw pointers.
// T may be incomplete where the Ref is declared (a class can hold a Ref to itself).
template <typename T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : RefBase(other.get()) {}

    Ref& operator=(T* p) {
        Set(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Set(nullptr);
        return *this;
    }

    T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
        return static_cast<T*>(GetObject());
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    template <typename U> bool operator==(const Ref<U>& o) const { return GetObject() == o.GetObject(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
};
