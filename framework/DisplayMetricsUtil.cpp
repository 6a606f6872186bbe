#include "framework/DisplayMetricsUtil.h"

#include "engine/core/Application.h"
#include "engine/core/HostState.h"

namespace VirovIvevez {

// Android reports density as dots per inch over 160, the baseline density; ours comes from the
// screen the engine reports, on every platform.
void DisplayMetricsUtil::Init() {
    if (inited) return;
    static const engine::ResetWithHost resetWithHost{[] { ResetForTests(); }};
    const float dpi = engine::Screen::dpi();
    density = dpi > 0 ? dpi / 160 : 1.0f;
    heightPixel = engine::Screen::height();
    widthPixels = engine::Screen::width();
    inited = true;
}

float DisplayMetricsUtil::Density() {
    Init();
    return density;
}
int DisplayMetricsUtil::HeightPixel() {
    Init();
    return heightPixel;
}
int DisplayMetricsUtil::WidthPixels() {
    Init();
    return widthPixels;
}

}  // namespace VirovIvevez
