/*
 * Looks up a graphic's rectangle and root canvas on each call instead of storing them, and gives
 * subclasses the shared colour mix and a default rectangle hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { (void)rectTransform(); }

RectTransform& Graphic::rectTransform() const { return RectOf(*this); }

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(gameObject()); }

Color Graphic::DrawColor(const UiDrawContext& context) const {
    Color c = color_ * tint_;
    c.a *= context.groupAlpha;
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint);
}

}  // namespace engine
