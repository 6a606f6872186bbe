/*
 * Turns the size and offset into one four-corner polygon in scaled local space.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    const Vector2 center = offset() * scale;
    // The absolute value keeps the corners counter-clockwise under a mirrored scale: width 2 at
    // scale -3 gives halfWidth 3.
    const float halfWidth = std::abs(sizeValue.x * scale.x) * 0.5f;
    const float halfHeight = std::abs(sizeValue.y * scale.y) * 0.5f;
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.points[0] = center + Vector2(-halfWidth, -halfHeight);
    shape.points[1] = center + Vector2(halfWidth, -halfHeight);
    shape.points[2] = center + Vector2(halfWidth, halfHeight);
    shape.points[3] = center + Vector2(-halfWidth, halfHeight);
    shape.pointCount = 4;
    out.push_back(shape);
}

}  // namespace engine
