/*
 * Maps the sprite's local rectangle to world space in Corners and hands the same four points to
 * both the bounding box and the quad, so picking a sprite decides both; with none, the box shrinks
 * to the object's position and nothing is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/detail/RenderContext.h"

namespace engine {

bool SpriteRenderer::Corners(Vector3 (&corners)[4]) const {
    if (!sprite) return false;
    const Rect local = sprite->localBounds();
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    corners[0] = toWorld.MultiplyPoint3x4({local.xMin(), local.yMin(), 0});
    corners[1] = toWorld.MultiplyPoint3x4({local.xMax(), local.yMin(), 0});
    corners[2] = toWorld.MultiplyPoint3x4({local.xMax(), local.yMax(), 0});
    corners[3] = toWorld.MultiplyPoint3x4({local.xMin(), local.yMax(), 0});
    return true;
}

Bounds SpriteRenderer::bounds() const {
    Vector3 corners[4];
    if (!Corners(corners)) return {transform().position(), {}};
    // Seeded from a real corner, not zero, so the world origin cannot stretch the box.
    Vector3 low = corners[0], high = corners[0];
    for (const auto& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y), std::min(low.z, corner.z)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y), std::max(high.z, corner.z)};
    }
    return Bounds::FromMinMax(low, high);
}

void SpriteRenderer::Draw(RenderContext& context) {
    Vector3 corners[4];
    if (!Corners(corners)) return;
    const Vector2 flat[4] = {corners[0], corners[1], corners[2], corners[3]};
    // The flips travel as flags: the corners, and so bounds(), do not change with them.
    context.DrawQuad(sprite.get(), flat, color * Tint(), flipX, flipY);
}

}  // namespace engine
