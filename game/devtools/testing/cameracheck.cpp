// The visibility logger.
#include "game/devtools/testing/cameracheck.h"

#include "engine/render/MeshRenderer.h"
#include "game/frontend/startup/LogController.h"

// Logs the mesh's visibility while logs are switched on; an object without a MeshRenderer is
// reported as not visible.
void cameracheck::Update() {
    if (!LogController::can_show_logs) return;
    auto* r = GetComponent<MeshRenderer>();
    Log::Info(r && r->isVisible() ? "Visble " : "Not Visble ");
}
