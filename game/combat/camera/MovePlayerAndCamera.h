// The view placement at the sniper and gunner posts. So far the calls the level start makes.
#pragma once

#include "engine/core/Core.h"

#include <string>

class MovePlayerAndCamera : public Behaviour {
    HARROW_CLASS(MovePlayerAndCamera, Behaviour)
public:
    int SelectedSniper = 0, SelectedGunner = 0; // the chosen posts
    std::string SeelctedString = "Gunner";      // "Gunner" selects the gunner table, anything else the sniper's

    void DUmmy() {}
    void MovePlayerNew(Vector3 position, Quaternion DummyAngle, float camYaw, float camPitch);

    static void Reflect(ClassBuilder<MovePlayerAndCamera>& c);
};
