// Rotor spin about the rotor's own up axis.
#include "game/combat/vehicles/PropellerRotate.h"

void PropellerRotate::Reflect(ClassBuilder<PropellerRotate>& c) {
    c.Field("rotationSpeed", &PropellerRotate::rotationSpeed);
}

void PropellerRotate::Update() { transform()->Rotate(Vector3::up(), rotationSpeed * Time::deltaTime()); }
