// The camera shake: one eased-out shake of Duration seconds per enabling.
#include "game/combat/effects/Kesh_CameraShake.h"

#include "engine/render/Camera.h"

#include <cmath>

// Shakes the main camera with a sine-driven push along the line to this object and a noise-driven
// rotation, both weakened by time and distance. Enabling the component marks a shake as due,
// Update starts it as a coroutine, and the coroutine disables the component at the end so that
// enabling it again plays another.
void Kesh_CameraShake::Reflect(ClassBuilder<Kesh_CameraShake>& c) {
    c.Field("ShakeCurve", &Kesh_CameraShake::ShakeCurve);
    c.Field("Duration", &Kesh_CameraShake::Duration);
    c.Field("Speed", &Kesh_CameraShake::Speed);
    c.Field("Magnitude", &Kesh_CameraShake::Magnitude);
    c.Field("DistanceForce", &Kesh_CameraShake::DistanceForce);
    c.Field("RotationDamper", &Kesh_CameraShake::RotationDamper);
    c.Field("IsEnabled", &Kesh_CameraShake::IsEnabled);
    c.Op("PlayShake", &Kesh_CameraShake::PlayShake);
    c.Op("Shake", &Kesh_CameraShake::Shake);
}

void Kesh_CameraShake::OnEnable() { isPlaying = true; }

void Kesh_CameraShake::Update() {
    // While IsEnabled is false the request stays pending and plays once the flag is set.
    if (!isPlaying || !IsEnabled) return;
    isPlaying = false;
    PlayShake();
}

void Kesh_CameraShake::PlayShake() {
    // Two running shakes would both write to the camera, so the earlier one is stopped.
    StopCoroutine("Shake");
    StartCoroutine(Shake(), "Shake");
}

Routine Kesh_CameraShake::Shake() {
    Camera* cam = Camera::main();
    if (!cam) {
        enabled = false;
        co_return;
    }
    Ref<Transform> camT = cam->transform();
    float elapsed = 0;
    Vector3 baseRotation = camT->rotation().eulerAngles();
    Vector3 toObject = transform()->position() - camT->position();
    const float distance = toObject.magnitude();
    const Vector3 direction = distance > 1e-5f ? toObject / distance : Vector3::zero();
    const float randomStart = Random::Range(-1000.0f, 1000.0f);
    // With DistanceForce 100, a shake 25 units away keeps 0.75 of its strength, and from 100 units
    // on nothing is left.
    const float distanceDamper = 1 - Mathf::Clamp01(distance / DistanceForce);
    float time = 0;
    Vector3 rotationOffset;
    while (elapsed < Duration) {
        if (!camT) co_return;
        const float dt = Time::deltaTime();
        elapsed += dt;
        const float p = Duration > 0 ? elapsed / Duration : 1;
        const float damper = ShakeCurve.Evaluate(p) * distanceDamper;
        // The sine's clock runs on damped time, so the swings slow down as they weaken.
        time += damper * dt;
        const float s = std::sin(time * Speed);
        camT->SetPosition(camT->position() - direction * (Magnitude * damper * dt * s * 0.5f));
        // The random start makes shakes differ. With Speed 22 the samples travel 2.2 units through
        // the noise over a full shake.
        const float n = randomStart + p * Speed / 10;
        const float a = Mathf::PerlinNoise(n, 0), b = Mathf::PerlinNoise(n + 1000, n + 1000),
                    c = Mathf::PerlinNoise(0, n);
        // The look turned the camera meanwhile: shake around where it points now.
        if (std::fabs(Quaternion::Dot(camT->rotation(), Quaternion::Euler(baseRotation + rotationOffset))) <= 0.999999f)
            baseRotation = camT->rotation().eulerAngles();
        // Noise from 0 to 1 becomes -1 to 1 plus a fixed bias, so the first factor runs from -0.5
        // to 1.5.
        rotationOffset = Vector3(2 * b - 1 + 0.5f, 2 * a - 1 + 0.3f, 2 * c - 1 + 0.3f) *
                         (RotationDamper * Magnitude * damper * s);
        camT->SetRotation(Quaternion::Euler(baseRotation + rotationOffset));
        co_await nullptr;
    }
    enabled = false;
}
