// LineRenderer: a polyline drawn as a triangle strip, with width and colour along its length
// (0 at the first point, 1 at the last, by distance), in world space or in its object's space.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/RenderContext.h"

namespace engine {

// Width and colour along a line; shared by lines and trails.
struct LineStyle {
    float startWidth = 1;
    float endWidth = 1;
    std::vector<CurveKey> widthCurve;  // when set: width = curve x widthMultiplier
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    std::optional<Gradient> colorGradient;  // when set, replaces the two colours
    int numCapVertices = 0;                 // round ends with this many extra vertices each

    float WidthAt(float t) const;
    Color ColorAt(float t) const;
};

// Triangles (three indices each) of a strip along world points; t runs 0..1 by distance.
struct LineGeometry {
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
};
LineGeometry BuildLineGeometry(std::span<const Vector3> points, const LineStyle& style, Color tint,
                               bool loop = false);

class LineRenderer : public Renderer, public LineStyle {
public:
    bool useWorldSpace = true;
    bool loop = false;

    void SetWidth(float start, float end) { startWidth = start, endWidth = end; }
    void SetColors(Color start, Color end) { startColor = start, endColor = end; }

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::span<const Vector3> points);
    const std::vector<Vector3>& GetPositions() const { return positions; }
    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    LineGeometry BuildGeometry() const;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

private:
    std::vector<Vector3> positions;
};

}  // namespace engine
