// Drives a health bar down in three steps, to show it working.
#pragma once

#include "engine/core/Core.h"

class tester : public Behaviour {
    HARROW_CLASS(tester, Behaviour)
public:
    int health = 0;
    Ref<GameObject> health_bar_obj;

    void Start() override;

    static void Reflect(ClassBuilder<tester>& c) {
        c.Field("health", &tester::health);
        c.Field("health_bar_obj", &tester::health_bar_obj);
    }

private:
    Routine Drive();
    void Send(int value, const char* said);
};
