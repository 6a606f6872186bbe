// LineSettings: the look and feel of the drawn stroke and the rubber line ("Settings/LineSettings"):
// the bounce's bias curve, the rubber line's push curve, widths and colours.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationCurve.h"
#include "engine/math/Color.h"

struct LineSettings {
    static constexpr const char* Path = "Settings/LineSettings";

    // Centre factor (0.5 at an end .. 1 at the middle) to a multiplier of the push time; keep it positive.
    engine::AnimationCurve biasCurve = engine::AnimationCurve::Linear(0.5f, 1, 1, 1);
    // Progress of a hit's push to the share of the target sag; should end at 1.
    engine::AnimationCurve addForceCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    float jumpAnimationTime = 0.2f;  // push seconds at full power
    float maxPower = 3;

    float lineWidth = 0.6f;  // also the collider's thickness
    float fillWidth = 0.35f;
    int capVertices = 4;
    engine::Color lineColor = engine::Color::white();
    engine::Color fillColor{0.22f, 0.78f, 0.96f, 1};
    engine::Color rubberLineColor = engine::Color::white();
    engine::Color rubberFillColor{0.22f, 0.78f, 0.96f, 1};

    // The asset, or the defaults above when it is missing.
    static const LineSettings& Get();
};

void from_json(const nlohmann::json& json, LineSettings& settings);
