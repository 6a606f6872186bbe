// UiBuild: the few steps every screen built in code repeats: objects placed on a parent by an anchor,
// stretched over it, or centred on it; images and texts with the look the UI uses (texts centred and not
// catching touches); and the white shape sprites that images tint. Sizes are canvas units of the 1242x2208
// reference layout.
//
//   auto& card = UiBuild::Centered("Card", canvas, {1000, 700}, {0, 0});
//   UiBuild::AddImage(card, kCard, UiBuild::Rounded({1000, 700}, 40));
#pragma once

#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextAnchor.h"

namespace engine {
class Image;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace TovariUtilities {

class AbstractCanvasText;
class CanvasImage;

namespace UiBuild {

// Window pixels per canvas unit in the 414x736 window the layouts are drawn for: shape sprites are made
// at the size they are shown, so they stay sharp without being made larger than needed.
inline constexpr float PixelsPerUnit = 1.0f / 3.0f;

// A white shape sprite of that kind ("roundedRectangle", "circle", ...) for a rectangle this many canvas
// units across; extra is appended to its description (fill, outline).
std::string Shape(std::string_view kind, engine::Vector2 size, float cornerUnits = 0,
                  std::string_view extra = {});
std::string Rounded(engine::Vector2 size, float cornerUnits);
std::string Pill(engine::Vector2 size);  // rounded ends
std::string Circle(engine::Vector2 size);
// A rounded frame: clear inside, a white outline this many canvas units thick.
std::string Frame(engine::Vector2 size, float cornerUnits, float thicknessUnits);

// A new UI object hung from one anchor point of its parent, its pivot at its centre.
engine::SceneObject& Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 position);
engine::SceneObject& Centered(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                              engine::Vector2 position);
// Stretches the object over its parent (giving it a rectangle first when it has a plain transform).
void Stretch(engine::SceneObject& object);

engine::Image& AddImage(engine::SceneObject& object, engine::Color color, const std::string& sprite = {},
                        bool raycast = false);
// The image with the toolkit's colour and fade handle on top.
CanvasImage& AddCanvasImage(engine::SceneObject& object, engine::Color color, const std::string& sprite = {},
                            bool raycast = false);
engine::Text& AddText(engine::SceneObject& object, const std::string& content, int fontSize,
                      engine::Color color, engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);
// A centred object holding a text, with the toolkit's text handle on top.
AbstractCanvasText& AddCanvasText(const std::string& name, engine::Transform& parent, engine::Vector2 size,
                                  engine::Vector2 position, const std::string& content, int fontSize,
                                  engine::Color color);

}  // namespace UiBuild
}  // namespace TovariUtilities
