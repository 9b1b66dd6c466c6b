// The navigation module's state: the Detour mesh and query, the crowd and its agents, the frame hook.
#pragma once

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detour/NavBuild.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <string>
#include <vector>

namespace nav_detail {
// The triangles of every static collider under an enabled NavigationStatic mark.
NavMeshGeometry CollectMarkedGeometry();
} // namespace nav_detail

class NavSystem {
public:
    static NavSystem& Get();
    ~NavSystem();

    // --- the mesh
    // Builds from the scene's marks when they changed since the last look (scene mode only).
    void EnsureMesh();
    bool BuildFromScene();
    bool BuildManual(const NavMeshGeometry& geometry);
    void ClearMesh();
    void MarkGeometryDirty() { dirty_ = true; }
    bool built() const { return mesh_ != nullptr; }
    dtNavMeshQuery* query() { return query_; }
    const dtQueryFilter& filter() const { return filter_; }
    // Nearest polygon within the half extents; 0 when none (or no mesh).
    dtPolyRef Nearest(const Vector3& p, const float* halfExtents, Vector3& onMesh);

    NavMeshBuildSettings settings;
    std::string cacheOverride;
    bool lastFromCache = false;
    int builds = 0;
    int cacheLoads = 0;

    // --- agents
    void Register(NavMeshAgent* agent);
    void Unregister(NavMeshAgent* agent);
    dtCrowdAgent* CrowdAgent(const NavMeshAgent* agent) const;
    // Plans a path from where the agent stands; false leaves its path as it was.
    bool Plan(NavMeshAgent* agent, const Vector3& target);
    void Stop(NavMeshAgent* agent);
    bool Warp(NavMeshAgent* agent, const Vector3& position);
    // Straight corners from the agent along its corridor.
    void Corners(const NavMeshAgent* agent, std::vector<Vector3>& corners) const;

    // One frame of the crowd (the Animation hook).
    void Update();
    // Engine::Reset: drop everything.
    void Reset();

private:
    NavSystem();
    bool Install(const NavMeshGeometry& geometry, uint64_t key);
    bool LoadTiles(const nav_detail::NavTiles& tiles, std::string& problem);
    void DropMesh();
    void RebuildCrowd();
    bool Place(NavMeshAgent* agent, const Vector3& at, bool warnOffMesh);
    void Follow(NavMeshAgent* agent, const Vector3& at);
    dtCrowdAgentParams ParamsFor(const NavMeshAgent* agent, const dtCrowdAgent* ag) const;
    void Replan(NavMeshAgent* agent);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtCrowd* crowd_ = nullptr;
    dtQueryFilter filter_;
    int crowdCapacity_ = 0;
    float crowdRadius_ = 0;
    std::vector<NavMeshAgent*> agents_; // enabled, in the order they were enabled
    bool dirty_ = true;                 // the marks changed since the geometry was last read
    bool manual_ = false;               // the mesh came from BuildFromTriangles
    bool haveKey_ = false;
    uint64_t key_ = 0;
};
