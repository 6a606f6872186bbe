/*
 * Records the object's path as timed points and turns them into a strip on demand. LateUpdate ages
 * the queue and then appends, so points stay ordered by time, which Age relies on. BuildGeometry
 * and bounds read the queue together with the object's current position.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    endWidth = 0;
    endColor = Color{1, 1, 1, 0};
}

Vector3 TrailRenderer::GetPosition(int index) const {
    return index >= 0 && index < positionCount() ? points[static_cast<std::size_t>(index)].position
                                                 : Vector3{};
}

// The oldest point is in front, so the loop can stop at the first one young enough.
void TrailRenderer::Age() {
    const float now = Time::time();
    while (!points.empty() && now - points.front().time > time) points.pop_front();
}

void TrailRenderer::LateUpdate() {
    // Ageing comes before the emitting test so that a stopped trail still runs out.
    Age();
    if (!emitting) return;
    const Vector3 position = transform().position();
    // The empty test must come first: back() on an empty deque is undefined.
    if (points.empty() || Vector3::Distance(points.back().position, position) >= minVertexDistance)
        points.push_back({position, Time::time()});
}

LineGeometry TrailRenderer::BuildGeometry() const {
    // Newest first, so t runs from the object (0) to the tail (1), by distance.
    std::vector<Vector3> path;
    const Vector3 head = transform().position();
    // The live position joins the strip to the object between recorded points, and one recorded
    // point is then enough to draw.
    if (emitting) path.push_back(head);
    for (auto it = points.rbegin(); it != points.rend(); ++it) path.push_back(it->position);
    if (path.size() < 2) return {};
    LineGeometry geometry = BuildLineGeometry(path, *this, Tint());
    return geometry;
}

Bounds TrailRenderer::bounds() const {
    Vector3 low = transform().position(), high = low;
    for (const auto& point : points) {
        low = {std::min(low.x, point.position.x), std::min(low.y, point.position.y),
               std::min(low.z, point.position.z)};
        high = {std::max(high.x, point.position.x), std::max(high.y, point.position.y),
                std::max(high.z, point.position.z)};
    }
    // Points mark the middle of the strip, so half the larger end width is added around them in x
    // and y.
    const float pad = std::max(WidthAt(0), WidthAt(1)) * 0.5f;
    return Bounds::FromMinMax(low - Vector3{pad, pad, 0}, high + Vector3{pad, pad, 0});
}

void TrailRenderer::Draw(RenderContext& context) {
    const auto geometry = BuildGeometry();
    context.DrawTriangles(geometry.vertices, geometry.indices);
}

}  // namespace engine
