// TrailRenderer: the path its object moved along in the last `time` seconds (scaled), drawn as a strip
// from the object (t = 0, start width and colour) to the oldest point (t = 1).
#pragma once

#include <deque>

#include "engine/render/LineRenderer.h"

namespace engine {

class TrailRenderer : public Renderer, public LineStyle {
public:
    TrailRenderer();

    float time = 5;                  // seconds a point lives
    float minVertexDistance = 0.1f;  // world units the object moves before a new point
    bool emitting = true;            // false: no new points; the old ones still age away

    void Clear() { points.clear(); }
    // Recorded points, oldest first (the object's current position is not among them).
    int positionCount() const { return static_cast<int>(points.size()); }
    Vector3 GetPosition(int index) const;

    void LateUpdate() override;
    void OnDisable() override { Clear(); }
    LineGeometry BuildGeometry() const;
    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

private:
    struct Point {
        Vector3 position;
        float time;
    };
    void Age();
    std::deque<Point> points;
};

}  // namespace engine
