// Graphic: the base of every visible UI element (Image, Text). It has a colour, may be a raycast
// target, and adds its draw commands to the canvas's list. A graphic that draws nothing but still
// catches touches overrides Populate with an empty body.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/detail/UiDrawList.h"

namespace engine {

class Canvas;
class RectTransform;

// What the canvas walk knows when a graphic draws: the alpha of its canvas groups.
struct UiDrawContext {
    float groupAlpha = 1;
};

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    virtual void SetColor(Color value) { color_ = value; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // A multiplier over the colour that widgets use for their transitions (a button's tint, a
    // toggle's checkmark fade), so the element's own colour stays what game code set.
    Color tint() const { return tint_; }
    void SetTint(Color value) { tint_ = value; }

    RectTransform& rectTransform() const;
    // The root canvas this graphic is drawn by; nullptr outside a canvas.
    Canvas* canvas() const;

    // The colour the draw command gets: colour × tint, alpha × group alpha.
    Color DrawColor(const UiDrawContext& context) const;
    virtual void Populate(UiDrawList& list, const UiDrawContext& context) const = 0;
    // Whether a screen point hits this graphic; by default anywhere in its rectangle.
    virtual bool Raycast(Vector2 screenPoint) const;

    void Awake() override;
    // Which graphic of an object draws and takes touches is part of its canvas's cached walk.
    void OnEnable() override { transform().MarkHierarchyChanged(); }
    void OnDisable() override { transform().MarkHierarchyChanged(); }

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
