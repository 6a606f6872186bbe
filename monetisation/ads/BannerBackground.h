// BannerBackground: a full-width strip the game draws behind the banner for mediations that want one, sized
// like the network's banner and placed at the banner's edge of the safe area, with a second strip that
// carries it on past that edge (over a notch or a system bar). On the root of the backdrop's template.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Image;
}

namespace VirovIvevez {

class SafeAreaBounds;

class BannerBackground : public engine::Behaviour {
public:
    void Start() override;  // the backdrop survives scene loads

    // Shows both covers in the colour (opaque white when its alpha is 0 or less), laid out for the
    // banner's height.
    void Show(engine::Color color);
    void Hide();

    // The banner's height in pixels for this device and network.
    static float CalcBannerHeight();
    static bool IsIpad();

    engine::Color color{1, 1, 1, 1};

private:
    void DoLayout(float height);

    engine::Ref<SafeAreaBounds> _safeArea;
    engine::Ref<engine::Image> _innerCover;  // "SafeAreaBounds/InnerCover"
    engine::Ref<engine::Image> _outerCover;  // "SafeAreaBounds/OuterCover"
};

}  // namespace VirovIvevez
