/*
 * Edits a list of points and hands the whole list to the main renderer and the fill on Refresh.
 * The edit calls change only the list unless isRefresh is true, so a caller can make several edits
 * and draw once. Colour, alpha and width go straight to the renderers and need no Refresh. A
 * missing renderer or fill is skipped, while the points are still kept.
 */
#include "game/world/CustomLine.h"

#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"

using engine::Vector3;

namespace {

// Changes only alpha: where a gradient is set, its colour keys are passed back as they were and
// its alpha keys are replaced by one at each end.
void GiveAlpha(engine::LineRenderer& renderer, float startAlpha, float endAlpha) {
    renderer.startColor.a = startAlpha;
    renderer.endColor.a = endAlpha;
    if (renderer.colorGradient) {
        renderer.colorGradient->SetKeys(renderer.colorGradient->colorKeys(),
                                        {{startAlpha, 0.0f}, {endAlpha, 1.0f}});
    }
}

}  // namespace

void CustomLine::Awake() { Renderer(); }

// Also looked up late, for a line whose renderer was added after it.
engine::LineRenderer* CustomLine::Renderer() const {
    if (!lineRenderer) lineRenderer = GetComponent<engine::LineRenderer>();
    return lineRenderer.Get();
}

Vector3 CustomLine::GetPoint(int index) const {
    if (index < 0 || index >= PointsCount()) return Vector3::zero();
    return positionList[static_cast<std::size_t>(index)];
}

float CustomLine::LineLength() const {
    float length = 0;
    // Starts at 1 so that each point has a predecessor: (0,0), (3,0), (3,4) gives 3 + 4 = 7.
    for (std::size_t i = 1; i < positionList.size(); ++i) {
        length += Vector3::Distance(positionList[i - 1], positionList[i]);
    }
    return length;
}

void CustomLine::AddFirstPoint(Vector3 point, bool isRefresh, bool callEvent) {
    // Read before the push, since FirstPoint is the end of the list; for an empty line it is the
    // zero vector.
    const Vector3 previous = FirstPoint();
    positionList.push_back(point);
    // Raised before Refresh, so listeners find the new point in the list while the renderers do
    // not have it yet.
    if (callEvent) OnAddPoint.Invoke(previous, point);
    if (isRefresh) Refresh();
}

void CustomLine::AddLastPoint(Vector3 point, bool isRefresh) {
    // LastPoint is index 0, so the insert moves every other point up by one index.
    positionList.insert(positionList.begin(), point);
    if (isRefresh) Refresh();
}

// On an empty line the index is -1, which RemovePoint ignores.
void CustomLine::RemoveFirstPoint(bool isRefresh) { RemovePoint(PointsCount() - 1, isRefresh); }

void CustomLine::RemoveLastPoint(bool isRefresh) { RemovePoint(0, isRefresh); }

void CustomLine::RemovePoint(int index, bool isRefresh) {
    if (index < 0 || index >= PointsCount()) return;
    positionList.erase(positionList.begin() + index);
    if (isRefresh) Refresh();
}

void CustomLine::RemoveAll(bool isRefresh) {
    positionList.clear();
    if (isRefresh) Refresh();
}

void CustomLine::ChangePoint(int index, Vector3 point, bool isRefresh) {
    if (index < 0 || index >= PointsCount()) return;
    positionList[static_cast<std::size_t>(index)] = point;
    if (isRefresh) Refresh();
}

void CustomLine::ChangePointY(int index, float y, bool isRefresh) {
    if (index < 0 || index >= PointsCount()) return;
    positionList[static_cast<std::size_t>(index)].y = y;
    if (isRefresh) Refresh();
}

void CustomLine::Refresh() {
    if (auto* renderer = Renderer()) renderer->SetPositions(positionList);
    if (auto* fill = lineFill.Get()) fill->SetPositions(positionList);
}

engine::Color CustomLine::Color() const {
    auto* renderer = Renderer();
    return renderer ? renderer->startColor : engine::Color::white();
}

void CustomLine::SetColor(engine::Color start, engine::Color end) {
    if (auto* renderer = Renderer()) renderer->SetColors(start, end);
}

// Reaches the main renderer only; the fill is coloured through SetFillColor.
void CustomLine::SetColor(const engine::Gradient& gradient) {
    if (auto* renderer = Renderer()) renderer->colorGradient = gradient;
}

float CustomLine::Alpha() const {
    auto* renderer = Renderer();
    return renderer ? renderer->startColor.a : 1.0f;
}

void CustomLine::SetAlpha(float startAlpha, float endAlpha) {
    if (auto* renderer = Renderer()) GiveAlpha(*renderer, startAlpha, endAlpha);
    if (auto* fill = lineFill.Get()) GiveAlpha(*fill, startAlpha, endAlpha);
}

void CustomLine::SetFillColor(engine::Color start, engine::Color end) {
    if (auto* fill = lineFill.Get()) fill->SetColors(start, end);
}

float CustomLine::Width() const {
    auto* renderer = Renderer();
    return renderer ? renderer->startWidth : 0.0f;
}

void CustomLine::SetWidth(float start, float end) {
    if (auto* renderer = Renderer()) renderer->SetWidth(start, end);
}
