// Plane construction and ray casts against a plane.
#include "engine/math/Ray.h"

#include <cmath>

// Builds planes and solves Dot(normal, p) + distance == 0 along a ray; normal is declared before
// distance, so distance is computed from the normalised normal.
Plane::Plane(const Vector3& inNormal, const Vector3& inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction, normal);
    if (std::fabs(along) < 1e-7f) {
        enter = 0.0f;
        return false;
    }
    // Plane y = 0, origin (0, 5, 0), direction (0, -1, 0): -5 / -1 gives 5.
    enter = -GetDistanceToPoint(ray.origin) / along;
    return enter > 0.0f;
}
