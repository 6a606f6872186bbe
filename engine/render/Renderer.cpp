/*
 * Holds what a renderer shares with the drawing code: its sorting layer, its tint and whether a
 * camera can see it. Construction registers the renderer with the current host's RenderSystem.
 * Tint and visibility are worked out afresh on each call, so a changed colour, block or camera
 * needs no invalidation here.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view name, Color color) {
    // A linear search keeps one entry per name: setting a name twice overwrites the first colour.
    for (auto& [key, value] : colors) {
        if (key == name) {
            value = color;
            return;
        }
    }
    colors.emplace_back(std::string(name), color);
}

std::optional<Color> MaterialPropertyBlock::GetColor(std::string_view name) const {
    for (const auto& [key, value] : colors) {
        if (key == name) return value;
    }
    return std::nullopt;
}

// Registration goes to whichever host is current at construction, so that choice has to be made
// beforehand.
Renderer::Renderer() { RenderSystem::Of(Host::Current()).Register(*this); }

Renderer::~Renderer() = default;

std::string Renderer::sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID); }

// An unknown name moves the renderer to id 0, whatever layer it had.
void Renderer::SetSortingLayerName(std::string_view name) { sortingLayerID = SortingLayer::NameToID(name); }

Color Renderer::Tint() const {
    if (auto block = propertyBlock.GetColor("_Color")) return materialColor * *block;
    return materialColor;
}

bool Renderer::isVisible() const {
    if (!isActiveAndEnabled()) return false;
    const Rect box = bounds().rect2D();
    for (auto* camera : Camera::allCameras()) {
        if (!camera->SeesLayer(gameObject().layer())) continue;
        const Rect view = camera->WorldViewRect();
        // Inclusive test: a zero-width line on the view's edge still counts.
        if (box.xMax() >= view.xMin() && box.xMin() <= view.xMax() && box.yMax() >= view.yMin() &&
            box.yMin() <= view.yMax())
            return true;
    }
    return false;
}

}  // namespace engine
