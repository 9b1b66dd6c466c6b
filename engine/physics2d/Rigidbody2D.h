// A 2D body that its object's 2D colliders move with, simulated in the fixed step.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D : public Component {
    HARROW_CLASS(Rigidbody2D, Component)
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    // Dynamic bodies fall and are pushed; kinematic ones move only by their velocity; static ones stay.
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    bool simulated = true; // off: the body and its colliders drop out of the 2D world
    float gravityScale = 1;

    Vector2 velocity() const;
    void setVelocity(const Vector2& v);

    static void Reflect(ClassBuilder<Rigidbody2D>& c);

private:
    Vector2 velocity_; // handed to the body when the world makes it
};
