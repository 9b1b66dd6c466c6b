// Rotor spin about the rotor's own forward axis.
#include "game/combat/vehicles/PropellerRotateAlt.h"

void PropellerRotateAlt::Reflect(ClassBuilder<PropellerRotateAlt>& c) {
    c.Field("rotationSpeed", &PropellerRotateAlt::rotationSpeed);
}

void PropellerRotateAlt::Update() { transform()->Rotate(Vector3::forward(), rotationSpeed * Time::deltaTime()); }
