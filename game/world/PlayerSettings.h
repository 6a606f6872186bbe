// PlayerSettings: the hero's scene data ("Settings/PlayerSettings"): the push and giant curves, the
// push power, the body and the start position.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Vector3.h"

struct PlayerSettings {
    static constexpr const char* Path = "Settings/PlayerSettings";

    engine::AnimationCurve jumpCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
    engine::AnimationCurve scaleAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float jumpPower = 10;
    engine::Vector3 startPosition{0, 2, 0};
    float colliderRadius = 0.5f;
    float giantColliderRadius = 0.6f;  // in the hero's local units, so it grows with the giant
    float mass = 10;
    float giantMass = 10000;
};

void from_json(const nlohmann::json& json, PlayerSettings& settings);
