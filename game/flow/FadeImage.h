// FadeImage: the mask fade of the clear animation. Range 0 draws nothing; as it rises the colour closes
// in over the screen where the mask is at least 1 - Range, until it covers everything at 1.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/MaskFadeOverlay.h"
#include "engine/render/Sprite.h"

// Anything the clear animation can fade by a range.
class IFade {
public:
    virtual ~IFade() = default;
    virtual float Range() const = 0;
    virtual void SetRange(float value) = 0;
};

class FadeImage : public engine::Behaviour, public IFade {
public:
    // Scene data.
    std::shared_ptr<engine::Sprite> maskTexture;  // nullptr: the overlay's radial mask
    engine::Color color = engine::Color::white();

    float Range() const override { return cutoutRange; }
    void SetRange(float value) override;
    void UpdateMaskCutout(float range);
    void UpdateMaskTexture(std::shared_ptr<engine::Sprite> texture);

    // The material's cut-out threshold, "_Range": 1 - the range last set.
    float MaterialRange() const { return materialRange; }
    // The overlay that draws it (on the same object); shown only while the range is above 0.
    engine::MaskFadeOverlay* Overlay();

protected:
    void Awake() override;
    void Start() override;

private:
    float cutoutRange = 0;
    float materialRange = 1;
    engine::Ref<engine::MaskFadeOverlay> overlay;
};
