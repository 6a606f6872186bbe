/*
 * Forwards colour and sprite to the image on the same object, which Image() caches for the other
 * methods. Without an image, reads give white or an empty name and writes do nothing.
 */
#include "toolkit/CanvasImage.h"

#include <cassert>

#include "engine/core/SceneObject.h"

namespace TovariUtilities {

engine::Image* CanvasImage::Image() const {
    if (!image) image = GetComponent<engine::Image>();
    assert(image && "CanvasImage needs an engine::Image on its own object");
    return image.Get();
}

engine::Color CanvasImage::Color() const {
    auto* target = Image();
    return target ? target->color() : engine::Color::white();
}

void CanvasImage::SetColor(engine::Color value) {
    auto* target = Image();
    // An equal colour is not written again, so callers may set it every frame.
    if (target && !(target->color() == value)) target->SetColor(value);
}

std::string CanvasImage::Sprite() const {
    auto* target = Image();
    return target ? target->sprite() : std::string();
}

void CanvasImage::SetSprite(const std::string& value) {
    auto* target = Image();
    if (target && target->sprite() != value) target->SetSprite(value);
}

}  // namespace TovariUtilities
