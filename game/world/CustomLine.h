// CustomLine: a polyline in its object's local space, handed to the object's line renderer (and an
// optional inner fill renderer) on Refresh. Index 0 is the oldest point (LastPoint); the end of the list
// is the newest (FirstPoint). Only AddFirstPoint raises OnAddPoint, and only when asked: clearing and
// trimming stay silent, which the stroke's collider relies on.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gradient.h"
#include "toolkit/MyEvent.h"

namespace engine {
class LineRenderer;
}

class CustomLine : public engine::Behaviour {
public:
    // Scene data: an inner stroke that always gets the same points, in its own colour. May be absent.
    engine::Ref<engine::LineRenderer> lineFill;

    // (previous FirstPoint, new point)
    TovariUtilities::MyEvent<engine::Vector3, engine::Vector3> OnAddPoint;

    // The object's own line renderer.
    engine::LineRenderer* Renderer() const;

    engine::Vector3 FirstPoint() const { return GetPoint(PointsCount() - 1); }
    engine::Vector3 LastPoint() const { return GetPoint(0); }
    int PointsCount() const { return static_cast<int>(positionList.size()); }
    // The zero vector for an index outside the list.
    engine::Vector3 GetPoint(int index) const;
    std::vector<engine::Vector3> GetPoints() const { return positionList; }
    // Along the polyline; 0 below two points.
    float LineLength() const;

    void AddFirstPoint(engine::Vector3 point, bool isRefresh, bool callEvent);
    void AddLastPoint(engine::Vector3 point, bool isRefresh);
    void RemoveFirstPoint(bool isRefresh);
    void RemoveLastPoint(bool isRefresh);
    // An index outside the list does nothing, here and in the Change calls.
    void RemovePoint(int index, bool isRefresh);
    void RemoveAll(bool isRefresh);
    void ChangePoint(int index, engine::Vector3 point, bool isRefresh);
    void ChangePointY(int index, float y, bool isRefresh);
    void Refresh();

    // The main renderer's start colour; setting it colours both ends.
    engine::Color Color() const;
    void SetColor(engine::Color color) { SetColor(color, color); }
    void SetColor(engine::Color start, engine::Color end);
    void SetColor(const engine::Gradient& gradient);
    // Start alpha of the main renderer; setting keeps each end's colour, on the main line and the fill.
    float Alpha() const;
    void SetAlpha(float alpha) { SetAlpha(alpha, alpha); }
    void SetAlpha(float startAlpha, float endAlpha);
    void SetFillColor(engine::Color start, engine::Color end);
    float Width() const;
    void SetWidth(float width) { SetWidth(width, width); }
    void SetWidth(float start, float end);

protected:
    void Awake() override;

private:
    mutable engine::Ref<engine::LineRenderer> lineRenderer;
    std::vector<engine::Vector3> positionList;
};
