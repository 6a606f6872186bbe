#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetFillAmount(float value) { fillAmount_ = Mathf::Clamp01(value); }

void Image::Populate(UiDrawList& list, const UiDrawContext& context) const {
    const Color drawColor = DrawColor(context);
    if (drawColor.a <= 0) return;  // nothing to see; still a raycast target
    auto& rect = rectTransform();
    UiDrawCommand command;
    command.kind = UiDrawCommand::Kind::Quad;
    UiQuad& quad = command.quad;
    // The rotation is taken out before the bounds are measured, so a turned image keeps its size.
    const Rect local = rect.rect();
    const Vector3 centre = rect.TransformPoint({local.center().x, local.center().y, 0});
    const Vector3 scale = rect.lossyScale();
    const float width = local.width * std::abs(scale.x), height = local.height * std::abs(scale.y);
    quad.rect = {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
    quad.rotationDegrees = rect.eulerAngles().z;
    if (quad.rotationDegrees > 180) quad.rotationDegrees -= 360;
    quad.color = drawColor;
    quad.sprite = sprite_;
    quad.type = type;
    quad.fillMethod = fillMethod;
    quad.fillOrigin = fillOrigin;
    quad.fillAmount = fillAmount_;
    quad.fillClockwise = fillClockwise;
    quad.preserveAspect = preserveAspect;
    list.commands.push_back(std::move(command));
}

}  // namespace engine
