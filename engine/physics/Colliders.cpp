// The collider shapes: their fields, world bounds and surface triangles (for the navigation mesh).
#include "engine/physics/Colliders.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// Corners go round the face in order; both triangles share the a-c diagonal and keep the quad's
// winding.
void Quad(std::vector<int>& indices, int a, int b, int c, int d) { indices.insert(indices.end(), {a, b, c, a, c, d}); }

// A lat-long surface round `center` along local y: each ring has a height and a radius. Rings run
// from the top down, so (i, j), (i, j+1), (i+1, j+1) winds outwards.
struct Ring {
    // An r of exactly 0 marks a pole, where Revolve leaves out the triangles that would collapse.
    float y, r;
};

void Revolve(const std::vector<Ring>& rings, int segments, const Vector3& center, const Quaternion& rotation,
             std::vector<Vector3>& vertices, std::vector<int>& indices) {
    // The lists may already hold other geometry, so new indices start after the vertices present
    // on entry.
    const int base = static_cast<int>(vertices.size());
    for (const Ring& ring : rings)
        for (int j = 0; j < segments; ++j) {
            float phi = 2 * kPi * float(j) / float(segments);
            vertices.push_back(center + rotation * Vector3(ring.r * std::cos(phi), ring.y, ring.r * std::sin(phi)));
        }
    const int n = static_cast<int>(rings.size());
    for (int i = 0; i + 1 < n; ++i)
        for (int j = 0; j < segments; ++j) {
            // The modulo closes the ring: with 12 segments, column 11 joins back to column 0.
            int a = base + i * segments + j, b = base + i * segments + (j + 1) % segments;
            int c = base + (i + 1) * segments + (j + 1) % segments, d = base + (i + 1) * segments + j;
            if (rings[i].r > 0) indices.insert(indices.end(), {a, b, c}); // the top pole has no first triangle
            // On a bottom pole c and d coincide, so this triangle would have no area.
            if (rings[i + 1].r > 0) indices.insert(indices.end(), {a, c, d});
        }
}

// Two quarter arcs, from the top pole down to radius at top, then from radius at bottom down to
// the lower pole. That makes 2 * (steps + 1) rings, and the gap between the arcs becomes the
// straight side of a capsule.
std::vector<Ring> CapRings(float radius, float top, float bottom, int steps) {
    std::vector<Ring> rings;
    for (int i = 0; i <= steps; ++i) {
        float t = 0.5f * kPi * float(i) / float(steps);
        rings.push_back({top + radius * std::cos(t), i == 0 ? 0.0f : radius * std::sin(t)});
    }
    for (int i = 0; i <= steps; ++i) {
        float t = 0.5f * kPi + 0.5f * kPi * float(i) / float(steps);
        // The sine of a rounded pi is not exactly 0, so the pole's radius is set outright for the
        // r > 0 tests in Revolve.
        rings.push_back({bottom + radius * std::cos(t), i == steps ? 0.0f : radius * std::sin(t)});
    }
    return rings;
}

Bounds FromPoints(const std::vector<Vector3>& points) {
    Bounds b;
    if (points.empty()) return b;
    // Starting from the first point keeps the origin out of the box unless the points reach it.
    Vector3 lo = points[0], hi = points[0];
    for (const Vector3& p : points) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    b.SetMinMax(lo, hi);
    return b;
}

// The eight corners of a box given in the collider's unscaled frame.
std::vector<Vector3> BoxCorners(const Transform* t, const Vector3& center, const Vector3& half) {
    std::vector<Vector3> corners;
    Vector3 pos = t->position();
    Quaternion rot = t->rotation();
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: corner 5 is +x, -y, +z. The face table in
        // BoxCollider::AppendWorldTriangles depends on this order.
        Vector3 local(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        corners.push_back(pos + rot * (center + local));
    }
    return corners;
}

// Taking absolute values keeps the half extents positive, so a mirrored scale cannot turn the
// faces inside out: size 2 at scale -3 gives 3.
Vector3 AbsHalf(const Vector3& size, const Vector3& scale) {
    return Vector3(std::fabs(size.x * scale.x), std::fabs(size.y * scale.y), std::fabs(size.z * scale.z)) * 0.5f;
}

} // namespace

// ---------------------------------------------------------------- box

void BoxCollider::Reflect(ClassBuilder<BoxCollider>& c) {
    c.Field("center", &BoxCollider::center);
    c.Field("size", &BoxCollider::size);
}

