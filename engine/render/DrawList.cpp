// Culling and the sorted draw list of a camera's view.
#include "engine/render/DrawList.h"

#include "engine/render/BodyMerging.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <cmath>

namespace {
// Built once on the first call and kept for the program's life, so the raw pointer a DrawItem
// takes from it stays valid. Renderers without a material share this one and its id, which lets
// their draws sort next to each other.
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>(ShaderKind::Standard);
        d->name = "Default";
        d->SetColor(Material::kColor, Color(0.8f, 0.8f, 0.8f, 1));
        return d;
    }();
    return m;
}
} // namespace

// FromMatrices fills the shared part with the far plane for each layer; the camera's own layer
// distances then replace those, already capped by farClip. pixelRect is set only here, so a view
// made straight from matrices keeps the default one.
CameraView CameraView::From(const Camera& camera) {
    CameraView v = FromMatrices(camera.cameraToWorldMatrix(), camera.projectionMatrix(), camera.nearClipPlane,
                                camera.farClipPlane, camera.cullingMask);
    for (int i = 0; i < 32; ++i)
        v.layerFar[i] = RenderCulling::LayerFarDistance(camera.layerCullDistances, v.farClip, i);
    v.pixelRect = camera.pixelRect();
    return v;
}

CameraView CameraView::FromMatrices(const Matrix4x4& cameraToWorld, const Matrix4x4& projection, float nearClip,
                                    float farClip, int cullingMask) {
    CameraView v;
    v.position = cameraToWorld.GetPosition();
    // Unit length matters: view depths are dot products with this vector and are compared with
    // distances in world units, so a scaled camera transform must not stretch them.
    v.forward = cameraToWorld.MultiplyVector(Vector3::forward()).normalized();
    v.worldToCamera = cameraToWorld.inverse();
    v.projection = projection;
    v.viewProjection = projection * v.worldToCamera;
    v.nearClip = nearClip;
    v.farClip = farClip;
    v.cullingMask = cullingMask;
    for (float& f : v.layerFar) f = farClip;
    // Needs viewProjection, which in turn needs worldToCamera, so it comes after both.
    RenderCulling::ExtractFrustum(v.viewProjection, v.frustum);
    return v;
}

namespace RenderCulling {

bool LayerVisible(int cullingMask, int layer) {
    // Keeps the shift below within 0..31, as shifting a 32-bit value further is undefined. A mask
    // of 5 (binary 101) shows layers 0 and 2; -1 shows them all.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<uint32_t>(cullingMask) >> layer) & 1u;
}

// With distances {0, 50, 2000} and a far plane of 1000, layer 0 gives 1000, layer 1 gives 50,
// layer 2 is capped to 1000, and layer 3, past the end of the list, gives 1000.
float LayerFarDistance(const std::vector<float>& distances, float farClip, int layer) {
    if (layer >= 0 && size_t(layer) < distances.size() && distances[size_t(layer)] > 0)
        return std::min(distances[size_t(layer)], farClip);
    return farClip;
}

float NearestDepth(const CameraView& view, const Bounds& b) {
    const Vector3& f = view.forward;
    float centre = Vector3::Dot(b.center - view.position, f);
    // How far the box extends along the view axis, from its half sizes weighted by the axis.
    // Forward (0.6, 0, 0.8) with extents (1, 1, 1) reaches 1.4, so a centre at depth 10 has its
    // nearest point at 8.6.
    float reach = std::fabs(f.x) * b.extents.x + std::fabs(f.y) * b.extents.y + std::fabs(f.z) * b.extents.z;
    return centre - reach;
}

bool WithinLayerDistance(const CameraView& view, const Bounds& b, int layer) {
    if (layer < 0 || layer > 31) return false;
    // Tests the nearest point, not the centre: with a limit of 50, a box centred at depth 52 that
    // reaches 3 is at 49 and stays visible.
    return NearestDepth(view, b) <= view.layerFar[layer];
}

void ExtractFrustum(const Matrix4x4& m, Plane out[6]) {
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A point is inside when -w <= x, y, z <= w in clip space. Each inequality is a sum or
    // difference of the w row and another row, giving inward planes in the order
    // CameraView::frustum documents.
    const Vector4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        Vector3 n = planes[i].xyz();
        float len = n.magnitude();
        // A plane without a direction can't be normalized. The huge distance makes it pass the
        // boxes tested against it, so it culls nothing.
        if (len < 1e-12f) {
            out[i].normal = Vector3::up();
            out[i].distance = 1e30f;
            continue;
        }
        out[i].normal = n / len;
        out[i].distance = planes[i].w / len;
    }
}

