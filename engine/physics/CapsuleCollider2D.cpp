/*
 * Builds the capsule in scaled local space, as one circle or as a box with a circle at each end.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    const Vector2 center = offset() * scale;
    const bool vertical = directionValue == CapsuleDirection2D::Vertical;
    const float width = std::abs(sizeValue.x * scale.x);
    const float height = std::abs(sizeValue.y * scale.y);
    const float along = vertical ? height : width;
    const float across = vertical ? width : height;
    const float radius = std::min(along, across) * 0.5f;
    // A vertical size of (1, 3) at scale 1 gives radius 0.5 and halfStraight 1, so the total
    // height is 2 * (1 + 0.5) = 3.
    const float halfStraight = std::max(0.0f, (along - across) * 0.5f);
    const Vector2 axis = vertical ? Vector2(0, 1) : Vector2(1, 0);
    const Vector2 side = vertical ? Vector2(1, 0) : Vector2(0, 1);

    ColliderShape circle;
    circle.kind = ColliderShape::Kind::Circle;
    circle.radius = radius;
    if (halfStraight <= 0) {
        circle.center = center;
        out.push_back(circle);
        return;
    }
    ColliderShape box;
    box.kind = ColliderShape::Kind::Polygon;
    // The corners run clockwise when vertical and counter-clockwise when horizontal. Either works:
    // PolygonIsUsable takes the absolute area and b2PolygonShape::Set builds its own hull.
    box.points[0] = center - axis * halfStraight - side * radius;
    box.points[1] = center + axis * halfStraight - side * radius;
    box.points[2] = center + axis * halfStraight + side * radius;
    box.points[3] = center - axis * halfStraight + side * radius;
    box.pointCount = 4;
    out.push_back(box);
    circle.center = center + axis * halfStraight;
    out.push_back(circle);
    circle.center = center - axis * halfStraight;
    out.push_back(circle);
}

}  // namespace engine
