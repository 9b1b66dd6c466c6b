// The older consumables stores: they draw nothing; created, they only fill in missing wallet keys.
#pragma once

#include "engine/core/Core.h"

class store : public Behaviour {
    HARROW_CLASS(store, Behaviour)
public:
    bool draw = false; // cleared when created; nothing sets it

    void Awake() override;

    static void Reflect(ClassBuilder<store>& c);
};

class store1 : public Behaviour {
    HARROW_CLASS(store1, Behaviour)
public:
    bool draw = false; // cleared when created; nothing sets it

    void Awake() override;

    static void Reflect(ClassBuilder<store1>& c);
};
