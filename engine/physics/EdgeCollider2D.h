// EdgeCollider2D: an open polyline of two-sided segments through its points (offset applied).
// Edges have no area: they collide with bodies but not with other edges.
#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return pointList; }
    void SetPoints(std::vector<Vector2> value) {
        pointList = std::move(value);
        ShapeChanged();
    }
    void BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const override;

private:
    std::vector<Vector2> pointList{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
