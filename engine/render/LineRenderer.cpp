// Line and trail ribbons.
#include "engine/render/LineRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

#include <algorithm>

namespace {
// Builds camera-facing ribbons for lines and trails. Both renderers gather world-space points and
// hand them with the view position to BuildRibbon, which refills a mesh they own and reuse. Since
// a ribbon faces one eye, DrawMesh rebuilds it on each call with enough points, and the mesh fits
// the last view asked for. A line's points are set from outside, while a trail lays and expires
// its own in LateUpdate.
constexpr size_t kMaxTrailPoints = 512;

// One instance shared by lines and trails, so changing this material itself shows on each of them
// that still uses it.
const std::shared_ptr<Material>& DefaultLineMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto d = std::make_shared<Material>(ShaderKind::UnlitTransparent);
        d->name = "Default-Line";
        d->SetFloat(Material::kCull, 0); // a ribbon has no back to hide
        return d;
    }();
    return m;
}

Bounds PointBounds(const std::vector<Vector3>& pts, float width) {
    if (pts.empty()) return Bounds();
    Vector3 lo = pts[0], hi = pts[0];
    for (const Vector3& p : pts) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    // The points mark the ribbon's centre line, so the box is grown by the width to take in its
    // edges.
    b.Expand(width);
    return b;
}
} // namespace

