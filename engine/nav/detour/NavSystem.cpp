// The navigation module: installing meshes (built or cached), the crowd, and each frame's agent moves.
#include "engine/nav/detour/NavSystem.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/detour/NavCache.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourStatus.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace {

// Where a destination may lie off the mesh and still be found.
constexpr float kDestinationExtents[3] = {5, 10, 5};
// The crowd's corridors hold 256 polygons; one short keeps Detour's own bound check happy.
constexpr int kMaxAgentPath = 255;
// Bounds one path search. When the nodes run out, Detour returns the path to the closest polygon
// it reached, which Plan treats as partial.
constexpr int kQueryNodes = 4096;
// Capacity doubles from here to the maximum until it holds every agent: 100 agents give 128 slots.
constexpr int kFirstCapacity = 64;
constexpr int kMaxCapacity = 4096;
constexpr float kMinCrowdRadius = 2;
constexpr float kMaxCrowdRadius = 50;
// Ahead of animators, which read where the agents went.
constexpr int kHookOrder = -100;
// A move by other code up to this far slides along the mesh; a longer one re-places the agent.
constexpr float kSlideReach = 3;
// The object counts as moved by other code past 1 mm.
constexpr float kMovedSq = 1e-6f;
constexpr int kMaxStraightPath = 256;

Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }
void F(const Vector3& v, float* f) {
    f[0] = v.x;
    f[1] = v.y;
    f[2] = v.z;
}
// Ignores height, so distances along slopes and stairs are measured on the ground plan.
float Dist2D(const float* a, const float* b) {
    const float dx = b[0] - a[0], dz = b[2] - a[2];
    return std::sqrt(dx * dx + dz * dz);
}
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Search box for placing an agent on the mesh.
void PlacementExtents(const NavMeshAgent* a, float* ext) {
    const float r = std::clamp(Finite(a->radius, 0.4f), 0.0f, kMaxCrowdRadius);
    const float h = std::clamp(Finite(a->height, 1.8f), 0.0f, 100.0f);
    // The minimums help thin agents find the floor: a radius of 0.4 gives max(1, 0.8) = 1, while
    // 0.75 gives 1.5.
    ext[0] = ext[2] = std::max(1.0f, 2 * r);
    ext[1] = std::max(2.0f, h);
}

// Lets Update skip agents whose parameters didn't change. A field that ParamsFor starts to vary
// must be compared here, or its changes never reach the crowd.
bool SameParams(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
    return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
           a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
           a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
           a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
           a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

// The byte layout Detour expects of a tile, so damaged data never reaches addTile.
bool ValidTile(const std::vector<unsigned char>& blob, int maxPolys) {
    if (blob.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    // Copied into a local because the vector's bytes aren't a dtMeshHeader object to be read in
    // place.
    std::memcpy(&h, blob.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    // Keeps each byte count below within the int that dtAlign4 takes.
    constexpr int kLimit = 1 << 24;
    for (int n : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                  h.bvNodeCount, h.offMeshConCount})
        if (n < 0 || n > kLimit) return false;
    if (h.polyCount > maxPolys) return false;
    // Adds up the sections in Detour's tile layout, each padded to four bytes. Detour sets its
    // pointers from these counts without knowing the blob's real length, so the sum must match it
    // exactly.
    const size_t size = dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * h.vertCount) +
                        dtAlign4(sizeof(dtPoly) * h.polyCount) + dtAlign4(sizeof(dtLink) * h.maxLinkCount) +
                        dtAlign4(sizeof(dtPolyDetail) * h.detailMeshCount) +
                        dtAlign4(sizeof(float) * 3 * h.detailVertCount) +
                        dtAlign4(sizeof(unsigned char) * 4 * h.detailTriCount) +
                        dtAlign4(sizeof(dtBVNode) * h.bvNodeCount) +
                        dtAlign4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
    return size == blob.size();
}

} // namespace

NavSystem& NavSystem::Get() {
    // Never destroyed: agents may outlive static destruction at exit.
    static NavSystem* system = new NavSystem();
    return *system;
}

// The hooks are added on the first call to Get(), so no frame work is registered before something
// uses navigation. They capture nothing and look the system up again when they run.
NavSystem::NavSystem() {
    filter_.setIncludeFlags(nav_detail::kWalkFlag);
    EngineHooks::Add(
        EnginePhase::Animation, [] { NavSystem::Get().Update(); }, kHookOrder);
    EngineHooks::Add(
        EnginePhase::Reset, [] { NavSystem::Get().Reset(); }, kHookOrder);
}

