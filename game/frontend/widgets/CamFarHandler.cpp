// The per-layer cull distance follower.
#include "game/frontend/widgets/CamFarHandler.h"

#include "engine/render/Camera.h"
#include "game/frontend/startup/LogController.h"

namespace {
// Rewrites one entry of a per-layer distance table and hands the table to the camera every frame,
// so changes to Val take effect while running.
constexpr int kLayers = 32;
constexpr int kFollowedLayer = 29;
} // namespace

void CamFarHandler::Reflect(ClassBuilder<CamFarHandler>& c) { c.Field("Val", &CamFarHandler::Val); }

void CamFarHandler::Hand() {
    distances[kFollowedLayer] = Val;
    if (!camera) return;
    camera->layerCullDistances = distances;
    if (LogController::can_show_logs)
        for (float d : camera->layerCullDistances) Log::Info(d);
}

void CamFarHandler::Start() {
    if (LogController::can_show_logs) Log::Info("run");
    camera = GetComponent<Camera>();
    // Must precede Hand, which writes index 29 without a bounds check; Update checks the size for
    // the same reason.
    distances.assign(kLayers, 0.0f);
    Hand();
}

void CamFarHandler::Update() {
    if (distances.size() == kLayers) Hand();
}
