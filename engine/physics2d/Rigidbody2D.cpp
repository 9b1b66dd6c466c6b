// 2D bodies: their fields and velocity.
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/physics2d/box2d/World2D.h"

// Registers the component by pointer for its lifetime and passes velocity to and from the
// simulated body, which the world makes later.
Rigidbody2D::Rigidbody2D() { physics2d_detail::Register(this); }
Rigidbody2D::~Rigidbody2D() { physics2d_detail::Unregister(this); }

void Rigidbody2D::Reflect(ClassBuilder<Rigidbody2D>& c) {
    c.Field("bodyType", &Rigidbody2D::bodyType);
    c.Field("simulated", &Rigidbody2D::simulated);
    c.Field("gravityScale", &Rigidbody2D::gravityScale);
}

Vector2 Rigidbody2D::velocity() const {
    Vector2 v;
    // Until a body exists, the last value set is returned.
    return physics2d_detail::BodyVelocity(this, v) ? v : velocity_;
}

void Rigidbody2D::setVelocity(const Vector2& v) {
    velocity_ = v;
    physics2d_detail::SetBodyVelocity(this, v);
}