NavSystem::~NavSystem() { DropMesh(); }

// ---------------------------------------------------------------- the mesh

void NavSystem::EnsureMesh() {
    // A mesh given through BuildManual stays until BuildFromScene, ClearMesh or Reset; changes to
    // marks don't replace it.
    if (!dirty_ || manual_) return;
    dirty_ = false;
    NavMeshGeometry geometry = nav_detail::CollectMarkedGeometry();
    if (geometry.empty()) {
        if (mesh_) DropMesh();
        // Forgetting the key makes the same geometry install again if its marks come back.
        haveKey_ = false;
        return;
    }
    const uint64_t key = nav_detail::NavBuildKey(geometry, settings);
    // An unchanged key means a toggle that altered nothing, or the same input that failed last
    // time. Either way the work and its log messages aren't repeated.
    if (haveKey_ && key == key_) return;
    Install(geometry, key);
}

bool NavSystem::BuildFromScene() {
    // Marking the geometry dirty forces it to be gathered again, but a matching key still keeps
    // the current mesh. The result says whether a mesh exists, not whether one was just built.
    manual_ = false;
    dirty_ = true;
    EnsureMesh();
    return mesh_ != nullptr;
}

bool NavSystem::BuildManual(const NavMeshGeometry& geometry) {
    manual_ = true;
    dirty_ = false;
    if (geometry.empty()) {
        DropMesh();
        haveKey_ = false;
        Log::Warning("Navigation mesh: no triangles to build on.");
        return false;
    }
    const uint64_t key = nav_detail::NavBuildKey(geometry, settings);
    // Also asks for a mesh, so unlike EnsureMesh an explicit call tries again after a failed
    // build.
    if (haveKey_ && key == key_ && mesh_) return true;
    return Install(geometry, key);
}

void NavSystem::ClearMesh() {
    DropMesh();
    manual_ = false;
    // The next EnsureMesh gathers the marks again, so clearing doesn't keep navigation off while
    // enabled marks remain.
    dirty_ = true;
    haveKey_ = false;
}

bool NavSystem::Install(const NavMeshGeometry& geometry, uint64_t key) {
    using namespace nav_detail;
    // Recorded before the outcome is known, so that EnsureMesh doesn't retry a failing build.
    key_ = key;
    haveKey_ = true;
    const std::string dir = NavCacheDirectory(cacheOverride);
    const std::string file = dir.empty() ? std::string() : NavCacheFile(dir, key);
    NavTiles tiles;
    std::string problem;
    bool fromCache = false;
    // The player's own cache first, then the meshes baked with the game.
    const std::string& baked = NavMesh::bakedDirectory();
    for (const std::string& f : {file, baked.empty() ? std::string() : NavCacheFile(baked, key)}) {
        if (f.empty() || fromCache) continue;
        switch (ReadNavCache(f, key, tiles, problem)) {
        case CacheRead::Loaded:
            // A file can pass its checksum and still be refused by Detour. The loop then goes on
            // to the baked file, and after that to a fresh build.
            fromCache = LoadTiles(tiles, problem);
            if (!fromCache)
                Log::Warning("Navigation mesh cache file '", f, "' is damaged (", problem, "); rebuilding.");
            break;
        case CacheRead::Damaged:
            Log::Warning("Navigation mesh cache file '", f, "' is damaged (", problem, "); rebuilding.");
            break;
        case CacheRead::Missing:
            break;
        }
    }
    if (!fromCache) {
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        if (!BuildNavTiles(geometry, settings, tiles, error)) {
            Log::Error("Navigation mesh couldn't be built: ", error, ".");
            // The old mesh belongs to other geometry, so agents get none rather than one that no
            // longer fits the scene.
            DropMesh();
            return false;
        }
        if (tiles.tiles.empty()) {
            Log::Warning("Navigation mesh: nothing in the marked geometry can be walked on.");
            DropMesh();
            return false;
        }
        if (!LoadTiles(tiles, problem)) {
            Log::Error("Navigation mesh couldn't be loaded: ", problem, ".");
            DropMesh();
            return false;
        }
        ++builds;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        Log::Info("Navigation mesh built in ", ms, " ms: ", tiles.tiles.size(), " tiles from ",
                  geometry.triangleCount(), " triangles.");
        // Saved only after Detour accepted the tiles. A failed save costs a rebuild next time but
        // doesn't fail the install. Meshes loaded from the baked directory aren't copied to the
        // player's cache.
        if (!file.empty() && !WriteNavCache(file, key, tiles, error))
            Log::Warning("Navigation mesh cache file '", file, "' couldn't be saved: ", error, ".");
    } else {
        ++cacheLoads;
    }
    lastFromCache = fromCache;
    // LoadTiles dropped the old crowd along with the old mesh, so the agents have no slots until
    // this runs.
    RebuildCrowd();
    return true;
}

