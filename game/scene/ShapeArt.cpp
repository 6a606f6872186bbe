/*
 * Turns shape descriptions into sprites and hangs them on scene objects. Rectangle, Rounded and
 * Circle leave width and height for Make to fill in, and AddChild passes its shape through Make
 * before a new child draws it.
 */
#include "game/scene/ShapeArt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Host.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

namespace ShapeArt {

std::shared_ptr<engine::Sprite> Make(engine::ShapeDescription shape, engine::Vector2 size) {
    // Rounds to whole pixels, so 2.6 by 0.6 units becomes 62 by 14; the minimum of 1 keeps tiny or
    // zero sizes from giving an empty shape.
    shape.width = std::max(1, static_cast<int>(std::lround(size.x * PixelsPerUnit)));
    shape.height = std::max(1, static_cast<int>(std::lround(size.y * PixelsPerUnit)));
    return engine::Sprite::FromShape(shape, PixelsPerUnit);
}

engine::SpriteRenderer& AddChild(engine::SceneObject& parent, const char* name,
                                 engine::ShapeDescription shape, engine::Vector2 size,
                                 engine::Vector2 localPosition, int sortingOrder) {
    auto& object = engine::CreateObject(name, &parent.transform());
    // Level with the parent in z; a caller needing depth moves the child afterwards through the
    // returned renderer.
    object.transform().SetLocalPosition({localPosition.x, localPosition.y, 0});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = Make(std::move(shape), size);
    renderer.sortingOrder = sortingOrder;
    return renderer;
}

engine::ShapeDescription Rectangle(engine::Color fill) {
    engine::ShapeDescription shape;
    shape.kind = engine::ShapeKind::Rectangle;
    shape.fill = fill;
    return shape;
}

engine::ShapeDescription Rounded(engine::Color fill, float cornerPixels) {
    engine::ShapeDescription shape;
    shape.kind = engine::ShapeKind::RoundedRectangle;
    shape.fill = fill;
    // Make does not scale this: 8 pixels stay a third of a unit at any size.
    shape.cornerRadius = cornerPixels;
    return shape;
}

engine::ShapeDescription Circle(engine::Color fill) {
    engine::ShapeDescription shape;
    shape.kind = engine::ShapeKind::Circle;
    shape.fill = fill;
    return shape;
}

engine::Color Darker(engine::Color color, float amount) {
    // An amount of 0.2 keeps 0.8 of each colour channel; alpha is unchanged.
    const float keep = 1 - amount;
    return {color.r * keep, color.g * keep, color.b * keep, color.a};
}

}  // namespace ShapeArt
