/*
 * Changes alpha by writing back the whole colour with red, green and blue kept, and latches the
 * default alpha on request.
 */
#include "toolkit/UIParts.h"

namespace TovariUtilities {

void UIParts::SetAlpha(float value) {
    const engine::Color current = Color();
    if (value == current.a) return;
    tempColor = engine::Color(current.r, current.g, current.b, value);
    SetColor(tempColor);
}

float UIParts::DefaultAlpha() {
    if (!isSetDefaultAlpha) {
        defaultAlpha = Alpha();
        isSetDefaultAlpha = true;
    }
    return defaultAlpha;
}

}  // namespace TovariUtilities