// Builds the new mesh and query aside and swaps them in at the end. On false the current mesh,
// query and crowd are as they were, and each failure path frees what was made so far.
bool NavSystem::LoadTiles(const nav_detail::NavTiles& tiles, std::string& problem) {
    dtNavMeshParams params;
    std::memcpy(params.orig, tiles.origin, sizeof params.orig);
    params.tileWidth = tiles.tileWidth;
    params.tileHeight = tiles.tileHeight;
    params.maxTiles = tiles.maxTiles;
    params.maxPolys = tiles.maxPolys;
    // These values may come from a file, and Detour sizes its tile table from them. The upper
    // bounds match the 22 bits shared by tile and polygon ids.
    const bool sane = std::isfinite(params.orig[0]) && std::isfinite(params.orig[1]) && std::isfinite(params.orig[2]) &&
                      std::isfinite(params.tileWidth) && std::isfinite(params.tileHeight) && params.tileWidth > 0 &&
                      params.tileHeight > 0 && params.maxTiles >= 1 && params.maxPolys >= 1 &&
                      params.maxTiles <= (1 << 22) && params.maxPolys <= (1 << 22) &&
                      static_cast<int>(tiles.tiles.size()) <= params.maxTiles;
    if (!sane) {
        problem = "its tile grid is out of range";
        return false;
    }
    dtNavMesh* nav = dtAllocNavMesh();
    if (!nav || dtStatusFailed(nav->init(&params))) {
        dtFreeNavMesh(nav);
        problem = "Detour refused the tile grid";
        return false;
    }
    for (const auto& blob : tiles.tiles) {
        if (!ValidTile(blob, params.maxPolys)) {
            dtFreeNavMesh(nav);
            problem = "a tile is malformed";
            return false;
        }
        // DT_TILE_FREE_DATA hands the buffer to the mesh, which frees it with dtFree, so it must
        // come from dtAlloc. Copying also leaves the caller's blobs intact for WriteNavCache.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
        if (!data) {
            dtFreeNavMesh(nav);
            problem = "out of memory";
            return false;
        }
        std::memcpy(data, blob.data(), blob.size());
        if (dtStatusFailed(nav->addTile(data, static_cast<int>(blob.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            // The mesh takes ownership only when addTile succeeds, so a refused buffer is still
            // ours to free.
            dtFree(data);
            dtFreeNavMesh(nav);
            problem = "Detour refused a tile";
            return false;
        }
    }
    dtNavMeshQuery* q = dtAllocNavMeshQuery();
    if (!q || dtStatusFailed(q->init(nav, kQueryNodes))) {
        dtFreeNavMeshQuery(q);
        dtFreeNavMesh(nav);
        problem = "the query couldn't be set up";
        return false;
    }
    // Must come before the assignments, or it would free the new mesh instead of the old one.
    DropMesh();
    mesh_ = nav;
    query_ = q;
    return true;
}

// Frees in order of dependence: the crowd and the query both point into the mesh. Slots become
// invalid with the crowd, but hasPath_ and requested_ survive so that RebuildCrowd can plan the
// same trips on a new mesh.
void NavSystem::DropMesh() {
    if (crowd_) dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdCapacity_ = 0;
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    dtFreeNavMeshQuery(query_);
    query_ = nullptr;
    dtFreeNavMesh(mesh_);
    mesh_ = nullptr;
}

// Returns 0 and leaves onMesh alone when there is no mesh, the point isn't finite or nothing lies
// inside the box.
dtPolyRef NavSystem::Nearest(const Vector3& p, const float* halfExtents, Vector3& onMesh) {
    if (!query_) return 0;
    float center[3], nearest[3];
    F(p, center);
    if (!std::isfinite(center[0]) || !std::isfinite(center[1]) || !std::isfinite(center[2])) return 0;
    dtPolyRef ref = 0;
    // Detour reports success even when the box holds no polygon, so the reference has to be tested
    // too.
    if (dtStatusFailed(query_->findNearestPoly(center, halfExtents, &filter_, &ref, nearest)) || !ref) return 0;
    onMesh = V(nearest);
    return ref;
}

// ---------------------------------------------------------------- the crowd

void NavSystem::RebuildCrowd() {
    if (crowd_) dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdCapacity_ = 0;
    for (NavMeshAgent* a : agents_) a->slot_ = -1;
    if (!mesh_) return;

    int capacity = kFirstCapacity;
    while (capacity < static_cast<int>(agents_.size()) && capacity < kMaxCapacity) capacity *= 2;
    // The crowd's maximum radius is fixed at init, so it must cover the largest agent now
    // registered; Update rebuilds when one outgrows it.
    float radius = kMinCrowdRadius;
    for (NavMeshAgent* a : agents_) radius = std::max(radius, std::min(Finite(a->radius, 0), kMaxCrowdRadius));

    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity, radius, mesh_)) {
        Log::Error("Navigation: the crowd of ", capacity, " agents couldn't be set up.");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // The crowd filters with its own copy, separate from filter_. Index 0 is the one ParamsFor
    // selects through queryFilterType.
    crowd_->getEditableFilter(0)->setIncludeFlags(nav_detail::kWalkFlag);
    // Fewer velocity samples than Detour's default: ample for soldiers, a fraction of the cost.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    // Index 0 again matches obstacleAvoidanceType in ParamsFor, so all agents use these values.
    crowd_->setObstacleAvoidanceParams(0, &avoid);
    crowdCapacity_ = capacity;
    crowdRadius_ = radius;

    // New slots know nothing of earlier trips, so each agent is placed first and then planned
    // again from its stored request. One that finds no mesh nearby keeps slot -1.
    for (NavMeshAgent* a : agents_)
        if (Place(a, a->transform()->position(), false) && a->hasPath_) Replan(a);
}

// Turns an agent's fields into crowd parameters, replacing non-finite values and clamping the
// rest. Pass null for ag while the agent has no slot yet; braking is then left out.
dtCrowdAgentParams NavSystem::ParamsFor(const NavMeshAgent* a, const dtCrowdAgent* ag) const {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    // Held to the radius the crowd was set up for.
    const float r = std::clamp(Finite(a->radius, 0.4f), 0.05f, std::max(crowdRadius_, 0.05f));
    const float accel = std::max(0.0f, Finite(a->acceleration, 0));
    p.radius = r;
    p.height = std::max(0.1f, Finite(a->height, 1.8f));
    p.maxAcceleration = accel;
    float top = std::max(0.0f, Finite(a->speed, 0));
    if (a->isStopped) {
        top = 0;
    } else if (ag && a->hasPath_ && ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        // Brake so as to come to rest at the stopping distance.
        float left = Dist2D(ag->npos, ag->cornerVerts);
        // Sums the way along the remaining corners. This is only done when the last corner is the
        // path's end, since otherwise the distance still to go isn't known.
        for (int i = 1; i < ag->ncorners; ++i) left += Dist2D(&ag->cornerVerts[(i - 1) * 3], &ag->cornerVerts[i * 3]);
        left -= std::max(0.0f, Finite(a->stoppingDistance, 0));
        // The highest speed from which the agent can still stop in the distance left, v =
        // sqrt(2ad). With acceleration 8, 4 m left allows 8 m/s, so a speed of 3.5 stands; 0.25 m
        // left allows only 2. The small floor on acceleration keeps an agent with none from being
        // held at zero.
        top = left <= 0 ? 0 : std::min(top, std::sqrt(2 * std::max(accel, 0.01f) * left));
    }
    p.maxSpeed = top;
    // A more important agent looks less far for others to avoid, so they give way to it.
    const int priority = std::clamp(a->avoidancePriority, 0, 99);
    // Lower numbers are more important. A radius of 0.5 gives a range of 2 at priority 0 and 6 at
    // priority 99.
    p.collisionQueryRange = r * (4 + 8 * static_cast<float>(priority) / 99);
    p.pathOptimizationRange = r * 30;
    p.separationWeight = 0;
    p.updateFlags = DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = const_cast<NavMeshAgent*>(a);
    return p;
}

bool NavSystem::Place(NavMeshAgent* a, const Vector3& at, bool warnOffMesh) {
    if (!crowd_) return false;
    float ext[3];
    PlacementExtents(a, ext);
    Vector3 onMesh;
    if (!Nearest(at, ext, onMesh)) {
        if (warnOffMesh)
            Log::Warning("NavMeshAgent on '", a->gameObject()->path(), "' found no navigation mesh near ", at, ".");
        return false;
    }
    const dtCrowdAgentParams params = ParamsFor(a, nullptr);
    float pos[3];
    F(onMesh, pos);
    // Returns -1 when the crowd is full; the agent then stays without a slot.
    const int slot = crowd_->addAgent(pos, &params);
    if (slot < 0) return false;
    a->slot_ = slot;
    a->halted_ = false;
    if (a->updatePosition) a->transform()->SetPosition(onMesh);
    // Update compares the object's position with this to notice moves by other code, so it has to
    // follow every position written here.
    a->written_ = onMesh;
    return true;
}

// Repeated calls do nothing. The agent joins the list before EnsureMesh so that a crowd rebuilt
// there already counts and places it.
void NavSystem::Register(NavMeshAgent* a) {
    if (a->registered_) return;
    a->registered_ = true;
    a->hasPath_ = false;
    a->slot_ = -1;
    agents_.push_back(a);
    EnsureMesh(); // a new mesh re-places every agent, this one included
    // Reached without a slot when the mesh was already there or the rebuild found no floor near
    // the agent.
    if (a->slot_ < 0 && crowd_) {
        // A crowd's capacity and largest radius can't grow in place, so an agent that exceeds
        // either needs a new crowd.
        const bool roomy = static_cast<int>(agents_.size()) <= crowdCapacity_ &&
                           std::min(Finite(a->radius, 0), kMaxCrowdRadius) <= crowdRadius_;
        if (roomy)
            Place(a, a->transform()->position(), false);
        else
            RebuildCrowd();
    }
    if (a->slot_ < 0) {
        if (mesh_)
            Log::Warning("NavMeshAgent on '", a->gameObject()->path(), "' found no navigation mesh near ",
                         a->transform()->position(), ".");
        else
            Log::Warning("NavMeshAgent on '", a->gameObject()->path(), "': the scene has no navigation mesh.");
    }
}

void NavSystem::Unregister(NavMeshAgent* a) {
    if (!a->registered_) return;
    // Skipped without a slot; the crowd may already be gone with its mesh.
    if (crowd_ && a->slot_ >= 0) crowd_->removeAgent(a->slot_);
    a->slot_ = -1;
    a->registered_ = false;
    a->hasPath_ = false;
    a->partial_ = false;
    a->halted_ = false;
    agents_.erase(std::remove(agents_.begin(), agents_.end(), a), agents_.end());
}

dtCrowdAgent* NavSystem::CrowdAgent(const NavMeshAgent* a) const {
    if (!crowd_ || a->slot_ < 0) return nullptr;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->slot_);
    // An inactive slot counts as none, so callers need just the null test.
    return ag && ag->active ? ag : nullptr;
}

// Finds the path at once instead of queueing a request with the crowd, so hasPath_ and partial_
// are right when it returns. On false neither the crowd agent nor the old path has been changed.
bool NavSystem::Plan(NavMeshAgent* a, const Vector3& target) {
    dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag || ag->state == DT_CROWDAGENT_STATE_INVALID) return false;
    Vector3 end;
    const dtPolyRef endRef = Nearest(target, kDestinationExtents, end);
    if (!endRef) return false;
    float endPos[3];
    F(end, endPos);
    dtPolyRef path[kMaxAgentPath];
    int n = 0;
    const dtStatus status = query_->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, endPos, &filter_, path, &n,
                                             kMaxAgentPath);
    if (dtStatusFailed(status) || n == 0) return false;
    // A target on an unconnected island gives a path that ends on another polygon.
    const bool partial = path[n - 1] != endRef;
    float goal[3];
    dtVcopy(goal, endPos);
    // The agent then heads for the point of the last reached polygon that is closest to the
    // target.
    if (partial) query_->closestPointOnPoly(path[n - 1], endPos, goal, nullptr);

    // What the crowd would do once its own path request came back, done now.
    ag->corridor.setCorridor(goal, path, n);
    ag->boundary.reset();
    ag->partial = partial;
    ag->targetRef = endRef;
    dtVcopy(ag->targetPos, endPos);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    // Corners of the old path would make ParamsFor brake for an end that no longer applies; the
    // crowd finds new ones in its next update.
    ag->ncorners = 0;

    a->hasPath_ = true;
    a->partial_ = partial;
    a->destination_ = end;
    // Keeps the raw request beside the snapped point, so that a replan on another mesh searches
    // from what was asked for.
    a->requested_ = target;
    return true;
}

