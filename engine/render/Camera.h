// Cameras: what is drawn from where. All of the camera's math works headless on Screen's size.
//
// Camera space is the engine's own: x right, y up, z forward (left-handed); worldToCameraMatrix
// maps into it and projectionMatrix maps camera space to clip space (-1..1 on every axis, z
// from near to far). Only the GL backend converts anything for GL.
//
// Scene fields: fieldOfView (vertical degrees, 60), nearClipPlane (0.3), farClipPlane (1000),
// depth (0; higher draws later, over lower), clearFlags (1 Skybox, 2 SolidColor, 3 Depth,
// 4 Nothing), backgroundColor, cullingMask (layer bits, -1 everything), layerCullDistances
// (up to 32 floats; 0 or less: the far plane), rect (viewport [x, y, w, h] in 0..1).
#pragma once

#include "engine/core/Core.h"

#include <vector>

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Behaviour {
    HARROW_CLASS(Camera, Behaviour)

public:
    ~Camera() override;

    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 0);
    int cullingMask = -1;
    // Per-layer far distances; missing entries and values of 0 or less mean the far plane.
    std::vector<float> layerCullDistances = std::vector<float>(32, 0.0f);
    Rect rect = Rect(0, 0, 1, 1);

    // The enabled camera tagged "MainCamera" that was enabled first; null when there is none.
    static Camera* main();
    // Enabled cameras in the order they were enabled.
    static const std::vector<Camera*>& allCameras();
    static int allCamerasCount() { return int(allCameras().size()); }

    // The viewport in pixels (rect times the screen).
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }
    // Width over height of the viewport.
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // Screen points are pixels from the bottom-left corner, viewport points 0..1 over the
    // camera's rect; z is the distance in front of the camera along its forward axis.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the point, unit direction.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // The far distance that applies to a layer: its cull distance when above 0, else the far plane.
    float LayerFarDistance(int layer) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Camera>& c);

private:
    void Unregister();
    bool registered_ = false;
};
