// CanvasImage: the UI part of a screen-space image; colour and sprite go to the image on its object.
#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "toolkit/CanvasParts.h"

namespace TovariUtilities {

class CanvasImage : public CanvasParts {
public:
    // The image on the same object, found at first use; nullptr (with an assertion in debug builds)
    // when the object has none.
    engine::Image* Image() const;

    engine::Color Color() const override;
    void SetColor(engine::Color value) override;
    std::string Sprite() const;
    void SetSprite(const std::string& value);

private:
    mutable engine::Ref<engine::Image> image;
};

}  // namespace TovariUtilities
