// CameraSettings: the scene values of the follow camera, the dead line under it and the background
// colours by level ("Settings/CameraSettings"). The game scene's builder reads this one asset.
#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

struct CameraSettings {
    static constexpr const char* Path = "Settings/CameraSettings";

    // Half the view's height in world units: 60 units tall, about 34 wide at 414x736.
    float orthographicSize = 30;
    // The hero sits this far above the view's centre while followed: room to see what comes.
    float defaultStartDistanceY = 8;
    engine::Vector3 startPosition{0, 22, -10};
    // The dead line's top edge sits this far below the view's bottom edge.
    float deadLineMarginY = 2;
    // Thicker than the farthest a falling hero moves in one physics step, so it cannot pass through.
    float deadLineThickness = 12;
    // Background colour per colour index (level mod 5; 0 on level 1); index 3 is the bonus stages' sky.
    std::vector<engine::Color> bgColors{{0.66f, 0.87f, 0.98f, 1},
                                        {0.99f, 0.80f, 0.62f, 1},
                                        {0.72f, 0.93f, 0.80f, 1},
                                        {0.55f, 0.76f, 1.00f, 1},
                                        {0.96f, 0.74f, 0.86f, 1}};

    // The asset, or the defaults above when it is missing.
    static const CameraSettings& Get();
};

void from_json(const nlohmann::json& json, CameraSettings& settings);
