// Barrel spinner.
#include "engine/packs/BarrelSpinner.h"

// Ramps a turn rate up from zero after each enable and applies it as a small local rotation per
// frame.
void BarrelSpinner::Reflect(ClassBuilder<BarrelSpinner>& c) {
    c.Field("axis", &BarrelSpinner::axis);
    c.Field("degreesPerSecond", &BarrelSpinner::degreesPerSecond);
    c.Field("spinUpTime", &BarrelSpinner::spinUpTime);
}

void BarrelSpinner::OnEnable() {
    // Switched off it stops where it is; switched on it winds up again.
    speed_ = 0;
}

void BarrelSpinner::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Acceleration in degrees per second squared: 1080 / 0.25 = 4320, so a 0.01 s frame adds 43.2.
    const float rate = spinUpTime > 0 ? degreesPerSecond / spinUpTime : Mathf::Infinity;
    speed_ = Mathf::MoveTowards(speed_, degreesPerSecond, rate * dt);
    // A near-zero axis has no usable direction, so local z stands in.
    const Vector3 a = axis.sqrMagnitude() > 1e-8f ? axis.normalized() : Vector3(0, 0, 1);
    transform()->SetLocalRotation(transform()->localRotation() * Quaternion::AngleAxis(speed_ * dt, a));
}
