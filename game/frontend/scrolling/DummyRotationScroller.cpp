// The slow turner.
#include "game/frontend/scrolling/DummyRotationScroller.h"

// Turns its object each frame by a turnSpeed share of the angle still left to the target, so the
// turn slows as it closes in; without a target nothing moves.
void DummyRotationScroller::Reflect(ClassBuilder<DummyRotationScroller>& c) {
    c.Field("target", &DummyRotationScroller::target);
    c.Field("turnSpeed", &DummyRotationScroller::turnSpeed);
}

void DummyRotationScroller::Update() {
    if (!target) return;
    Vector3 to = target->position() - transform()->position();
    direction = to.magnitude() < 0.00001f ? Vector3() : to.normalized();
    rotGoal = Quaternion::LookRotation(direction);
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), rotGoal, turnSpeed));
}
