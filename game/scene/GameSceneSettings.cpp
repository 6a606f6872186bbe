/*
 * Fills the scene's gravity and side-wall values from JSON through from_json, and hands them out
 * by reference through Get.
 */
#include "game/scene/GameSceneSettings.h"

#include <nlohmann/json.hpp>

#include "engine/math/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"

const GameSceneSettings& GameSceneSettings::Get() {
    return engine::Resources::LoadSettingsOrDefaults<GameSceneSettings>(Path);
}

void from_json(const nlohmann::json& json, GameSceneSettings& settings) {
    // Gravity takes no Positive check, unlike the wall values below: a downward pull has a
    // negative y, as in the default {0, -80}.
    engine::ReadField(json, "gravity", settings.gravity);
    engine::ReadField(json, "sideWallX", settings.sideWallX, engine::Positive);
    engine::ReadField(json, "sideWallThickness", settings.sideWallThickness, engine::Positive);
    engine::ReadField(json, "sideWallHeight", settings.sideWallHeight, engine::Positive);
}
