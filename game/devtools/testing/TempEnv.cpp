// The baked environment loader.
#include "game/devtools/testing/TempEnv.h"

#include "engine/data/SceneFiles.h"

// Loads the environment and places a copy under this object. OnEnable and Start both call it, and
// placedObj makes the later call return early.
void TempEnv::Place() {
    if (placedObj) return;
    LoadReport report;
    env = Templates::Load("desert_oasis_baked-mesh-mesh", report);
    if (!env) return;
    placedObj = Object::Instantiate(env.get(), transform());
}
