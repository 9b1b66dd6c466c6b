// Camera math and the list of enabled cameras.
#include "engine/render/Camera.h"

#include "engine/platform/Screen.h"

#include <algorithm>

namespace {
// Keeps the list of enabled cameras and converts points between world, viewport and screen space.
// Enabling adds a camera's raw pointer to the list, while disabling or destruction removes it, so
// the list never holds a destroyed camera. Viewport coordinates run 0 to 1 across the camera's
// pixel rectangle, and z carries the depth along the view axis through the conversions. Screen
// conversions chain through viewport space, and rays are built from two unprojected points.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> all;
    return all;
}
} // namespace

void Camera::Reflect(ClassBuilder<Camera>& c) {
    c.Field("fieldOfView", &Camera::fieldOfView);
    c.Field("nearClipPlane", &Camera::nearClipPlane);
    c.Field("farClipPlane", &Camera::farClipPlane);
    c.Field("depth", &Camera::depth);
    c.Field("clearFlags", &Camera::clearFlags);
    c.Field("backgroundColor", &Camera::backgroundColor);
    c.Field("cullingMask", &Camera::cullingMask);
    c.Field("layerCullDistances", &Camera::layerCullDistances);
    c.Field("rect", &Camera::rect);
}

Camera::~Camera() { Unregister(); }

void Camera::OnEnable() {
    // A repeated enable must not add a second entry.
    if (registered_) return;
    registered_ = true;
    Cameras().push_back(this);
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() {
    if (!registered_) return;
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    registered_ = false;
}

const std::vector<Camera*>& Camera::allCameras() { return Cameras(); }

Camera* Camera::main() {
    // With several tagged cameras, the one enabled earliest wins, since removal keeps the order of
    // the rest.
    for (Camera* c : Cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

Rect Camera::pixelRect() const {
    const float w = float(Screen::width()), h = float(Screen::height());
    float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Edges are clamped, not the width: x -0.25 with width 1 gives 0 to 0.75, or 960 of 1280
    // pixels.
    float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rectangle gives 1 instead of dividing by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // Scale is no part of a view: a scaled camera object still looks the same.
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const { return cameraToWorldMatrix().inverse(); }

Matrix4x4 Camera::projectionMatrix() const {
    float n = std::max(nearClipPlane, 1e-4f);
    // Far stays at least 0.001 beyond near, so the depth range is never empty or reversed.
    float f = std::max(farClipPlane, n + 1e-3f);
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    return Matrix4x4::Perspective(fov, aspect(), n, f);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 local = worldToCameraMatrix().MultiplyPoint3x4(world);
    Vector4 clip = projectionMatrix() * Vector4(local, 1);
    // A point level with the camera has no projection; the viewport centre stands in for the
    // divide by zero.
    if (std::fabs(clip.w) < 1e-8f) return Vector3(0.5f, 0.5f, local.z);
    return Vector3(clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, local.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return Vector3(r.x + v.x * r.width, r.y + v.y * r.height, v.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    return Vector3(r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    // The point at depth z on the line of sight through the viewport point.
    float fov = std::clamp(fieldOfView, 1e-3f, 179.0f);
    float halfH = std::tan(fov * Mathf::Deg2Rad * 0.5f);
    float halfW = halfH * aspect();
    // At 90 degrees halfH is 1, so viewport y 0.75 at depth 10 lies 5 units above the axis.
    Vector3 local((v.x * 2 - 1) * halfW * v.z, (v.y * 2 - 1) * halfH * v.z, v.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    float n = std::max(nearClipPlane, 1e-4f);
    // The ray starts on the near plane, not at the camera's position.
    Vector3 nearPoint = ViewportToWorldPoint(Vector3(v.x, v.y, n));
    Vector3 farPoint = ViewportToWorldPoint(Vector3(v.x, v.y, n + 1));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(const Vector3& s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

float Camera::LayerFarDistance(int layer) const {
    // Missing, zero or negative entries fall back to the far plane; with far 1000, an entry of 50
    // gives 50 and 2000 gives 1000.
    if (layer >= 0 && size_t(layer) < layerCullDistances.size() && layerCullDistances[size_t(layer)] > 0)
        return std::min(layerCullDistances[size_t(layer)], farClipPlane);
    return farClipPlane;
}
