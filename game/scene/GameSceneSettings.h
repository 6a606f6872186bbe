// GameSceneSettings: the scene values of the game scene that no single object owns
// ("Settings/GameSceneSettings"): the world's gravity, and the side walls.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Vector2.h"

struct GameSceneSettings {
    static constexpr const char* Path = "Settings/GameSceneSettings";

    // Strong: a bounce is a quick, snappy arc, and a hero flung up at 100 after a fall is back in view
    // within a second.
    engine::Vector2 gravity{0, -80};
    // The walls stand just outside the view's side edges (the view is about 33.75 units wide).
    float sideWallX = 16.9f;
    float sideWallThickness = 4;
    float sideWallHeight = 120;

    // The asset, or the defaults above when it is missing.
    static const GameSceneSettings& Get();
};

void from_json(const nlohmann::json& json, GameSceneSettings& settings);
