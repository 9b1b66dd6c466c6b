// NavMesh: path, nearest-point and surface-ray queries, builds, settings and the cache switches.
#include "engine/nav/NavMesh.h"

#include "engine/nav/detour/NavCache.h"
#include "engine/nav/detour/NavSystem.h"

#include <DetourCommon.h>
#include <DetourStatus.h>

#include <cfloat>
#include <cmath>

namespace {

// How far off the mesh the ends of a path or a ray may lie.
constexpr float kEndExtents[3] = {2, 4, 2};
// A route through more polygons than this is cut short, and CalculatePath then reports it as
// partial because its last polygon is not the goal's.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 1024;

// Copies a vector into the three-float array that Detour's calls take.
void F(const Vector3& v, float* f) {
    f[0] = v.x;
    f[1] = v.y;
    f[2] = v.z;
}

// The upward normal of a mesh polygon.
Vector3 PolyNormal(dtPolyRef ref) {
    dtNavMeshQuery* q = NavSystem::Get().query();
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (!q || dtStatusFailed(q->getAttachedNavMesh()->getTileAndPolyByRef(ref, &tile, &poly))) return Vector3::up();
    Vector3 n;
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* a = &tile->verts[poly->verts[i] * 3];
        const float* b = &tile->verts[poly->verts[(i + 1) % poly->vertCount] * 3];
        // Newell's method: the edge terms add up to a vector along the normal, whichever vertex
        // comes first and even if some neighbours lie in a line.
        n.x += (a[1] - b[1]) * (a[2] + b[2]);
        n.y += (a[2] - b[2]) * (a[0] + b[0]);
        n.z += (a[0] - b[0]) * (a[1] + b[1]);
    }
    // The sum's sign follows the winding, so it is flipped where needed to point up.
    if (n.y < 0) n = -n;
    return n.sqrMagnitude() > 1e-12f ? n.normalized() : Vector3::up();
}

} // namespace

