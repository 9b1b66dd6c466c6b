// ClassRegistry::Get<T>: builds a class's registration the first time it is asked for.
#pragma once

#include <type_traits>

template <typename T> ClassInfo& ClassRegistry::Get() {
    static ClassInfo* info = [] {
        auto* ci = new ClassInfo();
        ci->name = T::StaticClassName();
        if constexpr (!std::is_same_v<T, Component>) {
            using Base = typename T::Super;
            core_detail::FillBaseInfo(*ci, &ClassRegistry::Get<Base>());
        } else {
            core_detail::FillBaseInfo(*ci, nullptr);
        }
        ci->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
            ci->abstract = true;
        } else {
            ci->create = []() -> Component* { return new T(); };
        }
        if constexpr (std::is_base_of_v<Behaviour, T>) {
            ci->isBehaviour = true;
            uint32_t bits = 0;
            if (HARROW_OVERRIDES(T, FixedUpdate, void(Behaviour::*)())) bits |= kHasFixedUpdate;
            if (HARROW_OVERRIDES(T, Update, void(Behaviour::*)())) bits |= kHasUpdate;
            if (HARROW_OVERRIDES(T, LateUpdate, void(Behaviour::*)())) bits |= kHasLateUpdate;
            if (HARROW_OVERRIDES(T, OnGUI, void(Behaviour::*)())) bits |= kHasOnGUI;
            if (HARROW_OVERRIDES(T, OnCollisionEnter, void(Behaviour::*)(const Collision&)) ||
                HARROW_OVERRIDES(T, OnCollisionStay, void(Behaviour::*)(const Collision&)) ||
                HARROW_OVERRIDES(T, OnCollisionExit, void(Behaviour::*)(const Collision&)))
                bits |= kHasCollision;
            if (HARROW_OVERRIDES(T, OnTriggerEnter, void(Behaviour::*)(Collider*)) ||
                HARROW_OVERRIDES(T, OnTriggerStay, void(Behaviour::*)(Collider*)) ||
                HARROW_OVERRIDES(T, OnTriggerExit, void(Behaviour::*)(Collider*)))
                bits |= kHasTrigger;
            if (HARROW_OVERRIDES(T, OnParticleCollision, void(Behaviour::*)(GameObject*)))
                bits |= kHasParticleCollision;
            ci->callbacks = bits;
        }
        if constexpr (core_detail::HasReflect<T>::value) {
            ClassBuilder<T> builder(*ci);
            T::Reflect(builder);
        }
        ClassRegistry::Add(ci);
        return ci;
    }();
    return *info;
}
