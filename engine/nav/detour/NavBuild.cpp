// Recast build of navigation-mesh tiles: voxelise, filter, erode, partition, trace, triangulate.
#include "engine/nav/detour/NavBuild.h"

#include "engine/core/Log.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

namespace nav_detail {
namespace {

// Bump when the build changes in a way that makes cached meshes stale.
constexpr uint64_t kBuilderVersion = 2;
// Detour polygons hold at most six vertices, and dtCreateNavMeshData refuses a larger nvp.
constexpr int kVertsPerPoly = 6;
// Tile and polygon ids share 22 bits of a polygon reference; the rest is the salt.
constexpr int kRefBits = 22;
// Leaves at least 22 - 14 = 8 bits for polygons, so even the largest grid allows 256 of them per
// tile.
constexpr int kMaxTileBits = 14;
// Heightfields wider than this (cells along a side) are refused rather than allocated.
constexpr int kMaxGridCells = 1 << 16;

// Recast's errors and warnings go to our log.
class BuildContext : public rcContext {
public:
    // Logging stays on so that doLog is called; Recast's timers are off because nothing here reads
    // them.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    // Receives Recast's own messages and those BuildTile sends through ctx.log. Progress messages
    // match neither branch and are dropped.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // The length bounds the text, and a negative one gives an empty view instead of wrapping
        // to a huge size.
        std::string_view text(msg, len > 0 ? static_cast<size_t>(len) : 0);
        if (category == RC_LOG_ERROR)
            Log::Error("Navigation mesh build: ", text);
        else if (category == RC_LOG_WARNING)
            Log::Warning("Navigation mesh build: ", text);
    }
};

// These deleters let BuildTile return early from any stage while each Recast object still goes
// back through its own free function.
struct FreeHeightfield {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct FreeCompact {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct FreeContours {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct FreePolyMesh {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct FreeDetail {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Runs before any setting is used as a divisor or cast to int. The finite tests come along with
// the range tests because NaN compares false with everything and would slip past a plain `< 0`.
bool ValidSettings(const NavMeshBuildSettings& s, std::string& error) {
    auto positive = [](float v) { return std::isfinite(v) && v > 0; };
    if (!positive(s.cellSize) || !positive(s.cellHeight) || !positive(s.agentHeight)) {
        error = "cell size, cell height and agent height must be positive";
        return false;
    }
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0 || !std::isfinite(s.agentMaxClimb) || s.agentMaxClimb < 0) {
        error = "agent radius and climb must not be negative";
        return false;
    }
    if (!std::isfinite(s.agentMaxSlope) || s.agentMaxSlope < 0 || s.agentMaxSlope >= 90) {
        error = "the walkable slope must lie in 0..90 degrees";
        return false;
    }
    if (s.tileSize < 16 || s.tileSize > 1024) {
        error = "tile size must lie in 16..1024 cells";
        return false;
    }
    // The limit counts cells, not metres: a radius of 0.5 with cells of 0.3 is ceil(1.67) = 2
    // cells.
    if (std::ceil(s.agentRadius / s.cellSize) >= 250) {
        error = "the agent radius is too many cells wide";
        return false;
    }
    return true;
}

// The triangles one tile rasterises.
struct TileInput {
    // Three vertex indices per triangle, into the vertex array all tiles share; areas has one
    // entry per triangle, in the same order.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
};

// The grid lies in the XZ plane. Tile (tx, tz) starts at bmin plus tx and tz times tileWorld, and
// all tiles share the full height range.
struct Grid {
    float bmin[3], bmax[3];
    int tilesX = 0, tilesZ = 0;
    float tileWorld = 0;
};

// One tile's data blob; empty when the tile has no polygon. False on a Recast failure.
bool BuildTile(BuildContext& ctx, const rcConfig& base, const Grid& grid, int tx, int tz, const float* verts,
               int nverts, const TileInput& in, int maxPolys, const NavMeshBuildSettings& s,
               std::vector<unsigned char>& out) {
    // Cleared first, so each early `return true` below means a tile without polygons.
    out.clear();
    if (in.tris.empty()) return true;
    rcConfig cfg = base;
    // Tiles are voxelised with a border so that erosion and region building see the geometry next
    // door and edges match across tiles. With cells of 0.3, 64-cell tiles and a border of 5, the
    // pad is 1.5 and tile 1 spans 17.7 to 39.9 from the origin, which is the 74 cells of
    // cfg.width.
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    cfg.bmin[0] = grid.bmin[0] + tx * grid.tileWorld - pad;
    cfg.bmin[1] = grid.bmin[1];
    cfg.bmin[2] = grid.bmin[2] + tz * grid.tileWorld - pad;
    cfg.bmax[0] = grid.bmin[0] + (tx + 1) * grid.tileWorld + pad;
    cfg.bmax[1] = grid.bmax[1];
    cfg.bmax[2] = grid.bmin[2] + (tz + 1) * grid.tileWorld + pad;

    std::unique_ptr<rcHeightfield, FreeHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return false;
    // Triangles with a null area are rasterised too: they can't be stood on, but their spans still
    // block the space they fill.
    if (!rcRasterizeTriangles(&ctx, verts, nverts, in.tris.data(), in.areas.data(), static_cast<int>(in.areas.size()),
                              *solid, cfg.walkableClimb))
        return false;
    // The order matters. The first filter can make spans walkable again when they are a climbable
    // step above a walkable one, so the ledge filter has to come after it or its result would be
    // undone.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, FreeCompact> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
    // The compact field holds what the later stages need, so the larger voxel field is released
    // before they allocate.
    solid.reset();
    // Pulls the walkable area back from walls and ledges by the agent's radius, so that a path for
    // the agent's centre keeps its body clear. It must precede the distance field, which is
    // measured on the eroded area.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    // Watershed partitioning reads the distance field built just above. The two area limits count
    // cells: small isolated regions are dropped and small neighbours are merged.
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    std::unique_ptr<rcContourSet, FreeContours> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
    if (cset->nconts == 0) return true;

    std::unique_ptr<rcPolyMesh, FreePolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
    std::unique_ptr<rcPolyMeshDetail, FreeDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return false;
    if (pmesh->npolys == 0) return true;
    // Recast lifts the detail surface a cell above the voxel tops; agents should stand on the floor.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch;
    // Polygon vertex indices are 16 bits wide and 0xffff marks an unused one, so a tile can't hold
    // that many vertices.
    if (pmesh->nverts >= 0xffff) {
        ctx.log(RC_LOG_ERROR, "tile (%d, %d) has too many vertices (%d)", tx, tz, pmesh->nverts);
        return false;
    }
    // A polygon's index has to fit in the reference bits left over by the tile index; maxPolys is
    // that limit.
    if (pmesh->npolys > maxPolys) {
        ctx.log(RC_LOG_ERROR, "tile (%d, %d) has too many polygons (%d)", tx, tz, pmesh->npolys);
        return false;
    }
    for (int i = 0; i < pmesh->npolys; ++i) {
        // The flag is derived from the area, so it must be set before the next line overwrites the
        // area. Area 0 then gives every polygon the same traversal cost, and only the flags decide
        // what a query may use.
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
        pmesh->areas[i] = 0;
    }

    dtNavMeshCreateParams params;
    // Zeroing leaves the off-mesh connection fields empty, as these tiles have none.
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes the agent's sizes in world units, so these come from the settings and not from
    // the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    // Detour's tile y is the grid's second axis, which is world z here.
    params.tileY = tz;
    params.tileLayer = 0;
    // Contour building has already taken the border off these bounds, so they are the tile's own
    // extent and not the padded one.
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        ctx.log(RC_LOG_ERROR, "tile (%d, %d) couldn't be packed for Detour", tx, tz);
        return false;
    }
    // Detour allocated the blob, so it is copied out and given back through dtFree rather than
    // delete.
    out.assign(data, data + size);
    dtFree(data);
    return true;
}

// Scrambles 64 bits so that nearby inputs end far apart. Every step can be inverted, so two
// different inputs never give the same output, and the addition keeps zero from mapping to zero.
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

// Hashes see the exact bit pattern, so 0.0 and -0.0 give different keys although they compare
// equal.
uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

} // namespace

// Takes eight bytes at a time, then the rest padded with zeros: 11 bytes are one word and a tail
// of three. The size goes into the start value, so data ending in a zero byte differs from the
// same data without it. A null pointer is fine with size 0, as nothing is then read. Words are
// read in the machine's byte order.
uint64_t HashBytes(const void* data, size_t size, uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = Mix(seed ^ size);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = Mix(h ^ w);
    }
    uint64_t tail = 0;
    if (size > i) std::memcpy(&tail, p + i, size - i);
    return Mix(h ^ tail);
}

// Each value is mixed into the running hash, so order counts as well as content. A new setting
// must be added here, or a cached mesh built with another value of it would match. The fixed
// numbers in BuildNavTiles, such as region areas, aren't hashed; changing one calls for a new
// kBuilderVersion.
uint64_t NavBuildKey(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
    uint64_t h = Mix(kBuilderVersion ^ (static_cast<uint64_t>(DT_NAVMESH_VERSION) << 32));
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope})
        h = Mix(h ^ Bits(f));
    h = Mix(h ^ static_cast<uint32_t>(s.tileSize));
    h = HashBytes(g.vertices.data(), g.vertices.size() * sizeof(Vector3), h);
    h = HashBytes(g.indices.data(), g.indices.size() * sizeof(int), h);
    h = HashBytes(g.walkable.data(), g.walkable.size(), h);
    return h;
}

