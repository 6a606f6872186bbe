/*
 * Reads the camera, dead line and background values from JSON over the struct's defaults, and
 * hands out the settings through Get.
 */
#include "game/world/CameraSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/math/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"

namespace {
constexpr std::size_t MinimumColorCount = 5;  // one per colour index
}

const CameraSettings& CameraSettings::Get() {
    return engine::Resources::LoadSettingsOrDefaults<CameraSettings>(Path);
}

void from_json(const nlohmann::json& json, CameraSettings& settings) {
    // The size and, below, the thickness must be positive; the other numbers carry no such
    // condition.
    engine::ReadField(json, "orthographicSize", settings.orthographicSize, engine::Positive);
    engine::ReadField(json, "defaultStartDistanceY", settings.defaultStartDistanceY);
    engine::ReadField(json, "startPosition", settings.startPosition);
    engine::ReadField(json, "deadLineMarginY", settings.deadLineMarginY);
    engine::ReadField(json, "deadLineThickness", settings.deadLineThickness, engine::Positive);
    // Read into a copy so that a short list can't replace the defaults: three colours are dropped
    // with a warning, while BGController looks up indices 0 to 4.
    std::vector<engine::Color> colors = settings.bgColors;
    engine::ReadField(json, "bgColors", colors);
    if (colors.size() < MinimumColorCount) {
        engine::Log::Warning(
            "CameraSettings: bgColors has {} colours, needs at least {}; keeping the defaults", colors.size(),
            MinimumColorCount);
    } else {
        settings.bgColors = std::move(colors);
    }
}
