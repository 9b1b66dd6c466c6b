// Camera-facing quads to draw this frame (particles and the like), filled during the render
// phase by their owners and drawn by the backend after the opaque geometry.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <vector>

class Material;

struct Billboard {
    Vector3 position;   // world space
    float size = 1;     // edge length in world units
    float rotation = 0; // degrees about the view axis
    Color color = Color(1, 1, 1, 1);
    // Stretched along the velocity (tracers) when stretch > 0: length = size + speed * stretch.
    Vector3 velocity;
    float stretch = 0;
};

struct BillboardBatch {
    std::shared_ptr<Material> material; // null: a soft white dot
    bool additive = false;
    int layer = 0; // the owner's layer, for camera culling masks
    std::vector<Billboard> items;
};

class BillboardQueue {
public:
    static std::vector<BillboardBatch>& Batches();
    static void Clear();
};