void BuildRibbon(const std::vector<Vector3>& pts, const Vector3& eye, float w0, float w1, const Color& c0,
                 const Color& c1, Mesh& m) {
    // Emptied before the size check, so fewer than two points leave an empty mesh instead of the
    // previous ribbon.
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.colors.clear();
    m.triangles.clear();
    if (pts.size() >= 2) {
        float total = 0;
        for (size_t i = 1; i < pts.size(); ++i) total += Vector3::Distance(pts[i - 1], pts[i]);
        float run = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i > 0) run += Vector3::Distance(pts[i - 1], pts[i]);
            // The share of the length covered, so width and colour run evenly even with uneven
            // spacing: points at 0, 1 and 4 give 0, 0.25 and 1. If the points all coincide, the
            // index is used to avoid dividing by zero.
            float t = total > 0 ? run / total : float(i) / float(pts.size() - 1);
            Vector3 dir = i + 1 < pts.size() ? pts[i + 1] - pts[i] : pts[i] - pts[i - 1];
            // Inner points take the direction from their previous to their next neighbour, so the
            // two quads meeting there share one edge and leave no gap at a bend.
            if (i > 0 && i + 1 < pts.size()) dir = pts[i + 1] - pts[i - 1];
            Vector3 side = Vector3::Cross(dir, eye - pts[i]).normalized();
            // From width 0.2 to 0, the midpoint t = 0.5 gives a half width of 0.05.
            float half = 0.5f * (w0 + (w1 - w0) * t);
            Vector3 toEye = (eye - pts[i]).normalized();
            Color c = Color::LerpUnclamped(c0, c1, t);
            m.vertices.push_back(pts[i] - side * half);
            m.vertices.push_back(pts[i] + side * half);
            m.normals.push_back(toEye);
            m.normals.push_back(toEye);
            m.uv.push_back(Vector2(t, 0));
            m.uv.push_back(Vector2(t, 1));
            m.colors.push_back(c);
            m.colors.push_back(c);
        }
        for (int i = 0; i + 1 < int(pts.size()); ++i) {
            // Point i owns vertices 2i and 2i + 1. Segment 1 starts at a = 2 and makes triangles
            // 2, 3, 5 and 2, 5, 4.
            int a = 2 * i;
            // Either winding: ribbons draw with culling off.
            m.triangles.insert(m.triangles.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    m.MarkChanged();
}

// ---------------------------------------------------------------- LineRenderer

// A scene's "materials" replace the default.
LineRenderer::LineRenderer() { materials_ = {DefaultLineMaterial()}; }

void LineRenderer::Reflect(ClassBuilder<LineRenderer>& c) {
    c.Field("positions", &LineRenderer::positions);
    c.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    c.Field("startWidth", &LineRenderer::startWidth);
    c.Field("endWidth", &LineRenderer::endWidth);
    c.Field("startColor", &LineRenderer::startColor);
    c.Field("endColor", &LineRenderer::endColor);
}

// Clamped before the cast, because a negative count would become a huge size_t. Shrinking drops
// points from the end.
void LineRenderer::SetPositionCount(int count) { positions.resize(size_t(std::clamp(count, 0, 65536))); }

void LineRenderer::SetPosition(int index, const Vector3& p) {
    // An index outside the list is ignored rather than growing it, so SetPositionCount has to come
    // first.
    if (index >= 0 && size_t(index) < positions.size()) positions[size_t(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && size_t(index) < positions.size() ? positions[size_t(index)] : Vector3();
}

std::vector<Vector3> LineRenderer::WorldPoints() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    for (const Vector3& p : positions) out.push_back(transform()->TransformPoint(p));
    return out;
}

Bounds LineRenderer::bounds() const { return PointBounds(WorldPoints(), std::max(startWidth, endWidth)); }

const std::shared_ptr<Mesh>* LineRenderer::DrawMesh(const CameraView& view, const Matrix4x4*& localToWorld) {
    // The points are already in world space. Static because the caller keeps this address in its
    // draw items after the call returns.
    static const Matrix4x4 identity = Matrix4x4::identity();
    if (positions.size() < 2) return nullptr;
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    BuildRibbon(WorldPoints(), view.position, startWidth, endWidth, startColor, endColor, *mesh_);
    localToWorld = &identity;
    return &mesh_;
}

// ---------------------------------------------------------------- TrailRenderer

TrailRenderer::TrailRenderer() { materials_ = {DefaultLineMaterial()}; }

void TrailRenderer::Reflect(ClassBuilder<TrailRenderer>& c) {
    c.Field("time", &TrailRenderer::time);
    c.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    c.Field("emitting", &TrailRenderer::emitting);
    c.Field("startWidth", &TrailRenderer::startWidth);
    c.Field("endWidth", &TrailRenderer::endWidth);
    c.Field("startColor", &TrailRenderer::startColor);
    c.Field("endColor", &TrailRenderer::endColor);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    // Old points would otherwise be joined to wherever the object is when it is enabled again.
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    const float now = Time::time();
    // Points are oldest first, so the expired ones form a run at the front. This happens before
    // the emitting check, so a stopped trail still dies away.
    size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].born > time) ++expired;
    points_.erase(points_.begin(), points_.begin() + long(expired));
    if (!emitting) return;
    Vector3 p = transform()->position();
    // A still or slow object adds no points; DrawMesh starts at the current position, so the
    // ribbon reaches the object anyway.
    if (points_.empty() || Vector3::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
    // A call adds at most one point, so removing one is enough to hold the limit.
    if (points_.size() > kMaxTrailPoints) points_.erase(points_.begin());
}

Bounds TrailRenderer::bounds() const {
    std::vector<Vector3> pts;
    pts.reserve(points_.size() + 1);
    for (const Point& p : points_) pts.push_back(p.position);
    pts.push_back(transform()->position());
    return PointBounds(pts, std::max(startWidth, endWidth));
}

const std::shared_ptr<Mesh>* TrailRenderer::DrawMesh(const CameraView& view, const Matrix4x4*& localToWorld) {
    static const Matrix4x4 identity = Matrix4x4::identity();
    std::vector<Vector3> pts;
    pts.reserve(points_.size() + 1);
    // Newest first, so the start width and colour sit at the object.
    pts.push_back(transform()->position());
    // Skips a point that coincides with the last one kept, as happens when one was just laid at
    // the object's position: a step of no length gives the ribbon no direction.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (Vector3::Distance(it->position, pts.back()) > 1e-5f) pts.push_back(it->position);
    if (pts.size() < 2) return nullptr;
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    BuildRibbon(pts, view.position, startWidth, endWidth, startColor, endColor, *mesh_);
    localToWorld = &identity;
    return &mesh_;
}
