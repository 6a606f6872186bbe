/*
 * Builds UI objects from code. One group of functions writes shape descriptions as JSON text, with
 * sizes turned from units into pixels; the other creates objects under a parent and puts images
 * and texts on them. The special cases go through the general ones: Pill through Rounded to Shape,
 * Centered through Place, and AddCanvasText through Centered and AddText.
 */
#include "toolkit/UiBuild.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "toolkit/CanvasImage.h"
#include "toolkit/CanvasTextBasic.h"

namespace TovariUtilities::UiBuild {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

std::string Shape(std::string_view kind, Vector2 size, float cornerUnits, std::string_view extra) {
    // Fractions are cut off, not rounded: at 2 pixels per unit, 10.4 units become 20 pixels. The
    // lower bound of 1 keeps a tiny size from giving a shape with no pixels.
    const int width = std::max(1, static_cast<int>(size.x * PixelsPerUnit));
    const int height = std::max(1, static_cast<int>(size.y * PixelsPerUnit));
    // extra lands just before the closing brace, so it must be empty or start with a comma.
    // Nothing is escaped, so kind must be free of quotes.
    return fmt::format(R"({{"kind": "{}", "width": {}, "height": {}, "cornerRadius": {}{}}})", kind, width,
                       height, cornerUnits * PixelsPerUnit, extra);
}

std::string Rounded(Vector2 size, float cornerUnits) { return Shape("roundedRectangle", size, cornerUnits); }
// Half the height as radius makes the ends half circles when the width is at least the height: a
// size of (40, 10) gets radius 5.
std::string Pill(Vector2 size) { return Rounded(size, size.y / 2); }
std::string Circle(Vector2 size) { return Shape("circle", size); }

std::string Frame(Vector2 size, float cornerUnits, float thicknessUnits) {
    return Shape("roundedRectangle", size, cornerUnits,
                 fmt::format(R"(, "fill": "#FFFFFF00", "outline": "#FFFFFFFF", "outlineWidth": {})",
                             thicknessUnits * PixelsPerUnit));
}

SceneObject& Place(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    // Both anchors are the same point, so the object keeps its size when the parent is resized;
    // with the pivot in the middle, position places its centre.
    return engine::CreateUiObject(name, parent, anchor, anchor, {0.5f, 0.5f}, size, position);
}

SceneObject& Centered(const std::string& name, engine::Transform& parent, Vector2 size, Vector2 position) {
    return Place(name, parent, {0.5f, 0.5f}, size, position);
}

void Stretch(SceneObject& object) {
    // Makes sure there is a RectTransform before RectOf asks for it.
    if (!object.GetComponent<engine::RectTransform>()) object.AddComponent<engine::RectTransform>();
    auto& rect = engine::RectOf(object);
    rect.SetAnchors({0, 0}, {1, 1});
    // With the anchors in opposite corners the size delta is added to the parent's size, so zero
    // fills the parent exactly.
    rect.SetSizeDelta({0, 0});
    rect.SetAnchoredPosition({0, 0});
}

engine::Image& AddImage(SceneObject& object, Color color, const std::string& sprite, bool raycast) {
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(color);
    if (!sprite.empty()) image.SetSprite(sprite);
    image.SetRaycastTarget(raycast);
    return image;
}

CanvasImage& AddCanvasImage(SceneObject& object, Color color, const std::string& sprite, bool raycast) {
    // Added first, so the Image is already on the object when its CanvasImage wrapper arrives.
    AddImage(object, color, sprite, raycast);
    return object.AddComponent<CanvasImage>();
}

engine::Text& AddText(SceneObject& object, const std::string& content, int fontSize, Color color,
                      engine::TextAnchor anchor) {
    return engine::AddLabelText(object, content, fontSize, color, anchor);
}

AbstractCanvasText& AddCanvasText(const std::string& name, engine::Transform& parent, Vector2 size,
                                  Vector2 position, const std::string& content, int fontSize, Color color) {
    auto& object = Centered(name, parent, size, position);
    // The text goes on before the CanvasTextBasic wrapper, in the same order as for images.
    AddText(object, content, fontSize, color);
    return object.AddComponent<CanvasTextBasic>();
}

}  // namespace TovariUtilities::UiBuild