bool InFrustum(const Plane frustum[6], const Bounds& b) {
    for (int i = 0; i < 6; ++i) {
        const Vector3& n = frustum[i].normal;
        // The box corner furthest along the plane's inward normal.
        Vector3 p(b.center.x + (n.x >= 0 ? b.extents.x : -b.extents.x),
                  b.center.y + (n.y >= 0 ? b.extents.y : -b.extents.y),
                  b.center.z + (n.z >= 0 ? b.extents.z : -b.extents.z));
        // If even this corner is behind the plane, the whole box is. For normal (1, 0, 0) and
        // distance 5, a box of half width 2 centred at x = -6 gives -4 + 5 = 1 and passes; at x =
        // -8 it gives -1 and is culled.
        if (Vector3::Dot(n, p) + frustum[i].distance < 0) return false;
    }
    return true;
}

bool IsVisible(const CameraView& view, const Bounds& b, int layer) {
    return LayerVisible(view.cullingMask, layer) && WithinLayerDistance(view, b, layer) && InFrustum(view.frustum, b);
}

} // namespace RenderCulling

Bounds TransformBounds(const Matrix4x4& m, const Bounds& local) {
    Bounds out;
    out.center = m.MultiplyPoint3x4(local.center);
    const Vector3& e = local.extents;
    // Absolute matrix entries give the smallest axis-aligned box around the turned one, with no
    // need to transform eight corners. A quarter turn about y takes extents (1, 2, 3) to (3, 2,
    // 1).
    out.extents = Vector3(std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                          std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                          std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z);
    return out;
}

void DrawList::Clear() {
    items.clear();
    firstTransparent = 0;
    stats = {};
}

