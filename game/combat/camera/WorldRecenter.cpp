// Shifting the world back toward the origin.
#include "game/combat/camera/WorldRecenter.h"

void WorldRecenter::Reflect(ClassBuilder<WorldRecenter>& c) {
    c.Field("threshold", &WorldRecenter::threshold);
    c.Field("refreshTerrain", &WorldRecenter::refreshTerrain);
}

void WorldRecenter::LateUpdate() {}
