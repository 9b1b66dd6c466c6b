// The primitive shapes: box, sphere, capsule, cylinder, plane and quad, wound clockwise from outside.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds the primitive shapes by appending vertices with normals and texture coordinates, then
// triangles that refer to them by index. Sphere, Capsule and the side of Cylinder describe a
// profile as rings and let Revolve sweep it about y; Box, Plane and Quad place their corners
// themselves. Triangles go through AddTriangle, which settles the winding from the vertex normals,
// so vertices must be added with their normals first. Each builder ends in Finish, which names the
// mesh and brings its bounds up to date.
constexpr float kPi = 3.14159265358979323846f;

// Pushes to all three arrays at once so that one index fits them all, and returns that index for
// use in triangles.
int AddVertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return int(m.vertices.size()) - 1;
}

// Adds a triangle facing the way its vertices' normals point (clockwise seen from that side).
void AddTriangle(Mesh& m, int a, int b, int c) {
    Vector3 face = Vector3::Cross(m.vertices[size_t(b)] - m.vertices[size_t(a)],
                                  m.vertices[size_t(c)] - m.vertices[size_t(a)]);
    Vector3 normal = m.normals[size_t(a)] + m.normals[size_t(b)] + m.normals[size_t(c)];
    // A negative dot product means the winding faces away from the normals, and swapping two
    // corners reverses it. For Quad, a, b, c run right and then up, so the cross product points to
    // +z while the normals point to -z; the triangle is stored as a, c, b. Callers can therefore
    // list corners in either direction.
    if (Vector3::Dot(face, normal) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

// The corners must go round the rim in order, either way; a to c is the shared diagonal.
void AddQuad(Mesh& m, int a, int b, int c, int d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

// The builders write to the arrays directly, so without MarkChanged the bounds would stay empty.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
    m->name = name;
    m->MarkChanged();
    return m;
}

// A surface of revolution about y: rings of (radius, height, normal) around `segments` steps.
struct Ring {
    // The ring's distance from the y axis and its height; a radius of 0 makes it a pole.
    float radius, y;
    Vector2 normal; // (outward, up)
    // Texture coordinate along the profile; the one around it comes from the segment.
    float v;
};

// Joins each ring to the next with a band of quads. `segments` is a divisor and must be above 0,
// which the callers ensure by clamping. Indices start from the vertices already in the mesh, so it
// can add to a partly built one.
void Revolve(Mesh& m, const std::vector<Ring>& rings, int segments) {
    const int first = int(m.vertices.size());
    for (const Ring& r : rings)
        for (int s = 0; s <= segments; ++s) {
            // The loop includes s == segments, which repeats the first position with u = 1.
            // Sharing the first vertex instead would squeeze the whole texture backwards into the
            // last segment. So 24 segments take 25 vertices a ring.
            float a = 2 * kPi * float(s) / float(segments);
            float cx = std::sin(a), cz = std::cos(a);
            // Turns the profile's (outward, up) normal to this angle: the outward part is split
            // over x and z, the up part stays.
            Vector3 n(cx * r.normal.x, r.normal.y, cz * r.normal.x);
            AddVertex(m, Vector3(cx * r.radius, r.y, cz * r.radius), n.normalized(),
                      Vector2(float(s) / float(segments), r.v));
        }
    const int stride = segments + 1;
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < segments; ++s) {
            // a and b lie on ring i, d and c above them on the next. With 24 segments the stride
            // is 25, so i = 1, s = 2 and first = 0 give a = 27, b = 28, c = 53, d = 52.
            int a = first + int(i) * stride + s, b = a + 1, c = a + stride + 1, d = a + stride;
            // Poles collapse to a point: skip the degenerate half of the quad.
            bool bottomPole = rings[i].radius < 1e-6f, topPole = rings[i + 1].radius < 1e-6f;
            // At a bottom pole a and b are the same point, so only a, c, d has an area; at a top
            // pole c and d coincide and a, b, c is kept. Two poles in a row add nothing.
            if (!bottomPole && !topPole)
                AddQuad(m, a, b, c, d);
            else if (bottomPole && !topPole)
                AddTriangle(m, a, c, d);
            else if (!bottomPole && topPole)
                AddTriangle(m, a, b, c);
        }
}

// A disc as a fan around a centre vertex. It has its own rim vertices because its normals point
// along y while the side's point outward; shared ones would shade the edge as if it were round.
void Cap(Mesh& m, float radius, float y, bool up, int segments) {
    Vector3 n = up ? Vector3::up() : Vector3::down();
    int centre = AddVertex(m, Vector3(0, y, 0), n, Vector2(0.5f, 0.5f));
    int first = int(m.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * float(s) / float(segments);
        float cx = std::sin(a), cz = std::cos(a);
        // Maps the disc to the circle inscribed in the texture: the rim at angle 0 gets (0.5, 1),
        // a quarter turn on (1, 0.5).
        AddVertex(m, Vector3(cx * radius, y, cz * radius), n, Vector2(0.5f + cx * 0.5f, 0.5f + cz * 0.5f));
    }
    for (int s = 0; s < segments; ++s) AddTriangle(m, centre, first + s, first + s + 1);
}

} // namespace

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto m = std::make_shared<Mesh>();
    const Vector3 h = size * 0.5f;
    struct Face {
        // The outward normal and the two directions that span the face.
        Vector3 n, u, v;
    };
    const Face faces[6] = {
        {Vector3::right(), Vector3::forward(), Vector3::up()}, {Vector3::left(), Vector3::back(), Vector3::up()},
        {Vector3::up(), Vector3::right(), Vector3::forward()}, {Vector3::down(), Vector3::right(), Vector3::back()},
        {Vector3::forward(), Vector3::left(), Vector3::up()},  {Vector3::back(), Vector3::right(), Vector3::up()},
    };
    for (const Face& f : faces) {
        // Scaling by the half size gives the face's centre and half edges. For size (2, 4, 6) the
        // right face has c = (1, 0, 0), u = (0, 0, 3), v = (0, 2, 0), so its first corner is (1,
        // -2, -3). Each face has four vertices of its own, 24 in all, to keep the edges sharp.
        Vector3 c = Vector3::Scale(f.n, h), u = Vector3::Scale(f.u, h), v = Vector3::Scale(f.v, h);
        int a = AddVertex(*m, c - u - v, f.n, Vector2(0, 0));
        int b = AddVertex(*m, c + u - v, f.n, Vector2(1, 0));
        int cc = AddVertex(*m, c + u + v, f.n, Vector2(1, 1));
        int d = AddVertex(*m, c - u + v, f.n, Vector2(0, 1));
        AddQuad(*m, a, b, cc, d);
    }
    return Finish(m, "Box");
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    // Three segments are the fewest that enclose a volume, and two rings the fewest that leave an
    // equator between the poles.
    segments = std::clamp(segments, 3, 256);
    rings = std::clamp(rings, 2, 256);
    auto m = std::make_shared<Mesh>();
    std::vector<Ring> rs;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * float(r) / float(rings); // 0 at the bottom pole
        float s = std::sin(phi), c = -std::cos(phi);
        // The poles get a radius of exactly 0, since the float sine of kPi is not quite 0; all
        // vertices of such a ring then fall on one point. On a sphere the normal is the direction
        // from the centre, so (s, c) serves for both.
        rs.push_back({r == 0 || r == rings ? 0.0f : radius * s, radius * c, Vector2(s, c), float(r) / float(rings)});
    }
    Revolve(*m, rs, segments);
    return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    segments = std::clamp(segments, 3, 256);
    // Radius first, as the height's limit uses it. The height can't be less than the two caps:
    // radius 0.5 with height 0.4 becomes height 1, and the shape is a sphere. It also keeps the
    // height above 0 for the division below.
    radius = std::max(radius, 1e-4f);
    height = std::max(height, 2 * radius);
    auto m = std::make_shared<Mesh>();
    const float half = height * 0.5f - radius; // centre of each end cap
    // Gives the caps the same angular step as the circumference: 24 segments make 6 rings, and 90
    // / 6 = 360 / 24 = 15 degrees.
    const int capRings = std::max(2, segments / 4);
    std::vector<Ring> rs;
    for (int r = 0; r <= capRings; ++r) { // bottom hemisphere, pole to equator
        float phi = 0.5f * kPi * float(r) / float(capRings);
        float s = std::sin(phi), c = -std::cos(phi);
        rs.push_back({r == 0 ? 0.0f : radius * s, -half + radius * c, Vector2(s, c), 0});
    }
    // The equator is added again at the upper cap's height; the band Revolve makes between the two
    // equators is the straight wall.
    for (int r = 0; r <= capRings; ++r) { // top hemisphere, equator to pole
        float phi = 0.5f * kPi + 0.5f * kPi * float(r) / float(capRings);
        float s = std::sin(phi), c = -std::cos(phi);
        rs.push_back({r == capRings ? 0.0f : radius * s, half + radius * c, Vector2(s, c), 0});
    }
    // v follows height, not distance along the surface: for height 2, y = -1, 0 and 1 give 0, 0.5
    // and 1.
    for (Ring& r : rs) r.v = (r.y + height * 0.5f) / height;
    Revolve(*m, rs, segments);
    return Finish(m, "Capsule");
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    segments = std::clamp(segments, 3, 256);
    auto m = std::make_shared<Mesh>();
    const float h = height * 0.5f;
    // Both rings have a purely outward normal, so the side is shaded round; the ends are closed by
    // the two caps.
    Revolve(*m, {{radius, -h, Vector2(1, 0), 0}, {radius, h, Vector2(1, 0), 1}}, segments);
    Cap(*m, radius, h, true, segments);
    Cap(*m, radius, -h, false, segments);
    return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> Mesh::Plane(float size, int subdivisions) {
    subdivisions = std::clamp(subdivisions, 1, 512);
    auto m = std::make_shared<Mesh>();
    // One more vertex than squares along each side: 10 subdivisions take 11 x 11 = 121 vertices
    // for 200 triangles.
    const int n = subdivisions + 1;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            float u = float(x) / float(subdivisions), v = float(z) / float(subdivisions);
            AddVertex(*m, Vector3((u - 0.5f) * size, 0, (v - 0.5f) * size), Vector3::up(), Vector2(u, v));
        }
    for (int z = 0; z < subdivisions; ++z)
        for (int x = 0; x < subdivisions; ++x) {
            // Vertices are stored row by row along x, so adding n moves one row further in z.
            int a = z * n + x;
            AddQuad(*m, a, a + 1, a + n + 1, a + n);
        }
    return Finish(m, "Plane");
}

std::shared_ptr<Mesh> Mesh::Quad(float size) {
    auto m = std::make_shared<Mesh>();
    const float h = size * 0.5f;
    int a = AddVertex(*m, Vector3(-h, -h, 0), Vector3::back(), Vector2(0, 0));
    int b = AddVertex(*m, Vector3(h, -h, 0), Vector3::back(), Vector2(1, 0));
    int c = AddVertex(*m, Vector3(h, h, 0), Vector3::back(), Vector2(1, 1));
    int d = AddVertex(*m, Vector3(-h, h, 0), Vector3::back(), Vector2(0, 1));
    AddQuad(*m, a, b, c, d);
    return Finish(m, "Quad");
}

// Names must match exactly. Each call builds a new mesh, so the caller may change the result
// without affecting another.
std::shared_ptr<Mesh> Mesh::Primitive(const std::string& name) {
    if (name == "box") return Box();
    if (name == "sphere") return Sphere();
    if (name == "capsule") return Capsule();
    if (name == "cylinder") return Cylinder();
    if (name == "plane") return Plane();
    if (name == "quad") return Quad();
    return nullptr;
}