Bounds BoxCollider::bounds() const {
    if (!InWorldState()) return {};
    Vector3 s = transform()->lossyScale();
    // The centre keeps the sign of the scale, so a mirrored object carries its offset to the other
    // side, while the extents drop the sign.
    return FromPoints(BoxCorners(transform(), Vector3::Scale(center, s), AbsHalf(size, s)));
}

// Like the other shapes' versions here, this does not ask InWorldState, so a disabled collider
// still yields triangles and the caller has to choose which colliders to read.
void BoxCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    Vector3 s = transform()->lossyScale();
    const int base = static_cast<int>(vertices.size());
    for (const Vector3& v : BoxCorners(transform(), Vector3::Scale(center, s), AbsHalf(size, s))) vertices.push_back(v);
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z.
    static const int faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    for (const auto& f : faces) Quad(indices, base + f[0], base + f[1], base + f[2], base + f[3]);
}

// ---------------------------------------------------------------- sphere

void SphereCollider::Reflect(ClassBuilder<SphereCollider>& c) {
    c.Field("center", &SphereCollider::center);
    c.Field("radius", &SphereCollider::radius);
}

namespace {
// The sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale (1,
// -3, 2) gives 1.5.
float SphereRadius(const Transform* t, float radius) {
    Vector3 s = t->lossyScale();
    return std::fabs(radius) * std::max(MaxAbs(s.x, s.y), std::fabs(s.z));
}
Vector3 SphereCenter(const Transform* t, const Vector3& center) {
    return t->position() + t->rotation() * Vector3::Scale(center, t->lossyScale());
}
} // namespace

Bounds SphereCollider::bounds() const {
    if (!InWorldState()) return {};
    float r = SphereRadius(transform(), radius);
    return Bounds(SphereCenter(transform(), center), Vector3(2 * r, 2 * r, 2 * r));
}

void SphereCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    float r = SphereRadius(transform(), radius);
    std::vector<Ring> rings = CapRings(r, 0, 0, 4);
    // With 4 steps the rings at index 4 and 5 both lie on the equator, and keeping both would add
    // a band of flat triangles. The index is steps + 1, so it must change along with the step
    // count.
    rings.erase(rings.begin() + 5); // the equator once
    // No rotation is passed, so the facets stay aligned to the world however the object turns.
    Revolve(rings, 12, SphereCenter(transform(), center), Quaternion::identity(), vertices, indices);
}

// ---------------------------------------------------------------- capsule

void CapsuleCollider::Reflect(ClassBuilder<CapsuleCollider>& c) {
    c.Field("center", &CapsuleCollider::center);
    c.Field("radius", &CapsuleCollider::radius);
    c.Field("height", &CapsuleCollider::height);
    c.Field("direction", &CapsuleCollider::direction);
}

namespace {
// The capsule in the shape's own terms: world centre, rotation taking y to its axis, radius, half
// the distance between the end-sphere centres.
void CapsuleWorld(const CapsuleCollider& c, Vector3& center, Quaternion& rotation, float& radius, float& halfSpine) {
    const Transform* t = c.transform();
    Vector3 s = t->lossyScale();
    // A direction outside 0 to 2 is clamped, which also keeps s[axis] in range.
    int axis = std::clamp(c.direction, 0, 2);
    // The radius follows the larger scale of the two axes across the capsule, and the length
    // follows the scale along it.
    float across = axis == 0 ? MaxAbs(s.y, s.z) : axis == 1 ? MaxAbs(s.x, s.z) : MaxAbs(s.x, s.y);
    radius = std::fabs(c.radius) * across;
    float h = std::fabs(c.height * s[axis]);
    // The height includes both caps: height 2 with radius 0.5 leaves a half spine of 0.5. A height
    // below the diameter gives 0, and the capsule becomes a sphere.
    halfSpine = std::max(0.0f, 0.5f * h - radius);
    center = t->position() + t->rotation() * Vector3::Scale(c.center, s);
    // These turns take +y to +x or to +z. As the right-hand factor below, they apply before the
    // object's own rotation.
    Quaternion toAxis = axis == 0   ? Quaternion::Euler(0, 0, -90)
                        : axis == 2 ? Quaternion::Euler(90, 0, 0)
                                    : Quaternion::identity();
    rotation = t->rotation() * toAxis;
}
} // namespace

