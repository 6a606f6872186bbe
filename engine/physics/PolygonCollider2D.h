// PolygonCollider2D: a simple polygon (convex or not, either winding) around the offset.
// Convex outlines of up to 8 points stay one shape; others are cut into triangles.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return pointList; }
    void SetPoints(std::vector<Vector2> value) {
        pointList = std::move(value);
        ShapeChanged();
    }
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

private:
    // A new polygon collider starts as the unit square.
    std::vector<Vector2> pointList{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