void DrawList::Build(const CameraView& view, const std::vector<Renderer*>& renderers) {
    Clear();
    StaticBatching::Refresh();
    items.reserve(renderers.size() + 8);
    for (Renderer* r : renderers) {
        // Adopt can make a new body during this loop, which is why the body groups are refreshed
        // and added only after it. Merged renderers are left out of the considered and culled
        // counts.
        if (r->inStaticBatch() || BodyMerging::Adopt(r)) continue; // drawn with its group below
        ++stats.considered;
        const int layer = r->gameObject()->layer;
        if (!RenderCulling::LayerVisible(view.cullingMask, layer)) {
            ++stats.culledByMask;
            continue;
        }
        const Bounds b = r->bounds();
        if (!RenderCulling::WithinLayerDistance(view, b, layer)) {
            ++stats.culledByDistance;
            continue;
        }
        // The three tests run separately instead of through IsVisible so that each rejection is
        // counted under its own reason.
        if (!RenderCulling::InFrustum(view.frustum, b)) {
            ++stats.culledByFrustum;
            continue;
        }
        const Matrix4x4* placement = nullptr;
        const std::shared_ptr<Mesh>* mesh = r->DrawMesh(view, placement);
        if (!mesh || !*mesh || !placement) continue;
        const std::vector<Renderer::DrawPiece>* pieces = r->DrawPieces(view);
        // With pieces, the whole mesh is not what gets drawn, so its triangles don't decide; each
        // piece's mesh is checked below.
        if (!pieces && (*mesh)->triangles.empty()) continue;
        DrawItem item;
        item.renderer = r;
        item.localToWorld = placement;
        bool drawn = false;
        // One item per material (the default one without any) for a mesh of the renderer.
        auto addAll = [&](const std::shared_ptr<Mesh>* m, const Bounds& box) {
            item.mesh = m;
            item.bounds = box;
            item.depth = Vector3::Dot(box.center - view.position, view.forward);
            bool any = false;
            auto add = [&](Material* mat) {
                item.material = mat;
                item.queue = mat->renderQueue();
                item.shader = mat->shader();
                item.materialId = mat->id();
                items.push_back(item);
                any = true;
            };
            // Each non-null material draws the mesh once: {A, null, B} adds two items, while an
            // empty list or {null} adds one with the default material.
            for (const auto& mat : r->drawMaterials())
                if (mat) add(mat.get());
            if (!any) add(DefaultMaterial().get());
            drawn = true;
        };
        if (pieces) {
            for (const Renderer::DrawPiece& p : *pieces)
                if (p.mesh && *p.mesh && !(*p.mesh)->triangles.empty()) addAll(p.mesh, p.bounds);
        } else {
            addAll(mesh, b);
        }
        if (drawn) ++stats.drawn;
    }
    // Merged groups: world-space scenery, or bodies placed by their bone palettes.
    auto addMerged = [&](const std::shared_ptr<Mesh>& mesh, const Bounds& b, int layer,
                         const std::vector<std::shared_ptr<Material>>& materials, const std::vector<float>* bones,
                         const std::shared_ptr<TextureLayers>* layers) {
        // Static because items keep a pointer to it after Build returns.
        static const Matrix4x4 kWorld = Matrix4x4::identity();
        if (!RenderCulling::IsVisible(view, b, layer)) return false;
        DrawItem item;
        item.mesh = &mesh;
        item.localToWorld = &kWorld;
        item.bounds = b;
        item.bones = bones;
        item.layers = layers;
        item.depth = Vector3::Dot(b.center - view.position, view.forward);
        for (const auto& m : materials) {
            item.material = m.get();
            item.queue = m->renderQueue();
            item.shader = m->shader();
            item.materialId = m->id();
            items.push_back(item);
        }
        return true;
    };
    const float farDetail = StaticBatching::farDetailDistance;
    for (const auto& batch : StaticBatching::Batches()) {
        if (!batch->any) continue;
        const bool far = batch->farMesh && batch->bounds.SqrDistance(view.position) > farDetail * farDetail;
        if (addMerged(far ? batch->farMesh : batch->mesh, batch->bounds, batch->layer, batch->materials, nullptr,
                      nullptr))
            ++stats.batches;
    }
    // Must follow the renderer loop, so that bodies adopted in it have current palettes and bounds
    // before they are culled and drawn.
    BodyMerging::Refresh();
    const float bodyFar = BodyMerging::farDetailDistance;
    for (const auto& group : BodyMerging::Groups()) {
        if (!group->any) continue;
        // Squared distances avoid a square root: at the default 30 metres the far mesh is used
        // above 900, and exactly 30 still draws the near one.
        const bool far = group->farMesh && group->bounds.SqrDistance(view.position) > bodyFar * bodyFar;
        // Both choices are members of the group, so this passes a reference to the stored pointer.
        // The item keeps its address, which a temporary copy would leave dangling.
        if (addMerged(far ? group->farMesh : group->mesh, group->bounds, group->layer, group->materials,
                      &group->palette, &group->layers))
            ++stats.bodies;
    }
    auto mid = std::stable_partition(items.begin(), items.end(),
                                     [](const DrawItem& d) { return d.queue < RenderQueue::kFirstTransparent; });
    // Stored as an index, equal to items.size() when nothing is transparent.
    firstTransparent = size_t(mid - items.begin());
    SortOpaque(items.begin(), mid);
    SortTransparent(mid, items.end());
}

void DrawList::SortOpaque(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end) {
    std::sort(begin, end, [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.shader != b.shader) return a.shader < b.shader;
        if (a.materialId != b.materialId) return a.materialId < b.materialId;
        // Orders by address through std::less, since plain < on unrelated pointers has no
        // guaranteed order. The order itself means nothing; it only puts equal meshes side by
        // side.
        if (a.mesh->get() != b.mesh->get()) return std::less<const Mesh*>()(a.mesh->get(), b.mesh->get());
        return a.depth < b.depth;
    });
}

void DrawList::SortTransparent(std::vector<DrawItem>::iterator begin, std::vector<DrawItem>::iterator end) {
    std::sort(begin, end, [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Farthest first, so blending lays nearer surfaces over what is behind them. Queue still
        // wins: depth 20 in queue 3001 draws after depth 5 in queue 3000.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.materialId < b.materialId;
    });
}

int DrawList::CountStateChanges(const std::vector<DrawItem>& list) {
    int changes = 0;
    // The starting values stand for nothing bound yet, so a first item with a nonzero material id
    // and a mesh counts 3. A second one differing only in mesh brings the total to 4; an empty
    // list gives 0.
    int shader = -1;
    uint32_t material = 0;
    const Mesh* mesh = nullptr;
    for (const DrawItem& d : list) {
        if (int(d.shader) != shader) {
            shader = int(d.shader);
            ++changes;
        }
        if (d.materialId != material) {
            material = d.materialId;
            ++changes;
        }
        const Mesh* m = d.mesh ? d.mesh->get() : nullptr;
        if (m != mesh) {
            mesh = m;
            ++changes;
        }
    }
    return changes;
}
