// ScreenUtility: what shape the screen is, whether it is one of the notched Apple phones and tablets
// we lay out for, and the part of it that is safe to put controls in. In the editor a recognised
// device's safe area can be simulated from the table below.
#pragma once

#include <array>
#include <string>

#include "engine/math/Rect.h"

namespace VirovIvevez {

enum class ScreenFormat { Portrait = 0, Square = 1, Landscape = 2 };

enum class Model {
    Others = 0,
    iPhoneX_XS_11Pro_12mini = 1,
    iPhoneXR_11 = 2,
    iPhoneXSMax_11ProMax = 3,
    iPhone12_12Pro = 4,
    iPhone12ProMax = 5,
    iPadPro11 = 6,
    iPadPro12_9_3rd = 7,
};

// Pixels, width × height as the device is held upright.
struct ScreenResolution {
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenResolution&, const ScreenResolution&) = default;
};

class ScreenUtility {
public:
    static constexpr int ModelCount = 8;

    static ScreenFormat GetScreenFormat();
    static bool IsPortrait() { return GetScreenFormat() == ScreenFormat::Portrait; }
    static bool IsLandscape() { return GetScreenFormat() == ScreenFormat::Landscape; }
    static bool IsSquare() { return GetScreenFormat() == ScreenFormat::Square; }

    // The first model whose resolution is the screen's size, held either way; Others when none is.
    static Model GetModels();
    static bool IsHigherIPhoneXResolution() { return GetModels() != Model::Others; }

    static const std::string& GetModelName(Model model);
    static ScreenResolution GetResolution(Model model);

    // The tables, built on first use. Others' safe areas are the screen as it was at that moment.
    static const std::array<std::string, ModelCount>& ModelNames();
    static const std::array<ScreenResolution, ModelCount>& Resolutions();
    // Indexed by model, then 0 for portrait and 1 for landscape; pixels from the bottom-left.
    static const std::array<std::array<engine::Rect, 2>, ModelCount>& SafeAreaResolutions();

    static engine::Rect GetScreenArea();
    // The platform's safe area; in the editor with simulates on a recognised model's screen, that
    // model's safe area for the current orientation instead.
    static engine::Rect GetSafeArea(bool simulates);
    // The largest rectangle centred on the screen that lies inside GetSafeArea(simulates).
    static engine::Rect GetSafestArea(bool simulates);
};

}  // namespace VirovIvevez
