// Shows an object exactly while its own object is shown.
#pragma once

#include "engine/core/Core.h"

class enable_disable : public Behaviour {
    HARROW_CLASS(enable_disable, Behaviour)
public:
    Ref<GameObject> Enable_obj;

    void OnEnable() override {
        if (Enable_obj) Enable_obj->SetActive(true);
    }
    void OnDisable() override {
        if (Enable_obj) Enable_obj->SetActive(false);
    }

    static void Reflect(ClassBuilder<enable_disable>& c) { c.Field("Enable_obj", &enable_disable::Enable_obj); }
};
