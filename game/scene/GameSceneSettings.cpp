#include "game/scene/GameSceneSettings.h"

#include <nlohmann/json.hpp>

#include "engine/math/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"

const GameSceneSettings& GameSceneSettings::Get() {
    static const GameSceneSettings defaults;
    const auto* settings = engine::Resources::LoadSettings<GameSceneSettings>(Path);
    return settings ? *settings : defaults;
}

void from_json(const nlohmann::json& json, GameSceneSettings& settings) {
    engine::ReadField(json, "gravity", settings.gravity);
    engine::ReadField(json, "sideWallX", settings.sideWallX);
    engine::ReadField(json, "sideWallThickness", settings.sideWallThickness);
    engine::ReadField(json, "sideWallHeight", settings.sideWallHeight);
}
