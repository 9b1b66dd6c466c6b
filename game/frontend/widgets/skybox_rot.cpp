// The sky spin.
#include "game/frontend/widgets/skybox_rot.h"

#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

namespace {
// Derives the angle from total game time instead of adding steps per frame, so frame rate does not
// matter: 10 seconds give 20 degrees.
constexpr float kDegreesPerSecond = 2;
}

void skybox_rot::Update() {
    if (auto sky = RenderSettings::skybox()) sky->SetFloat("_Rotation", kDegreesPerSecond * Time::time());
}
