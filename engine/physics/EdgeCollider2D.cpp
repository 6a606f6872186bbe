/*
 * Turns neighbouring points into separate two-point edges: n points give n - 1 edges, and an empty
 * or single-point list gives none.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    for (std::size_t i = 1; i < pointList.size(); ++i) {
        ColliderShape edge;
        edge.kind = ColliderShape::Kind::Edge;
        // The offset is added before scaling, so the scale stretches it as well.
        edge.points[0] = (offset() + pointList[i - 1]) * scale;
        edge.points[1] = (offset() + pointList[i]) * scale;
        edge.pointCount = 2;
        out.push_back(edge);
    }
}

}  // namespace engine