bool BuildNavTiles(const NavMeshGeometry& g, const NavMeshBuildSettings& s, NavTiles& out, std::string& error) {
    // Starts from an empty result, so no caller mistakes tiles of an earlier build for this one's.
    out = NavTiles{};
    if (!ValidSettings(s, error)) return false;

    // Usable triangles only: indices in range, finite corners.
    const int nverts = static_cast<int>(g.vertices.size());
    std::vector<int> tris;
    tris.reserve(g.indices.size());
    std::vector<unsigned char> walkable;
    int skipped = 0;
    for (int t = 0; t < g.triangleCount(); ++t) {
        // tris and walkable grow together for each kept triangle, so entry t of one still matches
        // triangle t of the other after some are skipped.
        const int* idx = &g.indices[static_cast<size_t>(t) * 3];
        bool ok = true;
        for (int k = 0; k < 3; ++k) ok = ok && idx[k] >= 0 && idx[k] < nverts && Finite(g.vertices[idx[k]]);
        if (!ok) {
            ++skipped;
            continue;
        }
        tris.insert(tris.end(), idx, idx + 3);
        // Triangles without a walkable entry count as walkable, so geometry may leave that list
        // empty.
        walkable.push_back(g.walkable.empty() || static_cast<size_t>(t) >= g.walkable.size() ? 1 : g.walkable[t]);
    }
    if (skipped > 0)
        Log::Warning("Navigation mesh build: ", skipped, " triangles with bad indices or corners were left out.");
    const int ntris = static_cast<int>(walkable.size());
    if (ntris == 0) return true;

    static_assert(sizeof(Vector3) == 3 * sizeof(float), "vertices are handed to Recast as float triples");
    // At least one triangle survived, so there is a first vertex to point at.
    const float* verts = &g.vertices[0].x;

    // Bounds come from vertices that kept triangles use. A stray or non-finite vertex that none
    // refers to can't stretch the grid.
    Grid grid;
    for (int k = 0; k < 3; ++k) {
        grid.bmin[k] = verts[tris[0] * 3 + k];
        grid.bmax[k] = grid.bmin[k];
    }
    for (int v : tris)
        for (int k = 0; k < 3; ++k) {
            grid.bmin[k] = std::min(grid.bmin[k], verts[v * 3 + k]);
            grid.bmax[k] = std::max(grid.bmax[k], verts[v * 3 + k]);
        }
    // Headroom above the highest floor, so its spans are open.
    grid.bmax[1] += s.agentHeight;
    // Voxel layers on multiples of the cell height, a hair higher: a floor at such a height then
    // gets its surface exactly there instead of a cell above.
    grid.bmin[1] = (std::floor(grid.bmin[1] / s.cellHeight) - 1 + 0.001f) * s.cellHeight;

    int gw = 0, gh = 0;
    rcCalcGridSize(grid.bmin, grid.bmax, s.cellSize, &gw, &gh);
    if (gw > kMaxGridCells || gh > kMaxGridCells ||
        (grid.bmax[1] - grid.bmin[1]) / s.cellHeight >= RC_SPAN_MAX_HEIGHT) {
        error = "the geometry is too large for the cell size";
        return false;
    }
    // Recast rounds the cell count to nearest, so a strip 0.1 wide with cells of 0.3 gives 0; one
    // cell keeps the tile count above zero.
    gw = std::max(gw, 1);
    gh = std::max(gh, 1);
    // Rounds up: 130 cells in tiles of 64 need (130 + 63) / 64 = 3 tiles.
    grid.tilesX = (gw + s.tileSize - 1) / s.tileSize;
    grid.tilesZ = (gh + s.tileSize - 1) / s.tileSize;
    grid.tileWorld = static_cast<float>(s.tileSize) * s.cellSize;
    const int tileCount = grid.tilesX * grid.tilesZ;
    // Five tiles round up to 8, which takes 3 bits and leaves 22 - 3 = 19 for polygons, or 524288
    // per tile.
    const int tileBits = static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(tileCount))));
    if (tileBits > kMaxTileBits) {
        error = "the geometry needs too many tiles; raise the tile size";
        return false;
    }
    const int polyBits = kRefBits - tileBits;

    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Each rounding errs towards what the agent can surely do. With cells 0.3 wide and 0.25 high,
    // a height of 2 needs 8 layers, a climb of 0.4 allows floor(1.6) = 1, and a radius of 0.5
    // takes 2 cells.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kVertsPerPoly;
    cfg.tileSize = s.tileSize;
    // The erosion radius plus a few spare cells, so that what erosion does at the rim of the voxel
    // field stays outside the tile proper.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;

    BuildContext ctx;
    // Starts as null because rcMarkWalkableTriangles only marks triangles flat enough to walk on
    // and leaves the others alone.
    std::vector<unsigned char> areas(static_cast<size_t>(ntris), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris.data(), ntris, areas.data());
    // Must follow the slope test, which would otherwise mark flat blockers such as roofs as
    // walkable.
    for (int t = 0; t < ntris; ++t)
        if (!walkable[t]) areas[t] = RC_NULL_AREA;

    // Each triangle goes to every tile its footprint (with the border) touches.
    std::vector<TileInput> bins(static_cast<size_t>(tileCount));
    const float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
    // Clamped because padding can reach past the grid: a vertex at the origin less a pad of 1.5
    // would land in tile -1.
    auto tileOf = [&](float world, float origin, int count) {
        int t = static_cast<int>(std::floor((world - origin) / grid.tileWorld));
        return std::clamp(t, 0, count - 1);
    };
    for (int t = 0; t < ntris; ++t) {
        float lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};
        for (int k = 0; k < 3; ++k) {
            const float* v = &verts[tris[t * 3 + k] * 3];
            lo[0] = std::min(lo[0], v[0]);
            hi[0] = std::max(hi[0], v[0]);
            lo[1] = std::min(lo[1], v[2]);
            hi[1] = std::max(hi[1], v[2]);
        }
        // With the origin at 0, tiles 19.2 wide and a pad of 1.5, a triangle ending at x = 19
        // reaches 20.5 and so goes to tile 1 as well as tile 0.
        const int x0 = tileOf(lo[0] - pad, grid.bmin[0], grid.tilesX),
                  x1 = tileOf(hi[0] + pad, grid.bmin[0], grid.tilesX);
        const int z0 = tileOf(lo[1] - pad, grid.bmin[2], grid.tilesZ),
                  z1 = tileOf(hi[1] + pad, grid.bmin[2], grid.tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                TileInput& bin = bins[static_cast<size_t>(z) * grid.tilesX + x];
                bin.tris.insert(bin.tris.end(), &tris[t * 3], &tris[t * 3] + 3);
                bin.areas.push_back(areas[t]);
            }
    }

    out.origin[0] = grid.bmin[0];
    out.origin[1] = grid.bmin[1];
    out.origin[2] = grid.bmin[2];
    out.tileWidth = grid.tileWorld;
    out.tileHeight = grid.tileWorld;
    // Counts all grid cells, including tiles that turn out empty, because the bit split above was
    // made for that number.
    out.maxTiles = tileCount;
    out.maxPolys = 1 << polyBits;
    for (int z = 0; z < grid.tilesZ; ++z)
        for (int x = 0; x < grid.tilesX; ++x) {
            std::vector<unsigned char> blob;
            const TileInput& bin = bins[static_cast<size_t>(z) * grid.tilesX + x];
            if (!BuildTile(ctx, cfg, grid, x, z, verts, nverts, bin, out.maxPolys, s, blob)) {
                error = "Recast failed on tile (" + std::to_string(x) + ", " + std::to_string(z) + ")";
                // One failed tile discards the whole build, so the mesh never has a silent hole.
                out = NavTiles{};
                return false;
            }
            if (!blob.empty()) out.tiles.push_back(std::move(blob));
        }
    return true;
}

} // namespace nav_detail