void NavSystem::Replan(NavMeshAgent* a) {
    if (Plan(a, a->requested_)) return;
    // A trip that can't be planned any more is dropped, so hasPath_ doesn't claim a path the crowd
    // isn't following.
    Stop(a);
}

void NavSystem::Stop(NavMeshAgent* a) {
    if (crowd_ && a->slot_ >= 0) crowd_->resetMoveTarget(a->slot_);
    a->hasPath_ = false;
    a->partial_ = false;
}

bool NavSystem::Warp(NavMeshAgent* a, const Vector3& position) {
    EnsureMesh();
    if (!a->registered_ || !crowd_) return false;
    dtCrowdAgent* ag = CrowdAgent(a);
    // An agent that had no floor near it so far gets its slot here, at the new position.
    if (!ag) {
        if (!Place(a, position, true)) return false;
        if (a->hasPath_) Replan(a);
        return true;
    }
    float ext[3];
    PlacementExtents(a, ext);
    Vector3 onMesh;
    const dtPolyRef ref = Nearest(position, ext, onMesh);
    if (!ref) {
        Log::Warning("NavMeshAgent on '", a->gameObject()->path(), "' can't warp to ", position,
                     ": no navigation mesh near.");
        return false;
    }
    float pos[3];
    F(onMesh, pos);
    // Shrinks the corridor to the new polygon. The state is set to walking below because an agent
    // that had lost the mesh would otherwise be refused by Plan.
    ag->corridor.reset(ref, pos);
    dtVcopy(ag->npos, pos);
    ag->boundary.reset();
    ag->topologyOptTime = 0;
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ag->ncorners = 0;
    dtVset(ag->vel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->dvel, 0, 0, 0);
    if (a->updatePosition) a->transform()->SetPosition(onMesh);
    a->written_ = onMesh;
    // The trip continues from the new place. If no path is found it is stopped, and the warp still
    // counts as done.
    if (a->hasPath_) Replan(a);
    return true;
}

