// Components and behaviours: what game classes derive from.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "engine/core/Value.h"

#include <string>
#include <vector>

class GameObject;
class Transform;
class Collider;
class Collision;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    virtual const ClassInfo& GetClass() const { return ClassRegistry::Get<Component>(); }
    static const char* StaticClassName() { return "Component"; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <typename T> T* GetComponent() const;
    template <typename T> std::vector<T*> GetComponents() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;

    void SendMessage(const std::string& op, const Value& arg = {},
                     SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void SendMessage(const std::string& op, SendMessageOptions options) const { SendMessage(op, Value{}, options); }
    void SendMessageUpwards(const std::string& op, const Value& arg = {},
                            SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
    void BroadcastMessage(const std::string& op, const Value& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

    // Set while the component is being destroyed (deferred destroys have taken effect).
    bool IsBeingDestroyed() const { return destroying_; }

    // Internal: called once when the component is attached (before Awake).
    virtual void OnAttached() {}

private:
    friend class GameObject;
    friend struct World;
    GameObject* gameObject_ = nullptr;
    bool destroying_ = false;
};

// A component with an enabled flag and the callbacks the frame calls.
class Behaviour : public Component {
    HARROW_CLASS(Behaviour, Component)

public:
    // Reads and writes like a field: `ai->enabled = false; if (ai->enabled) ...`.
    class EnabledFlag {
    public:
        explicit EnabledFlag(Behaviour* owner) : owner_(owner) {}
        EnabledFlag(const EnabledFlag&) = delete;
        operator bool() const { return value_; }
        EnabledFlag& operator=(bool on);
        EnabledFlag& operator=(const EnabledFlag& other) { return *this = static_cast<bool>(other); }

    private:
        friend class Behaviour;
        friend struct World;
        Behaviour* owner_;
        bool value_ = true;
    };

    Behaviour() : enabled(this) {}
    ~Behaviour() override;

    EnabledFlag enabled;
    // Enabled, on an object active in the hierarchy of a running scene.
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnParticleCollision(GameObject*) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}

    // Routines. Starting one runs it at once up to its first wait; it belongs to this behaviour.
    Coroutine StartCoroutine(Routine routine, const std::string& name = {});
    // Starts the named operation (which returns a Routine) as a routine named after it.
    Coroutine StartCoroutine(const std::string& op, const Value& arg = {});
    void StopCoroutine(const std::string& name);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // Delayed calls by operation name, in game time.
    void Invoke(const std::string& op, float delay);
    void InvokeRepeating(const std::string& op, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& op);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& op) const;

    bool started() const { return started_; }

private:
    friend struct World;
    friend class EnabledFlag;
    uint64_t seq_ = 0;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool activeAndEnabled_ = false;
    bool runnable_ = false; // active, enabled and started: the per-frame lists call it
    bool inLists_ = false;
    int routineCount_ = 0;
};

#include "engine/core/GameObjectClass.h"
#include "engine/core/TransformClass.h"
#include "engine/core/ObjectModelTemplates.inl"

template <typename T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <typename T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

#include "engine/core/ClassRegistry.inl"
