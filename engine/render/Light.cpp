// Lights and the list of enabled ones.
#include "engine/render/Light.h"

#include <algorithm>

namespace {
// Keeps enabled lights in one shared list, in order of enabling, and picks the brightest
// directional one from it. OnDisable and the destructor both go through Unregister, so no
// destroyed light stays listed, and registered_ makes repeated calls harmless.
std::vector<Light*>& Lights() {
    static std::vector<Light*> all;
    return all;
}
} // namespace

void Light::Reflect(ClassBuilder<Light>& c) {
    c.Field("type", &Light::type);
    c.Field("color", &Light::color);
    c.Field("intensity", &Light::intensity);
    c.Field("range", &Light::range);
    c.Field("spotAngle", &Light::spotAngle);
}

Light::~Light() { Unregister(); }

void Light::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Lights().push_back(this);
}

void Light::OnDisable() { Unregister(); }

void Light::Unregister() {
    if (!registered_) return;
    auto& all = Lights();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    registered_ = false;
}

const std::vector<Light*>& Light::All() { return Lights(); }

Light* Light::MainDirectional() {
    Light* best = nullptr;
    float bestPower = -1;
    for (Light* l : Lights()) {
        if (l->type != LightType::Directional) continue;
        float power = l->intensity * l->color.grayscale();
        // The strict comparison keeps the earliest enabled light on a tie; starting from -1 lets a
        // light of zero intensity still be chosen.
        if (power > bestPower) {
            best = l;
            bestPower = power;
        }
    }
    return best;
}