// Brings the crowd agent to where the object now is. The caller must have checked the slot through
// CrowdAgent, as it isn't tested here.
void NavSystem::Follow(NavMeshAgent* a, const Vector3& at) {
    dtCrowdAgent* ag = crowd_->getEditableAgent(a->slot_);
    float target[3];
    F(at, target);
    if (Dist2D(ag->npos, target) <= kSlideReach) {
        // Moves along the mesh surface and stops at its edges, so the result may fall short of the
        // target; the test below finds out whether it did.
        ag->corridor.movePosition(target, query_, &filter_);
        dtVcopy(ag->npos, ag->corridor.getPos());
        const float reach = std::max(Finite(a->radius, 0.4f), 0.1f);
        if (Dist2D(ag->npos, target) <= reach &&
            std::fabs(ag->npos[1] - target[1]) <= std::max(Finite(a->height, 1.8f), 1.0f))
            return;
    }
    // Jumped, or slid into a wall: start again from the mesh point nearest the object.
    float ext[3];
    PlacementExtents(a, ext);
    Vector3 onMesh;
    const dtPolyRef ref = Nearest(at, ext, onMesh);
    if (!ref) return; // off the mesh: steer from the last point on it
    float pos[3];
    F(onMesh, pos);
    ag->corridor.reset(ref, pos);
    dtVcopy(ag->npos, pos);
    ag->boundary.reset();
    ag->state = DT_CROWDAGENT_STATE_WALKING;
    ag->ncorners = 0;
    dtVset(ag->vel, 0, 0, 0);
    // The corridor was cut to a single polygon, so the path has to be found again from here.
    if (a->hasPath_) Replan(a);
}

