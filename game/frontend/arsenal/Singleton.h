// The generic singleton of a scene component T: made on first use and kept across scene loads, or
// adopted from the scene when exactly one T was placed there.
#pragma once

#include "engine/core/Core.h"

#include <string>

// T derives from Singleton<T> and declares itself with HARROW_CLASS(T, Behaviour).
template <typename T> class Singleton : public Behaviour {
public:
    // The one T, found or made on the spot; never null.
    static T* mInstance();
    // Stores the value when it is a T, else empties the slot.
    static void mInstance(Object* value);

private:
    inline static Ref<T> instance_;
};

template <typename T> T* Singleton<T>::mInstance() {
    if (T* kept = instance_.get()) return kept;

    const std::string name = T::StaticClassName();
    std::vector<T*> placed = Object::FindObjectsOfType<T>();
    if (placed.size() == 1) {
        // A placed one lives with its scene: it is not marked to survive loads.
        placed.front()->gameObject()->name = name;
        instance_ = placed.front();
        return placed.front();
    }
    if (placed.size() > 1) {
        Log::Error("You have more than one ", name, " in the scene. You only need 1, it's a singleton!");
        for (T* extra : placed) Object::Destroy(extra->gameObject());
    }
    GameObject* holder = GameObject::Create(name);
    T* made = holder->AddComponent<T>();
    Object::DontDestroyOnLoad(holder);
    instance_ = made;
    return made;
}

template <typename T> void Singleton<T>::mInstance(Object* value) { instance_ = dynamic_cast<T*>(value); }
