// The camera shake.
#include "game/combat/effects/Kesh_CameraShake.h"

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

void Kesh_CameraShake::OnEnable() {}
void Kesh_CameraShake::Update() {}
void Kesh_CameraShake::PlayShake() {}
Routine Kesh_CameraShake::Shake() { co_return; }
