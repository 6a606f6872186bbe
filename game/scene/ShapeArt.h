// ShapeArt: sprites for the game's generated art, sized in world units. A shape's description is
// sized at a fixed density (its corners and outlines are given in those pixels); the engine rasterises
// it when drawn, at the size drawn, and caches equal shapes as one sprite.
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
