// SpriteRenderer: draws a sprite in its transform's pose (position, scale, rotation about z), tinted.
#pragma once

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    Bounds bounds() const override;
    void Draw(RenderContext& context) override;

private:
    // World corners: lower-left, lower-right, upper-right, upper-left.
    bool Corners(Vector3 (&corners)[4]) const;
};

}  // namespace engine
