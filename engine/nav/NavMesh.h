// The navigation mesh: build settings, the triangle soup it is built from, and its static queries.
#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

// How the mesh is voxelised and which agent it is carved for. The defaults suit a soldier.
struct NavMeshBuildSettings {
    float cellSize = 0.2f;      // horizontal voxel size, metres
    float cellHeight = 0.1f;    // vertical voxel size, metres
    float agentRadius = 0.4f;   // the mesh keeps this far from walls
    float agentHeight = 1.8f;   // headroom needed to stand somewhere
    float agentMaxClimb = 0.4f; // highest step walked up
    float agentMaxSlope = 45;   // steepest walkable slope, degrees
    int tileSize = 128;         // cells along a tile's side; the mesh is built tile by tile
};

// Triangles in world space, three indices each, wound so that a floor's normal
// Cross(b - a, c - a) points up. `walkable` holds one flag per triangle (empty: all walkable);
// a triangle that is not walkable still blocks, but nothing stands on it.
struct NavMeshGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::vector<unsigned char> walkable;

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool empty() const { return indices.size() < 3; }
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

// A path as its corners: the start, each turn, the end.
class NavMeshPath {
public:
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    // Sum of the corner-to-corner lengths.
    float length() const;
};

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0;
    bool hit = false;
};

// One mesh for the running scenes. It is built from the static colliders under the enabled
// NavigationStatic marks (see NavigationStatic.h), lazily: at the first query or agent update
// after a mark was enabled or disabled (a scene load does both). Built meshes are kept on disk,
// keyed by a hash of the geometry and the settings, so loading the same scene again reads the
// file instead of rebuilding. Engine::Reset drops the mesh, the settings and the cache override.
class NavMesh {
public:
    // Corners of the shortest path between two points near the mesh. True for a complete or a
    // partial path (the goal is unreachable: the path ends at the nearest reachable point);
    // false, with status PathInvalid, when either end is off the mesh.
    static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath& path);
    // The nearest point of the mesh within maxDistance of the point.
    static bool SamplePosition(const Vector3& point, NavMeshHit& hit, float maxDistance);
    // Walks a straight line along the mesh surface from `from` towards `to`. True when a mesh
    // edge stops it (hit: where, the edge's normal and the distance); false when it gets there
    // (hit.position is then the end on the mesh). A start off the mesh counts as blocked at once.
    static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit& hit);

    // Builds from the scene's marked geometry now (or reads the cache). False when there is
    // nothing to build on or the build failed.
    static bool Build();
    // Replaces the scene's mesh with one built from these triangles (or read from the cache);
    // it stays until Clear(), Build() or Engine::Reset, whatever the scene does.
    static bool BuildFromTriangles(const NavMeshGeometry& geometry);
    // Drops the mesh; agents leave it. The next query builds from the scene again.
    static void Clear();
    static bool IsBuilt();

    // The settings of the next build.
    static const NavMeshBuildSettings& buildSettings();
    static void SetBuildSettings(const NavMeshBuildSettings& settings);

    // Where built meshes are kept: the directory set here, else $HARROW_NAV_CACHE, else
    // $XDG_CACHE_HOME/harrow-strike-force/navmesh, else ~/.cache/harrow-strike-force/navmesh.
    // An empty string returns to the default.
    static void SetCacheDirectory(const std::string& directory);
    static std::string cacheDirectory();
    // Meshes baked when the game was built, read (never written) when the cache above has no
    // file for the key; a key that no baked file has is built as usual. Kept across resets.
    static void SetBakedDirectory(const std::string& directory);
    static const std::string& bakedDirectory();

    // Whether the current mesh was read from the cache rather than built.
    static bool lastBuildFromCache();
    // Meshes built from geometry and meshes read from the cache since the last reset.
    static int buildCount();
    static int cacheLoadCount();
};
