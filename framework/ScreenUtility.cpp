/*
 * Identifies a known device by its screen size and works out safe rectangles for it. The data sits
 * in three parallel tables indexed by Model and built on first use. GetSafeArea uses them only
 * when simulating in the editor and otherwise passes on the engine's own safe area; GetSafestArea
 * then narrows that result to a rectangle centred on the screen.
 */
#include "framework/ScreenUtility.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Application.h"

namespace VirovIvevez {

namespace {

using engine::Rect;
using engine::Screen;

// A value outside the tables, negative ones included since they wrap to huge numbers, falls back
// to entry 0.
std::size_t Index(Model model) {
    const auto index = static_cast<std::size_t>(model);
    return index < ScreenUtility::ModelCount ? index : 0;
}

// The three arrays must keep the same order as the Model enumerators, because GetModels casts a
// table index straight to Model. A new device needs an entry in each of them.
struct Tables {
    std::array<std::string, ScreenUtility::ModelCount> names{
        "Unknown",
        "iPhone X / iPhone XS / iPhone 11 Pro / iPhone 12 mini",
        "iPhone XR / iPhone 11",
        "iPhone XS Max / iPhone 11 Pro Max",
        "iPhone 12 / iPhone 12 Pro",
        "iPhone 12 Pro Max",
        "iPad Pro 11",
        "iPad Pro 12",
    };
    // Width and height in portrait, in pixels.
    std::array<ScreenResolution, ScreenUtility::ModelCount> resolutions{{
        {0, 0},
        {1125, 2436},
        {828, 1792},
        {1242, 2688},
        {1170, 2532},
        {1284, 2778},
        {1668, 2388},
        {2048, 2732},
    }};
    // For each model the portrait rectangle, then the landscape one, as x, y, width, height. In
    // the first device's portrait entry, 102 + 2202 = 2304 of 2436 leaves 132 pixels free at the
    // far end.
    std::array<std::array<Rect, 2>, ScreenUtility::ModelCount> safeAreas{{
        {},  // the whole screen, filled in below
        {{{0, 102, 1125, 2202}, {132, 63, 2172, 1062}}},
        {{{0, 68, 828, 1636}, {88, 42, 1616, 786}}},
        {{{0, 102, 1242, 2454}, {132, 63, 2424, 1179}}},
        {{{0, 96, 1170, 2312}, {124, 59, 2283, 1111}}},
        {{{0, 105, 1284, 2536}, {136, 65, 2505, 1219}}},
        {{{0, 40, 1668, 2348}, {0, 40, 2388, 1628}}},
        {{{0, 40, 2048, 2692}, {0, 40, 2732, 2008}}},
    }};

    Tables() {
        // GetScreenArea must not use GetTables: this runs while the static tables are still being
        // initialised, and re-entering that is undefined behaviour.
        const Rect whole = ScreenUtility::GetScreenArea();
        safeAreas[0] = {whole, whole};
    }
};

const Tables& GetTables() {
    static const Tables tables;
    return tables;
}

}  // namespace

ScreenFormat ScreenUtility::GetScreenFormat() {
    const int width = Screen::width();
    const int height = Screen::height();
    if (width < height) return ScreenFormat::Portrait;
    if (width > height) return ScreenFormat::Landscape;
    return ScreenFormat::Square;
}

Model ScreenUtility::GetModels() {
    const ScreenResolution screen{Screen::width(), Screen::height()};
    const auto& resolutions = GetTables().resolutions;
    // Others' 0 × 0 is never a match: a window minimised to nothing is no known device.
    for (std::size_t i = 1; i < resolutions.size(); ++i) {
        const auto& r = resolutions[i];
        // Matches exact pixel sizes in either orientation: 1125 × 2436 and 2436 × 1125 both give
        // entry 1.
        if ((r.width == screen.width && r.height == screen.height) ||
            (r.height == screen.width && r.width == screen.height))
            return static_cast<Model>(i);
    }
    return Model::Others;
}

const std::string& ScreenUtility::GetModelName(Model model) { return GetTables().names[Index(model)]; }
ScreenResolution ScreenUtility::GetResolution(Model model) { return GetTables().resolutions[Index(model)]; }

const std::array<std::string, ScreenUtility::ModelCount>& ScreenUtility::ModelNames() {
    return GetTables().names;
}
const std::array<ScreenResolution, ScreenUtility::ModelCount>& ScreenUtility::Resolutions() {
    return GetTables().resolutions;
}
const std::array<std::array<Rect, 2>, ScreenUtility::ModelCount>& ScreenUtility::SafeAreaResolutions() {
    return GetTables().safeAreas;
}

Rect ScreenUtility::GetScreenArea() {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

Rect ScreenUtility::GetSafeArea(bool simulates) {
    // Outside the editor the engine's value is used even when simulation is asked for.
    if (!simulates || !engine::Application::isEditor()) return Screen::safeArea();
    const Model model = GetModels();
    // Also keeps Others' 0 × 0 resolution away from the divisions below.
    if (model == Model::Others) return Screen::safeArea();

    const bool landscape = IsLandscape();
    const Rect area = GetTables().safeAreas[Index(model)][landscape ? 1 : 0];
    const ScreenResolution resolution = GetResolution(model);
    const float screenAcross = static_cast<float>(landscape ? Screen::height() : Screen::width());
    const float screenAlong = static_cast<float>(landscape ? Screen::width() : Screen::height());
    const float scaleAcross = screenAcross / static_cast<float>(resolution.width);
    const float scaleAlong = screenAlong / static_cast<float>(resolution.height);
    return {area.x * scaleAcross, area.y * scaleAlong, area.width * scaleAcross, area.height * scaleAlong};
}

// The largest rectangle centred on the screen that fits in the safe area. Each half-size is the
// smaller distance from the centre to the two opposite edges. With height 2436 and a safe area
// from 102 to 2304, the centre is 1218 and the distances are 1116 and 1086, so the result runs
// from 132 to 2304.
Rect ScreenUtility::GetSafestArea(bool simulates) {
    const Rect safe = GetSafeArea(simulates);
    const float centreX = static_cast<float>(Screen::width()) / 2;
    const float centreY = static_cast<float>(Screen::height()) / 2;
    // A safe area that leaves out the screen's centre has no centred rectangle in it: an empty one.
    const float halfWidth = std::max(0.0f, std::min(centreX - safe.xMin(), safe.xMax() - centreX));
    const float halfHeight = std::max(0.0f, std::min(centreY - safe.yMin(), safe.yMax() - centreY));
    return {centreX - halfWidth, centreY - halfHeight, halfWidth * 2, halfHeight * 2};
}

}  // namespace VirovIvevez
