/*
 * Loads the line's tuning from its JSON asset, or falls back to the struct's defaults. The
 * from_json function sits in the same namespace as LineSettings so that nlohmann::json finds it by
 * argument-dependent lookup.
 */
#include "game/world/LineSettings.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurveJson.h"
#include "engine/math/MathJson.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"

const LineSettings& LineSettings::Get() {
    return engine::Resources::LoadSettingsOrDefaults<LineSettings>(Path);
}

void from_json(const nlohmann::json& json, LineSettings& settings) {
    engine::ReadField(json, "biasCurve", settings.biasCurve);
    engine::ReadField(json, "addForceCurve", settings.addForceCurve);
    // The last argument states the accepted range: push time and line width must be above zero,
    // while maxPower and fillWidth may be zero. Curves and colours are read without one.
    engine::ReadField(json, "jumpAnimationTime", settings.jumpAnimationTime, engine::Positive);
    engine::ReadField(json, "maxPower", settings.maxPower, engine::NonNegative);
    engine::ReadField(json, "lineWidth", settings.lineWidth, engine::Positive);
    engine::ReadField(json, "fillWidth", settings.fillWidth, engine::NonNegative);
    engine::ReadField(json, "capVertices", settings.capVertices, engine::Between(0, 64));
    engine::ReadField(json, "lineColor", settings.lineColor);
    engine::ReadField(json, "fillColor", settings.fillColor);
    engine::ReadField(json, "rubberLineColor", settings.rubberLineColor);
    engine::ReadField(json, "rubberFillColor", settings.rubberFillColor);
}