float NavMeshPath::length() const {
    float total = 0;
    // Starting at 1 makes an empty or single-corner path 0 long.
    for (size_t i = 1; i < corners.size(); ++i) total += Vector3::Distance(corners[i - 1], corners[i]);
    return total;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path) {
    // Cleared before anything can fail, so each early return leaves no corners and PathInvalid.
    path.ClearCorners();
    NavSystem& nav = NavSystem::Get();
    nav.EnsureMesh();
    Vector3 start, end;
    const dtPolyRef startRef = nav.Nearest(from, kEndExtents, start);
    const dtPolyRef endRef = nav.Nearest(to, kEndExtents, end);
    if (!startRef || !endRef) return false;
    dtNavMeshQuery* q = nav.query();
    float s[3], e[3];
    F(start, s);
    F(end, e);
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int n = 0;
    if (dtStatusFailed(q->findPath(startRef, endRef, s, e, &nav.filter(), polys.data(), &n, kMaxPathPolys)) || n == 0)
        return false;
    // When the goal cannot be reached, findPath still succeeds, with a route to the polygon it
    // found nearest the goal.
    const bool partial = polys[n - 1] != endRef;
    // The end point has to move onto that last polygon, since the corner search below runs only
    // through the polygons found.
    if (partial) q->closestPointOnPoly(polys[n - 1], e, e, nullptr);
    std::vector<float> corners(kMaxCorners * 3);
    int count = 0;
    if (dtStatusFailed(
            q->findStraightPath(s, e, polys.data(), n, corners.data(), nullptr, nullptr, &count, kMaxCorners)) ||
        count == 0)
        return false;
    for (int i = 0; i < count; ++i) path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    // A failed query leaves an infinite distance, so a caller comparing distances does not take it
    // for a near hit.
    hit.distance = INFINITY;
    NavSystem& nav = NavSystem::Get();
    nav.EnsureMesh();
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!(maxDistance > 0) || !std::isfinite(maxDistance)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    Vector3 onMesh;
    const dtPolyRef ref = nav.Nearest(point, ext, onMesh);
    if (!ref) return false;
    const float d = Vector3::Distance(point, onMesh);
    // The search area is a box, whose corners reach further than maxDistance. With a limit of 1, a
    // mesh point offset by 0.9 on each axis is inside the box but about 1.56 away.
    if (d > maxDistance) return false;
    hit.position = onMesh;
    hit.normal = PolyNormal(ref);
    hit.distance = d;
    hit.hit = true;
    return true;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit) {
    hit = NavMeshHit{};
    NavSystem& nav = NavSystem::Get();
    nav.EnsureMesh();
    Vector3 start;
    const dtPolyRef startRef = nav.Nearest(from, kEndExtents, start);
    if (!startRef) {
        hit.position = from;
        hit.hit = true;
        return true;
    }
    dtNavMeshQuery* q = nav.query();
    float s[3], e[3], normal[3] = {0, 0, 0};
    F(start, s);
    F(to, e);
    float t = 0;
    // Holds at most 256 polygons. On a longer ray the last entry is not where the ray ended, so it
    // is ignored and the height comes from a nearest-point search.
    dtPolyRef visited[256];
    int nvisited = 0;
    const dtStatus status = q->raycast(startRef, s, e, &nav.filter(), &t, normal, visited, &nvisited, 256);
    if (dtStatusFailed(status)) {
        hit.position = start;
        hit.hit = true;
        return true;
    }
    // Detour sets t to a huge value when the ray meets no wall, so t must not be used as a
    // fraction until this is settled.
    const bool blocked = t <= 1;
    float p[3];
    dtVlerp(p, s, e, blocked ? t : 1.0f);
    // The ray runs in the ground plane; put its end on the surface of the polygon it reached.
    const dtPolyRef last = nvisited > 0 && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL) ? visited[nvisited - 1] : 0;
    float y = p[1];
    if (last && dtStatusSucceed(q->getPolyHeight(last, p, &y))) {
        p[1] = y;
    } else {
        Vector3 onMesh;
        if (nav.Nearest({p[0], p[1], p[2]}, kEndExtents, onMesh)) p[1] = onMesh.y;
    }
    hit.position = {p[0], p[1], p[2]};
    // Measured from the start as snapped to the mesh, not from the caller's point, and after the
    // height was corrected.
    hit.distance = Vector3::Distance(start, hit.position);
    hit.normal = blocked ? Vector3(normal[0], normal[1], normal[2]) : Vector3::zero();
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::Build() { return NavSystem::Get().BuildFromScene(); }

bool NavMesh::BuildFromTriangles(const NavMeshGeometry& geometry) { return NavSystem::Get().BuildManual(geometry); }

void NavMesh::Clear() { NavSystem::Get().ClearMesh(); }

bool NavMesh::IsBuilt() { return NavSystem::Get().built(); }

const NavMeshBuildSettings& NavMesh::buildSettings() { return NavSystem::Get().settings; }

void NavMesh::SetBuildSettings(const NavMeshBuildSettings& settings) {
    NavSystem& nav = NavSystem::Get();
    nav.settings = settings;
    // The settings shape the mesh as much as the triangles do, so a change to them counts as a
    // change of geometry.
    nav.MarkGeometryDirty();
}

void NavMesh::SetCacheDirectory(const std::string& directory) { NavSystem::Get().cacheOverride = directory; }

namespace {
std::string& Baked() {
    // Created on first use, so it can be set during static initialisation. It lives outside
    // NavSystem, unlike the cache override.
    static std::string dir;
    return dir;
}
} // namespace

void NavMesh::SetBakedDirectory(const std::string& directory) { Baked() = directory; }
const std::string& NavMesh::bakedDirectory() { return Baked(); }

std::string NavMesh::cacheDirectory() { return nav_detail::NavCacheDirectory(NavSystem::Get().cacheOverride); }

bool NavMesh::lastBuildFromCache() { return NavSystem::Get().lastFromCache; }

int NavMesh::buildCount() { return NavSystem::Get().builds; }

int NavMesh::cacheLoadCount() { return NavSystem::Get().cacheLoads; }
