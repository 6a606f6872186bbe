// Image: a rectangle drawn with a sprite (or plain), simple, sliced, tiled or filled. A filled
// image shows only fillAmount of itself, horizontally, vertically or as a radial 360 sweep.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    using Type = ImageType;
    using FillMethod = engine::FillMethod;
    // The radial-360 origins.
    enum class Origin360 { Bottom, Right, Top, Left };

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string value) { sprite_ = std::move(value); }
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);  // limited to 0..1

    void Populate(UiDrawList& list, const UiDrawContext& context) const override;

private:
    std::string sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine
