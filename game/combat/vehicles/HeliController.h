// Drives a humvee or flies a helicopter straight to its attack point, then arms it.
#pragma once

#include "engine/core/Core.h"

class InGameGUI;

class HeliController : public Behaviour {
    HARROW_CLASS(HeliController, Behaviour)
public:
    Ref<GameObject> EndPOs;             // the attack point, set by the director
    Ref<GameObject> MyPoint;            // not used
    int CurrentPoint = 0, MaxPoint = 0; // not used
    Ref<InGameGUI> _ingamegui;          // found at start by the tag "ingamegui"
    bool StartMove = false;             // the approach is running
    float speed = 10;                   // units per second
    float turnSpeed = 0.05f;            // not used
    Quaternion rotGoal = Quaternion::identity();
    Vector3 direction;

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<HeliController>& c);
};
