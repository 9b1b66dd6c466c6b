// The skinned mesh report.
#include "game/devtools/testing/Test.h"

#include "engine/render/SkinnedMeshRenderer.h"

void Test::Start() {
    Log::Warning("hello");
    std::string report;
    // Our meshes carry no blend shapes, so each renderer is listed by name only.
    for (SkinnedMeshRenderer* r : GetComponentsInChildren<SkinnedMeshRenderer>(true))
        report += r->gameObject()->name + "\n";
    Log::Warning(report);
}
