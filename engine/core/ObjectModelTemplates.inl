// Lookup templates that need GameObject and Transform both complete.
#pragma once

template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0; i < transform_->childCount(); ++i)
        if (T* t = transform_->GetChild(i)->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy_) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0; i < transform_->childCount(); ++i)
        for (T* t : transform_->GetChild(i)->gameObject()->template GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <typename T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->template GetComponent<T>()) return c;
    return nullptr;
}

namespace core_detail {
// Every object of the running scenes (and the survivors), depth first in scene order.
void ForEachSceneObject(const std::function<void(GameObject*)>& visit, bool includeInactive);
// The object in `copyRoot` that stands where `inOriginal` stands under `originalRoot`.
Component* MatchingComponent(const GameObject* originalRoot, GameObject* copyRoot, const Component* inOriginal);
} // namespace core_detail

template <typename T> T* Object::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    core_detail::ForEachSceneObject(
        [&](GameObject* go) {
            if (!found) found = go->GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <typename T> std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    core_detail::ForEachSceneObject(
        [&](GameObject* go) {
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        },
        includeInactive);
    return out;
}

template <typename T> T* Object::Instantiate(const T* original) {
    if (!original) return static_cast<T*>(nullptr);
    GameObject* copy = Instantiate(original->gameObject());
    return static_cast<T*>(core_detail::MatchingComponent(original->gameObject(), copy, original));
}

template <typename T> T* Object::Instantiate(const T* original, const Vector3& position, const Quaternion& rotation) {
    if (!original) return static_cast<T*>(nullptr);
    GameObject* copy = Instantiate(original->gameObject(), position, rotation);
    return static_cast<T*>(core_detail::MatchingComponent(original->gameObject(), copy, original));
}
