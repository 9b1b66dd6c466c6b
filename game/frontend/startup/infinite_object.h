// Keeps its object (the ads object) alive across scene loads; any later copy removes itself.
#pragma once

#include "engine/core/Core.h"

class infinite_object : public Behaviour {
    HARROW_CLASS(infinite_object, Behaviour)
public:
    inline static bool objCreated = false; // a copy has been kept this run

    void Awake() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<infinite_object>& c);

private:
    bool kept_ = false;
};
