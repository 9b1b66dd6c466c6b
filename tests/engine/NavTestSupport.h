// What the navigation tests share: a box collider of their own, marked boxes, a private mesh cache.
#pragma once

#include "CoreTestSupport.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/Collider.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace navtest {

using namespace coretest;

// A box of `size` around the object's origin, turned and scaled with its transform. Stands in
// for the physics colliders so these tests only depend on the Collider interface.
class NavTestBoxCollider : public Collider {
    HARROW_CLASS(NavTestBoxCollider, Collider)
public:
    Vector3 size = Vector3::one();
    bool pretendBody = false; // reports a rigid body, like a collider on a moving object

    Rigidbody* attachedRigidbody() const override {
        static char body;
        return pretendBody ? reinterpret_cast<Rigidbody*>(&body) : nullptr;
    }

    void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override {
        const Vector3 h = size * 0.5f;
        const int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 8; ++i)
            vertices.push_back(
                transform()->TransformPoint({(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z}));
        // Each face as corner bits, then wound so that Cross(b - a, c - a) points out.
        const int faces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        const Vector3 centre = transform()->position();
        for (const auto& f : faces) {
            const Vector3 a = vertices[base + f[0]], b = vertices[base + f[1]], c = vertices[base + f[2]];
            const Vector3 outward = (a + c) * 0.5f - centre;
            const bool flip = Vector3::Dot(Vector3::Cross(b - a, c - a), outward) < 0;
            const int q[4] = {f[0], flip ? f[3] : f[1], f[2], flip ? f[1] : f[3]};
            for (int t : {q[0], q[1], q[2], q[0], q[2], q[3]}) indices.push_back(base + t);
        }
    }

    static void Reflect(ClassBuilder<NavTestBoxCollider>& c) { c.Field("size", &NavTestBoxCollider::size); }
};

// A fresh engine and an empty cache directory of its own for every test.
class NavTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        static std::atomic<int> counter{0};
        cacheDir = (std::filesystem::temp_directory_path() /
                    ("harrow-nav-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                       .string();
        std::filesystem::remove_all(cacheDir);
        NavMesh::SetCacheDirectory(cacheDir);
    }

    void TearDown() override {
        CoreTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(cacheDir, ec);
    }

    // A marked box centred at `centre`.
    static GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size, bool walkable = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(centre);
        go->AddComponent<NavTestBoxCollider>()->size = size;
        go->AddComponent<NavigationStatic>()->walkable = walkable;
        return go;
    }

    // A floor whose top is at y = 0, centred on the origin.
    static GameObject* Floor(float width = 20, float depth = 20) {
        return Box("Floor", {0, -0.5f, 0}, {width, 1, depth});
    }

    // A wall across z = 0 from x = -halfLength to +halfLength, which nobody walks on.
    static GameObject* WallAcross(float halfLength = 6) {
        return Box("Wall", {0, 1, 0}, {halfLength * 2, 2, 0.5f}, false);
    }

    std::vector<std::string> CacheFiles() const {
        std::vector<std::string> files;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(cacheDir, ec))
            if (e.path().extension() == ".navmesh") files.push_back(e.path().string());
        return files;
    }

    std::string cacheDir;
};

inline float HorizontalAngle(const Vector3& a, const Vector3& b) {
    return Vector3::Angle(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

} // namespace navtest
