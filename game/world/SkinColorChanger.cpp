/*
 * Collects the skin's sprites once on waking; SetColor and SetAlpha then walk that list, while
 * SetSubColor walks the separate subRenderers.
 */
#include "game/world/SkinColorChanger.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

void SkinColorChanger::Awake() {
    rendererList.clear();
    for (auto* renderer : GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Matched by address, so sprites below an ignored one are still collected unless listed
        // themselves.
        const bool ignored = std::any_of(ignoreSprite.begin(), ignoreSprite.end(),
                                         [renderer](const auto& ignore) { return ignore.Get() == renderer; });
        if (!ignored) rendererList.emplace_back(renderer);
    }
}

// Replaces alpha as well, so an earlier SetAlpha is lost.
void SkinColorChanger::SetColor(engine::Color color) {
    for (auto& entry : rendererList) {
        if (auto* renderer = entry.Get()) renderer->color = color;
    }
}

void SkinColorChanger::SetAlpha(float alpha) {
    for (auto& entry : rendererList) {
        if (auto* renderer = entry.Get()) renderer->color.a = alpha;
    }
}

void SkinColorChanger::SetSubColor(engine::Color color) {
    for (auto& entry : subRenderers) {
        auto* renderer = entry.Get();
        if (!renderer) continue;
        // Sprites carry their colour in their own field; other renderers take it through the
        // material.
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(renderer))
            sprite->color = color;
        else
            renderer->materialColor = color;
    }
}
