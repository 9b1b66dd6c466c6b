// Pages through a set of panels.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class StorePanels : public Behaviour {
    HARROW_CLASS(StorePanels, Behaviour)
public:
    int count = 0; // the page shown
    std::vector<Ref<GameObject>> panels;

    void OnEnable() override;

    void set();
    void add();
    void sub();

    static void Reflect(ClassBuilder<StorePanels>& c);
};