// Top means the positive end of the capsule's axis, which need not be the higher one in the world.
void CapsuleCollider::GetWorldEnds(Vector3& bottom, Vector3& top, float& worldRadius) const {
    Vector3 c;
    Quaternion q;
    float half;
    CapsuleWorld(*this, c, q, worldRadius, half);
    Vector3 up = q * Vector3::up();
    bottom = c - up * half;
    top = c + up * half;
}

Bounds CapsuleCollider::bounds() const {
    if (!InWorldState()) return {};
    Vector3 a, b;
    float r;
    GetWorldEnds(a, b, r);
    Bounds out;
    // The box around both end spheres encloses the whole capsule; Min and Max work whichever way
    // the axis points.
    out.SetMinMax(Vector3::Min(a, b) - Vector3(r, r, r), Vector3::Max(a, b) + Vector3(r, r, r));
    return out;
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    Vector3 c;
    Quaternion q;
    float r, half;
    CapsuleWorld(*this, c, q, r, half);
    Revolve(CapRings(r, half, -half, 4), 12, c, q, vertices, indices);
}

// ---------------------------------------------------------------- mesh

void MeshCollider::Reflect(ClassBuilder<MeshCollider>& c) {
    c.Field("sharedMesh", &MeshCollider::sharedMesh);
    c.Field("convex", &MeshCollider::convex);
}

Bounds MeshCollider::bounds() const {
    if (!InWorldState() || !sharedMesh || sharedMesh->vertices.empty()) return {};
    const Matrix4x4& m = transform()->localToWorldMatrix();
    std::vector<Vector3> points;
    points.reserve(sharedMesh->vertices.size());
    // Each call transforms every vertex, so the box fits the rotated mesh closely but costs time
    // in proportion to its size.
    for (const Vector3& v : sharedMesh->vertices) points.push_back(m.MultiplyPoint3x4(v));
    return FromPoints(points);
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    if (!sharedMesh) return;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    const int base = static_cast<int>(vertices.size());
    const int n = static_cast<int>(sharedMesh->vertices.size());
    // All vertices are copied, used or not, so that base plus a mesh index stays valid.
    for (const Vector3& v : sharedMesh->vertices) vertices.push_back(m.MultiplyPoint3x4(v));
    // An odd number of negative scale axes reverses the winding, and swapping two corners restores
    // it. Scale (-1, 1, 1) needs the swap, (-1, -1, 1) does not.
    bool mirrored = m.determinant() < 0;
    const auto& tris = sharedMesh->triangles;
    // Leftover indices that do not fill a triangle are ignored: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        int a = tris[i], b = tris[i + 1], c = tris[i + 2];
        // A bad index would otherwise point outside this mesh's vertices, perhaps into those of
        // another collider.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

// ---------------------------------------------------------------- terrain

void TerrainCollider::Reflect(ClassBuilder<TerrainCollider>& c) {
    c.Field("terrainData", &TerrainCollider::terrainData);
}

Bounds TerrainCollider::bounds() const {
    if (!InWorldState() || !terrainData) return {};
    Bounds b;
    Vector3 corner = transform()->position();
    // The box spans the terrain's full size, not just the heights in use.
    b.SetMinMax(corner, corner + terrainData->size);
    return b;
}

void TerrainCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
    if (!terrainData) return;
    const TerrainData& td = *terrainData;
    const int res = td.heightmapResolution();
    // One sample makes no cell, and res - 1 would divide by zero below.
    if (res < 2) return;
    Vector3 corner = transform()->position();
    float dx = td.size.x / float(res - 1), dz = td.size.z / float(res - 1);
    const int base = static_cast<int>(vertices.size());
    for (int z = 0; z < res; ++z)
        for (int x = 0; x < res; ++x)
            vertices.push_back(corner + Vector3(float(x) * dx, td.GetHeight(x, z) * td.size.y, float(z) * dz));
    // Split along the (x, z)-(x+1, z+1) diagonal, as the collision grid is.
    for (int z = 0; z + 1 < res; ++z)
        for (int x = 0; x + 1 < res; ++x) {
            // Vertices were written row by row along x, so one row up in z is res further on. With
            // res 3, cell (1, 1) has a = 4, b = 5, c = 8, d = 7, and both triangles face up.
            int a = base + z * res + x, b = a + 1, c = a + res + 1, d = a + res;
            indices.insert(indices.end(), {a, d, c, a, c, b});
        }
}
