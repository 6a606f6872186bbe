/*
 * Turns a row of points into a triangle strip of varying width and colour, with optional round
 * caps, and holds the component that draws it. BuildLineGeometry works in x and y only: it drops
 * repeated points, places two vertices at each one left, joins neighbouring pairs, then appends
 * the caps. LineRenderer brings its points into world space and rebuilds the geometry at each
 * Draw, so a changed point or style needs no invalidation.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

float LineStyle::WidthAt(float t) const {
    // A width curve with keys replaces both end widths, and the multiplier applies either way. Its
    // keys must be in time order, as EvaluateKeys does not sort them.
    if (!widthCurve.empty()) return EvaluateKeys(widthCurve, t, 1.0f) * widthMultiplier;
    return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
}

Color LineStyle::ColorAt(float t) const {
    if (colorGradient) return colorGradient->Evaluate(t);
    return Color::Lerp(startColor, endColor, t);
}

LineGeometry BuildLineGeometry(std::span<const Vector3> input, const LineStyle& style, Color tint,
                               bool loop) {
    LineGeometry geometry;
    // Repeated points give no direction; the strip goes through the distinct ones.
    std::vector<Vector2> points;
    for (const auto& point : input) {
        // The limit is a squared length, so points within about 1e-6 of the last kept one are
        // dropped. Points that differ only in z count as repeated.
        if (points.empty() || (Vector2(point) - points.back()).sqrMagnitude() > 1e-12f)
            points.push_back(point);
    }
    // The strip closes by visiting the first point again; two points enclose nothing and stay an
    // open line.
    if (loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return geometry;

    // Width and colour follow the length travelled, not the point's index: points at x 0, 1 and 4
    // get t 0, 0.25 and 1.
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Vector2::Distance(points[i - 1], points[i]);
    const float total = along.back();

    for (std::size_t i = 0; i < points.size(); ++i) {
        const float t = total > 0 ? along[i] / total : 0.0f;
        // An end point lacks one neighbour, and the zero vector in its place leaves the tangent to
        // the only segment there.
        const Vector2 toNext = i + 1 < points.size() ? (points[i + 1] - points[i]).normalized() : Vector2{};
        const Vector2 fromPrevious = i > 0 ? (points[i] - points[i - 1]).normalized() : Vector2{};
        Vector2 tangent = (toNext + fromPrevious).normalized();
        if (tangent.sqrMagnitude() == 0) tangent = i > 0 ? fromPrevious : toNext;  // a full turn back
        const Vector2 normal = Vector2::Perpendicular(tangent);
        // Mitred corner: the offset grows as the corner sharpens, up to a limit.
        const Vector2 segment = i > 0 ? fromPrevious : toNext;
        // Dividing by this cosine keeps the segments at full width through a corner. A right-angle
        // turn has cosine 0.707 and an offset of 1.41 half widths; the floor of 0.35 stops it at
        // about 2.86.
        const float cosine = std::max(Vector2::Dot(normal, Vector2::Perpendicular(segment)), 0.35f);
        const float half = style.WidthAt(t) * 0.5f / cosine;
        const Color color = style.ColorAt(t) * tint;
        // Point i owns vertices 2i and 2i + 1, and the indices below rely on that order.
        geometry.vertices.push_back({points[i] + normal * half, color, {t, 0}});
        geometry.vertices.push_back({points[i] - normal * half, color, {t, 1}});
        if (i > 0) {
            const int b = static_cast<int>(2 * i);
            // For i = 1, b is 2 and the triangles are 0, 1, 2 and 1, 3, 2.
            geometry.indices.insert(geometry.indices.end(), {b - 2, b - 1, b, b - 1, b + 1, b});
        }
    }

    // Caps come after the whole strip, so its vertex numbering stays intact. A loop has no ends to
    // cap.
    if (style.numCapVertices > 0 && !loop) {
        auto cap = [&](std::size_t index, Vector2 outward, float t) {
            const Vector2 centre = points[index];
            const float radius = style.WidthAt(t) * 0.5f;
            const Color color = style.ColorAt(t) * tint;
            const int centreIndex = static_cast<int>(geometry.vertices.size());
            geometry.vertices.push_back({centre, color, {t, 0.5f}});
            const Vector2 side = Vector2::Perpendicular(outward);
            // One cap vertex gives two steps, with rim points at 0, 90 and 180 degrees.
            const int steps = style.numCapVertices + 1;
            for (int k = 0; k <= steps; ++k) {
                const float angle = Mathf::PI * k / steps;
                // The half circle runs from one side of the line, through the outward direction,
                // to the other side, so its ends meet the strip's edge there.
                const Vector2 direction = side * std::cos(angle) + outward * std::sin(angle);
                geometry.vertices.push_back({centre + direction * radius, color, {t, 0.5f}});
                if (k > 0)
                    geometry.indices.insert(geometry.indices.end(),
                                            {centreIndex, centreIndex + k, centreIndex + k + 1});
            }
        };
        cap(0, (points[0] - points[1]).normalized(), 0.0f);
        cap(points.size() - 1, (points.back() - points[points.size() - 2]).normalized(), 1.0f);
    }
    return geometry;
}

void LineRenderer::SetPositionCount(int count) {
    // Shrinking drops points from the end and keeps the rest; a negative count clears the line.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    assert(index >= 0 && index < positionCount() && "SetPosition index must be below positionCount");
    // Where asserts are compiled out, an index out of range is ignored instead of writing outside
    // the vector.
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : Vector3{};
}

void LineRenderer::SetPositions(std::span<const Vector3> points) {
    positions.assign(points.begin(), points.end());
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> world;
    world.reserve(positions.size());
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    for (const auto& point : positions) world.push_back(toWorld.MultiplyPoint3x4(point));
    return world;
}

LineGeometry LineRenderer::BuildGeometry() const {
    const auto world = WorldPositions();
    return BuildLineGeometry(world, *this, Tint(), loop);
}

Bounds LineRenderer::bounds() const {
    const auto world = WorldPositions();
    // Without points there is nothing to enclose, so the box has no size and sits at the object's
    // position.
    if (world.empty()) return {transform().position(), {}};
    Vector3 low = world[0], high = world[0];
    for (const auto& p : world) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const float pad = std::max(WidthAt(0), WidthAt(1)) * 0.5f;
    // The line's width spreads in x and y only, so z keeps the range of the points.
    return Bounds::FromMinMax(low - Vector3{pad, pad, 0}, high + Vector3{pad, pad, 0});
}

void LineRenderer::Draw(RenderContext& context) {
    const auto geometry = BuildGeometry();
    context.DrawTriangles(geometry.vertices, geometry.indices);
}

}  // namespace engine
