/*
 * Turns the point list into convex shapes in stages: place the points and drop repeats, make the
 * winding counter-clockwise, then emit one polygon or clip triangles off. The convexity and ear
 * tests read the sign of Cross, so they hold only after the winding is settled. Shapes are
 * appended to the caller's list, and an outline with fewer than three points left adds none.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

namespace engine {
namespace {

// Twice the signed area of the triangle: positive when a, b, c turns left, 0 when they are in
// line. (0, 0), (1, 0), (1, 1) gives 1.
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float SignedArea(const std::vector<Vector2>& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Counter-clockwise outline: convex when every corner turns left.
bool IsConvex(const std::vector<Vector2>& outline) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Corners on a straight line give 0 and are allowed.
        if (Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]) < 0) return false;
    }
    return true;
}

// Needs a counter-clockwise triangle. Points on an edge count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

void AddPolygon(std::vector<ColliderShape>& out, std::initializer_list<Vector2> corners) {
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    for (Vector2 corner : corners) shape.points[static_cast<std::size_t>(shape.pointCount++)] = corner;
    out.push_back(shape);
}

}  // namespace

void PolygonCollider2D::BuildShapes(Vector2 scale, std::vector<ColliderShape>& out) const {
    std::vector<Vector2> outline;
    for (Vector2 point : pointList) {
        // The offset is scaled along with the point. Repeats are dropped after scaling, since a
        // scale of 0 on an axis can merge points.
        const Vector2 placed = (offset() + point) * scale;
        if (outline.empty() || !(outline.back() == placed)) outline.push_back(placed);
    }
    while (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    if (outline.size() < 3) return;
    // Also catches a mirroring scale, which reverses the winding.
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());

    if (outline.size() <= 8 && IsConvex(outline)) {
        ColliderShape shape;
        shape.kind = ColliderShape::Kind::Polygon;
        for (Vector2 point : outline) shape.points[static_cast<std::size_t>(shape.pointCount++)] = point;
        out.push_back(shape);
        return;
    }
    // Ear clipping; a corner that no ear can be cut from (a self-crossing outline) ends it early.
    std::vector<Vector2> rest = outline;
    // Each round cuts one corner off, so n points give n - 2 triangles: five points make two cuts
    // and the final triangle.
    while (rest.size() > 3) {
        bool cut = false;
        const std::size_t n = rest.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Vector2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            // An inward or straight corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool empty = true;
            for (std::size_t j = 0; j < n && empty; ++j) {
                // The triangle's own corners lie on its edges and would count as inside.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !InTriangle(rest[j], a, b, c);
            }
            if (!empty) continue;
            AddPolygon(out, {a, b, c});
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
            break;
        }
        if (!cut) return;
    }
    AddPolygon(out, {rest[0], rest[1], rest[2]});
}

}  // namespace engine
