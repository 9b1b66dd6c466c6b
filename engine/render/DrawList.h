// The CPU side of drawing a camera's view: culling (culling mask, per-layer cull distance,
// frustum) and the sorted list of draws the backend submits. No GL here: tests and the
// benchmark build it headless.
//
// Order: opaque queues (below 2500) by queue, shader, material, mesh, then front to back;
// transparent queues by queue, then back to front. Sorting by state keeps the backend's
// program, material and mesh changes few.
#pragma once

#include "engine/math/Math.h"
#include "engine/render/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

class Camera;
class Mesh;
class Renderer;
struct TextureLayers;

// A camera's placement and projection for one frame, with its culling settings.
struct CameraView {
    Vector3 position;
    Vector3 forward = Vector3::forward();
    Matrix4x4 worldToCamera = Matrix4x4::identity();
    Matrix4x4 projection = Matrix4x4::identity();
    Matrix4x4 viewProjection = Matrix4x4::identity();
    Plane frustum[6]; // inward-facing: left, right, bottom, top, near, far
    int cullingMask = -1;
    float nearClip = 0.3f;
    float farClip = 1000;
    float layerFar[32] = {};
    Rect pixelRect;

    static CameraView From(const Camera& camera);
    // A view from explicit matrices (tests and benchmarks); layer distances all at the far plane.
    static CameraView FromMatrices(const Matrix4x4& cameraToWorld, const Matrix4x4& projection, float nearClip,
                                   float farClip, int cullingMask = -1);
};

// The culling decisions, each a pure function.
namespace RenderCulling {
bool LayerVisible(int cullingMask, int layer);
// The far distance for a layer: distances[layer] when above 0 (capped by the far plane), else the far plane.
float LayerFarDistance(const std::vector<float>& distances, float farClip, int layer);
// Depth along the view axis of the bounds' nearest point (negative when it reaches behind the camera).
float NearestDepth(const CameraView& view, const Bounds& worldBounds);
bool WithinLayerDistance(const CameraView& view, const Bounds& worldBounds, int layer);
// Conservative: true when the box may touch the frustum.
bool InFrustum(const Plane frustum[6], const Bounds& worldBounds);
void ExtractFrustum(const Matrix4x4& viewProjection, Plane out[6]);
// Mask, distance and frustum together.
bool IsVisible(const CameraView& view, const Bounds& worldBounds, int layer);
} // namespace RenderCulling

// World bounds of a local box under a placement.
Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local);

struct DrawItem {
    Renderer* renderer = nullptr; // null for a merged group of scenery
    Bounds bounds;                // world box of what it draws
    // Merged bodies: three rows of each bone's placement (the mesh's bone indices pick them);
    // null for meshes placed by localToWorld.
    const std::vector<float>* bones = nullptr;
    // Merged bodies: the texture layers their vertices' looks name.
    const std::shared_ptr<TextureLayers>* layers = nullptr;
    const std::shared_ptr<Mesh>* mesh = nullptr; // the renderer's own pointer, valid for the frame
    Material* material = nullptr;
    const Matrix4x4* localToWorld = nullptr;
    float depth = 0; // view depth of the bounds' centre
    int queue = RenderQueue::Geometry;
    ShaderKind shader = ShaderKind::Standard;
    uint32_t materialId = 0;
};

struct DrawListStats {
    int considered = 0;
    int culledByMask = 0;
    int culledByDistance = 0;
    int culledByFrustum = 0;
    int drawn = 0;   // renderers with at least one draw
    int batches = 0; // merged groups of scenery drawn
    int bodies = 0;  // merged body groups drawn
};

class DrawList {
public:
    // Collects and sorts the draws of `renderers` as seen by `view`.
    void Build(const CameraView& view, const std::vector<Renderer*>& renderers);
    void Clear();

    std::vector<DrawItem> items; // opaque first, then transparent
    size_t firstTransparent = 0;
    DrawListStats stats;

    // Sorts a range the way Build does (opaque: state then front to back; transparent: back to front).
    static void SortOpaque(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end);
    static void SortTransparent(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end);
    // Program, material and mesh switches a backend makes drawing the items in this order.
    static int CountStateChanges(const std::vector<DrawItem>& items);
};
