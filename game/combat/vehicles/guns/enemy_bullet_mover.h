// A vehicle weapon's bullet or rocket: flies straight to its target point at 150 units a second;
// a rocket shows its explosion there and may shake the camera.
#pragma once

#include "engine/core/Core.h"

class enemy_bullet_mover : public Behaviour {
    HARROW_CLASS(enemy_bullet_mover, Behaviour)
public:
    Vector3 target;   // the point it flies to, set by the weapon right after creation
    float damage = 2; // kept for the scenes
    bool is_rocket = false;
    Ref<GameObject> player; // the object tagged "Player", found when it starts
    bool on_boat = false;   // kept for the scenes

    void Start() override;
    void Update() override;
    // Turns its nose to the target point.
    void FaceTarget();

    static void Reflect(ClassBuilder<enemy_bullet_mover>& c);

private:
    bool arrived_ = false;
};
