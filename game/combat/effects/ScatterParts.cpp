// Debris scattering.
#include "game/combat/effects/ScatterParts.h"

void ScatterParts::Reflect(ClassBuilder<ScatterParts>& c) {
    c.Field("x", &ScatterParts::x);
    c.Field("y", &ScatterParts::y);
    c.Field("z", &ScatterParts::z);
    c.Field("minimumForce", &ScatterParts::minimumForce);
    c.Field("maximumForce", &ScatterParts::maximumForce);
    c.Field("partsToScatter", &ScatterParts::partsToScatter);
    c.Field("DestryAfterSeconds", &ScatterParts::DestryAfterSeconds);
}

void ScatterParts::OnEnable() {}
