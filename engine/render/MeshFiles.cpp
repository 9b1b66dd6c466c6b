// The "Mesh" asset loader: a primitive described in JSON, or a Wavefront .obj file.
//
//   meshes/crate.json   {"primitive": "box", "size": [1, 1, 1]}
//                       {"primitive": "cylinder", "radius": 0.5, "height": 2, "segments": 24}
// .obj files come from right-handed tools: z is negated on the way in (so a model doesn't come out
// mirrored) and each face's corners are taken in reverse, so faces keep facing out.
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Mesh.h"
#include "engine/render/internal/RenderFiles.h"

#include <algorithm>
#include <filesystem>
#include <cstdlib>
#include <sstream>

namespace {

// Turns a mesh file into a Mesh, choosing by extension between a JSON description of a primitive
// and Wavefront .obj text. The JSON side reads the sizes, with defaults for absent ones, and calls
// the Mesh shape builders; round shapes are built twice and the coarser one is attached as
// farDetail. The .obj side gathers positions, texture coordinates and normals as it reads, and
// expands every face corner into a vertex of its own. Both return null with a reason in `error`,
// which the loader registered at the end logs together with the path.
std::shared_ptr<Mesh> FromDescription(const std::string& text, const std::string& source, std::string& error) {
    nlohmann::json j;
    if (!render_files::Parse(text, j, error)) return nullptr;
    std::string kind = render_files::String(j, "primitive");
    const int segments = render_files::Integer(j, "segments", 24);
    if (kind == "box") {
        Vector3 size(1, 1, 1);
        if (j.contains("size") && !render_files::ReadVector3(j["size"], size)) {
            error = "\"size\" must be [x, y, z]";
            return nullptr;
        }
        return Mesh::Box(size);
    }
    // Round shapes also get a far copy with half the segments (a silhouette a few pixels across
    // can't show more); shapes already coarse keep theirs.
    auto fewer = [](int n, int least) { return n > least ? std::max(least, n / 2) : n; };
    // Attaches the far copy only if it really has fewer triangles; a shape already at its least
    // segment count would otherwise carry a second mesh of the same size. It must come after the
    // builders, since they end in MarkChanged, which resets farDetail.
    auto withFar = [](std::shared_ptr<Mesh> m, std::shared_ptr<Mesh> far) {
        if (far && far->triangles.size() < m->triangles.size()) m->farDetail = std::move(far);
        return m;
    };
    if (kind == "sphere") {
        const float radius = render_files::Number(j, "radius", 0.5f);
        const int rings = render_files::Integer(j, "rings", 16);
        // With the defaults, 24 segments by 16 rings make 720 triangles and the far copy's 12 by 8
        // make 168. Halving stops at 6 and 4: 10 segments become 6, not 5, and 5 stay 5.
        return withFar(Mesh::Sphere(radius, segments, rings),
                       Mesh::Sphere(radius, fewer(segments, 6), fewer(rings, 4)));
    }
    if (kind == "capsule") {
        const float radius = render_files::Number(j, "radius", 0.5f), height = render_files::Number(j, "height", 2);
        return withFar(Mesh::Capsule(radius, height, segments), Mesh::Capsule(radius, height, fewer(segments, 8)));
    }
    if (kind == "cylinder") {
        const float radius = render_files::Number(j, "radius", 0.5f), height = render_files::Number(j, "height", 2);
        return withFar(Mesh::Cylinder(radius, height, segments), Mesh::Cylinder(radius, height, fewer(segments, 8)));
    }
    if (kind == "plane")
        return Mesh::Plane(render_files::Number(j, "size", 10), render_files::Integer(j, "subdivisions", 10));
    if (kind == "quad") return Mesh::Quad(render_files::Number(j, "size", 1));
    error = "\"primitive\" must be box, sphere, capsule, cylinder, plane or quad" +
            (kind.empty() ? std::string() : ", not '" + kind + "'");
    (void)source;
    return nullptr;
}

// Positions, texture coordinates and normals; faces of any size are fanned into triangles.
std::shared_ptr<Mesh> FromObj(const std::string& text, std::string& error) {
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> uvs;
    auto mesh = std::make_shared<Mesh>();
    bool anyNormal = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Turns a file index into a zero-based one. Positive indices count from 1, negative ones back
    // from the latest entry: with 4 positions read, 1 gives 0 and -1 gives 3. An absent index is 0
    // and gives `count`, which is out of range.
    auto resolve = [](int i, size_t count) { return i > 0 ? i - 1 : int(count) + i; };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            Vector3 p;
            ls >> p.x >> p.y >> p.z;
            positions.push_back(Vector3(p.x, p.y, -p.z));
        } else if (tag == "vt") {
            Vector2 t;
            ls >> t.x >> t.y;
            uvs.push_back(t);
        } else if (tag == "vn") {
            Vector3 n;
            ls >> n.x >> n.y >> n.z;
            normals.push_back(Vector3(n.x, n.y, -n.z));
        } else if (tag == "f") {
            std::vector<int> face;
            std::string corner;
            while (ls >> corner) {
                int vi = 0, ti = 0, ni = 0;
                char* end = nullptr;
                const char* s = corner.c_str();
                vi = int(std::strtol(s, &end, 10));
                // A corner is "v", "v/vt", "v//vn" or "v/vt/vn". For "3//2" the character after
                // the first slash is another slash, so `end` is moved onto it, ti stays 0 and the
                // next test reads 2 as the normal. Each strtol leaves `end` where its number
                // stopped.
                if (*end == '/') {
                    s = end + 1;
                    if (*s != '/')
                        ti = int(std::strtol(s, &end, 10));
                    else
                        end = const_cast<char*>(s);
                    if (*end == '/') ni = int(std::strtol(end + 1, &end, 10));
                }
                // Resolved against the lists as they stand at this line of the file, which is what
                // negative indices count back from. A face must therefore follow the positions it
                // uses.
                int v = resolve(vi, positions.size()), t = resolve(ti, uvs.size()), n = resolve(ni, normals.size());
                // A bad position fails the whole file, as there is no point to draw; a bad or
                // absent texture coordinate or normal only gets a default value below.
                if (v < 0 || size_t(v) >= positions.size()) {
                    error = "line " + std::to_string(lineNo) + ": a face refers to a missing vertex";
                    return nullptr;
                }
                // Corners are not shared between faces, so each can have its own normal and
                // texture coordinate. Pushing to all three arrays for every corner keeps them the
                // same length.
                mesh->vertices.push_back(positions[size_t(v)]);
                mesh->uv.push_back(ti && t >= 0 && size_t(t) < uvs.size() ? uvs[size_t(t)] : Vector2());
                bool hasN = ni && n >= 0 && size_t(n) < normals.size();
                anyNormal |= hasN;
                mesh->normals.push_back(hasN ? normals[size_t(n)] : Vector3());
                face.push_back(int(mesh->vertices.size()) - 1);
            }
            // A fan around the first corner: corners 0 1 2 3 become (0, 2, 1) and (0, 3, 2).
            // Negating z turns the cross product of the edges inward, and the swapped order turns
            // it out again, which RecalculateNormals also depends on. Fewer than three corners add
            // no triangle.
            for (size_t i = 2; i < face.size(); ++i)
                mesh->triangles.insert(mesh->triangles.end(), {face[0], face[i], face[i - 1]});
        }
    }
    if (mesh->triangles.empty()) {
        error = "no faces";
        return nullptr;
    }
    // Recalculating replaces the whole array, so it is done only when no corner brought a normal.
    // As faces share no vertices, the result is flat shading.
    if (!anyNormal) mesh->RecalculateNormals();
    // The arrays were filled directly, so the bounds are still empty until this call.
    mesh->MarkChanged();
    return mesh;
}

// Registers the loader during static initialisation, before main runs in the usual case; the bool
// itself carries no information.
[[maybe_unused]] const bool gRegistered = [] {
    AssetDatabase::RegisterLoader(Mesh::AssetTypeName(), [](const std::string& fullPath) -> std::shared_ptr<Asset> {
        std::string rel = render_files::RelativeToAssets(fullPath), text, error;
        if (!render_files::ReadText(fullPath, text)) {
            Log::Error("Mesh: ", rel, ": can't read the file");
            return nullptr;
        }
        std::string ext = std::filesystem::path(fullPath).extension().string();
        std::shared_ptr<Mesh> mesh;
        if (ext == ".json")
            mesh = FromDescription(text, rel, error);
        else if (ext == ".obj")
            mesh = FromObj(text, error);
        else
            error = "a mesh file is .json (a primitive) or .obj";
        // Covers every way to fail above, including an unknown extension, as all of them leave
        // `mesh` null and `error` set.
        if (!mesh) Log::Error("Mesh: ", rel, ": ", error);
        return mesh;
    });
    return true;
}();

} // namespace
