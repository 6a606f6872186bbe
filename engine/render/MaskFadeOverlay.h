// MaskFadeOverlay: the mask fade over the whole screen. With range r the colour covers every point where
// the mask's value is at least 1 - r: nothing at 0, everything at 1; the default mask grows from the
// centre (0) to the corners (1), so a rising range closes in from the edges.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class MaskFadeOverlay : public Behaviour {
public:
    float range = 0;  // 0..1
    Color color = Color::black();
    std::shared_ptr<Sprite> mask;  // nullptr: the default radial mask
    int overlayOrder = 1000;       // among overlays; the UI draws at lower orders

    static const std::shared_ptr<Sprite>& DefaultMask();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

private:
    int overlayId = 0;
};

}  // namespace engine
