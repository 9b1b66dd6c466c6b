// Lines and trails: camera-facing ribbons through a list of points (tracers, laser sights).
//
// LineRenderer scene fields: positions (list of [x, y, z]), useWorldSpace (true; false: the
// points are in the object's space), startWidth, endWidth (0.1), startColor, endColor (white),
// plus Renderer's materials (default: an unlit alpha-blended white that shows the colours).
// TrailRenderer scene fields: time (5 s a point lives), minVertexDistance (0.1), emitting (true),
// startWidth, endWidth, startColor, endColor, materials.
#pragma once

#include "engine/render/Renderer.h"

#include <vector>

class LineRenderer : public Renderer {
    HARROW_CLASS(LineRenderer, Renderer)

public:
    LineRenderer();
    std::vector<Vector3> positions;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color(1, 1, 1, 1);
    Color endColor = Color(1, 1, 1, 1);

    int positionCount() const { return int(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& p);
    Vector3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vector3>& points) { positions = points; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColors(const Color& start, const Color& end) {
        startColor = start;
        endColor = end;
    }

    Bounds bounds() const override;
    const std::shared_ptr<Mesh>* DrawMesh(const CameraView& view, const Matrix4x4*& localToWorld) override;

    static void Reflect(ClassBuilder<LineRenderer>& c);

private:
    std::vector<Vector3> WorldPoints() const;
    std::shared_ptr<Mesh> mesh_;
};

class TrailRenderer : public Renderer {
    HARROW_CLASS(TrailRenderer, Renderer)

public:
    TrailRenderer();
    float time = 5;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color(1, 1, 1, 1);
    Color endColor = Color(1, 1, 1, 0);

    // Forgets the points laid so far (a pooled object moved to a new place).
    void Clear() { points_.clear(); }
    int positionCount() const { return int(points_.size()); }

    void LateUpdate() override;
    void OnEnable() override;

    Bounds bounds() const override;
    const std::shared_ptr<Mesh>* DrawMesh(const CameraView& view, const Matrix4x4*& localToWorld) override;

    static void Reflect(ClassBuilder<TrailRenderer>& c);

private:
    struct Point {
        Vector3 position;
        float born;
    };
    std::vector<Point> points_; // oldest first
    std::shared_ptr<Mesh> mesh_;
};

// A ribbon through the points facing `viewPosition`; widths and colours run from start to end.
void BuildRibbon(const std::vector<Vector3>& points, const Vector3& viewPosition, float startWidth, float endWidth,
                 const Color& startColor, const Color& endColor, class Mesh& out);
