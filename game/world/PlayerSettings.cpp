/*
 * Fills a PlayerSettings from JSON, one field at a time, under keys spelled like the members. The
 * JSON library finds from_json by argument-dependent lookup, so it has to stay in the same
 * namespace as the struct.
 */
#include "game/world/PlayerSettings.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationCurveJson.h"
#include "engine/math/MathJson.h"
#include "engine/resources/SettingsJson.h"

void from_json(const nlohmann::json& json, PlayerSettings& settings) {
    engine::ReadField(json, "jumpCurve", settings.jumpCurve);
    engine::ReadField(json, "scaleAnimationCurve", settings.scaleAnimationCurve);
    // Zero is accepted here, while the radii and masses below must be greater than zero.
    engine::ReadField(json, "jumpPower", settings.jumpPower, engine::NonNegative);
    engine::ReadField(json, "startPosition", settings.startPosition);
    engine::ReadField(json, "colliderRadius", settings.colliderRadius, engine::Positive);
    engine::ReadField(json, "giantColliderRadius", settings.giantColliderRadius, engine::Positive);
    engine::ReadField(json, "mass", settings.mass, engine::Positive);
    engine::ReadField(json, "giantMass", settings.giantMass, engine::Positive);
}
