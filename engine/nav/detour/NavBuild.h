// Building navigation-mesh tiles from a triangle soup with Recast, and the key that names a build.
#pragma once

#include "engine/nav/NavMesh.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nav_detail {

// A built mesh as Detour takes it: the tile grid and one data blob per non-empty tile.
struct NavTiles {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0;
    float tileHeight = 0;
    int maxTiles = 0;
    int maxPolys = 0;
    std::vector<std::vector<unsigned char>> tiles;
};

// Polygon flag every walkable polygon carries (Detour finds nothing over flags 0).
inline constexpr unsigned short kWalkFlag = 1;

// Builds every tile; false with a reason when the settings or the geometry can't make a mesh
// (an empty but valid build gives no tiles and true).
bool BuildNavTiles(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings, NavTiles& out,
                   std::string& error);

// Names a build: the geometry, the settings and the formats of the builder and of Detour.
uint64_t NavBuildKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

// A 64-bit hash of bytes, for keys and cache checksums.
uint64_t HashBytes(const void* data, size_t size, uint64_t seed = 0);

} // namespace nav_detail
