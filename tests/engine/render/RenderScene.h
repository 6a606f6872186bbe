// A headless world with a main camera at z = -10 looking at the origin (half-height 5 world units) on the
// default 414x736 screen, and helpers to place sprites and read pixels where world points land.
#pragma once

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "support/World.h"

namespace engine::testing {

class RenderScene {
public:
    static constexpr Color kBackground{0.0f, 0.0f, 0.0f, 1.0f};

    RenderScene() {
        Screen::SetSize(414, 736);
        auto& object = CreateObject("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition({0, 0, -10});
        camera = &object.AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }

    // A plain square sprite, `size` world units across, at a world position.
    SpriteRenderer& AddSquare(Vector3 position, Color color, float size = 1, int order = 0) {
        auto& object = CreateObject("Square");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale({size, size, 1});
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.sprite = Sprite::WhiteSquare();
        renderer.color = color;
        renderer.sortingOrder = order;
        return renderer;
    }

    Bitmap Capture() { return RenderSystem::Of(world.host()).Capture(); }

    // The pixel under a world point (screen pixels from the bottom-left).
    Color32 PixelAt(const Bitmap& image, Vector3 worldPoint) const {
        const Vector3 screen = camera->WorldToScreenPoint(worldPoint);
        return image.GetPixel(static_cast<int>(std::floor(screen.x)), static_cast<int>(std::floor(screen.y)));
    }

    World world;
    Camera* camera = nullptr;
};

inline bool IsBackground(Color32 pixel) { return pixel == Color32(RenderScene::kBackground); }

}  // namespace engine::testing