void NavSystem::Corners(const NavMeshAgent* a, std::vector<Vector3>& corners) const {
    corners.clear();
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag || !query_ || ag->corridor.getPathCount() == 0) return;
    float verts[kMaxStraightPath * 3];
    int n = 0;
    // Runs to the corridor's own target, so for a partial path the corners end where the agent
    // will really stop.
    query_->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
                             verts, nullptr, nullptr, &n, kMaxStraightPath);
    for (int i = 0; i < n; ++i) corners.push_back(V(&verts[i * 3]));
}

// ---------------------------------------------------------------- the frame

void NavSystem::Update() {
    if (agents_.empty()) return;
    EnsureMesh();
    if (!crowd_) return;
    // A radius may be raised after registration. One rebuild covers all agents, so the loop ends
    // at the first that doesn't fit.
    for (NavMeshAgent* a : agents_)
        if (std::min(Finite(a->radius, 0), kMaxCrowdRadius) > crowdRadius_) {
            RebuildCrowd();
            break;
        }
    if (!crowd_) return;
    const float dt = Time::deltaTime();

    for (NavMeshAgent* a : agents_) {
        dtCrowdAgent* ag = CrowdAgent(a);
        if (!ag) continue;
        // Other code moved the object (or the agent only steers it): start from where it is.
        const Vector3 at = a->transform()->position();
        // An object the agent writes is compared with the last position written. One it only
        // steers is compared with the crowd's position, so the crowd keeps following the object.
        const Vector3 reference = a->updatePosition ? a->written_ : V(ag->npos);
        if ((at - reference).sqrMagnitude() > kMovedSq) Follow(a, at);
        // Acts only on the frame the agent becomes stopped: the velocities are cleared so it halts
        // at once instead of slowing down.
        if (a->isStopped && !a->halted_) {
            dtVset(ag->vel, 0, 0, 0);
            dtVset(ag->nvel, 0, 0, 0);
            dtVset(ag->dvel, 0, 0, 0);
        }
        a->halted_ = a->isStopped;
        const dtCrowdAgentParams params = ParamsFor(a, ag);
        // Sent before the crowd update so that new speeds and the braking limit apply to this
        // frame's step.
        if (!SameParams(params, ag->params)) crowd_->updateAgentParameters(a->slot_, &params);
    }

    // While time is paused the crowd doesn't step, but objects moved by other code have still been
    // followed above.
    if (dt > 0) crowd_->update(dt, nullptr);

    // A second pass, because one crowd update moves all agents together and avoidance depends on
    // where the others are.
    for (NavMeshAgent* a : agents_) {
        const dtCrowdAgent* ag = CrowdAgent(a);
        if (!ag) continue;
        Transform* t = a->transform();
        const Vector3 next = V(ag->npos);
        if (a->updatePosition) {
            if ((t->position() - next).sqrMagnitude() > 0) t->SetPosition(next);
            a->written_ = next;
        }
        if (a->updateRotation && dt > 0) {
            const Vector3 heading(ag->vel[0], 0, ag->vel[2]);
            // Below 0.01 m/s the direction is mostly noise, so a nearly still agent keeps its
            // facing.
            if (heading.sqrMagnitude() > 1e-4f) {
                // The turn is limited per frame: an angularSpeed of 120 over 0.02 s allows 2.4.
                const float turn = std::max(0.0f, Finite(a->angularSpeed, 0)) * dt;
                t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(heading), turn));
            }
        }
    }
}

void NavSystem::Reset() {
    DropMesh();
    // Agents may outlive the reset, so their marks are cleared as well: a later Unregister then
    // returns at once, and Register can add them anew.
    for (NavMeshAgent* a : agents_) {
        a->registered_ = false;
        a->slot_ = -1;
        a->hasPath_ = false;
    }
    agents_.clear();
    settings = NavMeshBuildSettings{};
    cacheOverride.clear();
    lastFromCache = false;
    builds = 0;
    cacheLoads = 0;
    // As in a new system, the next EnsureMesh gathers the scene's marks and installs without
    // comparing keys.
    dirty_ = true;
    manual_ = false;
    haveKey_ = false;
    key_ = 0;
}
