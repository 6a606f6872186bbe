// ShapeArt: sprites for the game's generated art, sized in world units. A shape is rasterised at a
// fixed density (enough for the 414x736 window, where a world unit is about 12 pixels) and cached by
// the engine, so equal shapes share one texture.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace ShapeArt {

inline constexpr float PixelsPerUnit = 24;

// The sprite of a shape, size in world units (the description's own width and height are replaced).
std::shared_ptr<engine::Sprite> Make(engine::ShapeDescription shape, engine::Vector2 size);

// A child object drawing the shape, at a local position and sorting order.
engine::SpriteRenderer& AddChild(engine::SceneObject& parent, const char* name,
                                 engine::ShapeDescription shape, engine::Vector2 size,
                                 engine::Vector2 localPosition = {}, int sortingOrder = 0);

engine::ShapeDescription Rectangle(engine::Color fill);
engine::ShapeDescription Rounded(engine::Color fill, float cornerPixels = 8);
engine::ShapeDescription Circle(engine::Color fill);

// The colour a little darker, for outlines and shading.
engine::Color Darker(engine::Color color, float amount = 0.2f);

}  // namespace ShapeArt
