/*
 * Emits one circle in scaled local space; absolute values keep its radius non-negative under
 * mirrored scales.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = offset() * scale;
    shape.radius = std::abs(radiusValue) * std::max(std::abs(scale.x), std::abs(scale.y));
    out.push_back(shape);
}

}  // namespace engine
