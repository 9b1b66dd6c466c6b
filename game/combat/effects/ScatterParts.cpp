// Debris: one push per loose part, and the object removed a little later.
#include "game/combat/effects/ScatterParts.h"

#include "engine/physics/Rigidbody.h"

void ScatterParts::Reflect(ClassBuilder<ScatterParts>& c) {
    c.Field("x", &ScatterParts::x);
    c.Field("y", &ScatterParts::y);
    c.Field("z", &ScatterParts::z);
    c.Field("minimumForce", &ScatterParts::minimumForce);
    c.Field("maximumForce", &ScatterParts::maximumForce);
    c.Field("partsToScatter", &ScatterParts::partsToScatter);
    c.Field("DestryAfterSeconds", &ScatterParts::DestryAfterSeconds);
}

void ScatterParts::OnEnable() {
    Object::Destroy(gameObject(), DestryAfterSeconds);
    // Which components of the part's position a random force scales; x and z without y scale x alone.
    bool scaleX = false, scaleY = false, scaleZ = false;
    if (x && y && z)
        scaleX = scaleY = scaleZ = true;
    else if (x && y)
        scaleX = scaleY = true;
    else if (x)
        scaleX = true;
    else if (y && z)
        scaleY = scaleZ = true;
    else if (y)
        scaleY = true;
    else if (z)
        scaleZ = true;
    for (const Ref<GameObject>& part : partsToScatter) {
        if (!part) continue;
        auto* body = part->GetComponent<Rigidbody>();
        if (!body) {
            Log::Debug("Rigid Body is not found on ", part->name);
            continue;
        }
        Vector3 force = part->transform()->position();
        if (scaleX) force.x *= Random::Range(minimumForce, maximumForce);
        if (scaleY) force.y *= Random::Range(minimumForce, maximumForce);
        if (scaleZ) force.z *= Random::Range(minimumForce, maximumForce);
        body->AddForce(force);
    }
}
