// The GameObject class. Include "engine/core/GameObject.h", which brings the whole object model.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Reflection.h"
#include "engine/core/Value.h"

#include <memory>
#include <string>
#include <vector>

class Component;
class Transform;
class Scene;
enum class SendMessageOptions;

class GameObject : public Object {
public:
    // Creates an object in the active scene (or the scene being built) with a Transform.
    static GameObject* Create(const std::string& name = "GameObject");
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0; // 0..31

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }

    template <typename T> T* AddComponent() { return static_cast<T*>(AddComponent(ClassRegistry::Get<T>())); }
    Component* AddComponent(const ClassInfo& cls);
    Component* AddComponent(const std::string& className); // null, with an error, for an unknown class

    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first from this object; inactive objects only when asked.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents.
    template <typename T> T* GetComponentInParent() const;
    Component* GetComponent(const std::string& className) const;
    Component* GetComponent(const ClassInfo& cls) const;
    std::vector<Component*> GetComponents() const;
    int componentCount() const { return static_cast<int>(components_.size()); }
    // The component at `index` (0 .. componentCount()-1), for walks that must not copy the list.
    Component* componentAt(int index) const { return components_[static_cast<size_t>(index)].get(); }

    void SendMessage(const std::string& op, const Value& arg = {},
                     SendMessageOptions options = static_cast<SendMessageOptions>(0)) const;
    void SendMessage(const std::string& op, SendMessageOptions options) const;
    void SendMessageUpwards(const std::string& op, const Value& arg = {},
                            SendMessageOptions options = static_cast<SendMessageOptions>(0)) const;
    void BroadcastMessage(const std::string& op, const Value& arg = {},
                          SendMessageOptions options = static_cast<SendMessageOptions>(0)) const;

    // Lookup among active objects of the running scenes. Find takes a name or a path ("Rig/Camera";
    // a leading "/" anchors it at a root).
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);
    static GameObject* FindGameObjectWithTag(const std::string& tag) { return FindWithTag(tag); }
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    // "Rig/Camera/Muzzle": the names from the root down.
    std::string path() const;

    // Bumped whenever some object's activeInHierarchy changes (physics checks it before queries).
    static uint64_t activationCounter() { return activationChanges_; }

private:
    friend struct World;
    friend class Transform;
    friend class Scene;
    GameObject() = default;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    size_t worldIndex_ = 0;
    size_t rootIndex_ = 0; // where it sits in its scene's root list, while it is a root
    inline static uint64_t activationChanges_ = 0;
};
