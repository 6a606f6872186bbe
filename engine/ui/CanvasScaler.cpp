/*
 * Turns a screen size into a canvas scale, keeping the last answer so that unchanged inputs skip
 * the logarithms.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

float CanvasScaler::ScaleFor(float screenWidth, float screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    if (last && last->reference.ExactlyEquals(referenceResolution) && last->match == matchWidthOrHeight &&
        last->width == screenWidth && last->height == screenHeight)
        return last->scale;
    // Blending exponents lets opposite ratios cancel: twice the reference width and half its
    // height give 1 and -1, so a match of 0.5 yields 2^0 = 1.
    const float logWidth = std::log2(screenWidth / referenceResolution.x);
    const float logHeight = std::log2(screenHeight / referenceResolution.y);
    const float scale = std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
    last = Answer{referenceResolution, matchWidthOrHeight, screenWidth, screenHeight, scale};
    return scale;
}

}  // namespace engine
